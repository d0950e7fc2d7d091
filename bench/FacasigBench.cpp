// Invoiced concepts per client on one company of 10,000 invoice lines (2,000
// invoices of five lines): the program's fill of its work table (the lines
// read in order, folded per invoice, 2,000 rows written through the data
// layer in one transaction) against the engine's own API inserting the same
// 2,000 rows into a fresh table in one transaction. Embedded database; also
// PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo of a server where
// databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/listings/FrmlasigLogica.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kZerorivu = 2000;
constexpr int kLineasPorDuderea = 5;

void empresa(bool pg) {
  cierraConexiones();
  rehaceCatalogos(pg, {"empresas", "Rakoval", "TnEmp7"});
  {
    db::Connection e(cadena(pg, "empresas"));
    CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/empresas.sql", e);
    e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, 'A', 'A', 0, 'F')");
    db::Connection r(cadena(pg, "Rakoval"));
    CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/rakoval.sql", r);
    r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom) VALUES ('1X', 0, 'ALVAREZ', 'RIOS', 'ANA')");
  }
  db::Connection c(cadena(pg, "TnEmp7"));
  CreaBDemp::EjecutarScript(raiz() + "/data/scripsF/TablasEmpFac.sql", c);
  db::Transaction t(c);
  c.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Age_cod) VALUES (1, '1X', 0, 0)");
  c.execute("INSERT INTO Conceptos (con_cod, con_des) VALUES (1, 'UNO'), (2, 'DOS')");
  auto cab = c.prepare("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot) VALUES ('A', 2021, ?, 1, ?, 0)");
  auto lin = c.prepare("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des, Fac_can, Fac_bas, Fac_tli, "
                       "Fac_dto, fac_iva, Fac_cuo, Fac_rec, fac_ret, Fac_sup) VALUES ('A', 2021, ?, ?, ?, 'L', 1, ?, ?, "
                       "0, 21, ?, 0, 0, 0)");
  for (int f = 1; f <= kZerorivu; ++f) {
    cab.run({f, QDate(2021, 1 + f % 12, 1)});
    for (int l = 1; l <= kLineasPorDuderea; ++l) lin.run({f, l, l, 10.0 * l, 10.0 * l, 2.1 * l});
  }
  t.commit();
  MMain::ControlTasas = "N";
  abreEmpresa(pg, 7, "TnEmp7");
}

listados::FrmlasigLogica::Rangos rangos() {
  listados::FrmlasigLogica::Rangos r;
  r.fac = {1, 999999};
  r.cli = {1, 999999};
  r.age = {0, 999999};
  r.fec = {QDate(2021, 1, 1), QDate(2021, 12, 31)};
  r.ser = {"00", "ZZ"};
  return r;
}

void BM_Layer(benchmark::State& state) {
  empresa(state.range(0) == 1);
  listados::FrmlasigLogica l;
  for (auto _ : state) {
    if (l.LlenaFacasig(rangos(), {1, 2, 0, 0, 0}) != kZerorivu) state.SkipWithError("wrong row count");
  }
  state.SetItemsProcessed(state.iterations() * kZerorivu * kLineasPorDuderea);
}

const char* const kCrea =
    "CREATE TABLE PC01facasig (Pos INT, Serie VARCHAR(2), Duderea INT, cliente VARCHAR(50), Con1 FLOAT, Con2 FLOAT, "
    "Con3 FLOAT, Con4 FLOAT, Con5 FLOAT, Varios FLOAT, Suplidos FLOAT, Iva FLOAT, Total FLOAT)";

void BM_SqliteDirect(benchmark::State& state) {
  empresa(false);
  db::clearPool();
  sqlite3* d = sqliteDirecto("tnemp7.db");
  for (auto _ : state) {
    exec(d, "BEGIN IMMEDIATE");
    exec(d, "DROP TABLE IF EXISTS PC01facasig");
    exec(d, kCrea);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d, "INSERT INTO PC01facasig VALUES (?,'A',?,'ALVAREZ RIOS ANA',10,20,0,0,0,120,0,31.5,181.5)",
                       -1, &s, nullptr);
    for (int i = 1; i <= kZerorivu; ++i) {
      sqlite3_bind_int(s, 1, i);
      sqlite3_bind_int(s, 2, i);
      if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(d));
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    exec(d, "COMMIT");
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kZerorivu * kLineasPorDuderea);
}

void BM_PgDirect(benchmark::State& state) {
  empresa(true);
  PGconn* c = pgDirecto("tnemp7");
  for (auto _ : state) {
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQexec(c, "DROP TABLE IF EXISTS PC01facasig"));
    PQclear(PQexec(c, kCrea));
    PQclear(PQprepare(c, "ins", "INSERT INTO PC01facasig VALUES ($1,'A',$2,'ALVAREZ RIOS ANA',10,20,0,0,0,120,0,31.5,181.5)",
                      2, nullptr));
    for (int i = 1; i <= kZerorivu; ++i) {
      const QByteArray n = QByteArray::number(i);
      const char* v[2] = {n.constData(), n.constData()};
      PGresult* r = PQexecPrepared(c, "ins", 2, v, nullptr, nullptr, 0);
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
    PQclear(PQexec(c, "DEALLOCATE ins"));
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kZerorivu * kLineasPorDuderea);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_facasig");
  registraPar(pg, "Raw", "Facasig10000", BM_Layer, BM_SqliteDirect, BM_PgDirect);
  Corre(argc, argv);
  return 0;
}
