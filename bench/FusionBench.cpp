// The mail-merge table of unpaid invoices on one company of 10,000 clients
// with one returned invoice each: the program's fill (the invoices read with
// their mailing addresses, one row of 12 invoice groups per client, the table
// dropped, created and written through the data layer in one transaction)
// against the engine's own API sending the same statements (recorded from one
// run of the fill: the read, the table dropped and made, the same 10,000
// rows) in one transaction. Embedded database; also PostgreSQL when
// MORVAN_TEST_PG holds a libpq conninfo of a server where databases may be
// created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/listings/ProgramasLogica.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kClientes = 10000;

void empresa(bool pg) {
  cierraConexiones();
  rehaceCatalogos(pg, {"empresas", "Rakoval", "TnEmp7"});
  {
    db::Connection e(cadena(pg, "empresas"));
    CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/empresas.sql", e);
    db::Connection r(cadena(pg, "Rakoval"));
    CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/rakoval.sql", r);
    db::Transaction t(r);
    auto dir = r.prepare("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_sig, Dir_dom, Dir_num, "
                         "Dir_cpo, Dir_pob, Dir_pro, Dir_email) VALUES (?, 0, 'ALVAREZ', 'RIOS', 'ANA', 'CL', 'MAYOR', "
                         "'12', '27001', 'LUGO', 'LUGO', 'ana@example.com')");
    for (int i = 1; i <= kClientes; ++i) dir.run({QString("%1X").arg(i)});
    t.commit();
  }
  db::Connection c(cadena(pg, "TnEmp7"));
  CreaBDemp::EjecutarScript(raiz() + "/data/scripsF/TablasEmpFac.sql", c);
  db::Transaction t(c);
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Age_cod, Cli_Ban, Cli_Cta) "
                       "VALUES (?, ?, 0, 0, 0, '20800001', '1234567890')");
  auto cab = c.prepare("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_est) "
                       "VALUES ('A', 2021, ?, ?, ?, 121, 'DEVUELTA')");
  for (int i = 1; i <= kClientes; ++i) {
    cli.run({i, QString("%1X").arg(i)});
    cab.run({i, i, QDate(2021, 1, 10)});
  }
  t.commit();
  abreEmpresa(pg, 7, "TnEmp7");
}

void BM_Layer(benchmark::State& state) {
  empresa(state.range(0) == 1);
  listados::Frmcombinar() = [](const QString&, const QString&) {};
  listados::frmCombFactLogica l;
  l.txtGastos = 6;
  for (auto _ : state) {
    if (!l.Combinar()) state.SkipWithError("nothing prepared");
  }
  state.SetItemsProcessed(state.iterations() * kClientes);
}

// One run of the program's fill recorded through the data layer: the read of
// the invoices with their addresses, the table dropped and made, its rows.
Grabacion grabacion(bool pg) {
  empresa(pg);
  listados::Frmcombinar() = [](const QString&, const QString&) {};
  listados::frmCombFactLogica l;
  l.txtGastos = 6;
  Grabacion g = graba([&] { l.Combinar(); }, true);
  db::clearPool();
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  return g;
}

// The statements of the fill (its read and its writes, with their values) in
// one transaction, each text prepared once, every row read stepped through.
void BM_SqliteDirect(benchmark::State& state) {
  const Grabacion g = grabacion(false);
  sqlite3* d = sqliteDirecto("tnemp7.db");
  exec(d, QStringLiteral("ATTACH DATABASE '%1/rakoval.db' AS rakoval").arg(tmp->path()).toUtf8().constData());
  ReproduceSqlite r([d](const QString&) { return d; });
  for (auto _ : state) {
    std::string error;
    if (!r.corre(g, error)) state.SkipWithError(error.c_str());
  }
  state.SetItemsProcessed(state.iterations() * kClientes);
  sqlite3_close(d);
}

void BM_PgDirect(benchmark::State& state) {
  const Grabacion g = grabacion(true);
  PGconn* c = pgDirecto("tnemp7");
  {
    ReproducePg r([c](const QString&) { return c; });
    for (auto _ : state) {
      std::string error;
      if (!r.corre(g, error)) state.SkipWithError(error.c_str());
    }
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_fusion");
  registraPar(pg, "Raw", "Fusion10000", BM_Layer, BM_SqliteDirect, BM_PgDirect);
  Corre(argc, argv);
  return 0;
}
