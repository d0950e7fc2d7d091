#pragma once
// What every benchmark program shares: the temporary folder of the embedded
// databases, the PostgreSQL server named by MORVAN_TEST_PG (a libpq conninfo
// of a server where databases may be created; empty runs the embedded engine
// only), the connection strings of the data layer on either engine, and the
// raw connections of each engine's own API that the "Direct"/"Raw" runs use,
// and the set-up the programs repeat: catalogs made afresh, the creation
// scripts, the office of company 1 and the program's run-time state.
//
// A program calls bench::Prepara at the start of main (it owns the temporary
// folder for the life of main) and bench::Termina at the end (bench::Corre
// runs the benchmarks and ends with it).

#include "db/Database.h"
#include "db/StatementObserver.h"
#include "process/Memoria.h"
#include "process/ZonaHoraria.h"
#include "db/SqlFunctions.h"
#include "foundation/Estado.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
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
  // As the program does at start: the local zone read once, the allocator's
  // thresholds fixed.
  ZonaHoraria::FijaLaDelSistema();
  Memoria::FijaUmbrales();
  tmp = &dir;
  // For profiling: every statement the layer sends (and its transactions),
  // one line each on the error output, to be counted with sort | uniq -c
  // (until a program records a run with graba, which unsets it).
  if (qEnvironmentVariableIsSet("MORVAN_BENCH_TRAZA"))
    db::setStatementObserver([](const QString& catalogo, const QString& sql, const db::Params&) {
      std::fprintf(stderr, "SQL %s: %s\n", catalogo.toUtf8().constData(), sql.simplified().toUtf8().constData());
    }, true);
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
  // With the rights the layer's sessions have: the office's group that owns
  // morvan_sys, as the layer acts as it, so that the server checks each
  // statement's rights on both sides (an administrator's session skips them).
  PGresult* g = PQexec(c,
                       "SELECT quote_ident(o.rolname) FROM pg_namespace n JOIN pg_roles o ON o.oid = n.nspowner "
                       "WHERE n.nspname = 'morvan_sys' AND o.rolname <> current_user AND NOT o.rolsuper "
                       "AND pg_has_role(o.oid, 'MEMBER')");
  if (PQresultStatus(g) == PGRES_TUPLES_OK && PQntuples(g) == 1)
    PQclear(PQexec(c, (std::string("SET ROLE ") + PQgetvalue(g, 0, 0)).c_str()));
  PQclear(g);
  PQclear(PQexec(c, (QStringLiteral("SET search_path TO %1, morvan_sys, public").arg(esquema)).toUtf8().constData()));
  return c;
}

// ---- Writes pipelined as the layer pipelines them on the server ----------
// Inside a transaction the data layer sends its writes without waiting for
// each one's answer (libpq's pipeline mode) and reads the answers of a block
// of 256 at once, or before whatever else it runs on the connection; a raw
// side that sends the same writes sends them the same way through ColaPg:
// envia() puts a prepared statement's run (or a text with its values) in
// the pipeline, prepara() a statement's preparation, espera() reads every answer and leaves pipeline mode (false,
// with the server's message in error(), when one of them failed).
class ColaPg {
 public:
  static constexpr int kBloque = 256;
  explicit ColaPg(PGconn* c) : c_(c) {}
  ~ColaPg() { espera(); }
  ColaPg(const ColaPg&) = delete;
  ColaPg& operator=(const ColaPg&) = delete;
  bool envia(const char* nombre, int n, const char* const* valores) {
    if (!entra()) return false;
    if (PQsendQueryPrepared(c_, nombre, n, valores, nullptr, nullptr, 0) != 1) return falla();
    return ++enviadas_ < kBloque || espera();
  }
  bool prepara(const char* nombre, const char* sql) {
    if (!entra()) return false;
    if (PQsendPrepare(c_, nombre, sql, 0, nullptr) != 1) return falla();
    return ++enviadas_ < kBloque || espera();
  }
  bool enviaTexto(const char* sql, int n, const char* const* valores) {
    if (!entra()) return false;
    if (PQsendQueryParams(c_, sql, n, nullptr, valores, nullptr, nullptr, 0) != 1) return falla();
    return ++enviadas_ < kBloque || espera();
  }
  bool espera() {
    if (!abierta_) return error_.empty();
    const bool sincronizada = PQpipelineSync(c_) == 1;
    while (sincronizada) {
      PGresult* r = PQgetResult(c_);
      if (!r) {
        if (PQstatus(c_) != CONNECTION_OK) break;
        continue;  // the end of one statement's answer
      }
      const auto st = PQresultStatus(r);
      if (st == PGRES_PIPELINE_SYNC) {
        PQclear(r);
        break;
      }
      if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
        ultima_ = std::atoll(PQcmdTuples(r));
        filas_ += ultima_;
      } else if (error_.empty()) error_ = PQresultErrorMessage(r);
      PQclear(r);
    }
    if (error_.empty() && (!sincronizada || PQstatus(c_) != CONNECTION_OK)) error_ = PQerrorMessage(c_);
    PQexitPipelineMode(c_);
    abierta_ = false;
    enviadas_ = 0;
    return error_.empty();
  }
  bool abierta() const { return abierta_; }
  const std::string& error() const { return error_; }
  long long filas() const { return filas_; }  // the rows the answers read so far counted
  long long ultima() const { return ultima_; }  // those of the last answer read

 private:
  bool entra() {
    if (abierta_) return true;
    if (PQenterPipelineMode(c_) != 1) return falla();
    abierta_ = true;
    return true;
  }
  bool falla() {
    if (error_.empty()) error_ = PQerrorMessage(c_);
    return false;
  }
  PGconn* c_;
  bool abierta_ = false;
  int enviadas_ = 0;
  long long filas_ = 0, ultima_ = 0;
  std::string error_;
};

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

// The same raw SQLite connection with the catalog's ES_CI collation replaced
// by a plain case-blind comparison of the texts, as the "Direct"/"Raw" runs
// of the company's tables compare them.
inline sqlite3* sqliteCiego(const char* fichero) {
  sqlite3* d = sqliteDirecto(fichero);
  sqlite3_create_collation(d, "ES_CI", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
    return QString::fromUtf8(static_cast<const char*>(a), n1)
        .compare(QString::fromUtf8(static_cast<const char*>(b), n2), Qt::CaseInsensitive);
  });
  return d;
}

// Makes each catalog afresh on the engine (dropping it first where it is).
inline void rehaceCatalogos(bool pg, std::initializer_list<const char*> catalogos) {
  db::Connection server(cadena(pg, ""));
  for (const char* c : catalogos) {
    if (server.catalogExists(c)) server.dropCatalog(c);
    server.createCatalog(c);
  }
}

// Runs one of the repository's creation scripts (a path below raiz()) on a
// catalog in one transaction.
inline void ejecutaScript(const QString& cad, const QString& fichero) {
  QFile f(raiz() + "/" + fichero);
  f.open(QIODevice::ReadOnly);
  db::Connection c(cad);
  db::Transaction t(c);
  c.executeScript(QString::fromUtf8(f.readAll()));
  t.commit();
}

// Closes the program's company and main connections and the layer's pooled
// ones, as before the catalogs are made afresh.
inline void cierraConexiones() {
  db::clearPool();
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
}

// The office of company 1 on workstation "PC01" in 2021, empty: the program's
// connections closed, the catalogs "empresas", "Rakoval" and "TnEmp1" (and,
// with `comun`, the common catalog "Tornal") made afresh with their creation
// scripts and the program's connection strings pointing at them.
// abreConexiones then opens the program's connections.
inline void creaOficina(bool pg, bool comun = false) {
  cierraConexiones();
  rehaceCatalogos(pg, comun ? std::initializer_list<const char*>{"empresas", "Rakoval", "Tornal", "TnEmp1"}
                            : std::initializer_list<const char*>{"empresas", "Rakoval", "TnEmp1"});
  MMain::ConexionEmpresas = cadena(pg, "empresas");
  MMain::ConexionRakoval = cadena(pg, "Rakoval");
  MMain::ConexionEmpresa = cadena(pg, "TnEmp1");
  ejecutaScript(MMain::ConexionEmpresas, "data/catalogs/empresas.sql");
  ejecutaScript(MMain::ConexionRakoval, "data/catalogs/rakoval.sql");
  if (comun) {
    MMain::ConexionComun = cadena(pg, "Tornal");
    ejecutaScript(MMain::ConexionComun, "data/catalogs/tornal.sql");
  }
  ejecutaScript(MMain::ConexionEmpresa, "data/scripsF/TablasEmpFac.sql");
  MMain::CodEmpresa = 1;
  MMain::NomEquipoLimpio = "PC01";
  MMain::Ejercicio = "2021";
}

// Opens the program's main connection on the companies' catalog and its
// company connection on the company's one.
inline void abreConexiones() {
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
}

// The run-time state of workstation "PC01" working in 2021 for company `cod`,
// whose catalog is `catalogo` (beside the companies' catalog "empresas"),
// and the program's connections opened on them.
inline void abreEmpresa(bool pg, int cod, const char* catalogo) {
  MMain::Ejercicio = "2021";
  MMain::CodEmpresa = cod;
  MMain::NomEquipoLimpio = "PC01";
  MMain::ConexionEmpresas = cadena(pg, "empresas");
  MMain::ConexionEmpresa = cadena(pg, catalogo);
  abreConexiones();
}

// Registers a measurement's usual runs, in milliseconds (with `iteraciones`
// fixed where it is not 0): "Layer/<nombre>/sqlite" (the layer's run with
// argument 0) and "<crudo>/<nombre>/sqlite" (crudo being "Raw" or "Direct"),
// and with a server "Layer/<nombre>/postgres" (argument 1) and
// "<crudo>/<nombre>/postgres".
inline void registraPar(bool pg, const QString& crudo, const QString& nombre, void (*layer)(benchmark::State&),
                        void (*sqlite)(benchmark::State&), void (*postgres)(benchmark::State&),
                        int iteraciones = 0) {
  auto registra = [&](const QString& lado, const char* motor, void (*f)(benchmark::State&)) {
    auto* b = benchmark::RegisterBenchmark((lado + "/" + nombre + "/" + motor).toUtf8().constData(), f);
    b->Unit(benchmark::kMillisecond);
    if (iteraciones) b->Iterations(iteraciones);
    return b;
  };
  registra("Layer", "sqlite", layer)->Arg(0);
  registra(crudo, "sqlite", sqlite);
  if (pg) {
    registra("Layer", "postgres", layer)->Arg(1);
    registra(crudo, "postgres", postgres);
  }
}

// Runs the registered benchmarks with the command line's options, then
// closes the program's connections and ends as Termina.
inline void Corre(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  Termina();
}

// ---- Rows kept as the layer keeps them ------------------------------------
// The data layer keeps every row of a result (the grid scrolls over all of
// them), each value as the engine gives it: numbers as they are, texts and
// bytes copied. The raw side keeps the row it steps through the same way, in
// plain memory.
struct Guardadas {
  struct Celda {
    union {
      sqlite3_int64 i;
      double d;
      size_t desde;  // where its bytes start in textos
    };
    int bytes;
    int tipo;
  };
  std::vector<Celda> celdas;
  std::string textos;
  void clear() {
    celdas.clear();
    textos.clear();
  }
};
inline void guardaFila(sqlite3_stmt* s, int columnas, Guardadas& filas) {
  for (int k = 0; k < columnas; ++k) {
    sqlite3_value* v = sqlite3_column_value(s, k);
    Guardadas::Celda& c = filas.celdas.emplace_back();
    c.tipo = sqlite3_value_type(v);
    c.bytes = 0;
    if (c.tipo == SQLITE_INTEGER) {
      c.i = sqlite3_value_int64(v);
    } else if (c.tipo == SQLITE_FLOAT) {
      c.d = sqlite3_value_double(v);
    } else if (c.tipo != SQLITE_NULL) {
      const void* p = sqlite3_value_blob(v);
      c.bytes = sqlite3_value_bytes(v);
      c.desde = filas.textos.size();
      if (c.bytes > 0) filas.textos.append(static_cast<const char*>(p), size_t(c.bytes));
    }
  }
}

// The raw connection for these reads opened as the layer opens its own: used
// by one thread (no engine mutex around each call) and temporary data (the
// sort of a long list) kept in memory.
inline sqlite3* sqliteComoLaCapa(const char* fichero) {
  sqlite3* d = nullptr;
  sqlite3_open_v2((tmp->path() + "/" + fichero).toUtf8().constData(), &d,
                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_busy_timeout(d, 30000);
  db::registerSqliteFunctions(d);
  sqlite3_exec(d, "PRAGMA synchronous = NORMAL; PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
  return d;
}

// ---- The layer's statements replayed through the engine's own API --------
// A raw side that does exactly the layer's database work: every statement
// one run of the program sent (as the engine got it, with its values) is
// recorded once, then each repetition runs them again in one transaction,
// each distinct text prepared once, every row of a result stepped through.
struct Sentencia {
  QString catalogo;  // lower case
  QByteArray sql;
  db::Params valores;
};
using Grabacion = std::vector<Sentencia>;

// Records the statements of `corrida` (the layer's run); with `puntos` its
// transactions and savepoints too, replayed where the run took them.
template <typename F>
Grabacion graba(F&& corrida, bool puntos = false) {
  Grabacion g;
  db::setStatementObserver([&g](const QString& catalogo, const QString& sql, const db::Params& v) {
    g.push_back({catalogo.toLower(), sql.toUtf8(), v});
  }, puntos);
  corrida();
  db::setStatementObserver({});
  return g;
}

// A value as text, as the server reads it.
inline QByteArray textoValor(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString("yyyy-MM-dd").toUtf8();
    case QMetaType::QDateTime: return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8();
    case QMetaType::Bool: return v.toBool() ? "1" : "0";
    case QMetaType::Double: return QByteArray::number(v.toDouble(), 'g', 17);
    default: return v.toString().toUtf8();
  }
}

// SQLite: values bound by their type, as the layer binds them. `conexion`
// gives the raw connection of a catalog (the company's for the rest).
class ReproduceSqlite {
 public:
  explicit ReproduceSqlite(std::function<sqlite3*(const QString&)> conexion) : conexion_(std::move(conexion)) {}
  ~ReproduceSqlite() {
    for (auto& [t, s] : preparadas_) sqlite3_finalize(s);
  }
  // Runs the statements; false (with the engine's message) when one fails.
  bool corre(const Grabacion& g, std::string& error) {
    for (const Sentencia& x : g) {
      sqlite3* d = conexion_(x.catalogo);
      sqlite3_stmt*& s = preparadas_[{d, x.sql}];
      if (!s && sqlite3_prepare_v2(d, x.sql.constData(), int(x.sql.size()), &s, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(d) + std::string(": ") + x.sql.constData();
        return false;
      }
      std::vector<QByteArray> textos;
      textos.reserve(size_t(x.valores.size()));
      int i = 0;
      for (const QVariant& v : x.valores) {
        ++i;
        if (v.isNull()) sqlite3_bind_null(s, i);
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Short ||
                 v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::Bool)
          sqlite3_bind_int64(s, i, v.toLongLong());
        else if (v.typeId() == QMetaType::Double) sqlite3_bind_double(s, i, v.toDouble());
        else {
          textos.push_back(textoValor(v));
          // terminated, as the layer binds its texts
          sqlite3_bind_text(s, i, textos.back().constData(), -1, SQLITE_STATIC);
        }
      }
      int rc;
      while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(s); ++c) benchmark::DoNotOptimize(sqlite3_column_text(s, c));
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
      if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(d) + std::string(": ") + x.sql.constData();
        return false;
      }
    }
    return true;
  }

 private:
  std::function<sqlite3*(const QString&)> conexion_;
  std::map<std::pair<sqlite3*, QByteArray>, sqlite3_stmt*> preparadas_;
};

// PostgreSQL: each distinct text prepared once, values sent as text; inside
// a transaction the writes (INSERT, UPDATE, DELETE... without RETURNING)
// are pipelined as the layer pipelines them (ColaPg): their answers read
// before any other statement runs, on this connection or another.
// `conexion` gives the raw connection of a catalog's schema.
class ReproducePg {
 public:
  explicit ReproducePg(std::function<PGconn*(const QString&)> conexion) : conexion_(std::move(conexion)) {}
  bool corre(const Grabacion& g, std::string& error) {
    for (const Sentencia& x : g) {
      PGconn* c = conexion_(x.catalogo);
      // whether each text is a write, judged once
      auto [w, nuevo] = escrituras_.try_emplace(x.sql, false);
      if (nuevo) w->second = escribe(x.sql);
      const bool escritura = w->second;
      // the answers of the writes queued before, but those of this
      // connection when this one is queued too
      if (cola_ && (!escritura || c != conCola_) && !esperaCola(error)) return false;
      if (x.valores.isEmpty() && (x.sql == "BEGIN" || x.sql == "COMMIT" || x.sql.startsWith("ROLLBACK") ||
                                  x.sql.startsWith("SAVEPOINT ") || x.sql.startsWith("RELEASE SAVEPOINT "))) {
        // Transactions and savepoints as the layer sends them: one simple
        // statement each.
        PGresult* r = PQexec(c, x.sql.constData());
        const bool bien = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!bien) error = PQresultErrorMessage(r) + std::string(x.sql.constData());
        PQclear(r);
        if (!bien) return false;
        continue;
      }
      auto it = preparadas_.find({c, x.sql});
      if (it == preparadas_.end() && cola_) {
        // a write met first while writes are queued: prepared in the pipeline
        const QByteArray nombre = "r" + QByteArray::number(qulonglong(preparadas_.size()));
        if (!cola_->prepara(nombre.constData(), x.sql.constData())) {
          error = cola_->error() + std::string(x.sql.constData());
          cola_.reset();
          return false;
        }
        it = preparadas_.emplace(std::make_pair(c, x.sql), nombre).first;
      } else if (it == preparadas_.end()) {
        const QByteArray nombre = "r" + QByteArray::number(qulonglong(preparadas_.size()));
        PGresult* r = PQprepare(c, nombre.constData(), x.sql.constData(), 0, nullptr);
        const bool bien = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!bien) error = PQresultErrorMessage(r) + std::string(x.sql.constData());
        PQclear(r);
        if (!bien) return false;
        it = preparadas_.emplace(std::make_pair(c, x.sql), nombre).first;
      }
      std::vector<QByteArray> textos;
      std::vector<const char*> v;
      textos.reserve(size_t(x.valores.size()));
      for (const QVariant& a : x.valores) {
        if (a.isNull()) {
          v.push_back(nullptr);
          continue;
        }
        textos.push_back(textoValor(a));
        v.push_back(textos.back().constData());
      }
      if (escritura && (cola_ || PQtransactionStatus(c) == PQTRANS_INTRANS)) {
        if (!cola_) {
          cola_ = std::make_unique<ColaPg>(c);
          conCola_ = c;
        }
        if (!cola_->envia(it->second.constData(), int(v.size()), v.data())) {
          error = cola_->error() + std::string(x.sql.constData());
          cola_.reset();
          return false;
        }
        continue;
      }
      PGresult* r = PQexecPrepared(c, it->second.constData(), int(v.size()), v.data(), nullptr, nullptr, 0);
      const auto st = PQresultStatus(r);
      if (st == PGRES_TUPLES_OK)
        for (int f = 0; f < PQntuples(r); ++f)
          for (int c = 0; c < PQnfields(r); ++c) benchmark::DoNotOptimize(PQgetvalue(r, f, c));
      const bool bien = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
      if (!bien) error = PQresultErrorMessage(r) + std::string(x.sql.constData());
      PQclear(r);
      if (!bien) return false;
    }
    return !cola_ || esperaCola(error);
  }
  ~ReproducePg() {
    cola_.reset();
    for (const auto& [t, n] : preparadas_) PQclear(PQexec(t.first, ("DEALLOCATE " + n).constData()));
  }

 private:
  // A write the layer queues: its first word, and no rows given back.
  static bool escribe(const QByteArray& sql) {
    static const char* const verbos[] = {"INSERT", "UPDATE", "DELETE", "REPLACE", "MERGE", "TRUNCATE"};
    const QByteArray t = sql.trimmed();
    qsizetype fin = 0;
    while (fin < t.size() && std::isalpha(static_cast<unsigned char>(t[fin]))) ++fin;
    const QByteArray palabra = t.left(fin).toUpper();
    return std::any_of(std::begin(verbos), std::end(verbos), [&](const char* v) { return palabra == v; }) &&
           !t.toUpper().contains(" RETURNING ");
  }
  bool esperaCola(std::string& error) {
    const bool bien = cola_->espera();
    if (!bien) error = cola_->error();
    cola_.reset();
    return bien;
  }
  std::function<PGconn*(const QString&)> conexion_;
  std::map<std::pair<PGconn*, QByteArray>, QByteArray> preparadas_;
  std::map<QByteArray, bool> escrituras_;
  std::unique_ptr<ColaPg> cola_;  // the writes whose answers are still to come
  PGconn* conCola_ = nullptr;
};

// ---- The first screenful painted as the grid paints it -------------------
// The grid's runs end once its first rows are painted (the rows' area of the
// view grabbed: the headings are not in it); a raw side that reads the same
// rows turns the rows in view into the texts the grid shows and paints them
// onto an image of the same size by the grid's own route without the
// model/view: the view's background, for each cell in view its row panel and
// the item through the application's style (a QStyleOptionViewItem filled as
// the view and its item delegate fill it for that cell), then the grid lines.

// What the view gives every cell and where it paints them, taken once from a
// shown grid with the same list: the size of its rows' area, the rows'
// height, each column's left edge and width, the view's item option (font,
// palette, state, elision, locale), its background, the grid lines, the
// selected cells and the current one.
struct Geometria {
  QSize tam;
  int alto = 0;
  std::vector<std::pair<int, int>> columnas;
  QStyleOptionViewItem opcion;
  QBrush fondo;
  bool alternas = false;  // rows in alternate colours
  bool rejilla = true;
  Qt::PenStyle trazo = Qt::SolidLine;
  std::set<std::pair<int, int>> seleccionadas;  // (row, column) in view
  std::pair<int, int> actual{-1, -1};
  bool foco = false;  // the current cell painted with the focus
};
inline Geometria geometriaDe(const QTableView* t) {
  // the view's own item option, as it fills it before each paint
  struct Vista : QTableView {
    using QTableView::initViewItemOption;
  };
  Geometria g;
  g.tam = t->viewport()->size();
  g.alto = t->verticalHeader()->defaultSectionSize();
  for (int c = 0; c < t->model()->columnCount(); ++c)
    g.columnas.emplace_back(t->columnViewportPosition(c), t->columnWidth(c));
  (t->*&Vista::initViewItemOption)(&g.opcion);
  g.opcion.widget = nullptr;
  g.opcion.styleObject = nullptr;
  g.fondo = t->viewport()->palette().brush(t->viewport()->backgroundRole());
  g.alternas = t->alternatingRowColors();
  g.rejilla = t->showGrid();
  g.trazo = t->gridStyle();
  const int filas = std::min(t->model()->rowCount(), g.tam.height() / std::max(1, g.alto) + 1);
  for (int f = 0; f < filas; ++f)
    for (int c = 0; c < t->model()->columnCount(); ++c)
      if (t->selectionModel()->isSelected(t->model()->index(f, c))) g.seleccionadas.emplace(f, c);
  if (t->currentIndex().isValid()) g.actual = {t->currentIndex().row(), t->currentIndex().column()};
  g.foco = t->hasFocus() || t->viewport()->hasFocus();
  return g;
}

// A stored date ("yyyy-mm-dd[ hh:mm:ss]") as the grid shows it: dd/mm/yyyy,
// the time too when it is not midnight.
inline QString fechaVista(const char* t, size_t n) {
  if (n < 10) return QString::fromUtf8(t, qsizetype(n));
  std::string s{t[8], t[9], '/', t[5], t[6], '/', t[0], t[1], t[2], t[3]};
  if (n >= 19 && std::strncmp(t + 11, "00:00:00", 8) != 0) s.append(" ").append(t + 11, 8);
  return QString::fromLatin1(s.data(), qsizetype(s.size()));
}
inline QString fechaVista(const char* t) { return fechaVista(t, std::strlen(t)); }
// A number with decimals as the grid shows it: shortest form, decimal comma.
inline QString importeVista(double d) {
  QString t = QString::number(d, 'g', QLocale::FloatingPointShortest);
  if (t.contains('e')) t = QString::number(d, 'f', 6);
  return t.replace('.', ',');
}

// A row in view: each cell's text and whether it is a number (to the right).
using FilaPintada = std::vector<std::pair<QString, bool>>;

// The rows in view painted as the grid's view paints them: each cell's
// option filled as the item delegate fills it from the grid's roles (its
// text, numbers to the right and texts to the left, vertically centred; no
// font, colour, check mark or icon of its own), its row panel and the item
// drawn by the style with no widget, then the grid lines in the style's
// colour.
inline QImage pintaFilas(const Geometria& g, const std::vector<FilaPintada>& filas) {
  QStyle* estilo = QApplication::style();
  QImage imagen(g.tam, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&imagen);
  p.fillRect(QRect(QPoint(), g.tam), g.fondo);
  const int linea = g.rejilla ? 1 : 0;
  const int nFilas = std::min(int(filas.size()), (g.tam.height() + g.alto - 1) / std::max(1, g.alto));
  int nColumnas = 0;  // the columns that begin in view
  while (nColumnas < int(g.columnas.size()) && g.columnas[size_t(nColumnas)].first < g.tam.width()) ++nColumnas;
  // where the rows and columns end (the grid paints no further)
  const int derecha = g.columnas.empty() ? -1 : g.columnas.back().first + g.columnas.back().second - 1;
  const int abajo = int(filas.size()) * g.alto - 1;
  QStyleOptionViewItem opcion = g.opcion;
  for (int f = 0; f < nFilas; ++f) {
    const FilaPintada& fila = filas[size_t(f)];
    for (int c = 0; c < nColumnas && c < int(fila.size()); ++c) {
      const auto [x, ancho] = g.columnas[size_t(c)];
      QStyleOptionViewItem o = opcion;
      o.rect = QRect(x, f * g.alto, ancho - linea, g.alto - linea);
      if (g.alternas) {
        if (f & 1) o.features |= QStyleOptionViewItem::Alternate;
        else o.features &= ~QStyleOptionViewItem::Alternate;
      }
      if (g.seleccionadas.count({f, c})) o.state |= QStyle::State_Selected;
      if (o.state & QStyle::State_Enabled) o.palette.setCurrentColorGroup(QPalette::Normal);
      if (g.foco && g.actual == std::pair{f, c}) o.state |= QStyle::State_HasFocus;
      estilo->drawPrimitive(QStyle::PE_PanelItemViewRow, &o, &p, nullptr);
      const auto& [texto, numero] = fila[size_t(c)];
      o.displayAlignment = (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
      o.features |= QStyleOptionViewItem::HasDisplay;
      o.text = texto;
      o.backgroundBrush = QBrush();
      estilo->drawControl(QStyle::CE_ItemViewItem, &o, &p, nullptr);
    }
  }
  if (g.rejilla && nFilas > 0) {
    const QRgb color = QRgb(estilo->styleHint(QStyle::SH_Table_GridLineColor, &opcion, nullptr));
    p.setPen(QPen(QColor::fromRgba(color), 1, g.trazo));
    const int hastaX = std::min(g.tam.width() - 1, derecha), hastaY = std::min(g.tam.height() - 1, abajo);
    for (int f = 0; f < nFilas; ++f) {
      const int y = f * g.alto + g.alto - linea;
      p.drawLine(QLineF(0, y, hastaX, y).translated(0.5, 0.5));
    }
    for (int c = 0; c < nColumnas; ++c) {
      const int x = g.columnas[size_t(c)].first + g.columnas[size_t(c)].second - linea;
      p.drawLine(QLineF(x, 0, x, hastaY).translated(0.5, 0.5));
    }
  }
  p.end();
  benchmark::DoNotOptimize(imagen);
  return imagen;
}

// The cells of any statement's rows as the grid shows them, each column
// typed as the data layer types it: by its declared type, else (SQLite) by
// its first value that is not null, a text shaped as a stored date being a
// date.
enum class Clase { Texto, Entero, Fraccion, Marca, Fecha };

// SQLite: the classes of a prepared statement's columns (-1: to be taken
// from the first value).
inline std::vector<int> clasesSqlite(sqlite3_stmt* s) {
  std::vector<int> clases(size_t(sqlite3_column_count(s)), -1);
  for (int c = 0; c < int(clases.size()); ++c) {
    const char* decl = sqlite3_column_decltype(s, c);
    if (!decl) continue;
    const QByteArray d = QByteArray(decl).toUpper();
    clases[size_t(c)] = int(d.contains("CHAR") || d.contains("TEXT") ? Clase::Texto
                            : d.contains("DATE") || d.contains("TIME") ? Clase::Fecha
                            : d.contains("FLOAT") || d.contains("REAL") || d.contains("DOUBLE") || d.contains("MONEY") ||
                                    d.contains("DEC") || d.contains("NUMERIC")
                                ? Clase::Fraccion
                            : d.startsWith("BIT") ? Clase::Marca
                            : d.contains("INT")   ? Clase::Entero
                                                  : Clase::Texto);
  }
  return clases;
}
inline bool pareceFecha(const char* t, int n) {
  auto dig = [t](int i) { return t[i] >= '0' && t[i] <= '9'; };
  if (n != 10 && n != 16 && n != 19) return false;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!dig(i)) return false;
  return t[4] == '-' && t[7] == '-' && (n == 10 || t[10] == ' ');
}
// The columns not yet typed take the class of the stepped row's values;
// false once every column has its class.
inline bool tipaSqlite(sqlite3_stmt* s, std::vector<int>& clases) {
  bool quedan = false;
  for (int c = 0; c < int(clases.size()); ++c) {
    if (clases[size_t(c)] >= 0) continue;
    const int t = sqlite3_column_type(s, c);
    if (t == SQLITE_NULL) {
      quedan = true;
      continue;
    }
    clases[size_t(c)] = int(t == SQLITE_INTEGER ? Clase::Entero
                            : t == SQLITE_FLOAT ? Clase::Fraccion
                            : t == SQLITE_TEXT && pareceFecha(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                                              sqlite3_column_bytes(s, c))
                                ? Clase::Fecha
                                : Clase::Texto);
  }
  return quedan;
}
// The stepped row's cells as the grid shows them.
inline FilaPintada filaSqlite(sqlite3_stmt* s, const std::vector<int>& clases) {
  FilaPintada f;
  f.reserve(clases.size());
  for (int c = 0; c < int(clases.size()); ++c) {
    const int t = sqlite3_column_type(s, c);
    const Clase k = Clase(std::max(0, clases[size_t(c)]));
    if (t == SQLITE_NULL) f.emplace_back(QString(), false);
    else if (t == SQLITE_FLOAT || (t == SQLITE_INTEGER && k == Clase::Fraccion))
      f.emplace_back(importeVista(sqlite3_column_double(s, c)), true);
    else if (t == SQLITE_INTEGER)
      f.emplace_back(k == Clase::Marca ? QString::number(sqlite3_column_int64(s, c) != 0)
                                       : QString::number(sqlite3_column_int64(s, c)),
                     true);
    else {
      const char* v = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
      const int n = sqlite3_column_bytes(s, c);
      if (k == Clase::Fecha && pareceFecha(v, n)) f.emplace_back(fechaVista(v, size_t(n)), false);
      else f.emplace_back(QString::fromUtf8(v, n), false);
    }
  }
  return f;
}
// PostgreSQL: a result row's cells as the grid shows them, by the columns'
// types.
inline FilaPintada filaPg(const PGresult* r, int fila) {
  FilaPintada f;
  const int n = PQnfields(r);
  f.reserve(size_t(n));
  for (int c = 0; c < n; ++c) {
    if (PQgetisnull(r, fila, c)) {
      f.emplace_back(QString(), false);
      continue;
    }
    const char* v = PQgetvalue(r, fila, c);
    const int len = PQgetlength(r, fila, c);
    switch (PQftype(r, c)) {
      case 16: f.emplace_back(QString::number(v[0] == 't'), true); break;  // bool
      case 20:  // int8, int2, int4
      case 21:
      case 23: f.emplace_back(QString::number(QByteArray::fromRawData(v, len).toLongLong()), true); break;
      case 700:  // float4, float8, numeric
      case 701:
      case 1700: f.emplace_back(importeVista(QByteArray::fromRawData(v, len).toDouble()), true); break;
      case 1082:  // date, timestamp, timestamptz
      case 1114:
      case 1184: f.emplace_back(fechaVista(v, size_t(len)), false); break;
      default: f.emplace_back(QString::fromUtf8(v, len), false);
    }
  }
  return f;
}

}  // namespace bench
