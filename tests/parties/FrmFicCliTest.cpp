// The client card: its list and the four figures, opening an invoice, the
// payments button and the printed statement.
#include "parties/CuentaPrueba.h"
#include "parties/FrmFicCli.h"
#include "parties/ModCliCuenta.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>

namespace {

class FichaTest : public cuenta_prueba::Fixture {
 protected:
  void TearDown() override {
    FrmFicCli::Ganchos() = {};
    ModCli::ImprimeCuenta() = nullptr;
  }
  void facturaEnt(const QString& serie, int ejer, int num, const QDate& fecha, double total, const QString& estado,
                  double ent) {
    factura(serie, ejer, num, 1, fecha, total, estado);
    e.bd().execute("UPDATE CabFac SET Fac_Ent = ? WHERE Serie = ? AND Ejer = ? AND Fac_cod = ?", {ent, serie, ejer, num});
  }
  struct Cifras {
    double v, e, ant, saldo;
  };
  Cifras cifras(FrmFicCli& f) { return {f.TtotV->Value(), f.TtotE->Value(), f.TsalAnt->Value(), f.Tsaldo->Value()}; }
};

TEST_F(FichaTest, EarlierYearPaidOrOwedAndWorkingYearSales) {
  testing_support::ScriptedMessages s;
  {
    FrmFicCli vacia;
    vacia.CodCli = 2;
    vacia.Carga();
    EXPECT_EQ(vacia.Gridest()->filas(), 0);
    const auto c = cifras(vacia);
    EXPECT_EQ(c.v + c.e + c.ant + c.saldo, 0);
  }
  // 2020: "PAGADA" 100 with 30 paid on account.
  facturaEnt("A", 2020, 1, QDate(2020, 6, 1), 100, "PAGADA", 30);
  entrega(1, 1, QDate(2020, 6, 2), 30, 1, "A", 2020);
  FrmFicCli f;
  f.CodCli = 1;
  f.Carga();
  EXPECT_DOUBLE_EQ(cifras(f).ant, 0);

  e.bd().execute("UPDATE CabFac SET Fac_est = 'DEBIDA'");
  f.Carga();
  EXPECT_DOUBLE_EQ(cifras(f).ant, 70);
  EXPECT_DOUBLE_EQ(cifras(f).saldo, 70);

  // 2021: "PAGADA" 100 without payments adds 100; 999999 is listed but not counted; pro-forma never counts.
  facturaEnt("A", 2021, 1, QDate(2021, 2, 1), 100, "PAGADA", 0);
  facturaEnt("A", 2021, 999999, QDate(2021, 2, 2), 500, "DEBIDA", 0);
  facturaEnt("PR", 2021, 1, QDate(2021, 2, 3), 800, "DEBIDA", 0);
  f.Carga();
  const auto c = cifras(f);
  EXPECT_DOUBLE_EQ(c.v, 100);
  EXPECT_DOUBLE_EQ(c.e, 0);
  EXPECT_DOUBLE_EQ(c.saldo, 170);
  EXPECT_EQ(f.Gridest()->filas(), 2);  // the working year's ordinary invoices, 999999 among them
  EXPECT_EQ(f.Gridest()->valor(1).toInt(), 999999);  // newest first

  f.chkProforma->click();
  EXPECT_EQ(f.Gridest()->filas(), 1);
  EXPECT_EQ(f.Gridest()->valor(0).toString(), "PR");
  f.chkProforma->click();
  f.ChkTodos->click();
  EXPECT_EQ(f.Gridest()->filas(), 3);
  EXPECT_DOUBLE_EQ(cifras(f).saldo, 170);

  // A payment tied to no invoice counts in the year of its date.
  entrega(1, 2, QDate(2021, 5, 1), 40);
  f.VerEntregas();
  EXPECT_DOUBLE_EQ(f.TtotE->Value(), 40);
  EXPECT_DOUBLE_EQ(f.Tsaldo->Value(), 130);
  f.show();
  EXPECT_TRUE(f.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("invoicing_FrmFicCli.png")));
  EXPECT_TRUE(s.asked().empty());
}

TEST_F(FichaTest, OpensTheInvoiceHidesPaymentsFromTheInvoiceWindowAndPrints) {
  testing_support::ScriptedMessages s;
  factura("A", 2021, 4, 1, QDate(2021, 3, 1), 60, "DEBIDA");
  std::vector<QString> abiertas;
  bool clienteCerrado = false;
  FrmFicCli::Ganchos().MuestraFact = [&](std::int32_t n, const QString& serie, std::int16_t ejer) {
    abiertas.push_back(QString("%1-%2-%3").arg(serie).arg(n).arg(ejer));
  };
  FrmFicCli::Ganchos().CierraVentanaCliente = [&] { clienteCerrado = true; };
  std::vector<int> entregas;
  FrmFicCli::Ganchos().Entregas = [&](std::int32_t c) { entregas.push_back(c); };
  FrmFicCli f;
  f.CodCli = 1;
  f.DesdeZerorivu = true;
  f.Carga();
  f.show();
  EXPECT_FALSE(f.Cmdentregas->isVisible());
  ASSERT_TRUE(f.AbreFactura());
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(clienteCerrado);
  EXPECT_EQ(abiertas, std::vector<QString>{"A-4-2021"});

  FrmFicCli g;
  g.CodCli = 2;
  g.Carga();
  EXPECT_FALSE(g.AbreFactura());  // empty grid
  g.VerEntregas();
  EXPECT_EQ(entregas, std::vector<int>{2});

  QStringList impresos;
  ModCli::ImprimeCuenta() = [&](const QString& tabla, const QString& informe, bool preliminar, QWidget*) {
    impresos << informe + (preliminar ? " preview" : " printer");
    EXPECT_EQ(e.cuenta(tabla), 1);
    return true;
  };
  EXPECT_TRUE(f.ImprimeFicha());
  EXPECT_EQ(impresos, QStringList{"LcuentaSql.rpt printer"});
}

}  // namespace
