// Posting 1,000 invoice entries into one accounting database in one
// transaction: each entry a client line with three instalments (40/30/30 %),
// a sale and an output-VAT line, written by the journal record (entry scope
// as a savepoint of the batch, numbers under the numbering locks, balance
// check) against the engine's own API inserting the same rows (three journal
// lines, three instalments) with numbers counted in memory. Embedded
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
  state.SetItemsProcessed(state.iterations() * kAsientos);
}

const char* const kLinea =
    "INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, Dia_debe, Dia_haber, dia_descr, dia_cen, "
    "dia_D_H, dia_t_dia, dia_ven, dia_caja, dia_contra, dia_fact, Dia_basei, dia_iva, dia_ctacv) VALUES (2021, %1, %2, "
    "'2021-03-15', '%3', %4, %5, 'FACTURA', '001', '%6', 'G', %7, 'N', '4300000001', 'F', %8, %9, '7000000000')";
const char* const kPlazo =
    "INSERT INTO vencim (ven_num, ven_ultimo, ven_carte, ven_impore, ven_cta_08, ven_desc, ven_contra_08, Ven_ven, "
    "ven_plazo, ven_eje, ven_marca, Ven_Cen, Ven_CriCP, Ven_FecMax, Ven_FecLiq) VALUES (%1, '', 'C', %2, '4300000001', "
    "'FACTURA', '5720000001', '2021-04-14', %3, 2021, '', '001', '', '1900-01-01', '1900-01-01')";

QStringList sentencias(int i) {
  const int asiento = i + 2, ven = i + 1;
  return {QString(kLinea).arg(asiento).arg(1).arg("4300000001").arg(121).arg(0).arg("D").arg(ven).arg(0).arg(0),
          QString(kLinea).arg(asiento).arg(2).arg("7000000000").arg(0).arg(100).arg("H").arg(0).arg(100).arg(0),
          QString(kLinea).arg(asiento).arg(3).arg("4770000021").arg(0).arg(21).arg("H").arg(0).arg(100).arg(21),
          QString(kPlazo).arg(ven).arg(400.0 / 10 * 1.21).arg(1),
          QString(kPlazo).arg(ven).arg(300.0 / 10 * 1.21).arg(2),
          QString(kPlazo).arg(ven).arg(300.0 / 10 * 1.21).arg(3)};
}

void BM_SqliteDirect(benchmark::State& state) {
  contabilidad(false);
  db::clearPool();
  sqlite3* d = sqliteDirecto("tncon1.db");
  for (auto _ : state) {
    state.PauseTiming();
    exec(d, "DELETE FROM diario");
    exec(d, "DELETE FROM vencim");
    state.ResumeTiming();
    exec(d, "BEGIN IMMEDIATE");
    for (int i = 0; i < kAsientos; ++i)
      for (const QString& s : sentencias(i)) {
        char* err = nullptr;
        if (sqlite3_exec(d, s.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
          state.SkipWithError(err);
          sqlite3_free(err);
        }
      }
    exec(d, "COMMIT");
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kAsientos);
}

void BM_PgDirect(benchmark::State& state) {
  contabilidad(true);
  PGconn* c = pgDirecto("tncon1");
  for (auto _ : state) {
    state.PauseTiming();
    PQclear(PQexec(c, "DELETE FROM diario"));
    PQclear(PQexec(c, "DELETE FROM vencim"));
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    for (int i = 0; i < kAsientos; ++i)
      for (const QString& s : sentencias(i)) {
        PGresult* r = PQexec(c, s.toUtf8().constData());
        if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
        PQclear(r);
      }
    PQclear(PQexec(c, "COMMIT"));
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
