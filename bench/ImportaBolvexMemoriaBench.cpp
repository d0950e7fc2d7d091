// The peak memory of the Access database take-over of a large Jet file: one
// person and N invoices of 3 lines, and a fourth line of the first invoice
// after all the others, as real files have (written at start by
// tests/exchange/bolvex/jet/origen_bolvex.py through mkjet4.py, python3),
// read through the real reader (libmdb) and written in one transaction,
// beside the raw engine: libmdb's own row loop over the same two tables,
// each row bound and inserted at once with a prepared statement in one
// transaction (nothing held). Each case reports the file's size and its peak
// resident memory over the run (the high-water mark reset before it) as
// counters. Runs on the embedded database; also on PostgreSQL when
// MORVAN_TEST_PG holds a libpq conninfo of a server where databases may be
// created.

#include "BenchComun.h"
#include "exchange/bolvex/ImportaBolvex.h"
#include "process/Aislado.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <malloc.h>
#include <mdbtools.h>

namespace {

using namespace bench;

constexpr int kFacturas = 300000;
QString fichero;  // the Jet file, written once

// The resident high-water mark set back to what is resident now, and read.
void reiniciaPico() {
  ::malloc_trim(0);  // what earlier cases freed goes back first
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
  aislado::OlvidaPicoDeLosHijos();
}
// This program's peak, or the largest of the reader's children (which read
// the file) when larger.
double picoMb() {
  const double hijos = double(aislado::PicoDeLosHijos()) / (1024 * 1024);
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return hijos;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("VmHWM:")) return std::max(hijos, l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024);
  return hijos;
}

void cuenta(benchmark::State& state) {
  state.counters["fichero_MB"] = double(QFileInfo(fichero).size()) / (1024 * 1024);
  state.counters["pico_MB"] = picoMb();
}

void BM_Layer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    creaOficina(pg);
    abreConexiones();
    reiniciaPico();
    state.ResumeTiming();
    auto lector = FuenteAccess();
    if (!lector->Abre(fichero)) state.SkipWithError("the Jet file cannot be opened");
    bolvex::ImportaBolvex imp(MMain::ConexionBDEmpresa(), *lector);
    bolvex::Opciones o;
    o.empresas = o.conceptos = o.expedientes = false;
    if (!imp.Ejecuta(1, o)) state.SkipWithError("the take-over failed");
    state.PauseTiming();
    cuenta(state);
    state.counters["facturas"] =
        double(MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM CabFac")->value(0).toLongLong());
    state.ResumeTiming();
  }
}

// libmdb's rows of a table, each bound as text and handed on at once.
template <class F>
void recorre(MdbHandle* mdb, const char* tabla, F cada) {
  MdbTableDef* t = mdb_read_table_by_name(mdb, const_cast<char*>(tabla), MDB_TABLE);
  mdb_read_columns(t);
  mdb_rewind_table(t);
  std::vector<std::vector<char>> b(t->num_cols, std::vector<char>(MDB_BIND_SIZE));
  std::vector<int> largos(t->num_cols);
  for (unsigned i = 0; i < t->num_cols; ++i) mdb_bind_column(t, int(i) + 1, b[i].data(), &largos[i]);
  while (mdb_fetch_row(t)) cada(b, largos);
  mdb_free_tabledef(t);
}

// What the raw side writes of an invoice and of a line.
const char* kCab = "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_est) VALUES ('12', 2021, %1, 1, "
                   "'2021-03-01', 'DEBIDA')";
const char* kLin = "INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_lin, con_cod, Fac_dia, Fac_can, Fac_des, Fac_Bas, "
                   "Fac_iva) VALUES ('12', 2021, %1, %2, 0, '2021-03-01', %3, %4, %5, 21)";

void BM_SqliteDirect(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    creaOficina(false);
    cierraConexiones();
    reiniciaPico();
    state.ResumeTiming();
    MdbHandle* mdb = mdb_open(QFile::encodeName(fichero).constData(), MDB_NOFLAGS);
    mdb_read_catalog(mdb, MDB_TABLE);
    sqlite3* d = sqliteDirecto("tnemp1.db");
    exec(d, "BEGIN IMMEDIATE");
    sqlite3_stmt *c, *l;
    sqlite3_prepare_v2(d, QString(kCab).arg("?1").toUtf8().constData(), -1, &c, nullptr);
    sqlite3_prepare_v2(d, QString(kLin).arg("?1", "?2", "?3", "?4", "?5").toUtf8().constData(), -1, &l, nullptr);
    recorre(mdb, "Zerorivu", [&](auto& b, auto&) {
      sqlite3_bind_int(c, 1, std::atoi(b[3].data()));
      sqlite3_step(c);
      sqlite3_reset(c);
    });
    recorre(mdb, "ZerorivuApuntes", [&](auto& b, auto& largos) {
      sqlite3_bind_int(l, 1, std::atoi(b[1].data()));
      sqlite3_bind_int(l, 2, std::atoi(b[2].data()));
      sqlite3_bind_double(l, 3, std::atof(b[4].data()));
      sqlite3_bind_text(l, 4, b[5].data(), largos[5], SQLITE_STATIC);
      sqlite3_bind_double(l, 5, std::atof(b[6].data()));
      sqlite3_step(l);
      sqlite3_reset(l);
    });
    sqlite3_finalize(c);
    sqlite3_finalize(l);
    exec(d, "COMMIT");
    sqlite3_close(d);
    mdb_close(mdb);
    state.PauseTiming();
    cuenta(state);
    state.ResumeTiming();
  }
}

void BM_PgDirect(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    creaOficina(true);
    cierraConexiones();
    reiniciaPico();
    state.ResumeTiming();
    MdbHandle* mdb = mdb_open(QFile::encodeName(fichero).constData(), MDB_NOFLAGS);
    mdb_read_catalog(mdb, MDB_TABLE);
    PGconn* p = pgDirecto("tnemp1");
    PQclear(PQexec(p, "BEGIN"));
    PQclear(PQprepare(p, "cab", QString(kCab).arg("$1").toUtf8().constData(), 1, nullptr));
    PQclear(PQprepare(p, "lin", QString(kLin).arg("$1", "$2", "$3", "$4", "$5").toUtf8().constData(), 5, nullptr));
    {
      ColaPg cola(p);  // the inserts pipelined, as the layer sends them
      recorre(mdb, "Zerorivu", [&](auto& b, auto&) {
        const char* v[1] = {b[3].data()};
        cola.envia("cab", 1, v);
      });
      recorre(mdb, "ZerorivuApuntes", [&](auto& b, auto&) {
        const char* v[5] = {b[1].data(), b[2].data(), b[4].data(), b[5].data(), b[6].data()};
        cola.envia("lin", 5, v);
      });
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    }
    PQclear(PQexec(p, "COMMIT"));
    PQfinish(p);
    mdb_close(mdb);
    state.PauseTiming();
    cuenta(state);
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // what the run would show goes to the error output, so that a failed run says why
  seam::setPresenter([](const seam::Request& r) {
    std::fprintf(stderr, "%s\n", qPrintable(r.text));
    return seam::Answer{};
  });
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_bolvex_memoria");
  fichero = dir.filePath("grande.mdb");
  QProcess gen;
  gen.start(QStringLiteral("python3"), {raiz() + "/tests/exchange/bolvex/jet/origen_bolvex.py", fichero,
                                        QStringLiteral("tardia"), QString::number(kFacturas)});
  if (!gen.waitForFinished(600000) || gen.exitCode() != 0) {
    std::fprintf(stderr, "python3 cannot write the Jet file: %s\n", gen.readAllStandardError().constData());
    return 1;
  }
  registraPar(pg, "Direct", QStringLiteral("TraspasoBolvex%1x3UnaLineaAlFinal").arg(kFacturas), BM_Layer, BM_SqliteDirect,
              BM_PgDirect, 1);
  Corre(argc, argv);
  return 0;
}
