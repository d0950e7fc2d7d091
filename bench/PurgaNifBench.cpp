// The address purge over 20 company databases: the quick where-used analysis
// of 1,000 addresses (half of them used by a client of the last company) and
// the kept address moving 10,000 client references (500 in each company) onto
// the kept one, through the program's routines, beside each engine's own API
// running the same statements (the quick ones; the kept address's in one
// transaction per catalog file, or one on the server). Embedded database;
// also PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo of a server where
// databases may be created.

#include "BenchComun.h"
#include "PurgaServidor.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "maintenance/DireccionFija.h"
#include "maintenance/UsosNif.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <map>

namespace {

using namespace bench;

constexpr int kEmpresas = 20;
constexpr int kDirecciones = 1000;
constexpr int kReferenciasPorEmpresa = 500;

QString nif(int n) { return QString("N%1").arg(n, 4, 10, QChar('0')); }

// The server of the purge: every company's clients on the withdrawn address
// B1 1 (its other address is 2), the last company's also on every second one
// of the 1,000 addresses.
void servidor(bool pg) {
  CreaServidorPurga(pg, kEmpresas, false);
  db::Connection r(cadena(pg, "Rakoval"));
  {
    db::Transaction t(r);
    auto d = r.prepare("INSERT INTO DirCon VALUES (?, 1, 'N', '')");
    for (int n = 0; n < kDirecciones; ++n) d.run({nif(n)});
    r.execute("INSERT INTO DirCon VALUES ('B1', 1, 'S', ''), ('B1', 2, 'N', '')");
    t.commit();
  }
  for (int i = 1; i <= kEmpresas; ++i) {
    db::Connection c(cadena(pg, empresaPurga(i)));
    db::Transaction t(c);
    auto cli = c.prepare("INSERT INTO Clientes VALUES (?, ?, ?, NULL, NULL, NULL)");
    int cod = 1;
    for (int k = 0; k < kReferenciasPorEmpresa; ++k) cli.run({cod++, "B1", 1});
    if (i == kEmpresas)
      for (int n = 0; n < kDirecciones; n += 2) cli.run({cod++, nif(n), 1});
    t.commit();
  }
}

void BM_LayerRapido(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  servidor(pg);
  const PurgaNif::Entorno e = EntornoPurga(pg);
  for (auto _ : state) {
    int usadas = 0;
    for (int n = 0; n < kDirecciones; ++n) usadas += PurgaNif::BuscaUsosNif(e, nif(n), 1, true);
    if (usadas != kDirecciones / 2) state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * kDirecciones);
}

void BM_SqliteRapido(benchmark::State& state) {
  servidor(false);
  db::clearPool();
  std::map<QString, sqlite3*> d = CatalogosSqlitePurga(kEmpresas);
  {
    RapidasSqlite rapidas(d);
    for (auto _ : state) {
      int usadas = 0;
      for (int n = 0; n < kDirecciones; ++n)
        for (const auto& [cat, s] : RapidasPurga(nif(n), kEmpresas))
          if (rapidas.hay(cat, s)) {
            ++usadas;
            break;
          }
      if (usadas != kDirecciones / 2) state.SkipWithError("wrong count");
    }
  }
  for (auto& [c, x] : d) sqlite3_close(x);
  state.SetItemsProcessed(state.iterations() * kDirecciones);
}

void BM_PgRapido(benchmark::State& state) {
  servidor(true);
  PGconn* c = pgDirecto("rakoval");
  RapidasPg rapidas(c);
  for (auto _ : state) {
    int usadas = 0;
    QByteArray error;
    for (int n = 0; n < kDirecciones; ++n)
      for (const auto& [cat, s] : RapidasPurga(nif(n), kEmpresas)) {
        const int hay = rapidas.hay(s, error);
        if (hay < 0) state.SkipWithError(error.constData());
        if (hay > 0) {
          ++usadas;
          break;
        }
      }
    if (usadas != kDirecciones / 2) state.SkipWithError("wrong count");
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kDirecciones);
}

// Puts the 10,000 references back on the withdrawn address before a run.
void reinicia(bool pg) {
  db::Connection r(cadena(pg, "Rakoval"));
  r.execute("UPDATE DirCon SET Revision = '' WHERE Dir_Nif = 'B1'");
  for (int i = 1; i <= kEmpresas; ++i)
    db::Connection(cadena(pg, empresaPurga(i))).execute("UPDATE Clientes SET Cli_ndircli = 1 WHERE Cli_nif = 'B1'");
}

long long referenciasEnDos(bool pg) {
  long long n = 0;
  for (int i = 1; i <= kEmpresas; ++i)
    n += db::Connection(cadena(pg, empresaPurga(i)))
             .query("SELECT COUNT(*) FROM Clientes WHERE Cli_nif = 'B1' AND Cli_ndircli = 2")
             ->value(0)
             .toLongLong();
  return n;
}

void BM_LayerFija(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  servidor(pg);
  const PurgaNif::Entorno e = EntornoPurga(pg);
  for (auto _ : state) {
    state.PauseTiming();
    reinicia(pg);
    state.ResumeTiming();
    PurgaNif::FijaDireccion(e, MMain::ConexionPrincipal(), "B1", 2);
  }
  if (referenciasEnDos(pg) != kEmpresas * kReferenciasPorEmpresa) state.SkipWithError("references not moved");
  state.SetItemsProcessed(state.iterations() * kEmpresas * kReferenciasPorEmpresa);
}

void BM_SqliteFija(benchmark::State& state) {
  servidor(false);
  const auto sentencias = PurgaNif::SentenciasDireccionFija(EntornoPurga(false), "B1", 2, {2});
  db::clearPool();
  for (auto _ : state) {
    state.PauseTiming();
    reinicia(false);
    db::clearPool();
    std::map<QString, sqlite3*> d;
    state.ResumeTiming();
    // what the layer reads before it writes: the address's active numbers,
    // the accounting companies and this program's companies
    d["rakoval"] = sqliteCiego("rakoval.db");
    d["empresas"] = sqliteCiego("empresas.db");
    for (const auto& [cat, sql] :
         {std::pair{"rakoval", "SELECT dir_ndir FROM DirCon WHERE Dir_Nif = 'B1' AND dir_baja <> 'S' ORDER BY dir_Ndir"},
          std::pair{"rakoval", "SELECT emp_cod, Apli FROM Empconta ORDER BY Emp_cod"},
          std::pair{"empresas", "SELECT emp_cod FROM Empresas ORDER BY Emp_cod"}}) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(d[cat], sql, -1, &st, nullptr);
      while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
      sqlite3_finalize(st);
    }
    sqlite3_close(d["empresas"]);
    d.erase("empresas");
    exec(d["rakoval"], "BEGIN");
    for (const auto& [cat, sql] : sentencias) {
      sqlite3*& x = d[cat.toLower()];
      if (!x) {
        x = sqliteCiego((cat.toLower() + ".db").toUtf8().constData());
        exec(x, "BEGIN");
      }
      char* err = nullptr;
      if (sqlite3_exec(x, NativaPurga(sql, false).toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        state.SkipWithError(err);
        sqlite3_free(err);
      }
    }
    for (auto& [c, x] : d) {
      exec(x, "COMMIT");
      sqlite3_close(x);
    }
  }
  if (referenciasEnDos(false) != kEmpresas * kReferenciasPorEmpresa) state.SkipWithError("references not moved");
  state.SetItemsProcessed(state.iterations() * kEmpresas * kReferenciasPorEmpresa);
}

void BM_PgFija(benchmark::State& state) {
  servidor(true);
  const auto sentencias = PurgaNif::SentenciasDireccionFija(EntornoPurga(true), "B1", 2, {2});
  for (auto _ : state) {
    state.PauseTiming();
    reinicia(true);
    state.ResumeTiming();
    // what the layer reads before it writes, then its own connection for the writes
    PGconn* c = pgDirecto("rakoval");
    for (const char* sql : {"SELECT dir_ndir FROM DirCon WHERE Dir_Nif = 'B1' AND dir_baja <> 'S' ORDER BY dir_Ndir",
                            "SELECT emp_cod, Apli FROM Empconta ORDER BY Emp_cod",
                            "SELECT emp_cod FROM empresas.Empresas ORDER BY Emp_cod"})
      PQclear(PQexec(c, sql));
    PGconn* w = pgDirecto("rakoval");
    PQfinish(c);
    c = w;
    PQclear(PQexec(c, "BEGIN"));
    for (const auto& [cat, sql] : sentencias) {
      PGresult* r = PQexec(c, NativaPurga(sql, true).toUtf8().constData());
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
    PQfinish(c);
  }
  if (referenciasEnDos(true) != kEmpresas * kReferenciasPorEmpresa) state.SkipWithError("references not moved");
  state.SetItemsProcessed(state.iterations() * kEmpresas * kReferenciasPorEmpresa);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_purga", false);
  registraPar(pg, "Raw", "UsosRapidos1000x20", BM_LayerRapido, BM_SqliteRapido, BM_PgRapido, 1);
  registraPar(pg, "Raw", "DireccionFija10000", BM_LayerFija, BM_SqliteFija, BM_PgFija, 3);
  Corre(argc, argv);
  return 0;
}
