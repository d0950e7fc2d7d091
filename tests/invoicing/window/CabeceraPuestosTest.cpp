// The header of a stored invoice changed from the invoice window while a
// second workstation (a process on the same company) changes it too: the
// window's change goes through the record save against the header as the
// window read it.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "invoicing/tools/FrmPedFec.h"
#include "invoicing/window/FrmdudereaLogica.h"
#include "support/ScriptedMessages.h"

#include <QProcess>

using namespace Duderea;
using frmduderea_prueba::AperturasDePrueba;
using frmduderea_prueba::Oficina;

namespace {

void enOtroPuesto(const QString& sql) {
  QProcess p;
  p.start(LINEAS_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "sql", sql});
  ASSERT_TRUE(p.waitForStarted(20000));
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

QVariant guardado(db::Connection& c, const char* columna) {
  return c.query(QString("SELECT ") + columna + " FROM CabFac WHERE serie = '01' AND ejer = 2020 AND fac_cod = 5")
      ->value(0);
}

}  // namespace

TEST(CabeceraPuestos, CabeceraQueOtroPuestoCambiaDespuesDeCargarLaDuderea) {
  const QString junio = db::dateLiteral(QDate(2020, 6, 30));
  enum Cambio { Fecha, TipoVenta, Banco };  // what the window changes
  struct Caso {
    QString otro;  // what the other workstation changes after the load
    Cambio cambio;
    bool grabada;
  };
  const Caso casos[] = {{"fac_ven = " + junio, Fecha, true},    {"fac_fec = " + junio, Fecha, false},
                        {"fac_fec = " + junio, TipoVenta, true}, {"Fac_TVenta = 'E'", TipoVenta, false},
                        {"fac_fec = " + junio, Banco, true},     {"Fac_ban = 3", Banco, false}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.otro.toStdString() + " / " + std::to_string(caso.cambio));
    const bool tipoVenta = caso.cambio == TipoVenta;
    Oficina o;
    AperturasDePrueba a;
    testing_support::ScriptedMessages msg;
    o.bd().execute("UPDATE CabFac SET fac_ven = ? WHERE ejer = 2020", {QDate(2020, 4, 10)});
    AperturasDuderea().PideTipoVenta = [](std::int32_t, const QString&, bool sinGrabar, const QString&) {
      EXPECT_TRUE(sinGrabar);  // the window writes it
      return ResultadoTipoVenta{"", "X", ""};
    };
    AperturasDuderea().PideFormaPago = [](std::int32_t, const QString&, std::uint8_t, std::int16_t) {
      return std::optional<std::uint8_t>(2);  // as the prompt does, writing nothing
    };
    FrmdudereaLogica l;
    l.CambiaSerie("01");
    l.EligeEjercicio(1);
    l.P().TxtNfac = "5";
    l.EnterNumero();
    ASSERT_EQ(l.P().txtFecFac, QDate(2020, 3, 4));

    enOtroPuesto("UPDATE CabFac SET " + caso.otro + " WHERE serie = '01' AND ejer = 2020 AND fac_cod = 5");
    bool grabada = false;
    if (!caso.grabada) msg.button(seam::Ok);
    if (tipoVenta) {
      if (caso.grabada) msg.button(seam::Ok);  // the lines with VAT under a sale type without it
      l.CambiaTipoVenta();
      grabada = guardado(o.bd(), "Fac_TVenta").toString().trimmed() == "X";
    } else if (caso.cambio == Banco) {
      l.CambiaFormaPago();
      grabada = guardado(o.bd(), "Fac_ban").toInt() == 2;
    } else {
      // "Cambiar Fecha Duderea", as the window's menu opens it.
      FrmPedFecLogica f{5, "01", false, 2020, [&](const db::Record& e) { return l.GrabaCabeceraMostrada(e); }};
      grabada = f.GrabaFecha(QDate(2020, 3, 20));
      EXPECT_EQ(f.Rechazada, !caso.grabada);
    }
    EXPECT_EQ(grabada, caso.grabada);
    if (caso.grabada) {
      // The other's change stays beside this window's.
      const bool fecha = caso.cambio == Fecha;
      EXPECT_EQ(guardado(o.bd(), "fac_ven").toDate(), fecha ? QDate(2020, 6, 30) : QDate(2020, 4, 10));
      EXPECT_EQ(guardado(o.bd(), "fac_fec").toDate(), fecha ? QDate(2020, 3, 20) : QDate(2020, 6, 30));
    } else {
      ASSERT_EQ(msg.asked().size(), 1u);
      // Named by the caption of the field changed at both.
      const char* campo = caso.cambio == Fecha ? "Fecha" : caso.cambio == TipoVenta ? "Tipo Venta" : "Forma de Pago";
      EXPECT_EQ(msg.last().text, db::textoModificadoPorOtro("La duderea 01/2020/5", {campo}));
      // Nothing written; the invoice shown again as stored.
      EXPECT_EQ(guardado(o.bd(), "fac_ven").toDate(), QDate(2020, 4, 10));
      if (tipoVenta) {
        EXPECT_EQ(guardado(o.bd(), "Fac_TVenta").toString().trimmed(), "E");
        EXPECT_EQ(l.P().txtTVenta.trimmed(), "E");
      } else if (caso.cambio == Banco) {
        EXPECT_EQ(guardado(o.bd(), "Fac_ban").toInt(), 3);
        EXPECT_EQ(l.BanCli, 3);
      } else {
        EXPECT_EQ(guardado(o.bd(), "fac_fec").toDate(), QDate(2020, 6, 30));
        EXPECT_EQ(l.P().txtFecFac, QDate(2020, 6, 30));
      }
    }
  }
}

// The client's notes opened from the invoice window while another
// workstation changes them: the save is refused with its message and theirs
// stays; a "No" to the question and a later save still go against the notes
// as read.
TEST(CabeceraPuestos, NotasDelClienteQueOtroPuestoCambia) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  o.bd().execute("INSERT INTO Notcli (Cli_Cod, Notas) VALUES (1, 'paga el 5')");
  FrmdudereaLogica l;
  l.P().Txtclien = "1";
  l.MarcaVerNotas(true);
  ASSERT_EQ(l.P().Txtnotas, "paga el 5");
  l.P().Txtnotas = "paga el 10";
  msg.button(seam::No);
  l.CierraNotasCliente();
  l.NotasConFoco();  // the box again, with the text not saved
  enOtroPuesto("UPDATE Notcli SET Notas = 'del otro puesto' WHERE Cli_Cod = 1");
  l.P().Txtnotas = "paga el 15";
  msg.button(seam::Yes).button(seam::Ok);
  l.CierraNotasCliente();
  EXPECT_EQ(msg.last().text, db::textoModificadoPorOtro("Las notas del cliente 1"));
  EXPECT_EQ(FrmdudereaLogica::LeeNotasCliente(1), "del otro puesto");
  // Shown again, saved.
  l.MarcaVerNotas(true);
  l.P().Txtnotas = "paga el 20";
  msg.button(seam::Yes);
  l.CierraNotasCliente();
  EXPECT_EQ(FrmdudereaLogica::LeeNotasCliente(1), "paga el 20");
}
