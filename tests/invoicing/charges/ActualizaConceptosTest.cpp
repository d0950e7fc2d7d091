// The update that makes a client's periodic concept unique: in an existing
// company database a concept a client holds twice is first listed whole in
// LineasRepetidas, the client keeps one line of it, and a second line of the
// same concept is refused from then on.

#include "db/Database.h"
#include "foundation/Estado.h"
#include "startup/ActualizaBD.h"
#include "startup/CreaBDemp.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::sourceDir;

TEST(ActualizaConceptos, ConceptoRepetidoSeListaYQuedaUnaLinea) {
  testing_support::TestServer server;
  QTemporaryDir programa;
  server.createCatalog("Rakoval");
  db::Connection r(server.connectionString("Rakoval"));
  CreaBDemp::EjecutarScript(sourceDir() + "/data/catalogs/rakoval.sql", r);
  MMain::NomServidor = server.source();
  MMain::AutenSql = "N";
  MMain::RutaPrograma = programa.path() + "/TNFAC21";
  const QString destino = MMain::RutaPrograma + "/actualiza/TnF";
  QDir().mkpath(destino);
  for (QDirIterator it(sourceDir() + "/data/actualiza/TnF", QDir::Files); it.hasNext();) {
    it.next();
    QFile::copy(it.filePath(), destino + "/" + it.fileName());
  }
  server.createCatalog("TnEmp9");
  db::Connection& c = db::pooled(server.connectionString("TnEmp9"));
  CreaBDemp::EjecutarScript(sourceDir() + "/data/scripsF/TablasEmpFac.sql", c);
  // As a database made before: the pair indexed but not unique, and doubled
  // for client 10 (concept 1, twice alike; concept 2 with two bases).
  c.execute("DROP INDEX IX_Lineas_Cli_cod_con_cod");
  c.execute("CREATE INDEX IX_Lineas_Cli_cod_con_cod ON Lineas (Cli_cod, con_cod)");
  const struct {
    int cli, con;
    double bas;
    QDate fec;
  } filas[] = {{10, 1, 30.05, QDate(2021, 1, 1)}, {10, 1, 30.05, QDate(2021, 1, 1)}, {10, 2, 40.05, QDate(2020, 1, 1)},
               {10, 2, 45.05, QDate(2021, 2, 1)}, {11, 1, 30.05, QDate(2021, 1, 1)}};
  for (const auto& f : filas)
    c.execute("INSERT INTO Lineas (Cli_cod, con_cod, Lin_des, Lin_bas, Lin_fec, Lin_per) VALUES (?, ?, 'CUOTA', ?, ?, 'M')",
              {f.cli, f.con, f.bas, f.fec});
  r.execute("INSERT INTO Actualiza (version, Apli, emp) VALUES ('V0000007', 'F', '9')");

  testing_support::ScriptedMessages msgs;
  ComunF::ActualizaBaseDatos(9, false);
  EXPECT_EQ(msgs.asked().size(), 0u);
  // The four rows of the doubled pairs are listed as they stood.
  EXPECT_EQ(c.query("SELECT COUNT(*) FROM LineasRepetidas")->value(0).toInt(), 4);
  EXPECT_EQ(c.query("SELECT COUNT(*) FROM LineasRepetidas WHERE Cli_cod = 11")->value(0).toInt(), 0);
  // One line a pair: the latest start is kept.
  EXPECT_EQ(c.query("SELECT COUNT(*) FROM Lineas")->value(0).toInt(), 3);
  EXPECT_DOUBLE_EQ(c.query("SELECT Lin_bas FROM Lineas WHERE Cli_cod = 10 AND con_cod = 2")->value(0).toDouble(), 45.05);
  EXPECT_THROW(c.execute("INSERT INTO Lineas (Cli_cod, con_cod) VALUES (11, 1)"), db::Error);
  db::clearPool();
  MMain::RutaPrograma.clear();
}

}  // namespace
