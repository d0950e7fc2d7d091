// Grouped invoicing of 1,000 finished case files (one group every two case
// files) in one transaction: the window's run through the data layer, with a
// stand-in for the case-file routines that writes each new invoice's header
// and one line per case file, against the engine's own API doing the same
// inserts in one transaction. Embedded database; also PostgreSQL when
// MORVAN_TEST_PG holds a libpq conninfo.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/tools/frmFacAgrLogica.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kExpedientes = 1000;

void empresa(bool pg) {
  MMain::ConexionPrincipal().close();
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  db::Connection server(cadena(pg, ""));
  for (const char* c : {"TnEmp7", "empresas"})
    if (server.catalogExists(c)) server.dropCatalog(c);
  server.createCatalog("empresas");
  server.createCatalog("TnEmp7");
  {
    db::Connection e(cadena(pg, "empresas"));
    CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/empresas.sql", e);
    e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, '01', 'A', 0, '')");
    db::Connection f(cadena(pg, "TnEmp7"));
    CreaBDemp::EjecutarScript(raiz() + "/data/scripsF/TablasEmpFac.sql", f);
    db::Transaction t(f);
    auto ins = f.prepare("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_clic, Exp_age, Exp_Serie, Exp_fag, Exp_est, "
                         "Exp_fin) VALUES (?, ?, ?, 1, '01', 'S', 1, ?)");
    for (int i = 1; i <= kExpedientes; ++i) ins.run({i, 1 + (i - 1) / 2, 1 + (i - 1) / 2, QDate(2021, 5, 1)});
    t.commit();
  }
  MMain::Ejercicio = "2021";
  MMain::CodEmpresa = 7;
  MMain::ConexionEmpresa = cadena(pg, "TnEmp7");
  MMain::ConexionPrincipal().open(cadena(pg, "empresas"));
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
}

void BM_Layer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresa(pg);
  db::Connection& c = MMain::ConexionBDEmpresa();
  int lin = 0;
  FacAgr::Rutinas().DudereaExpediente = [&](std::int64_t exp, const QDate& fecha, std::int32_t, std::int32_t,
                                            const QString&, int ejer, std::int32_t nfac, const QString& serie,
                                            bool nueva) {
    if (nueva) {
      lin = 0;
      c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_est) VALUES (?, ?, ?, 1, ?, '')",
                {serie, ejer, nfac, fecha});
    }
    c.execute("INSERT INTO LinFac (serie, ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des) VALUES (?, ?, ?, ?, 1, ?)",
              {serie, ejer, nfac, ++lin, QString::number(exp)});
  };
  FacAgr::Rangos r;
  r.fecha = QDate(2021, 6, 1);
  for (auto _ : state) {
    state.PauseTiming();
    c.execute("DELETE FROM LinFac");
    c.execute("DELETE FROM CabFac");
    state.ResumeTiming();
    if (FacAgr::Ejecuta(r, false).dudereas != kExpedientes / 2) state.SkipWithError("wrong number of invoices");
  }
  state.SetItemsProcessed(state.iterations() * kExpedientes);
}

void BM_SqliteRaw(benchmark::State& state) {
  empresa(false);
  MMain::ConexionPrincipal().close();
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  sqlite3* d = sqliteDirecto("tnemp7.db");
  sqlite3_stmt *cab = nullptr, *lin = nullptr;
  sqlite3_prepare_v2(d, "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_est) VALUES ('01', 2021, ?, 1, "
                        "'2021-06-01', '')", -1, &cab, nullptr);
  sqlite3_prepare_v2(d, "INSERT INTO LinFac (serie, ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des) VALUES ('01', 2021, ?, ?, "
                        "1, ?)", -1, &lin, nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    exec(d, "DELETE FROM LinFac");
    exec(d, "DELETE FROM CabFac");
    state.ResumeTiming();
    exec(d, "BEGIN IMMEDIATE");
    for (int i = 1; i <= kExpedientes; ++i) {
      const int nfac = 1 + (i - 1) / 2;
      if (i % 2 == 1) {
        sqlite3_bind_int(cab, 1, nfac);
        sqlite3_step(cab);
        sqlite3_reset(cab);
      }
      sqlite3_bind_int(lin, 1, nfac);
      sqlite3_bind_int(lin, 2, 2 - i % 2);
      const QByteArray des = QByteArray::number(i);
      sqlite3_bind_text(lin, 3, des.constData(), int(des.size()), SQLITE_TRANSIENT);
      sqlite3_step(lin);
      sqlite3_reset(lin);
    }
    exec(d, "COMMIT");
  }
  sqlite3_finalize(cab);
  sqlite3_finalize(lin);
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kExpedientes);
}

void BM_PgRaw(benchmark::State& state) {
  empresa(true);
  PGconn* c = pgDirecto("tnemp7");
  PQclear(PQprepare(c, "cab", "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_est) VALUES ('01', 2021, "
                              "$1::int, 1, '2021-06-01', '')", 1, nullptr));
  PQclear(PQprepare(c, "lin", "INSERT INTO LinFac (serie, ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des) VALUES ('01', 2021, "
                              "$1::int, $2::int, 1, $3)", 3, nullptr));
  for (auto _ : state) {
    state.PauseTiming();
    PQclear(PQexec(c, "DELETE FROM LinFac"));
    PQclear(PQexec(c, "DELETE FROM CabFac"));
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    for (int i = 1; i <= kExpedientes; ++i) {
      const QByteArray nfac = QByteArray::number(1 + (i - 1) / 2), l = QByteArray::number(2 - i % 2),
                       des = QByteArray::number(i);
      if (i % 2 == 1) {
        const char* v[] = {nfac.constData()};
        PQclear(PQexecPrepared(c, "cab", 1, v, nullptr, nullptr, 0));
      }
      const char* v[] = {nfac.constData(), l.constData(), des.constData()};
      PGresult* r = PQexecPrepared(c, "lin", 3, v, nullptr, nullptr, 0);
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kExpedientes);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_facagr");
  const auto ms = benchmark::kMillisecond;
  benchmark::RegisterBenchmark("Layer/FacAgr1000/sqlite", BM_Layer)->Arg(0)->Unit(ms);
  benchmark::RegisterBenchmark("Raw/FacAgr1000/sqlite", BM_SqliteRaw)->Unit(ms);
  if (pg) {
    benchmark::RegisterBenchmark("Layer/FacAgr1000/postgres", BM_Layer)->Arg(1)->Unit(ms);
    benchmark::RegisterBenchmark("Raw/FacAgr1000/postgres", BM_PgRaw)->Unit(ms);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Termina();
  return 0;
}
