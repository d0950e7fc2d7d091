// What the connection keeps between statements (prepared statements, their
// columns) and how long a statement waits for another workstation's lock.

#include "db/Backend.h"
#include "db/Database.h"
#include "db/OfficeGroup.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

#include <libpq-fe.h>

using namespace db;
using testing_support::TestServer;

namespace {

QStringList names(const Recordset& rs) {
  QStringList out;
  for (int i = 0; i < rs.fieldCount(); ++i) out << rs.field(i).name.toLower();
  return out;
}

class StatementCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.createCatalog("TnEmp1");
    c.open(server.connectionString("TnEmp1"));
    c.execute("CREATE TABLE T (Id INT PRIMARY KEY, Nom NVARCHAR(20))");
    c.execute("INSERT INTO T (Id, Nom) VALUES (1, 'uno')");
  }
  TestServer server;
  Connection c;
};

// A kept statement run again after its table changed gives the table's new
// columns, whether this connection or another workstation changed it.
TEST_F(StatementCacheTest, AKeptStatementSeesTheNewColumns) {
  const QString sql = "SELECT * FROM T WHERE Id = ?";
  EXPECT_EQ(names(*c.query(sql, {1})), QStringList({"id", "nom"}));
  {
    Connection other(server.connectionString("TnEmp1"));
    other.execute("ALTER TABLE T ADD Extra INT NULL");
    other.execute("UPDATE T SET Extra = 7");
  }
  auto rs = c.query(sql, {1});
  EXPECT_EQ(names(*rs), QStringList({"id", "nom", "extra"}));
  EXPECT_EQ(rs->value("Extra").toInt(), 7);
  c.execute("DROP TABLE T");
  c.execute("CREATE TABLE T (Id INT, Otra NVARCHAR(5))");
  c.execute("INSERT INTO T (Id, Otra) VALUES (1, 'x')");
  rs = c.query(sql, {1});
  EXPECT_EQ(names(*rs), QStringList({"id", "otra"}));
  EXPECT_EQ(rs->value("Otra").toString(), "x");
}

// Failures leave the kept statement usable; values of another kind, more
// statements than are kept and a reopened connection give the same answers.
TEST_F(StatementCacheTest, KeptStatementsGiveTheSameAnswers) {
  const QString insert = "INSERT INTO T (Id, Nom) VALUES (?, ?)";
  EXPECT_THROW(c.execute(insert, {1, "dup"}), Error);
  c.execute(insert, {2, "dos"});
  c.execute(insert, {3.0, "tres"});  // a fractional number where a whole one was
  const QString byName = "SELECT Id FROM T WHERE Nom = ?";
  EXPECT_EQ(c.query(byName, {"DOS"})->value(0).toInt(), 2);
  EXPECT_EQ(c.query(byName, {1.5})->eof(), true);
  EXPECT_EQ(c.query(byName, {"tres"})->value(0).toInt(), 3);
  for (int i = 0; i < 260; ++i)
    EXPECT_EQ(c.query(QStringLiteral("SELECT %1 + Id FROM T WHERE Id = 1").arg(i))->value(0).toInt(), i + 1);
  EXPECT_EQ(c.query(byName, {"uno"})->value(0).toInt(), 1);
  c.close();
  c.open();
  EXPECT_EQ(c.query(byName, {"dos"})->value(0).toInt(), 2);
  // a statement that failed because its table was missing runs once it exists
  const QString missing = "SELECT COUNT(*) FROM Luego";
  EXPECT_THROW(c.query(missing), Error);
  c.execute("CREATE TABLE Luego (Id INT)");
  EXPECT_EQ(c.query(missing)->value(0).toInt(), 0);
}

// A text run once gives what query() and execute() give, and the server keeps
// nothing of it.
TEST_F(StatementCacheTest, ATextRunOnceIsNotKept) {
  const bool pg = c.engine() == Engine::PostgreSQL;
  auto kept = [&] { return pg ? c.query("SELECT COUNT(*) FROM pg_prepared_statements")->value(0).toInt() : 0; };
  const int antes = kept();
  for (const auto& [sql, params] : {std::pair{QStringLiteral("SELECT Id, Nom FROM T WHERE Nom = 'uno'"), Params{}},
                                    std::pair{QStringLiteral("SELECT Id, Nom FROM T WHERE Id = ?"), Params{1}}}) {
    auto once = c.queryOnce(sql, params);
    ASSERT_FALSE(once->eof()) << sql.toStdString();
    EXPECT_EQ(names(*once), QStringList({"id", "nom"}));
    EXPECT_EQ(once->value(0).toInt(), 1);
    EXPECT_EQ(once->value(1).toString(), "uno");
    EXPECT_EQ(once->field(1).type, c.query("SELECT Id, Nom FROM T")->field(1).type);
  }
  EXPECT_TRUE(c.queryOnce("SELECT Id FROM T WHERE Id = 9")->eof());
  EXPECT_THROW(c.queryOnce("SELECT Nada FROM T"), Error);
  EXPECT_EQ(c.executeOnce("UPDATE T SET Nom = 'uno' WHERE Id = 1"), 1);
  EXPECT_EQ(c.executeOnce("UPDATE T SET Nom = ? WHERE Id = ?", {"uno", 9}), 0);
  if (pg) {
    EXPECT_EQ(kept(), antes + 1);  // the plain query() above
  }
}

// ---- lock waits -------------------------------------------------------------

// The other workstation (run by the test below in its own process): holds the
// write lock on row 1 of T until its input closes.
TEST(DataLayerLockHolder, HoldsTheLock) {
  const QString cadena = qEnvironmentVariable("MORVAN_LOCK_CADENA");
  if (cadena.isEmpty()) GTEST_SKIP() << "only as the other workstation of LockWaitsEndAtTheCommandTimeOut";
  Connection c(cadena);
  c.begin();
  c.execute("UPDATE T SET Nom = 'bloqueado' WHERE Id = 1");
  std::printf("LISTO\n");
  std::fflush(stdout);
  char buffer[16];
  while (std::fgets(buffer, sizeof buffer, stdin)) {
  }
  c.rollback();
}

TEST_F(StatementCacheTest, LockWaitsEndAtTheCommandTimeOut) {
  EXPECT_EQ(Connection().commandTimeout(), 30);
  QProcess otro;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("MORVAN_LOCK_CADENA", server.connectionString("TnEmp1"));
  otro.setProcessEnvironment(env);
  otro.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DataLayerLockHolder.*"});
  ASSERT_TRUE(otro.waitForStarted(10000));
  QByteArray leido;
  while (!leido.contains("LISTO") && otro.waitForReadyRead(60000)) leido += otro.readAll();
  ASSERT_TRUE(leido.contains("LISTO")) << leido.toStdString();

  c.setCommandTimeout(2);
  QElapsedTimer t;
  t.start();
  try {
    c.execute("UPDATE T SET Nom = 'mio' WHERE Id = 1");
    ADD_FAILURE() << "wrote past the other workstation's lock";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kErrTimeout) << e.description().toStdString();
    EXPECT_EQ(e.description(), db::kTimeoutMessage);
    EXPECT_EQ(e.statement(), "UPDATE T SET Nom = 'mio' WHERE Id = 1");
  }
  EXPECT_GE(t.elapsed(), 1500);
  EXPECT_LT(t.elapsed(), 5000);
  // a transaction that cannot take the lock either (the embedded engine takes
  // it when the transaction begins)
  t.restart();
  EXPECT_THROW(
      {
        Transaction tr(c);
        c.execute("UPDATE T SET Nom = 'mio' WHERE Id = 1");
        tr.commit();
      },
      Error);
  EXPECT_LT(t.elapsed(), 5000);

  otro.closeWriteChannel();
  ASSERT_TRUE(otro.waitForFinished(60000));
  EXPECT_EQ(otro.exitCode(), 0) << (leido + otro.readAll()).toStdString();
  // the lock gone, the same statement runs
  EXPECT_EQ(c.execute("UPDATE T SET Nom = 'mio' WHERE Id = 1"), 1);
}

// ---- the server's support without its administrator ---------------------------

// A role that is not the server's administrator sets a database up: what needs
// the administrator is left out with a warning, the rest works.
TEST(DataLayerSupport, ARoleWithoutAdministratorRightsSetsADatabaseUp) {
  if (!TestServer::usingPostgres()) GTEST_SKIP() << "the embedded database has no roles";
  const QString admin = qEnvironmentVariable("MORVAN_TEST_PG");
  const QString role = QStringLiteral("morvan_sin_admin_%1").arg(QCoreApplication::applicationPid());
  const QString base = role + "_db";
  auto adminExec = [&](const QString& sql) {
    PGconn* k = PQconnectdb(admin.toUtf8().constData());
    PGresult* r = PQexec(k, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const std::string msg = PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(k);
    return ok ? std::string() : msg;
  };
  ASSERT_EQ(adminExec("CREATE ROLE " + role + " LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE"), "");
  // (a role that is not the administrator makes a database for another role
  // only as one of its members)
  ASSERT_EQ(adminExec("GRANT " + role + " TO CURRENT_USER"), "");
  ASSERT_EQ(adminExec("CREATE DATABASE " + base + " OWNER " + role +
                      " TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C.UTF-8' LOCALE_PROVIDER icu ICU_LOCALE 'es-ES'"),
            "");
  {
    const QString source = "pg:" + admin + " dbname=" + base + " user=" + role;
    Connection s("Initial Catalog=;Data Source=" + source);
    s.createCatalog("TnEmp1");
    Connection c("Initial Catalog=TnEmp1;Data Source=" + source);
    c.execute("CREATE TABLE T (Id INT, Nom NVARCHAR(20), Act BIT, Imp FLOAT)");
    c.execute("INSERT INTO T (Id, Nom, Act, Imp) VALUES (?, ?, ?, ?)", {1, "Alba ", 1, 12.5});
    EXPECT_EQ(c.query("SELECT Id FROM T WHERE Nom = 'ALBA'")->value(0).toInt(), 1);
    EXPECT_EQ(c.query("SELECT LEN(Nom) FROM T WHERE Imp LIKE '12%'")->value(0).toInt(), 4);
    EXPECT_EQ(c.query("SELECT REPLACE(RTRIM(Nom), 'a', 'o') FROM T")->value(0).toString(), "olbo");
    EXPECT_EQ(c.query("SELECT Act FROM T")->field(0).type, adBoolean);
  }
  clearPool();
  EXPECT_EQ(adminExec("DROP DATABASE " + base + " WITH (FORCE)"), "");
  EXPECT_EQ(adminExec("DROP ROLE " + role), "");
}

// An office of several workstations, each with its own login: the installer's
// step makes the group and adds the logins; a database set up by one login
// belongs to the group, and another login reads, changes and drops what the
// first created, and the other way round.
TEST(DataLayerSupport, EveryLoginOfTheOfficeGroupWorksOnTheOffice) {
  if (!TestServer::usingPostgres()) GTEST_SKIP() << "the embedded database has no roles";
  const QString admin = qEnvironmentVariable("MORVAN_TEST_PG");
  const QString pid = QString::number(QCoreApplication::applicationPid());
  const QString grupo = "morvan_oficina_" + pid, puesto1 = "morvan_puesto1_" + pid, puesto2 = "morvan_puesto2_" + pid;
  const QString base = grupo + "_db", fuera = "morvan_fuera_" + pid;
  auto adminExec = [&](const QString& sql) {
    PGconn* k = PQconnectdb(admin.toUtf8().constData());
    PGresult* r = PQexec(k, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const std::string msg = PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(k);
    return ok ? std::string() : msg;
  };
  for (const QString& login : {puesto1, puesto2})
    ASSERT_EQ(adminExec("CREATE ROLE " + login + " LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE"), "");
  ASSERT_EQ(adminExec("GRANT " + puesto1 + " TO CURRENT_USER"), "");
  ASSERT_EQ(adminExec("CREATE DATABASE " + base + " OWNER " + puesto1 +
                      " TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C.UTF-8' LOCALE_PROVIDER icu ICU_LOCALE 'es-ES'"),
            "");
  setOfficeGroup(grupo);
  const QString servidor = "pg:" + admin + " dbname=" + base;
  const OfficeGroupSetUp primero = prepareOfficeGroup(servidor, puesto1);
  EXPECT_TRUE(primero.groupCreated);
  EXPECT_TRUE(primero.databaseGranted);
  EXPECT_TRUE(primero.loginAdded);
  const OfficeGroupSetUp segundo = prepareOfficeGroup(servidor, puesto2);
  EXPECT_FALSE(segundo.groupCreated);
  EXPECT_FALSE(segundo.databaseGranted);
  EXPECT_TRUE(segundo.loginAdded);
  EXPECT_THROW(prepareOfficeGroup(servidor, "morvan_nadie_" + pid), Error);
  auto fuente = [&](const QString& login) { return "Data Source=" + servidor + " user=" + login + ";Initial Catalog="; };
  {
    Connection s1(fuente(puesto1));
    s1.createCatalog("TnEmp1");
    // A login outside the group is told so, with the group's name.
    ASSERT_EQ(adminExec("CREATE ROLE " + fuera + " LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE"), "");
    try {
      Connection c3(fuente(fuera) + "TnEmp1");
      c3.query("SELECT 1");
      ADD_FAILURE() << "a login outside the group works on the office";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kErrNotInOfficeGroup) << e.description().toStdString();
      EXPECT_TRUE(e.description().contains("El usuario " + fuera + " del servidor no es del grupo " + grupo + " de la oficina"))
          << e.description().toStdString();
    }
    Connection c1(fuente(puesto1) + "TnEmp1");
    c1.execute("CREATE TABLE Clientes (Id INT, Nom NVARCHAR(20))");
    c1.execute("INSERT INTO Clientes (Id, Nom) VALUES (?, ?)", {1, "Alba"});
    c1.execute("CREATE TABLE PC01lisfac (Id INT)");

    Connection c2(fuente(puesto2) + "TnEmp1");
    EXPECT_EQ(c2.query("SELECT Nom FROM Clientes WHERE Nom = 'ALBA'")->value(0).toString(), "Alba");
    c2.execute("ALTER TABLE Clientes ADD Tel NVARCHAR(12) NULL");  // a company update script
    c2.execute("INSERT INTO Clientes (Id, Nom, Tel) VALUES (?, ?, ?)", {2, "Bea", "915550102"});
    c2.execute("DROP TABLE PC01lisfac");
    c2.execute("CREATE TABLE PC02lisfac (Id INT)");
    Connection s2(fuente(puesto2));
    s2.createCatalog("TnEmp2");

    c1.execute("DROP TABLE PC02lisfac");
    EXPECT_EQ(c1.query("SELECT COUNT(*) FROM Clientes WHERE Tel IS NOT NULL")->value(0).toInt(), 1);
    s1.dropCatalog("TnEmp2");
    EXPECT_EQ(c1.query("SELECT n.nspowner::regrole::text FROM pg_namespace n WHERE n.nspname = 'tnemp1'")
                  ->value(0)
                  .toString(),
              grupo);
    EXPECT_EQ(c2.query("SELECT session_user")->value(0).toString(), puesto2);
  }
  clearPool();
  setOfficeGroup(QString());
  EXPECT_EQ(adminExec("DROP DATABASE " + base + " WITH (FORCE)"), "");
  for (const QString& r : {puesto1, puesto2, fuera, grupo}) EXPECT_EQ(adminExec("DROP ROLE " + r), "");
}

}  // namespace
