#pragma once
// What every benchmark program shares: the temporary folder of the embedded
// databases, the PostgreSQL server named by MORVAN_TEST_PG (a libpq conninfo
// of a server where databases may be created; empty runs the embedded engine
// only), the connection strings of the data layer on either engine, and the
// raw connections of each engine's own API that the "Direct"/"Raw" runs use.
//
// A program calls bench::Prepara at the start of main (it owns the temporary
// folder for the life of main) and bench::Termina at the end.

#include "db/Database.h"
#include "db/SqlFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace bench {

inline QTemporaryDir* tmp = nullptr;
inline QString pgAdmin;  // MORVAN_TEST_PG
inline QString pgBase;   // this program's database on the server

// Runs one statement on the server's administration connection.
inline void pgAdminExec(const QString& sql) {
  PGconn* c = PQconnectdb(pgAdmin.toUtf8().constData());
  PQclear(PQexec(c, sql.toUtf8().constData()));
  PQfinish(c);
}

// Takes the temporary folder and the server; when there is a server, makes
// this program's database afresh (with the Spanish ICU collation, as the
// program's own databases are made, unless `espanol` is false). Returns
// whether the PostgreSQL runs are to be registered.
inline bool Prepara(QTemporaryDir& dir, const QString& base, bool espanol = true) {
  tmp = &dir;
  pgAdmin = qEnvironmentVariable("MORVAN_TEST_PG");
  pgBase = base;
  if (pgAdmin.isEmpty()) return false;
  pgAdminExec("DROP DATABASE IF EXISTS " + base + " WITH (FORCE)");
  pgAdminExec("CREATE DATABASE " + base + " TEMPLATE template0 ENCODING 'UTF8'" +
              (espanol ? " LOCALE 'C.UTF-8' LOCALE_PROVIDER icu ICU_LOCALE 'es-ES'" : ""));
  return true;
}

// Closes the layer's pooled connections and drops this program's database.
inline void Termina() {
  db::clearPool();
  if (!pgAdmin.isEmpty()) pgAdminExec("DROP DATABASE IF EXISTS " + pgBase + " WITH (FORCE)");
}

// The data source of the data layer: the temporary folder, or the server's database.
inline QString fuente(bool pg) { return pg ? "pg:" + pgAdmin + " dbname=" + pgBase : tmp->path(); }
inline QString cadena(bool pg, const QString& catalogo) {
  return "Initial Catalog=" + catalogo + ";Data Source=" + fuente(pg);
}

// The repository's folder (the one above bench/), where the creation scripts are.
inline QString raiz() { return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absolutePath() + "/.."; }

// A raw libpq connection to this program's database, with a catalog's schema first.
inline PGconn* pgDirecto(const char* esquema) {
  PGconn* c = PQconnectdb((pgAdmin + " dbname=" + pgBase).toUtf8().constData());
  PQclear(PQexec(c, (QStringLiteral("SET search_path TO %1, morvan_sys, public").arg(esquema)).toUtf8().constData()));
  return c;
}

// A raw SQLite connection to a catalog's file in the temporary folder, set
// up as the layer sets its own: the collation and functions that the
// catalog's columns and the program's statements name (without them the
// engine refuses every statement that compares a text column: "no such
// collation sequence: ES_CI") and the same durability (WAL, synchronous
// NORMAL).
inline sqlite3* sqliteDirecto(const char* fichero) {
  sqlite3* d = nullptr;
  sqlite3_open((tmp->path() + "/" + fichero).toUtf8().constData(), &d);
  sqlite3_busy_timeout(d, 30000);
  db::registerSqliteFunctions(d);
  sqlite3_exec(d, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  return d;
}

inline void exec(sqlite3* d, const char* sql) { sqlite3_exec(d, sql, nullptr, nullptr, nullptr); }

}  // namespace bench
