#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <atomic>
#include <stdexcept>

#include <libpq-fe.h>

namespace testing_support {
namespace {
std::atomic<int> counter{0};

void adminExec(const QString& conninfo, const QString& sql) {
  PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
  if (PQstatus(c) != CONNECTION_OK) {
    const std::string msg = PQerrorMessage(c);
    PQfinish(c);
    throw std::runtime_error("test server: " + msg);
  }
  PGresult* r = PQexec(c, sql.toUtf8().constData());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  const std::string msg = PQresultErrorMessage(r);
  PQclear(r);
  PQfinish(c);
  if (!ok) throw std::runtime_error("test server: " + msg);
}
}  // namespace

bool TestServer::usingPostgres() { return !qEnvironmentVariableIsEmpty("MORVAN_TEST_PG"); }

TestServer::TestServer() {
  if (usingPostgres()) {
    pgAdmin_ = qEnvironmentVariable("MORVAN_TEST_PG");
    pgDatabase_ = QStringLiteral("mt_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter++);
    adminExec(pgAdmin_, "DROP DATABASE IF EXISTS " + pgDatabase_);
    adminExec(pgAdmin_, "CREATE DATABASE " + pgDatabase_ + " TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C.UTF-8' LOCALE_PROVIDER icu ICU_LOCALE 'es-ES'");
    source_ = "pg:" + pgAdmin_ + " dbname=" + pgDatabase_;
    // An office of several logins: with MORVAN_TEST_PG_LOGIN (the conninfo of
    // a second login of the office's group) the database is set up by the
    // role that made it (MORVAN_TEST_PG), and the tests work as that login.
    const QString login = qEnvironmentVariable("MORVAN_TEST_PG_LOGIN");
    if (!login.isEmpty()) {
      db::Connection(QStringLiteral("Data Source=") + source_).close();
      source_ = "pg:" + login + " dbname=" + pgDatabase_;
    }
  } else {
    source_ = dir_.path() + "/server";
    QDir().mkpath(source_);
  }
}

TestServer::~TestServer() {
  db::clearPool();
  if (!pgDatabase_.isEmpty()) {
    try {
      adminExec(pgAdmin_, "DROP DATABASE IF EXISTS " + pgDatabase_ + " WITH (FORCE)");
    } catch (...) {
    }
  }
}

QString TestServer::connectionString(const QString& catalog) const {
  return "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=" + catalog +
         ";Data Source=" + source_;
}

void TestServer::createCatalog(const QString& catalog) {
  db::Connection c(connectionString(QString()));
  c.createCatalog(catalog);
}

}  // namespace testing_support
