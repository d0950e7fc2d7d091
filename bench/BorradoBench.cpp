// Deleting 1,000 posted invoice entries in the range form, in one transaction
// of the caller: each entry a client line with three instalments (40/30/30 %),
// a sale and an output-VAT line. "Layer" is the journal record
// (ClsDiario::BorradoTraspasoFac with entry -1 and Confirma: the entries read
// for their notes, the subsidies book, the breakdowns and due dates of the
// selected lines, the instalments they settled reopened, the year-end check,
// the lines; the notes removed after the commit). "Direct" sends the same
// statements with the engine's own API, recorded from one deletion. The entries are written before each
// iteration, outside the timing. Embedded database; also PostgreSQL when
// MORVAN_TEST_PG holds a libpq conninfo of a server where databases may be
// created.

#include "BenchComun.h"
#include "accounting/ClsDiario.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kAsientos = 1000;

void prepara(bool pg) {
  db::clearPool();
  rehaceCatalogos(pg, {"tornal", "TnCon1"});
  db::Connection t(cadena(pg, "tornal"));
  CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/tornal.sql", t);
  db::Connection c(cadena(pg, "TnCon1"));
  CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/contabilidad.sql", c);
}

const char* const kLinea =
    "INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, Dia_debe, Dia_haber, dia_descr, dia_cen, "
    "dia_D_H, dia_t_dia, dia_ven, dia_caja, dia_contra, dia_fact, Dia_basei, dia_iva, dia_ctacv, dia_CriCP) VALUES "
    "(2021, %1, %2, '2021-03-15', '%3', %4, %5, 'FACTURA', '001', '%6', 'G', %7, 'N', '4300000001', 'F', %8, %9, "
    "'7000000000', '')";
const char* const kPlazo =
    "INSERT INTO vencim (ven_num, ven_ultimo, ven_carte, ven_impore, ven_cta_08, ven_desc, ven_contra_08, Ven_ven, "
    "ven_plazo, ven_eje, ven_marca, Ven_Cen, Ven_CriCP, Ven_FecMax, Ven_FecLiq) VALUES (%1, '', 'C', %2, '4300000001', "
    "'FACTURA', '5720000001', '2021-04-14', %3, 2021, '', '001', '', '1900-01-01', '1900-01-01')";

// The entries, written in one transaction (outside the timing).
void llena(db::Connection& c) {
  db::Transaction t(c);
  c.execute("DELETE FROM diario");
  c.execute("DELETE FROM vencim");
  for (int i = 0; i < kAsientos; ++i) {
    const int asiento = i + 2, ven = i + 1;
    for (const QString& s :
         {QString(kLinea).arg(asiento).arg(1).arg("4300000001").arg(121).arg(0).arg("D").arg(ven).arg(0).arg(0),
          QString(kLinea).arg(asiento).arg(2).arg("7000000000").arg(0).arg(100).arg("H").arg(0).arg(100).arg(0),
          QString(kLinea).arg(asiento).arg(3).arg("4770000021").arg(0).arg(21).arg("H").arg(0).arg(100).arg(21),
          QString(kPlazo).arg(ven).arg(48.4).arg(1), QString(kPlazo).arg(ven).arg(36.3).arg(2),
          QString(kPlazo).arg(ven).arg(36.3).arg(3)})
      c.execute(s);
  }
  t.commit();
}

// The deletion through the journal record, in the caller's transaction.
void borra(db::Connection& c) {
  db::Transaction t(c);
  ClsDiario d;
  d.UsaConexion(c);
  QString condicion = "WHERE dia_asien > 0 ", cartera;
  std::int32_t asiento = -1;
  d.BorradoTraspasoFac(condicion, "C", 1, asiento, cartera);
  d.Confirma();
  t.commit();
}

void BM_Layer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  MMain::Ejercicio = "2021";
  MMain::ConexionConta = cadena(pg, "TnCon1");
  db::Connection c(MMain::ConexionConta);
  for (auto _ : state) {
    state.PauseTiming();
    llena(c);
    state.ResumeTiming();
    borra(c);
    state.PauseTiming();
    if (c.query("SELECT COUNT(*) FROM diario")->value(0).toInt() != 0) state.SkipWithError("entries left");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kAsientos);
}

// One deletion recorded through the data layer over the same entries: the
// reads of the entries, the deletions, the instalments reopened, the year-end
// check, with the record's transaction and savepoints.
Grabacion grabacion(bool pg) {
  prepara(pg);
  MMain::Ejercicio = "2021";
  MMain::ConexionConta = cadena(pg, "TnCon1");
  Grabacion g;
  {
    db::Connection c(MMain::ConexionConta);
    llena(c);
    g = graba([&] { borra(c); }, true);
  }
  db::clearPool();
  return g;
}

// The recorded statements replayed in the same transaction and savepoints,
// each text prepared once, every row read stepped through.
void BM_SqliteDirect(benchmark::State& state) {
  const Grabacion g = grabacion(false);
  db::Connection c(cadena(false, "TnCon1"));
  sqlite3* d = sqliteDirecto("tncon1.db");
  exec(d, QStringLiteral("ATTACH DATABASE '%1/tornal.db' AS tornal").arg(tmp->path()).toUtf8().constData());
  {
    ReproduceSqlite r([d](const QString&) { return d; });
    for (auto _ : state) {
      state.PauseTiming();
      llena(c);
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
  db::Connection c(cadena(true, "TnCon1"));
  PGconn* p = pgDirecto("tncon1");
  {
    ReproducePg r([p](const QString&) { return p; });
    for (auto _ : state) {
      state.PauseTiming();
      llena(c);
      state.ResumeTiming();
      std::string error;
      if (!r.corre(g, error)) state.SkipWithError(error.c_str());
    }
  }
  PQfinish(p);
  state.SetItemsProcessed(state.iterations() * kAsientos);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_borrado");
  registraPar(pg, "Direct", "Borrado1000", BM_Layer, BM_SqliteDirect, BM_PgDirect, 3);
  Corre(argc, argv);
  return 0;
}
