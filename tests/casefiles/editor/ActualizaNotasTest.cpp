// The update that makes the case-file notes one row per case file: rows
// given twice in an existing company database are joined, both texts kept,
// then a second row for one case file is refused.

#include "db/Database.h"
#include "startup/ActualizaBD.h"
#include "foundation/Estado.h"
#include "startup/CreaBDemp.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::sourceDir;

TEST(ActualizaNotas, NotesGivenTwiceAreJoinedAndTheCaseFileBecomesUnique) {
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
  // As a database made before: the case file indexed but not unique, and given twice.
  c.execute("DROP INDEX IX_Notas_Exp_num");
  c.execute("CREATE INDEX IX_Notas_Exp_num ON Notas (Exp_num)");
  for (const auto& [exp, texto] : std::initializer_list<std::pair<int, const char*>>{
           {100, "LLAMAR"}, {100, "ENTREGADA"}, {101, "UNA"}, {102, "IGUAL"}, {102, "IGUAL"}})
    c.execute("INSERT INTO Notas (Exp_num, Not_tex) VALUES (?, ?)", {exp, texto});
  r.execute("INSERT INTO Actualiza (version, Apli, emp) VALUES ('V0000008', 'F', '9')");

  testing_support::ScriptedMessages msgs;
  ComunF::ActualizaBaseDatos(9, false);
  EXPECT_EQ(msgs.asked().size(), 0u);
  QStringList filas;
  for (auto rs = c.query("SELECT Exp_num, Not_tex FROM Notas ORDER BY Exp_num"); !rs->eof(); rs->moveNext())
    filas << rs->value(0).toString() + "=" + rs->value(1).toString();
  EXPECT_EQ(filas, QStringList({"100=ENTREGADA LLAMAR", "101=UNA", "102=IGUAL"}));
  EXPECT_THROW(c.execute("INSERT INTO Notas (Exp_num, Not_tex) VALUES (101, 'OTRA')"), db::Error);
  db::clearPool();
  MMain::RutaPrograma.clear();
}

}  // namespace
