// Posting 1,000 invoice entries into one accounting database in one
// transaction: each entry a client line with three instalments (40/30/30 %),
// a sale and an output-VAT line, written by the journal record (entry scope
// as a savepoint of the batch, numbers under the numbering locks, balance
// check) against the engine's own API sending the same statements, recorded
// from one run of the record (locks, look-ups, numbers, rows, checks), with
// the same savepoints. Embedded
// database; also PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo of a
// server where databases may be created.

#include "BenchComun.h"
#include "accounting/ClsDiario.h"
#include "db/Database.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kAsientos = 1000;

void contabilidad(bool pg) {
  db::clearPool();
  rehaceCatalogos(pg, {"TnCon1"});
  db::Connection c(cadena(pg, "TnCon1"));
  QFile f(raiz() + "/data/catalogs/contabilidad.sql");
  f.open(QIODevice::ReadOnly);
  static const QRegularExpression fin(";[ \\t]*(\\r?\\n|$)");
  for (const QString& trozo : QString::fromUtf8(f.readAll()).split(fin)) {
    QStringList lineas;
    for (const QString& l : trozo.split('\n'))
      if (!l.trimmed().isEmpty() && !l.trimmed().startsWith("--")) lineas << l;
    if (!lineas.isEmpty()) c.execute(lineas.join('\n'));
  }
  c.execute("INSERT INTO FPagos (Fpa_cod, fpa_tipo, fpa_por1, fpa_por2, fpa_por3, fpa_por4, fpa_plazo1, fpa_plazo2, "
            "fpa_plazo3, fpa_plazo4) VALUES (1, 'A', 40, 30, 30, 0, 30, 60, 90, 0)");
}

void vacia(db::Connection& c) {
  c.execute("DELETE FROM diario");
  c.execute("DELETE FROM vencim");
}

// The 1,000 entries through the journal record, in the caller's transaction.
void asienta(db::Connection& c) {
  db::Transaction t(c);
  for (int i = 0; i < kAsientos; ++i) {
    ClsDiario d;
    d.UsaConexion(c);
    d.Anadir = true;
    d.Fecha = QDate(2021, 3, 15);
    d.Tipo_Fpa = "A";
    d.FPago = 1;
    d.CtaPago = "5720000001";
    d.Duderea = QString::number(i);
    d.Lin = 1;
    d.Subcta = "4300000001";
    d.Debe = 121;
    d.Grabar(true, true, false, false, true);
    d.Lin = 2;
    d.Subcta = "7000000000";
    d.Debe = 0;
    d.Haber = 100;
    d.Grabar(true, true, false, false, true);
    d.Lin = 3;
    d.Subcta = "4770000021";
    d.Haber = 21;
    d.PorIva = 21;
    d.GraApteIva(false, true);
    d.Confirma();
  }
  t.commit();
}

void BM_Layer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  contabilidad(pg);
  MMain::Ejercicio = "2021";
  MMain::ConexionConta = cadena(pg, "TnCon1");
  db::Connection c(MMain::ConexionConta);
  for (auto _ : state) {
    state.PauseTiming();
    vacia(c);
    state.ResumeTiming();
    asienta(c);
  }
  state.SetItemsProcessed(state.iterations() * kAsientos);
}

// One run of the posting recorded through the data layer: per entry its
// savepoint, the numbering locks, the look-ups and next numbers, the rows and
// the balance check.
Grabacion grabacion(bool pg) {
  contabilidad(pg);
  MMain::Ejercicio = "2021";
  MMain::ConexionConta = cadena(pg, "TnCon1");
  Grabacion g;
  {
    db::Connection c(MMain::ConexionConta);
    g = graba([&] { asienta(c); }, true);
  }
  db::clearPool();
  return g;
}

// The recorded statements replayed in the same transaction and savepoints,
// each text prepared once, every row read stepped through.
void BM_SqliteDirect(benchmark::State& state) {
  const Grabacion g = grabacion(false);
  sqlite3* d = sqliteDirecto("tncon1.db");
  {
    ReproduceSqlite r([d](const QString&) { return d; });
    for (auto _ : state) {
      state.PauseTiming();
      exec(d, "DELETE FROM diario");
      exec(d, "DELETE FROM vencim");
      state.ResumeTiming();
      std::string error;
      if (!r.corre(g, error)) state.SkipWithError(error.c_str());
    }
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kAsientos);
}

void BM_PgDirect(benchmark::State& state) {
  const Grabacion g = grabacion(true);
  PGconn* c = pgDirecto("tncon1");
  {
    ReproducePg r([c](const QString&) { return c; });
    for (auto _ : state) {
      state.PauseTiming();
      PQclear(PQexec(c, "DELETE FROM diario"));
      PQclear(PQexec(c, "DELETE FROM vencim"));
      state.ResumeTiming();
      std::string error;
      if (!r.corre(g, error)) state.SkipWithError(error.c_str());
    }
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kAsientos);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_diario");
  registraPar(pg, "Direct", "Asientos1000", BM_Layer, BM_SqliteDirect, BM_PgDirect, 3);
  Corre(argc, argv);
  return 0;
}
