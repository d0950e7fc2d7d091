// Update scripts: applied once in name order and recorded; a failing one stops
// the run, keeps the recorded version and is retried at the next launch. The
// widening of Transpor1.

#include "foundation/Estado.h"
#include "startup/ActualizaBD.h"
#include "startup/ClsActualiza.h"
#include "startup/CreaBDemp.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::sourceDir;

const QString kError = QString::fromUtf8("Ha ocurrido un error al actualizar las bases de datos.\r\n¿ Desea repetir el proceso ?");

class ActualizaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.createCatalog("Rakoval");
    {
      db::Connection r(server.connectionString("Rakoval"));
      CreaBDemp::EjecutarScript(sourceDir() + "/data/catalogs/rakoval.sql", r);
    }
    server.createCatalog("TnEmp5");
    empresa().execute("CREATE TABLE Marca (n INT)");
    MMain::NomServidor = server.source();
    MMain::AutenSql = "N";
    MMain::RutaPrograma = programa.path() + "/TNFAC21";
    QDir().mkpath(MMain::RutaPrograma + "/actualiza/TnF");
    progreso = ClsActualiza::EstableceProgreso([this](bool v, const QString& t) {
      if (v && !t.isEmpty()) vistos << t;
    });
  }
  void TearDown() override {
    ClsActualiza::EstableceProgreso(progreso);
    MMain::RutaPrograma.clear();
  }
  db::Connection& empresa() { return db::pooled(server.connectionString("TnEmp5")); }
  void script(const QString& nombre, const QString& texto, const QString& carpeta = "TnF") {
    QFile f(MMain::RutaPrograma + "/actualiza/" + carpeta + "/" + nombre);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(texto.toUtf8());
  }
  QStringList marcas() {
    QStringList out;
    for (auto rs = empresa().query("SELECT n FROM Marca ORDER BY n"); !rs->eof(); rs->moveNext())
      out << rs->value(0).toString();
    return out;
  }
  QStringList versiones() {
    db::Connection r(server.connectionString("Rakoval"));
    QStringList out;
    for (auto rs = r.query("SELECT Apli, emp, version FROM Actualiza ORDER BY Apli, emp"); !rs->eof(); rs->moveNext())
      out << rs->value(0).toString() + "/" + rs->value(1).toString() + "/" + rs->value(2).toString();
    return out;
  }

  testing_support::TestServer server;
  QTemporaryDir programa;
  QStringList vistos;
  ClsActualiza::Progreso progreso;
};

TEST_F(ActualizaTest, ScriptsRunOnceInNameOrderAndTheVersionIsRecorded) {
  testing_support::ScriptedMessages msgs;  // nothing is asked
  script("V0000001.act", "INSERT INTO Marca (n) VALUES (1);\n");
  script("V0000002.ACT", "-- two statements\nINSERT INTO Marca (n) VALUES (2);\nINSERT INTO Marca (n) VALUES (20);\n");
  script("V0000002.sql", "INSERT INTO Marca (n) VALUES (99);\n");  // not an update script
  ComunF::ActualizaBaseDatos(5, false);
  EXPECT_EQ(marcas(), QStringList({"1", "2", "20"}));
  EXPECT_EQ(versiones(), QStringList({"F/5/V0000002"}));

  ComunF::ActualizaBaseDatos(5, false);
  EXPECT_EQ(marcas(), QStringList({"1", "2", "20"}));

  // A newer script: only it runs; the progress shows its share of the list.
  script("V0000003.act", "INSERT INTO Marca (n) VALUES (3);\n");
  vistos.clear();
  ComunF::ActualizaBaseDatos(5, false);
  EXPECT_EQ(marcas(), QStringList({"1", "2", "3", "20"}));
  EXPECT_EQ(vistos, QStringList({"Actualizando bases de datos V0000003 67%"}));
  EXPECT_EQ(versiones(), QStringList({"F/5/V0000003"}));

  // On request every script runs again.
  ComunF::ActualizaBaseDatos(5, true);
  EXPECT_EQ(marcas().size(), 8);
  EXPECT_EQ(versiones(), QStringList({"F/5/V0000003"}));
}

TEST_F(ActualizaTest, AFailingScriptStopsTheRunAndIsRetriedAtTheNextLaunch) {
  script("V0000001.act", "INSERT INTO Marca (n) VALUES (1);\n");
  script("V0000002.act", "INSERT INTO Marca (n) VALUES (2);\nINSERT INTO NoSuchTable (n) VALUES (2);\n");
  script("V0000003.act", "INSERT INTO Marca (n) VALUES (3);\n");
  {
    testing_support::ScriptedMessages msgs;
    // The run and its one retry: each shows the error window and asks.
    msgs.answer(seam::Answer{}).button(seam::No).answer(seam::Answer{}).button(seam::No);
    ComunF::ActualizaBaseDatos(5, false);
    EXPECT_EQ(msgs.count(seam::Request::Kind::Error), 2);
    EXPECT_EQ(msgs.last().text, kError);
  }
  EXPECT_EQ(marcas(), QStringList({"1"}));  // half of script 2 is not left behind
  EXPECT_EQ(versiones(), QStringList({"F/5/V0000001"}));

  // Mended, the next launch goes on with script 2 and does not repeat script 1.
  script("V0000002.act", "INSERT INTO Marca (n) VALUES (2);\n");
  {
    testing_support::ScriptedMessages msgs;
    ComunF::ActualizaBaseDatos(5, false);
  }
  EXPECT_EQ(marcas(), QStringList({"1", "2", "3"}));
  EXPECT_EQ(versiones(), QStringList({"F/5/V0000003"}));

  // From the menu every script runs again; when the last one fails, the second
  // attempt goes on from the version reached instead of starting over.
  script("V0000003.act", "INSERT INTO NoSuchTable (n) VALUES (3);\n");
  empresa().execute("DELETE FROM Marca");
  testing_support::ScriptedMessages msgs;
  msgs.answer(seam::Answer{}).button(seam::No).answer(seam::Answer{}).button(seam::No);
  ComunF::ActualizaBaseDatos(5, true);
  EXPECT_EQ(msgs.count(seam::Request::Kind::Error), 2);
  EXPECT_EQ(marcas(), QStringList({"1", "2"}));
  EXPECT_EQ(versiones(), QStringList({"F/5/V0000002"}));
}

TEST_F(ActualizaTest, RepeatingAfterAFailureRunsTheSameScriptAgain) {
  script("V0000001.act", "INSERT INTO Marca (n) VALUES (1);\n");
  script("V0000002.act", "INSERT INTO NoSuchTable (n) VALUES (2);\n");
  testing_support::ScriptedMessages msgs;
  msgs.answer(seam::Answer{}).button(seam::Yes).answer(seam::Answer{}).button(seam::No);
  ClsActualiza c;
  c.Servidor = MMain::NomServidor;
  c.Empresa = "5";
  c.setAplicacion(2);
  EXPECT_FALSE(c.Actualiza());
  EXPECT_EQ(msgs.count(seam::Request::Kind::Error), 2);
  EXPECT_EQ(versiones(), QStringList({"F/5/V0000001"}));  // one row, saved twice
}

TEST_F(ActualizaTest, SharedDataAndMissingFolder) {
  QDir().mkpath(MMain::RutaPrograma + "/actualiza/TnE");
  script("V0000001.act", "CREATE TABLE Prueba (n INT);\n", "TnE");
  {
    testing_support::ScriptedMessages msgs;
    ComunF::ActualizaBaseDatos(0, false);
  }
  db::Connection r(server.connectionString("Rakoval"));
  EXPECT_TRUE(r.tableExists("Prueba"));
  EXPECT_EQ(versiones(), QStringList({"E/0/V0000001"}));

  // Without its folder the run says so once and keeps what was recorded.
  QDir(MMain::RutaPrograma + "/actualiza/TnE").removeRecursively();
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Ok);
  ComunF::ActualizaBaseDatos(0, false);
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_TRUE(msgs.last().text.startsWith(QString::fromUtf8("Ha habido un problema con la actualización.")));
  EXPECT_EQ(versiones(), QStringList({"E/0/V0000001"}));
}

TEST_F(ActualizaTest, AnEmptyCompanyWithTheCompanyApplicationWorksOnTheSharedData) {
  // Without its table the runner creates it.
  db::Connection(server.connectionString("Rakoval")).execute("DROP TABLE Actualiza");
  script("V0000001.act", "CREATE TABLE Prueba (n INT);\n");
  testing_support::ScriptedMessages msgs;
  ClsActualiza c;
  c.Servidor = MMain::NomServidor;
  c.setAplicacion(2);
  EXPECT_TRUE(c.Actualiza());
  EXPECT_EQ(c.Empresa, "0");
  db::Connection r(server.connectionString("Rakoval"));
  EXPECT_TRUE(r.tableExists("Prueba"));
  EXPECT_FALSE(empresa().tableExists("Prueba"));
  EXPECT_EQ(versiones(), QStringList({"F/0/V0000001"}));
}

// The launcher beside the program folder and the version file beside it:
// a missing launcher passes, and so does one whose version is not known (no
// version file, or a first line that is not a version); an older version and
// a newer one that compares lower as text are obsolete: the notice (not when
// quiet), the program ends and nothing runs. A version without its minor
// parts ("5") is that major version with the rest 0.
TEST_F(ActualizaTest, AnObsoleteLauncherEndsTheProgramBeforeAnyScript) {
  const struct {
    bool lanzador;
    const char* fichero;  // the version file's text; null: no version file
    bool obsoleto;
  } casos[] = {{false, nullptr, false},     {true, "5.0.0.0\n", false},  {true, "5.2.1.7", false},
               {true, nullptr, false},      {true, "", false},            {true, "version 4", false},
               {true, "4.9.9.9\r\n", true}, {true, "10.0.0.0", true},  {true, "5", false},
               {true, "5.1", false},        {true, "4", true}};
  script("V0000001.act", "INSERT INTO Marca (n) VALUES (1);\n");
  const QString lanzador = programa.path() + "/TornalE.exe";
  const QString versionLanzador = programa.path() + "/TornalE.ver";
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.lanzador ? "launcher " : "no launcher ") + (k.fichero ? k.fichero : "(no file)"));
    empresa().execute("DELETE FROM Marca");
    db::Connection(server.connectionString("Rakoval")).execute("DELETE FROM Actualiza");
    QFile::remove(lanzador);
    QFile::remove(versionLanzador);
    if (k.lanzador) QFile(lanzador).open(QIODevice::WriteOnly);
    if (k.fichero) {
      QFile f(versionLanzador);
      f.open(QIODevice::WriteOnly);
      f.write(k.fichero);
    }
    int avisos = 0, finales = 0;
    auto previoAviso = ClsActualiza::EstableceAvisoObsoleto([&](const QString& ruta) {
      EXPECT_EQ(QDir::cleanPath(ruta), QDir::cleanPath(programa.path()));
      ++avisos;
    });
    auto previoFin = ClsActualiza::EstableceTerminar([&] { ++finales; });
    for (bool quieto : {false, true}) {
      testing_support::ScriptedMessages msgs;
      ClsActualiza c;
      c.Servidor = MMain::NomServidor;
      c.Empresa = "5";
      c.setAplicacion(2);
      EXPECT_EQ(c.Actualiza(quieto), !k.obsoleto);
    }
    ClsActualiza::EstableceAvisoObsoleto(previoAviso);
    ClsActualiza::EstableceTerminar(previoFin);
    EXPECT_EQ(avisos, k.obsoleto ? 1 : 0);
    EXPECT_EQ(finales, k.obsoleto ? 2 : 0);
    EXPECT_EQ(marcas(), k.obsoleto ? QStringList() : QStringList({"1"}));
  }
}

TEST_F(ActualizaTest, StepMarkersRunTheStepInsteadOfSql) {
  std::vector<int> pasos;
  auto previo = ClsActualiza::EstablecePaso([&](int paso, const QString& letra) {
    EXPECT_EQ(letra, "F");
    pasos.push_back(paso);
    return true;
  });
  script("V0000001.act", "PROCESOACT 02\nINSERT INTO NoSuchTable (n) VALUES (1);\n");
  testing_support::ScriptedMessages msgs;
  ComunF::ActualizaBaseDatos(5, false);
  ClsActualiza::EstablecePaso(previo);
  EXPECT_EQ(pasos, std::vector<int>({2}));
  EXPECT_EQ(versiones(), QStringList({"F/5/V0000001"}));
}

TEST_F(ActualizaTest, AmpliaTranspor1WidensOnlyWhenDato40IsNarrower) {
  const struct {
    int anchoDato40;
    int dato24Despues;
    bool conFila;  // a brand-new table has no row
  } casos[] = {{30, 50, true}, {50, 30, true}, {60, 30, true}, {30, 50, false}, {60, 30, false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.anchoDato40).arg(k.conFila).toStdString());
    empresa().execute("DROP TABLE IF EXISTS Transpor1");
    QString cols = "Exp_num INT";
    for (int n = 23; n <= 39; ++n) cols += QStringLiteral(", Dato%1 NVARCHAR(30)").arg(n);
    cols += QStringLiteral(", Dato40 NVARCHAR(%1)").arg(k.anchoDato40);
    empresa().execute("CREATE TABLE Transpor1 (" + cols + ")");
    if (k.conFila) empresa().execute("INSERT INTO Transpor1 (Exp_num, Dato24, Dato40) VALUES (1, 'abc', 'def')");
    MMain::ConexionEmpresa = server.connectionString("TnEmp5");
    testing_support::ScriptedMessages msgs;
    try {
      ComunF::AmpliaTranspor1();
    } catch (const db::Error& e) {
      ADD_FAILURE() << e.description().toStdString();
    }
    db::Connection c(server.connectionString("TnEmp5"));
    for (const db::ColumnInfo& ci : c.columns("Transpor1")) {
      const QString n = ci.name.toLower();
      const int esperado = n == "dato23" ? 30 : n == "dato24" ? k.dato24Despues
                                                 : n == "dato40" ? std::max(k.anchoDato40, 50) : ci.length;
      EXPECT_EQ(ci.length, esperado) << n.toStdString();
    }
    auto rs = c.query("SELECT Dato24, Dato40 FROM Transpor1");
    ASSERT_EQ(rs->recordCount(), k.conFila ? 1 : 0);
    if (k.conFila) { EXPECT_EQ(rs->value("Dato24").toString(), "abc"); }
    c.close();
    db::clearPool();
  }
}

}  // namespace
