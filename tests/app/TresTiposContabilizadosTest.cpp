// The invoice of three rates typed key by key in the invoice window of the
// demo office as shipped (fee mode on, no fee typed), for a client withheld
// 15 %, at 2 and at 3 decimals, then Utilidades > Contabilización de
// Zerorivu: the entry is balanced, the client's line is the invoice's total
// and each VAT line is the quota its page prints (the rounded sum of the
// quotas shared out by rate). By hand:
//   2,5 x 0,87 at 21 % = 2,175       (2,18 at 2 decimals)
//   0,5 x 20,01 at 10 % = 10,005     (10,01 at 2)
//   2 x 14,50 at 4 % less 10 %: 29,00 less 2,90 = 26,10
//   1,5 x 15,00 at 21 % less 3 %: 22,50 less 0,675 (0,68 at 2)
// At 2: bases 24,00 + 10,01 + 26,10 = 60,11; quotas 5,04 + 1,001 + 1,044 =
// 7,085 -> 7,09, by rate 5,04 + 1,00 + 1,04 = 7,08, the cent to 10 %: 1,01;
// withholding 9,015 -> 9,02; total 58,18.
// At 3: line amounts less discounts 60,105 -> 60,11; quotas 0,45675 +
// 4,58325 = 5,04 at 21 %, 1,0005 at 10 %, 1,044 at 4 %: 7,0845 -> 7,08, by
// rate 5,04 + 1,00 + 1,04, nothing to square; withholding 9,01575 -> 9,02;
// total 60,11 + 7,08 - 9,02 = 58,17.

#include "app/ContabilizaDesdeMenu.h"
#include "app/DudereaNueva.h"
#include "app/DudereaTecleada.h"
#include "app/ProgramaDemo.h"

#include "accounting/posting/frmContabiliza.h"
#include "invoicing/window/FraDatos.h"
#include "invoicing/window/MenuDuderea.h"
#include "foundation/TorRCom.h"
#include "startup/Conexiones.h"
#include "startup/Instalacion.h"
#include "ui/controls/TnControl.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QToolBar>
#include <gtest/gtest.h>

#include <map>

namespace {

using testing_support::tecla;

using testing_support::espera;




}  // namespace

TEST(TresTiposContabilizados, SeContabilizanCuadradosConLasCuotasDeSuPagina) {
  struct Caso {
    int decimales, mes;
    double tot, ret, ventas;
    std::map<QString, double> iva;  // by account
  };
  const Caso casos[] = {
      {2, 3, 58.18, 9.02, 60.11, {{"47700021", 5.04}, {"47700110", 1.01}, {"47700004", 1.04}}},
      {3, 4, 58.17, 9.02, 60.11, {{"47700021", 5.04}, {"47700110", 1.00}, {"47700004", 1.04}}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.decimales);
    // Each case in an office of its own, as a new office starts.
    programa_demo::ProgramaDemo p;
    ASSERT_TRUE(p.Arranca());
    Frmduderea* f = p.AbreEmpresa();
    ASSERT_TRUE(f);
    ASSERT_EQ(MMain::ControlTasas, "S");  // the demo company as shipped
    MMain::ConexionBDEmpresa().execute("UPDATE Clientes SET Cli_Ret = 15 WHERE Cli_cod = 1");
    // The company's decimals as its window sets them, loaded as the login does.
    MMain::ConexionPrincipal().execute("UPDATE Empresas SET EMP_NDec = ? WHERE emp_cod = ?",
                                       {k.decimales, MMain::CodEmpresa});
    MMain::CargarDatosEmpresa(MMain::CodEmpresa);
    ASSERT_EQ(MMain::DecimalesEmpresa, k.decimales);

    ASSERT_NO_FATAL_FAILURE(duderea_nueva::Nueva(f, "01", "1"));
    const int numero = f->TxtNfac()->text().toInt();
    ASSERT_NO_FATAL_FAILURE(duderea_nueva::ALineas(f, QDate(2021, k.mes, 15)));
    struct Tecleada {
      const char *cantidad, *descripcion, *precio, *descuento, *tipo;
    };
    for (const Tecleada& t : {Tecleada{"2,5", "UNO", "0,87", "0", "21"}, Tecleada{"0,5", "DOS", "20,01", "0", "10"},
                              Tecleada{"2", "TRES", "14,50", "10", "4"}, Tecleada{"1,5", "CUATRO", "15", "3", "21"}}) {
      // Date, quantity, free text, description, price, discount, rate,
      // withholding and fee as offered, employee 0 (every company has it).
      ASSERT_NO_FATAL_FAILURE(duderea_nueva::TecleaLinea(
          f, {"", t.cantidad, "0", t.descripcion, t.precio, t.descuento, t.tipo, "", "", "0"}, &p.msg));
    }
    auto cab = MMain::ConexionBDEmpresa().query(
        "SELECT Fac_tot FROM CabFac WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = ?", {numero});
    ASSERT_FALSE(cab->eof());
    EXPECT_NEAR(cab->value(0).toDouble(), k.tot, 1e-9);
    testing_support::tecla(f, Qt::Key_Escape);
    espera();

    frmContabiliza* c = nullptr;
    ASSERT_NO_FATAL_FAILURE(duderea_nueva::AbreContabiliza(f, c));
    const QString desde = QDate(2021, k.mes, 1).toString("dd/MM/yyyy");
    const QString hasta = QDate(2021, k.mes, 1).addMonths(1).addDays(-1).toString("dd/MM/yyyy");
    c->Campo("txtSerI")->setText("01");
    c->Campo("txtSerF")->setText("01");
    c->Campo("txtFecI")->setText(desde);
    c->Campo("txtFecF")->setText(hasta);
    p.msg.clear();
    c->PulsaBoton(1);
    QStringList textos;
    for (const seam::Request& r : p.msg.asked()) textos << r.text + r.errorDescription;
    EXPECT_EQ(textos.join(" | ").toStdString(),
              "Traspaso de zerorivu realizado correctamente.\r\nZerorivu Traspasadas: 1.\r\n");
    c->PulsaBoton(5);
    espera();
    db::Connection conta(
        MMain::CadenaConexionContabilidad(Instalacion::EmpresaContaDemo, MMain::NomServidor, "", "C"));

    // The invoice's entry, found by its VAT lines.
    auto asiento = conta.query("SELECT DISTINCT dia_asien FROM diario WHERE dia_fact = ? AND ejer = 2021",
                               {"01/" + QString::number(numero)});
    ASSERT_FALSE(asiento->eof());
    const int entrada = asiento->value(0).toInt();
    asiento->moveNext();
    EXPECT_TRUE(asiento->eof());
    auto suma = [&](const QString& cuenta, bool debe) {
      return duderea_nueva::SumaAsiento(conta, entrada, cuenta, debe);
    };
    EXPECT_NEAR(suma("", true), suma("", false), 1e-9);  // balanced
    EXPECT_NEAR(suma("430", true), k.tot, 1e-9);
    EXPECT_NEAR(suma("473", true), k.ret, 1e-9);
    EXPECT_NEAR(suma("705", false), k.ventas, 1e-9);
    EXPECT_NEAR(suma("555", false) - suma("555", true), 0, 1e-9);  // no residual
    for (const auto& [cuenta, cuota] : k.iva) EXPECT_NEAR(suma(cuenta, false), cuota, 1e-9) << cuenta.toStdString();
  }
}
