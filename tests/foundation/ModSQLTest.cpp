#include "foundation/AyudasComunes.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using testing_support::ScriptedMessages;
using testing_support::TestServer;
using Kind = seam::Request::Kind;

namespace {

class ModSQLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.createCatalog("TnEmp1");
    cadena = server.connectionString("TnEmp1");
    conexion.open(cadena);
    conexion.execute("CREATE TABLE Codigos (Cod NVARCHAR(10), Num INT, Otro NVARCHAR(10))");
  }
  TestServer server;
  QString cadena;
  db::Connection conexion;
};

TEST_F(ModSQLTest, NextFreeCode) {
  EXPECT_EQ(ModSQL::SiguienteCodigo(conexion, "Codigos", "Cod", ""), "1");
  conexion.execute("INSERT INTO Codigos (Cod, Num) VALUES (NULL, NULL)");
  EXPECT_EQ(ModSQL::SiguienteCodigo(conexion, "Codigos", "Num", ""), "1");
  conexion.execute("INSERT INTO Codigos (Cod, Num, Otro) VALUES ('000123', 41, 'A'), ('000007', 999, 'B')");
  EXPECT_EQ(ModSQL::SiguienteCodigo(conexion, "Codigos", "Cod", ""), "124");
  EXPECT_EQ(ModSQL::SiguienteCodigo(conexion, "Codigos", "Cod", "Otro = 'b'"), "8");
  EXPECT_EQ(ModSQL::SiguienteCodigoCadena(cadena, "Codigos", "Num", "", 0, false), "1000");
  EXPECT_EQ(ModSQL::SiguienteCodigoCadena(cadena, "Codigos", "Num", "Otro = 'A'", 3, true), "42");
  ScriptedMessages script;
  script.button(seam::Ok);
  EXPECT_EQ(ModSQL::SiguienteCodigoCadena(cadena, "Codigos", "Num", "", 3, false), "");
  ASSERT_EQ(script.asked().size(), 1u);
  EXPECT_EQ(script.last().text, "No se pueden crear códigos superiores al 999.\nTeclee el código manualmente");
}

// A table of another catalog is named through the brackets of the table text.
TEST_F(ModSQLTest, NextFreeCodeOfATableInAnotherCatalog) {
  server.createCatalog("Rakoval");
  {
    db::Connection rak(server.connectionString("Rakoval"));
    rak.execute("CREATE TABLE DirCon (Dir_Nif NVARCHAR(15), Dir_NDir SMALLINT)");
    rak.execute("INSERT INTO DirCon VALUES ('B12345678', 1), ('B12345678', 4), ('12345678Z', 9)");
  }
  EXPECT_EQ(ModSQL::SiguienteCodigo(conexion, "Rakoval].[Dbo].[DirCon", "Dir_NDir", "Dir_Nif = 'b12345678'"), "5");
  EXPECT_EQ(ModSQL::SiguienteCodigoCadena(cadena, "Rakoval].[Dbo].[DirCon", "Dir_NDir", "", 0, true), "10");
}

TEST_F(ModSQLTest, NextFreeCodeFailureShowsTheErrorAndReturnsEmpty) {
  ScriptedMessages script;
  script.button(seam::Ok);
  EXPECT_EQ(ModSQL::SiguienteCodigo(conexion, "NoHay", "Cod", ""), "");
  ASSERT_EQ(script.asked().size(), 1u);
  EXPECT_TRUE(script.last().text.startsWith(QString("Error: %1\n").arg(db::kErrObjectMissing)));
  script.clear();
  script.answer({}).button(seam::Ok);  // error window, then the message
  EXPECT_EQ(ModSQL::SiguienteCodigoCadena(cadena, "NoHay", "Cod", "", 0, false), "");
  ASSERT_EQ(script.asked().size(), 2u);
  EXPECT_EQ(script.asked()[0].kind, Kind::Error);
  EXPECT_EQ(script.asked()[1].kind, Kind::Message);
}

TEST_F(ModSQLTest, StringFamilyShowsTheStatementAndRaisesAgain) {
  const QString bad = "UPDATE NoHay SET x = 1";
  {
    ScriptedMessages script;
    script.answer({});
    try {
      ModSQL::EjecutaCadena(bad, cadena, true);
      FAIL() << "no error";
    } catch (const db::Error& e) {
      EXPECT_EQ(e.number(), db::kErrObjectMissing);
      EXPECT_FALSE(e.description().isEmpty());
    }
    ASSERT_EQ(script.count(Kind::Error), 1);
    EXPECT_EQ(script.last().statement, bad);
    EXPECT_EQ(script.last().errorNumber, db::kErrObjectMissing);
  }
  {
    ScriptedMessages script;  // the flag that suppresses the window
    EXPECT_THROW(ModSQL::EjecutaCadena(bad, cadena, false), db::Error);
    EXPECT_TRUE(script.asked().empty());
  }
  {
    ScriptedMessages script;  // programs named NOM... or REN... see the error at once
    const QString saved = MMain::NombreEjecutable;
    MMain::NombreEjecutable = "nominas";
    db::RecordsetPtr rs;
    EXPECT_THROW(ModSQL::AbreRsCadena(rs, "SELECT * FROM NoHay", 0, cadena), db::Error);
    MMain::NombreEjecutable = saved;
    EXPECT_TRUE(script.asked().empty());
  }
}

TEST_F(ModSQLTest, RecordsetsOpenCloseAndSearch) {
  conexion.execute("INSERT INTO Codigos (Cod, Num) VALUES ('A1', 1), ('B2', 2), ('C3', 3)");
  db::RecordsetPtr rs;
  ModSQL::CierraRs(rs);  // empty variable: nothing happens
  ModSQL::AbreRsConexion(rs, "SELECT Cod, Num FROM Codigos ORDER BY Num", ModSQL::adOpenStatic, conexion);
  ASSERT_TRUE(rs);
  rs->moveNext();
  EXPECT_FALSE(ModSQL::BuscaEnRs(*rs, "Cod", ""));
  EXPECT_EQ(rs->value("Num").toInt(), 2);  // not moved
  EXPECT_TRUE(ModSQL::BuscaEnRs(*rs, "Cod", "c3"));
  EXPECT_EQ(rs->value("Num").toInt(), 3);
  EXPECT_TRUE(ModSQL::BuscaEnRs(*rs, "Num", "1"));
  EXPECT_EQ(rs->value("Cod").toString(), "A1");
  EXPECT_FALSE(ModSQL::BuscaEnRs(*rs, "Cod", "ZZ"));
  rs->close();
  ModSQL::CierraRs(rs);  // closed recordset
  EXPECT_FALSE(rs);
  ModSQL::AbreRsCadena(rs, "SELECT Cod FROM Codigos", 0, cadena);
  EXPECT_EQ(rs->recordCount(), 3);
  ModSQL::AbreRsCadena(rs, "SELECT Cod FROM Codigos WHERE Num > 1", 0, cadena);  // reuses the variable
  EXPECT_EQ(rs->recordCount(), 2);
  ModSQL::CierraRs(rs);
  ModSQL::AbreRsTiempo(rs, "SELECT count(*) AS n FROM Codigos", cadena, 10);
  EXPECT_EQ(rs->value("n").toInt(), 3);
  ModSQL::CierraRs(rs);
}

TEST_F(ModSQLTest, CountsAndExistence) {
  EXPECT_EQ(ModSQL::CuentaFilas("*", "Codigos", conexion, ""), 0);
  conexion.execute("INSERT INTO Codigos (Cod, Num) VALUES (NULL, NULL), ('X', 5)");
  EXPECT_EQ(ModSQL::CuentaFilas("Cod", "Codigos", conexion, "where Num > 1"), 1);
  EXPECT_TRUE(ModSQL::ExisteRegistro("SELECT Cod, Num FROM Codigos WHERE Cod IS NULL", cadena));
  EXPECT_FALSE(ModSQL::ExisteRegistro("SELECT Cod FROM Codigos WHERE Cod = 'Y'", cadena));
}

TEST_F(ModSQLTest, SchemaProbesAndChanges) {
  EXPECT_TRUE(ModSQL::ExisteCampoConexion("Codigos", "Num", conexion));
  EXPECT_FALSE(ModSQL::ExisteCampoConexion("Codigos", "Nada", conexion));
  EXPECT_TRUE(ModSQL::ExisteCampoCadena("Codigos", "Cod", cadena));
  EXPECT_TRUE(ModSQL::ExisteTablaCadena("Codigos", "*", cadena));
  EXPECT_FALSE(ModSQL::ExisteTablaConexion("NoHay", "*", conexion));
  EXPECT_TRUE(ModSQL::BorraTablaCadena("NoHay", cadena));

  conexion.execute("INSERT INTO Codigos (Cod, Num) VALUES ('A', 1)");
  struct Case { QString col; int tipo; bool nulos; QVariant expected; } cases[] = {
      {"Texto", 0, false, QString("")}, {"Peq", 1, true, 0}, {"Ent", 3, false, 0}, {"Real", 4, true, 0.0},
      {"Marca", 5, false, 0}, {"Nota", 7, true, QString("")},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(ModSQL::AnadeColumna("Codigos", c.col, c.tipo, cadena, c.nulos, 20)) << c.col.toStdString();
    auto rs = conexion.query("SELECT " + c.col + " FROM Codigos");
    EXPECT_EQ(rs->value(0).toString(), c.expected.toString()) << c.col.toStdString();
  }
  EXPECT_TRUE(ModSQL::AnadeColumna("Codigos", "Alta", 6, cadena, true, 0));
  EXPECT_EQ(conexion.query("SELECT Alta FROM Codigos")->value(0).toDateTime().date(), QDate(1900, 1, 1));
  EXPECT_EQ(conexion.columns("Codigos")[3].length, 20);

  {
    ScriptedMessages script;
    script.answer({});
    conexion.execute("UPDATE Codigos SET Num = 77");
    EXPECT_FALSE(ModSQL::AnadeColumna("Codigos", "Num", 3, cadena, true, 0));
    EXPECT_EQ(script.count(Kind::Error), 1);
    EXPECT_EQ(conexion.query("SELECT Num FROM Codigos")->value(0).toInt(), 77);
  }
  db::clearPool();
  EXPECT_TRUE(ModSQL::BorraColumna("Codigos", "Nota", conexion));
  EXPECT_FALSE(ModSQL::ExisteCampoConexion("Codigos", "Nota", conexion));
  EXPECT_TRUE(ModSQL::BorraTablaConexion("Codigos", conexion));
  EXPECT_FALSE(ModSQL::ExisteTablaConexion("Codigos", "*", conexion));
}

TEST_F(ModSQLTest, DatabaseExistence) {
  const QString servidor = server.connectionString("");
  EXPECT_EQ(ModSQL::EstadoBaseDatosServidor("TNEMP1", servidor), ModSQL::EstadoBaseDatos::Existe);
  EXPECT_EQ(ModSQL::EstadoBaseDatosServidor("TNEMP2", servidor), ModSQL::EstadoBaseDatos::NoExiste);
  EXPECT_FALSE(ModSQL::ExisteBaseDatos("TNEMP2", servidor));
  const QString inalcanzable = "Initial Catalog=;Data Source=" + server.folder() + "/no-such-folder";
  EXPECT_EQ(ModSQL::EstadoBaseDatosServidor("TNEMP1", inalcanzable), ModSQL::EstadoBaseDatos::Desconocido);
  EXPECT_TRUE(ModSQL::ExisteBaseDatos("TNEMP1", inalcanzable));
}

}  // namespace

// Notices found inside a unit of work (the code limit of the next code, the
// parsing that finds no way out) are told once the unit has ended, not while
// it holds its locks.
TEST_F(ModSQLTest, LosAvisosDeDentroDeUnaUnidadSeDicenAlTerminar) {
  conexion.execute("INSERT INTO Codigos (Cod, Num) VALUES ('1', 999)");
  ScriptedMessages script;
  script.button(seam::Ok).button(seam::Ok);
  {
    db::Transaction t(conexion);
    conexion.execute("INSERT INTO Codigos (Cod) VALUES ('x')");
    EXPECT_EQ(ModSQL::SiguienteCodigoCadena(cadena, "Codigos", "Num", "", 3, false), "");
    EXPECT_THROW(ComunF::PartirTexto("ABC", 0), TorRCom::Error);
    EXPECT_TRUE(script.asked().empty());
    t.commit();
  }
  ASSERT_EQ(script.asked().size(), 2u);
  EXPECT_EQ(script.asked()[0].text, "No se pueden crear códigos superiores al 999.\nTeclee el código manualmente");
  EXPECT_EQ(script.asked()[1].text, "en parseo con bucle sin salida ABC");
}
