// The register's clean-ups: "Borrar NIF Sin Asignar" over 2,000 register
// rows with 10 company databases (every second address used by a client of
// the last company, so 1,000 rows go), and the country repair of 50,000
// register rows (numeric countries found in Pais, one absent, keys left as
// they are), through the program's routines, beside each engine's own API
// running the same queries and writes in one transaction. Embedded database;
// also PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo of a server where
// databases may be created.

#include "BenchComun.h"
#include "PurgaServidor.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "maintenance/DepuraNifs.h"
#include "maintenance/PurgaRegistro.h"
#include "maintenance/UsosNif.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <map>
#include <memory>

namespace {

using namespace bench;

constexpr int kEmpresas = 10;
constexpr int kFilas = 2000;
constexpr int kPaises = 50000;

QString nif(int n) { return QString("N%1").arg(n, 5, 10, QChar('0')); }

// The server of the purge, clients of the last company for every second address.
void servidor(bool pg) {
  CreaServidorPurga(pg, kEmpresas, true);
  db::Connection c(cadena(pg, empresaPurga(kEmpresas)));
  db::Transaction t(c);
  auto cli = c.prepare("INSERT INTO Clientes VALUES (?, ?, 1, NULL, NULL, NULL)");
  for (int n = 0; n < kFilas; n += 2) cli.run({n + 1, nif(n)});
  t.commit();
}

// The register afresh: the 2,000 addresses of the batch.
void registroLote(bool pg) {
  db::Connection r(cadena(pg, "Rakoval"));
  db::Transaction t(r);
  r.execute("DELETE FROM DirCon");
  auto d = r.prepare("INSERT INTO DirCon VALUES (?, 1, 'N', '', 'ES')");
  for (int n = 0; n < kFilas; ++n) d.run({nif(n)});
  t.commit();
}

// The register afresh: 50,000 rows, countries 724, 250, 999 (absent) and ES.
void registroPaises(bool pg) {
  db::Connection r(cadena(pg, "Rakoval"));
  db::Transaction t(r);
  r.execute("DELETE FROM DirCon");
  auto d = r.prepare("INSERT INTO DirCon VALUES (?, 1, 'N', '', ?)");
  const char* paises[] = {"724", "250", "999", "ES"};
  for (int n = 0; n < kPaises; ++n) d.run({nif(n), paises[n % 4]});
  t.commit();
}

long long cuenta(bool pg, const QString& donde) {
  return db::Connection(cadena(pg, "Rakoval")).query("SELECT COUNT(*) FROM DirCon WHERE " + donde)->value(0).toLongLong();
}

void BM_LayerSinAsignar(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  servidor(pg);
  const PurgaNif::Entorno e = EntornoPurga(pg);
  std::vector<PurgaNif::FilaLote> filas;
  for (int n = 0; n < kFilas; ++n) filas.push_back({nif(n), 1, false});
  for (auto _ : state) {
    state.PauseTiming();
    registroLote(pg);
    state.ResumeTiming();
    const PurgaNif::ResultadoPurga r =
        PurgaNif::EjecutaLote(e, MMain::ConexionPrincipal(), PurgaNif::Lote::BorrarSinAsignar, filas, 0);
    if (r.filas != kFilas / 2) state.SkipWithError("wrong count");
  }
  if (cuenta(pg, "1=1") != kFilas / 2) state.SkipWithError("rows left");
  state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_SqliteSinAsignar(benchmark::State& state) {
  servidor(false);
  for (auto _ : state) {
    state.PauseTiming();
    registroLote(false);
    db::clearPool();
    std::map<QString, sqlite3*> d = CatalogosSqlitePurga(kEmpresas);
    state.ResumeTiming();
    exec(d["rakoval"], "BEGIN");
    sqlite3_stmt* borra = nullptr;
    sqlite3_prepare_v2(d["rakoval"], "DELETE FROM DirCon WHERE Dir_nif = ? AND Dir_ndir = 1", -1, &borra, nullptr);
    int borradas = 0;
    auto rapidas = std::make_unique<RapidasSqlite>(d);
    for (int n = 0; n < kFilas; ++n) {
      bool usada = false;
      for (const auto& [cat, s] : RapidasPurga(nif(n), kEmpresas))
        if ((usada = rapidas->hay(cat, s))) break;
      if (usada) continue;
      const QByteArray t = nif(n).toUtf8();
      sqlite3_bind_text(borra, 1, t.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_step(borra);
      sqlite3_reset(borra);
      borradas += sqlite3_changes(d["rakoval"]);
    }
    sqlite3_finalize(borra);
    exec(d["rakoval"], "COMMIT");
    rapidas.reset();
    state.PauseTiming();
    for (auto& [c, x] : d) sqlite3_close(x);
    if (borradas != kFilas / 2) state.SkipWithError("wrong count");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_PgSinAsignar(benchmark::State& state) {
  servidor(true);
  PGconn* c = pgDirecto("rakoval");
  RapidasPg rapidas(c);
  QByteArray error;
  for (auto _ : state) {
    state.PauseTiming();
    registroLote(true);
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    int borradas = 0;
    for (int n = 0; n < kFilas; ++n) {
      bool usada = false;
      for (const auto& [cat, s] : RapidasPurga(nif(n), kEmpresas)) {
        const int hay = rapidas.hay(s, error);
        if (hay < 0) state.SkipWithError(error.constData());
        usada = hay > 0;
        if (usada) break;
      }
      if (usada) continue;
      const QByteArray t = nif(n).toUtf8();
      const char* v[] = {t.constData()};
      PGresult* r = PQexecParams(c, "DELETE FROM DirCon WHERE Dir_nif = $1 AND Dir_ndir = 1", 1, nullptr, v, nullptr,
                                 nullptr, 0);
      borradas += QByteArray(PQcmdTuples(r)).toInt();
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
    if (borradas != kFilas / 2) state.SkipWithError("wrong count");
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_LayerPaises(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  servidor(pg);
  for (auto _ : state) {
    state.PauseTiming();
    registroPaises(pg);
    // Opened before the timing, as the raw runs open theirs (on the server
    // one connection kept for every run, on SQLite the files opened afresh):
    // the program's pooled connections are open when the purge runs.
    if (!pg) db::clearPool();
    db::Connection& registro = db::pooled(cadena(pg, "Rakoval"));
    db::Connection& comun = db::pooled(cadena(pg, "COMUN"));
    state.ResumeTiming();
    const long long n = PurgaNif::CorrigePaises(registro, comun);
    if (n != kPaises / 4 * 3) state.SkipWithError("wrong count");
  }
  if (cuenta(pg, "dir_pais = 'FR'") != kPaises / 4) state.SkipWithError("not repaired");
  state.SetItemsProcessed(state.iterations() * kPaises);
}

// The same queries and writes: the numeric countries, one lookup per code,
// one update per code in one transaction.
void BM_SqlitePaises(benchmark::State& state) {
  servidor(false);
  for (auto _ : state) {
    state.PauseTiming();
    registroPaises(false);
    db::clearPool();
    sqlite3* r = sqliteCiego("rakoval.db");
    sqlite3* co = sqliteCiego("comun.db");
    state.ResumeTiming();
    std::vector<std::pair<QByteArray, QByteArray>> claves;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(r, "SELECT DISTINCT dir_pais FROM DirCon WHERE IsNumeric(Dir_Pais) = 1", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) claves.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "");
    sqlite3_finalize(st);
    sqlite3_prepare_v2(co, "SELECT Clave FROM Pais WHERE Codigo = ?", -1, &st, nullptr);
    for (auto& [codigo, clave] : claves) {
      sqlite3_bind_text(st, 1, codigo.constData(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) clave = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec(r, "BEGIN");
    sqlite3_prepare_v2(r, "UPDATE DirCon SET dir_pais = ? WHERE dir_pais = ?", -1, &st, nullptr);
    int n = 0;
    for (const auto& [codigo, clave] : claves) {
      sqlite3_bind_text(st, 1, clave.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, codigo.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_reset(st);
      n += sqlite3_changes(r);
    }
    sqlite3_finalize(st);
    exec(r, "COMMIT");
    state.PauseTiming();
    sqlite3_close(r);
    sqlite3_close(co);
    if (n != kPaises / 4 * 3) state.SkipWithError("wrong count");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPaises);
}

void BM_PgPaises(benchmark::State& state) {
  servidor(true);
  PGconn* c = pgDirecto("rakoval");
  for (auto _ : state) {
    state.PauseTiming();
    registroPaises(true);
    state.ResumeTiming();
    std::vector<std::pair<QByteArray, QByteArray>> claves;
    PGresult* r = PQexec(c, "SELECT DISTINCT dir_pais FROM DirCon WHERE IsNumeric(Dir_Pais) = 1");
    for (int i = 0; i < PQntuples(r); ++i) claves.emplace_back(PQgetvalue(r, i, 0), "");
    PQclear(r);
    for (auto& [codigo, clave] : claves) {
      const char* v[] = {codigo.constData()};
      r = PQexecParams(c, "SELECT Clave FROM comun.Pais WHERE Codigo = $1", 1, nullptr, v, nullptr, nullptr, 0);
      if (PQntuples(r) > 0) clave = PQgetvalue(r, 0, 0);
      PQclear(r);
    }
    PQclear(PQexec(c, "BEGIN"));
    int n = 0;
    for (const auto& [codigo, clave] : claves) {
      const char* v[] = {clave.constData(), codigo.constData()};
      r = PQexecParams(c, "UPDATE DirCon SET dir_pais = $1 WHERE dir_pais = $2", 2, nullptr, v, nullptr, nullptr, 0);
      n += QByteArray(PQcmdTuples(r)).toInt();
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
    if (n != kPaises / 4 * 3) state.SkipWithError("wrong count");
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kPaises);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_registro", false);
  registraPar(pg, "Raw", "BorrarSinAsignar2000x10", BM_LayerSinAsignar, BM_SqliteSinAsignar, BM_PgSinAsignar, 1);
  registraPar(pg, "Raw", "CorrigePaises50000", BM_LayerPaises, BM_SqlitePaises, BM_PgPaises, 3);
  Corre(argc, argv);
  return 0;
}
