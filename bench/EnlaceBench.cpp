// The accounting link over 10,000 invoices of one company: the journal file
// written entry by entry (client, sales and VAT records, 873 bytes each) to a
// temporary name, then every invoice marked as posted and its client
// collected in one transaction, the file put in place (the window's journal
// run, frmExpFacContaLogica::ExportaDiario) against the engine's own API
// running the same 10,000 marking updates in one transaction and writing
// nothing. Embedded database; also PostgreSQL when MORVAN_TEST_PG holds a
// libpq conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "accounting/exchange/frmExpFacContaLogica.h"
#include "db/Database.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kFacturas = 10000;

void empresa(bool pg) {
  db::clearPool();
  db::Connection server(cadena(pg, ""));
  if (server.catalogExists("TnEmp1")) server.dropCatalog("TnEmp1");
  server.createCatalog("TnEmp1");
  db::Connection c(cadena(pg, "TnEmp1"));
  QFile f(raiz() + "/data/scripsF/TablasEmpFac.sql");
  f.open(QIODevice::ReadOnly);
  static const QRegularExpression fin(";[ \\t]*(\\r?\\n|$)");
  for (const QString& trozo : QString::fromUtf8(f.readAll()).split(fin)) {
    QStringList lineas;
    for (const QString& l : trozo.split('\n'))
      if (!l.trimmed().isEmpty() && !l.trimmed().startsWith("--")) lineas << l;
    if (!lineas.isEmpty()) c.execute(lineas.join('\n'));
  }
  db::Transaction t(c);
  for (int i = 1; i <= 100; ++i)
    c.execute("INSERT INTO Clientes (Cli_cod, Cli_ccta, Cli_Ret) VALUES (?, ?, 0)",
              {i, QStringLiteral("430%1").arg(i, 5, 10, QLatin1Char('0'))});
  for (int i = 1; i <= kFacturas; ++i)
    c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_EstCon, fac_bas21, fac_cuo21, Fac_Bas) "
              "VALUES ('A', 2021, ?, ?, ?, 'N', 100, 21, 100)",
              {i, 1 + i % 100, QDate(2021, 1, 1).addDays(i % 365)});
  t.commit();
}

void BM_Enlace(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresa(pg);
  MMain::Ejercicio = "2021";
  MMain::NomEquipoLimpio = "PC01";
  MMain::ConexionEmpresa = cadena(pg, "TnEmp1");
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  db::Connection& c = MMain::ConexionBDEmpresa();
  frmExpFacContaLogica l;
  l.ParametrosPorDefecto();
  QTemporaryDir carpeta;
  for (auto _ : state) {
    state.PauseTiming();
    c.execute("UPDATE CabFac SET Fac_EstCon = 'N'");
    l.CreaTablaClientes();
    auto rs = c.query("SELECT CabFac.*, clientes.Cli_ccta, clientes.Cli_Ret FROM CabFac INNER JOIN clientes ON "
                      "CabFac.Cli_cod = clientes.Cli_cod ORDER BY CabFac.Serie, CabFac.fac_fec, CabFac.Fac_cod");
    l.TotalZerorivuRango = kFacturas;
    state.ResumeTiming();
    l.ExportaDiario(*rs, false, false, carpeta.path(), 0);
  }
  if (QFile(carpeta.path() + "/XDiario.txt").size() != qint64(kFacturas) * 3 * 873)
    state.SkipWithError("journal file of the wrong size");
  MMain::ConexionBDEmpresa().close();
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

QString marca(int i) {
  return QStringLiteral("UPDATE CabFac SET Fac_EstCon = 'C' WHERE fac_cod = %1 AND Serie = 'A' AND Ejer = 2021").arg(i);
}

void BM_SqliteDirect(benchmark::State& state) {
  empresa(false);
  db::clearPool();
  sqlite3* d = sqliteDirecto("tnemp1.db");
  for (auto _ : state) {
    state.PauseTiming();
    exec(d, "UPDATE CabFac SET Fac_EstCon = 'N'");
    state.ResumeTiming();
    exec(d, "BEGIN IMMEDIATE");
    for (int i = 1; i <= kFacturas; ++i) exec(d, marca(i).toUtf8().constData());
    exec(d, "COMMIT");
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

void BM_PgDirect(benchmark::State& state) {
  empresa(true);
  PGconn* c = pgDirecto("tnemp1");
  for (auto _ : state) {
    state.PauseTiming();
    PQclear(PQexec(c, "UPDATE CabFac SET Fac_EstCon = 'N'"));
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    for (int i = 1; i <= kFacturas; ++i) PQclear(PQexec(c, marca(i).toUtf8().constData()));
    PQclear(PQexec(c, "COMMIT"));
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_enlace");
  const auto ms = benchmark::kMillisecond;
  benchmark::RegisterBenchmark("Layer/Enlace10000/sqlite", BM_Enlace)->Arg(0)->Unit(ms)->Iterations(3);
  benchmark::RegisterBenchmark("Direct/Marcas10000/sqlite", BM_SqliteDirect)->Unit(ms)->Iterations(3);
  if (pg) {
    benchmark::RegisterBenchmark("Layer/Enlace10000/postgres", BM_Enlace)->Arg(1)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("Direct/Marcas10000/postgres", BM_PgDirect)->Unit(ms)->Iterations(3);
  }
  Corre(argc, argv);
  return 0;
}
