// The rate change across companies on one company of 10,000 periodic lines
// (half of them of clients with the equivalence surcharge) and 1,000 concepts:
// the program's routine (four statements through the data layer, one
// transaction) against the engine's own API running the same four updates in
// one transaction. Embedded database; also PostgreSQL when MORVAN_TEST_PG
// holds a libpq conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/masters/frmActIVA.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kLineas = 10000;
constexpr int kConceptos = 1000;

// Puts every row back at 18 % before a run.
const char* const kReinicio[] = {"UPDATE Lineas SET Lin_Iva = 18, Lin_cuo = 18, Lin_Rec = 4",
                                 "UPDATE Conceptos SET con_iva = 18", "UPDATE CargosCli SET Car_IVA = 18"};

void empresa(bool pg) {
  db::clearPool();
  rehaceCatalogos(pg, {"TnEmp7"});
  db::Connection c(cadena(pg, "TnEmp7"));
  CreaBDemp::EjecutarScript(raiz() + "/data/scripsF/TablasEmpFac.sql", c);
  db::Transaction t(c);
  c.execute("INSERT INTO Clientes (Cli_cod, Cli_rec, Cli_Nif, Cli_NDirCli) VALUES (1, 'S', 'A', 0), (2, 'N', 'B', 0)");
  auto lin = c.prepare("INSERT INTO Lineas (Cli_cod, Lin_des, Lin_bas, Lin_Iva, Lin_cuo, Lin_Rec) VALUES (?, 'L', ?, 18, 18, 4)");
  for (int i = 0; i < kLineas; ++i) lin.run({1 + i % 2, 100.0 + i % 97});
  auto con = c.prepare("INSERT INTO Conceptos (con_cod, con_iva) VALUES (?, 18)");
  for (int i = 1; i <= kConceptos; ++i) con.run({i});
  auto car = c.prepare("INSERT INTO CargosCli (Car_lin, Car_IVA, Car_Estado) VALUES (?, 18, 'S')");
  for (int i = 1; i <= kConceptos; ++i) car.run({i});
  t.commit();
}

void BM_Layer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresa(pg);
  db::Connection c(cadena(pg, "TnEmp7"));
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* s : kReinicio) c.execute(s);
    state.ResumeTiming();
    ActIva::ActualizaTiposEmpresa(c, 18, 21, true, true);
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

// The same four statements in each engine's own dialect. The quotas are
// rounded as money is rounded (to 6 decimals, half away from zero, on the
// double's 15 significant digits): on the server through a NUMERIC, on the
// embedded engine by its ROUND (the program's, registered on every
// connection).
QStringList directas(bool pg) {
  auto r = [&](const QString& x) {
    return pg ? QString("ROUND(coalesce(%1,0)::numeric, 6)::float8").arg(x) : QString("ROUND(ifnull(%1,0), 6)").arg(x);
  };
  return {"UPDATE Conceptos SET Con_Iva = (CASE WHEN Con_iva<0 THEN -1 ELSE 1 END) * 21 WHERE abs(Con_Iva) = 18",
          "UPDATE Conceexp SET Cexp_Iva = (CASE WHEN Cexp_Iva<0 THEN -1 ELSE 1 END) * 21 WHERE abs(Cexp_Iva) = 18",
          "UPDATE Lineas SET Lin_cuo = " + r("Lin_bas * 0.21") +
              ", Lin_Iva = 21, Lin_Rec = CASE WHEN (SELECT cli_rec FROM clientes WHERE clientes.Cli_cod = "
              "Lineas.Cli_cod) <> 'S' THEN 0 ELSE " +
              r("Lin_bas * 0.052") +
              " END WHERE EXISTS (SELECT 1 FROM clientes WHERE clientes.Cli_cod = Lineas.Cli_cod) AND "
              "abs(Lin_iva) = 18",
          "UPDATE CargosCli SET Car_IVA = 21 WHERE Car_Estado = 'S' AND abs(Car_IVA) = 18"};
}

void BM_SqliteDirect(benchmark::State& state) {
  empresa(false);
  db::clearPool();
  // The company tables compare texts with the Spanish case-blind collation.
  sqlite3* d = sqliteCiego("tnemp7.db");
  const auto sentencias = directas(false);
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* s : kReinicio) sqlite3_exec(d, s, nullptr, nullptr, nullptr);
    state.ResumeTiming();
    sqlite3_exec(d, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& s : sentencias) {
      char* err = nullptr;
      if (sqlite3_exec(d, s.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        state.SkipWithError(err);
        sqlite3_free(err);
      }
    }
    sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_PgDirect(benchmark::State& state) {
  empresa(true);
  PGconn* c = pgDirecto("tnemp7");
  const auto sentencias = directas(true);
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* s : kReinicio) PQclear(PQexec(c, s));
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    for (const auto& s : sentencias) {
      PGresult* r = PQexec(c, s.toUtf8().constData());
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_iva", false);
  registraPar(pg, "Direct", "ActualizaTiposEmpresa10000", BM_Layer, BM_SqliteDirect, BM_PgDirect);
  Corre(argc, argv);
  return 0;
}
