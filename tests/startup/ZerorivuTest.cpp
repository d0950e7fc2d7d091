// The invoice view "zerorivu" of a company database: the cash books look up
// the client account of an invoice through it. A new database has it from the
// creation script; an existing one gets it from the update scripts shipped
// with the program (data/actualiza).

#include "db/Database.h"
#include "foundation/Estado.h"
#include "startup/ActualizaBD.h"
#include "startup/CreaBDemp.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::sourceDir;

class ZerorivuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.createCatalog("Rakoval");
    db::Connection r(server.connectionString("Rakoval"));
    CreaBDemp::EjecutarScript(sourceDir() + "/data/catalogs/rakoval.sql", r);
    MMain::NomServidor = server.source();
    MMain::AutenSql = "N";
    // The program folder with the update scripts as the installation copies them.
    MMain::RutaPrograma = programa.path() + "/TNFAC21";
    const QString destino = MMain::RutaPrograma + "/actualiza/TnF";
    QDir().mkpath(destino);
    for (QDirIterator it(sourceDir() + "/data/actualiza/TnF", QDir::Files); it.hasNext();) {
      it.next();
      QFile::copy(it.filePath(), destino + "/" + it.fileName());
    }
  }
  void TearDown() override { MMain::RutaPrograma.clear(); }

  // A company database from the creation script, with two clients and an
  // invoice of each; sinVista: as a database made before the view existed.
  db::Connection& empresa(int codigo, bool sinVista) {
    const QString catalogo = "TnEmp" + QString::number(codigo);
    server.createCatalog(catalogo);
    db::Connection& c = db::pooled(server.connectionString(catalogo));
    CreaBDemp::EjecutarScript(sourceDir() + "/data/scripsF/TablasEmpFac.sql", c);
    if (sinVista) c.execute("DROP VIEW zerorivu");
    c.execute("INSERT INTO Clientes (Cli_cod, Cli_ccta) VALUES (10, '430000010')");
    c.execute("INSERT INTO Clientes (Cli_cod, Cli_ccta) VALUES (20, '430000020')");
    c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec) VALUES ('A', 2021, 7, 20, " +
              db::dateLiteral(QDate(2021, 3, 4)) + ")");
    c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec) VALUES ('A', 2021, 8, 10, " +
              db::dateLiteral(QDate(2021, 5, 6)) + ")");
    return c;
  }
  // The cash books' look-up: the ledger account of the client of invoice n.
  static QString cuentaDeFactura(db::Connection& c, int n) {
    auto rs = c.query("SELECT clientes.Cli_ccta FROM clientes INNER JOIN zerorivu ON clientes.Cli_cod = "
                      "zerorivu.Cli_cod WHERE zerorivu.Fac_cod = " + QString::number(n));
    return rs->eof() ? QString() : rs->value("Cli_ccta").toString();
  }
  QString version(int codigo) {
    db::Connection r(server.connectionString("Rakoval"));
    auto rs = r.query("SELECT version FROM Actualiza WHERE Apli = 'F' AND emp = " +
                      db::quote(QString::number(codigo)));
    return rs->eof() ? QString() : rs->value(0).toString();
  }
  void compruebaConsultas(db::Connection& c) {
    EXPECT_EQ(cuentaDeFactura(c, 7), "430000020");
    EXPECT_EQ(cuentaDeFactura(c, 8), "430000010");
    EXPECT_EQ(cuentaDeFactura(c, 9), "");
    auto rs = c.query("SELECT MAX(fac_fec) AS S FROM zerorivu");
    EXPECT_EQ(rs->value("S").toDate(), QDate(2021, 5, 6));
  }

  testing_support::TestServer server;
  QTemporaryDir programa;
};

TEST_F(ZerorivuTest, ANewCompanyDatabaseAnswersTheLookUpBeforeAndAfterItsUpdates) {
  db::Connection& c = empresa(7, false);
  compruebaConsultas(c);
  testing_support::ScriptedMessages msgs;  // nothing is asked
  ComunF::ActualizaBaseDatos(7, false);
  EXPECT_EQ(msgs.asked().size(), 0u);
  compruebaConsultas(c);
}

TEST_F(ZerorivuTest, AnExistingCompanyDatabaseGetsTheViewFromTheUpdate) {
  db::Connection& c = empresa(8, true);
  EXPECT_THROW(cuentaDeFactura(c, 7), db::Error);
  db::Connection(server.connectionString("Rakoval"))
      .execute("INSERT INTO Actualiza (version, Apli, emp) VALUES ('V0000001', 'F', '8')");
  testing_support::ScriptedMessages msgs;
  ComunF::ActualizaBaseDatos(8, false);
  EXPECT_EQ(msgs.asked().size(), 0u);
  EXPECT_GE(version(8), QString("V0000002"));  // later updates may follow it
  compruebaConsultas(c);
}

}  // namespace
