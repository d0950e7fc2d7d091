// Totals by client section: sections read as numbers, pro-forma left out,
// the report in PDF, the opening values back after a run.
#include "invoicing/listings/Frmlsec.h"
#include "invoicing/listings/FrmlsecLogica.h"
#include "invoicing/listings/ListadosPrueba.h"
#include "output/MICrystal.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

class Secciones : public listados_prueba::Fixture {
 protected:
  void TearDown() override { listados::Imprime() = nullptr; }
  listados::FrmlsecLogica l;
};

TEST_F(Secciones, SectionsAreNumbersAndProFormaNeverCounts) {
  e.cliente(3, "1", 0, 0, "", "00000003X");
  e.cliente(4, "1", 0, 0, "", "00000004X");
  e.bd().execute("UPDATE Clientes SET Cli_sec = '1' WHERE Cli_cod = 1");
  e.bd().execute("UPDATE Clientes SET Cli_sec = '01' WHERE Cli_cod = 2");
  e.bd().execute("UPDATE Clientes SET Cli_sec = 'X9' WHERE Cli_cod = 3");
  e.bd().execute("UPDATE Clientes SET Cli_sec = '' WHERE Cli_cod = 4");
  factura({{"Serie", "A"}, {"Fac_cod", 30}, {"Cli_cod", 3}, {"Fac_fec", QDate(2021, 2, 1)}, {"fac_bas21", 10},
           {"fac_cuo21", 2.1}, {"Fac_tot", 12.1}});
  factura({{"Serie", "A"}, {"Fac_cod", 31}, {"Cli_cod", 4}, {"Fac_fec", QDate(2021, 2, 1)}, {"fac_bas0", 7}, {"Fac_tot", 7}});
  l.P().txtSec = {"0", "999"};
  listados::Imprime() = [](auto&&...) { return true; };
  ASSERT_TRUE(l.ImprimeListado(true));
  QStringList filas;
  auto rs = e.bd().query("SELECT cli_sec, SumBas, SumCuo, SumTot FROM " + l.Tabla() + " ORDER BY cli_sec");
  for (; !rs->eof(); rs->moveNext())
    filas << QString("%1|%2|%3|%4").arg(rs->value(0).toInt()).arg(rs->value(1).toDouble()).arg(rs->value(2).toDouble())
                 .arg(rs->value(3).toDouble());
  // "1" and "01" are section 1 (A-1, A-2, A-3; the pro-forma invoice and series Z
  // are out); "X9" and "" count as section 0; 2020 lies outside the year.
  EXPECT_EQ(filas, (QStringList{"0|17|2.1|19.1", "1|350|63|443"}));
  EXPECT_EQ(l.Tabla(), "PC01seccion");
  EXPECT_EQ(l.P().txtSec[0], "1");  // opening values back
  EXPECT_EQ(l.P().Txtfec[0], QDate(2021, 1, 1));
  EXPECT_EQ(l.P().Txtfec[1], QDate(2021, 12, 31));
}

TEST_F(Secciones, RendersToPdfAndRefusesANonNumericBound) {
  MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
  QDir().mkpath(MMain::RutaPrograma + "/informes");
  ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/LSecSql.json",
                          MMain::RutaPrograma + "/informes/LSecSql.json"));
  e.bd().execute("UPDATE Clientes SET Cli_sec = '2'");
  const QString pdf = e.raiz.path() + "/sec.pdf";
  listados::Imprime() = [&](const QString& tabla, const QString& informe, bool, QWidget*, const QString& orden) {
    return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, orden, true, false, {}, {}, {}, {}, pdf,
                                     false);
  };
  ASSERT_TRUE(l.ImprimeListado(false));
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString t = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(t.contains("7 - EMPRESA DE PRUEBA")) << t.toStdString();
  EXPECT_TRUE(t.contains(QRegularExpression("2\\s+350,00\\s+63,00\\s+443,00"))) << t.toStdString();

  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  l.P().txtSec[1] = "ZZ";
  EXPECT_FALSE(l.ImprimeListado(false));
  EXPECT_EQ(m.last().text, QString::fromUtf8("El campo Sección debe ser numérico."));

  Frmlsec w;
  w.show();
  EXPECT_EQ(w.txtSec[1]->text(), "999");
  w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("Frmlsec.png"));
}

}  // namespace
