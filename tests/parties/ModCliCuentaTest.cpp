// The client account statement: the work table of this workstation, both
// layouts rendered to PDF and read back, and the empty range.
#include "parties/CuentaPrueba.h"
#include "parties/Frmlcuenta.h"
#include "parties/ModCliCuenta.h"
#include "output/FrmLisCrN.h"
#include "output/MICrystal.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

class CuentaTest : public cuenta_prueba::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    factura("A", 2021, 2, 1, QDate(2021, 3, 1), 100, "PAGADA");
    factura("A", 2021, 1, 1, QDate(2021, 3, 1), 50, "DEBIDA", 5);
    factura("A", 2021, 3, 2, QDate(2021, 1, 10), 80, "PENDIENTE");
    factura("PR", 2021, 1, 1, QDate(2021, 2, 1), 999, "PENDIENTE");
    factura("A", 2020, 9, 1, QDate(2020, 5, 5), 70, "DEBIDA");
    entrega(1, 1, QDate(2021, 3, 2), 30, 2, "A", 2021);
    entrega(1, 2, QDate(2021, 3, 3), 20, 2, "A", 2021);
    entrega(1, 3, QDate(2020, 12, 3), 5, 2, "A", 2021);   // dated in another year
    entrega(2, 4, QDate(2021, 4, 1), 15);                  // free
    entrega(2, 5, QDate(2021, 4, 2), 99, 0, "", 0, 44);    // a case file's
  }
  void TearDown() override { ModCli::ImprimeCuenta() = nullptr; }
  struct Fila {
    int cli;
    QString serie;
    int num;
    double importe;
    QString estado;
    QVariant entregas;
    QString agente;
  };
  std::vector<Fila> filas(bool agente = false) {
    std::vector<Fila> r;
    auto rs = e.bd().query("SELECT Cli_cod, FacSerie, duderea, Importe, estado, entregas" +
                           QString(agente ? ", Agente" : "") + " FROM " + ModCli::TablaCuenta() +
                           " ORDER BY fecha, duderea");
    for (; !rs->eof(); rs->moveNext())
      r.push_back({rs->value(0).toInt(), rs->value(1).toString(), rs->value(2).toInt(), rs->value(3).toDouble(),
                   rs->value(4).toString(), rs->value(5), agente ? rs->value(6).toString() : QString()});
    return r;
  }
};

TEST_F(CuentaTest, InvoicesCarryTheirPaymentsAndProFormaIsNeverListed) {
  testing_support::ScriptedMessages s;
  ASSERT_TRUE(ModCli::GeneraTablaCuenta(1, 999999, 0, 0));
  EXPECT_EQ(ModCli::TablaCuenta(), "PC01cuenta");
  const auto f = filas();
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].num, 3);
  EXPECT_TRUE(f[0].entregas.isNull());
  EXPECT_EQ(f[1].num, 1);
  EXPECT_EQ(f[2].num, 2);
  EXPECT_DOUBLE_EQ(f[2].entregas.toDouble(), 50);  // the payment of 2020 is not summed
  EXPECT_EQ(f[3].estado, "ENTREGA");
  EXPECT_DOUBLE_EQ(f[3].entregas.toDouble(), 15);
  EXPECT_EQ(f[3].serie, "");

  ASSERT_TRUE(ModCli::GeneraTablaCuenta(1, 1, 1, 0));  // all years, client 1 only
  const auto g = filas();
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].num, 9);
  EXPECT_DOUBLE_EQ(g[2].entregas.toDouble(), 55);
  EXPECT_TRUE(s.asked().empty());
}

TEST_F(CuentaTest, GroupedByAgent) {
  ASSERT_TRUE(ModCli::GeneraTablaCuenta(0, 5, 0, 1));
  const auto f = filas(true);
  ASSERT_EQ(f.size(), 4u);  // three invoices (agents 0 and 5) and the free payment of client 2
  EXPECT_EQ(f[0].agente, "Sin Agente ");
  EXPECT_EQ(f[1].agente, "CASTRO RIOS AGENTE");
  EXPECT_EQ(f[3].estado, "ENTREGA");
  EXPECT_EQ(f[3].agente, "");
}

TEST_F(CuentaTest, BothLayoutsRenderInDateAndNumberOrder) {
  MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
  QDir().mkpath(MMain::RutaPrograma + "/informes");
  for (const char* f : {"LcuentaSql.json", "LcuentaSqlAgr.json"})
    ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/" + f, MMain::RutaPrograma + "/informes/" + f));
  const QString pdf = e.raiz.path() + "/cuenta.pdf";
  QStringList informes;
  ModCli::ImprimeCuenta() = [&](const QString& tabla, const QString& informe, bool, QWidget*) {
    informes << informe;
    QFile::remove(pdf);
    return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, {}, true, false, {}, {}, {}, {}, pdf,
                                     false);
  };
  auto texto = [&] {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  ASSERT_TRUE(ModCli::ImprimeExtractoCuenta(false, 1, 2, true, 0, nullptr, 0));
  QString t = texto();
  EXPECT_TRUE(t.contains("7 - EMPRESA DE PRUEBA")) << t.toStdString();
  EXPECT_TRUE(t.contains("ALVAREZ RIOS ANA"));
  EXPECT_FALSE(t.contains("999,00"));
  const int a1 = t.indexOf(QRegularExpression("01/03/2021\\s+A\\s+1\\s"));
  const int a2 = t.indexOf(QRegularExpression("01/03/2021\\s+A\\s+2\\s"));
  EXPECT_GE(a1, 0) << t.toStdString();
  EXPECT_GT(a2, a1);
  EXPECT_TRUE(t.contains("ENTREGA"));

  ASSERT_TRUE(ModCli::ImprimeExtractoCuenta(false, 0, 5, true, 0, nullptr, 1));
  t = texto();
  EXPECT_EQ(informes, (QStringList{"LcuentaSql.rpt", "LcuentaSqlAgr.rpt"}));
  EXPECT_TRUE(t.contains("Agente: Sin Agente")) << t.toStdString();
  EXPECT_TRUE(t.contains("Agente: CASTRO RIOS AGENTE"));
}

TEST_F(CuentaTest, AnEmptyRangeSaysSoAndTheDialogResetsItsRanges) {
  testing_support::ScriptedMessages s;
  s.allowUnscripted();
  Frmlcuenta f;
  EXPECT_EQ(f.Txtcli[0]->text(), "1");
  f.Txtcli[0]->setText("300");
  f.Txtcli[1]->setText("400");
  f.Check1->setChecked(true);
  EXPECT_TRUE(f.Listar(true));
  bool dicho = false;
  for (const auto& r : s.asked()) dicho |= r.text.contains("No Existen datos para imprimir el Listado");
  EXPECT_TRUE(dicho);
  EXPECT_EQ(f.Txtcli[0]->text(), "1");
  EXPECT_EQ(f.Txtcli[1]->text(), "999999");
  EXPECT_TRUE(f.Check1->isChecked());
}

// "Vista Previa" through the dialog's own path: the real preview opens over
// the dialog, which declares the flag the preview clears while it is open.
TEST_F(CuentaTest, ThePreviewOpensOverTheDialog) {
  MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
  QDir().mkpath(MMain::RutaPrograma + "/informes");
  for (const char* f : {"LcuentaSql.json", "LcuentaSqlAgr.json"})
    QFile::copy(testing_support::sourceDir() + "/data/informes/" + f, MMain::RutaPrograma + "/informes/" + f);
  testing_support::ScriptedMessages s;
  s.allowUnscripted();
  Frmlcuenta f;
  f.show();
  EXPECT_TRUE(f.property("Desactiva").toBool());
  EXPECT_TRUE(f.Listar(true));
  for (const auto& r : s.asked()) ADD_FAILURE() << r.text.toStdString();
  ASSERT_TRUE(FrmLisCrN::Existe());
  FrmLisCrN* visor = FrmLisCrN::Instancia();
  EXPECT_TRUE(visor->isVisible());
  EXPECT_FALSE(f.Desactiva);
  visor->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.Desactiva);
}

}  // namespace
