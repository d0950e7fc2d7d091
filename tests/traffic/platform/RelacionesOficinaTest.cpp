// The export desk's three relations print from an office laid out by
// MorvanInstala: each definition is found in the installed program folder
// and renders its work table's rows and the desk's formulas.

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "output/MICrystal.h"
#include "reports/Report.h"
#include "startup/MMain.h"
#include "support/OficinaInstalada.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

void formulas(const std::vector<std::pair<const char*, QString>>& f) {
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  for (const auto& [n, v] : f) {
    TorRCom::AnadeAVector(MICrystal::NombresFormulas, QString::fromUtf8(n));
    TorRCom::AnadeAVector(MICrystal::ValoresFormulas, v);
  }
}

class RelacionesOficina : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        testing_support::instalaYAbreOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  }
  void TearDown() override {
    MICrystal::NombresFormulas.reset();
    MICrystal::ValoresFormulas.reset();
    testing_support::cierraOficina();
  }
  testing_support::TestServer server;
  QTemporaryDir raiz;
};

TEST_F(RelacionesOficina, TheThreeRelationsPrintFromAnInstalledOffice) {
  for (const char* n : {"lRelMat.rpt", "lRelColegio.rpt", "lRelColegioCor.rpt"}) {
    const QString f = MICrystal::FicheroDefinicion(n);
    ASSERT_FALSE(f.isEmpty()) << n;
    EXPECT_TRUE(f.startsWith(MMain::RutaPrograma)) << f.toStdString();
  }
  auto& bd = MMain::ConexionBDEmpresa();
  const QString mat = db::workTable(MMain::NomEquipoLimpio, "LRelMat");
  const QString rel = db::workTable(MMain::NomEquipoLimpio, "LRel");
  bd.execute("CREATE TABLE " + mat + " (NumExp INT, Bastidor NVARCHAR(30), NomCli NVARCHAR(100))");
  bd.execute("INSERT INTO " + mat + " VALUES (200, 'VSSZZZ6JZ9R000001', 'GARCIA LOPEZ ANA')");
  bd.execute("CREATE TABLE " + rel + " (NumExp INT, Bastidor NVARCHAR(30), NomCli NVARCHAR(100), "
             "Ref_cod NVARCHAR(20), Imp FLOAT, Tasas FLOAT, Cuota FLOAT, DMA FLOAT)");
  bd.execute("INSERT INTO " + rel + " VALUES (100, 'VSSZZZ6JZ9R000002', 'PEREZ SOUTO LUIS', '1111AAA', "
             "100.01, 55.10, 27.41, 30.50), (101, 'SALLDHAF7AA000002', 'GARCIA LOPEZ ANA', '2222BBB', 0, 0, 0, 0)");
  testing_support::ScriptedMessages msgs;

  formulas({{"Gestor", "GESTOR UNO"}, {"NProf", "123"}, {"Telf", "986000000"}});
  const QString a = raiz.filePath("relmat.pdf");
  ASSERT_TRUE(MICrystal::ExportaInforme(mat, MMain::ConexionEmpresa, "lRelMat.rpt", {}, true, false, {}, {}, {}, {},
                                        a, false));
  const QString ta = pdfText(a);
  for (const char* t : {"GESTOR UNO", "123", "986000000", "200", "VSSZZZ6JZ9R000001", "GARCIA LOPEZ ANA"})
    EXPECT_TRUE(ta.contains(QString::fromUtf8(t))) << t << "\n" << ta.toStdString();

  const std::vector<std::pair<const char*, QString>> comunes = {
      {"Gestor", "GESTOR UNO"}, {"NProf", "123"},   {"Telf", "986000000"}, {"Presentador", "PRESENTADOR"},
      {"Provincia", "A CORUÑA"}, {"Dia", "10"},    {"Mes", "MARZO"},      {"Año", "2021"},
      {"Tipo", "2"}};
  formulas(comunes);
  const QString b = raiz.filePath("relcolegio.pdf");
  ASSERT_TRUE(MICrystal::ExportaInforme(rel, MMain::ConexionEmpresa, "lRelColegio.rpt", {}, true, false, {}, {}, {},
                                        {}, b, false));
  const QString tb = pdfText(b);
  for (const char* t : {"PRESENTADOR", "A CORUÑA, 10 de MARZO de 2021", "1111AAA", "PEREZ SOUTO LUIS", "100,01",
                        "55,10", "27,41", "30,50", "0,00"})
    EXPECT_TRUE(tb.contains(QString::fromUtf8(t))) << t << "\n" << tb.toStdString();

  auto cor = comunes;
  cor.push_back({"Contador", "0001/2021"});
  formulas(cor);
  const QString c = raiz.filePath("relcolegiocor.pdf");
  ASSERT_TRUE(MICrystal::ExportaInforme(rel, MMain::ConexionEmpresa, "lRelColegioCor.rpt", {}, true, false, {}, {},
                                        {}, {}, c, false));
  const QString tc = pdfText(c);
  for (const char* t : {"0001/2021", "2222BBB", "GARCIA LOPEZ ANA"})
    EXPECT_TRUE(tc.contains(QString::fromUtf8(t))) << t << "\n" << tc.toStdString();
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
}

}  // namespace
