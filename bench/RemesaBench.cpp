// The remittance file of 10,000 lines in layout 19 with the collection of the
// remitted invoices (payment on account and paid amount of each invoice),
// the history and the "L" marks in one transaction, as the window's accept
// does it, beside the raw engine doing the same writes through its own API in
// one transaction. Runs on the embedded database; also on PostgreSQL when
// MORVAN_TEST_PG holds a libpq conninfo of a server where databases may be
// created.

#include "BenchComun.h"
#include "collections/remesas/FrmgendisLogica.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

namespace {

using namespace bench;

constexpr int kLineas = 10000;

// Company 1 with 10,000 remittance lines, each with its invoice of 121.00.
void oficina(bool pg) {
  creaOficina(pg, true);
  MMain::CifEmpresa = "B15000000";
  MMain::NomEmpresa30 = QString("EMPRESA").leftJustified(30);
  MMain::EntregaSoporte = "S";
  MMain::DudereaDebito = "N";
  abreConexiones();
  auto& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  auto cab = c.prepare("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_Ent, Fac_est, "
                       "Fac_LinSop) VALUES ('01', 2021, ?, ?, ?, 121, 21, 'DEBIDA', ?)");
  auto sop = c.prepare(
      "INSERT INTO Soporte (Sop_Lin, Sop_Mar, sop_reg, sop_pre, sop_cli, sop_nom, sop_ban, sop_cta, sop_pts, sop_f01, "
      "sop_f02, sop_fac, sop_op1, sop_op2, sop_op3, sop_op4, sop_op5, sop_bemp, sop_ctab, Serie, sop_fec, Sop_CodCli, "
      "Sop_NumFac, Sop_c1, Sop_Agrup, Sop_PorAgente, Ibanemp) VALUES (?,'P','5680','B15000000002',?,?,?,"
      "'450200051332','0000010000','      ',?,?,'','','','','','21000418','450200051332','01',?,?,?,'RCUR','N','N',"
      "'ES1021000418404502000513')");
  for (int n = 1; n <= kLineas; ++n) {
    const QDate f = QDate(2021, 1, 1).addDays(n % 360);
    const int cli = 1 + n % 500;
    cab.run({n, cli, f, n});
    sop.run({n, QString("%1").arg(cli, 12, 10, QChar('0')),
             QString("CLIENTE %1").arg(cli).leftJustified(30) + "12345678Z ", QString("%1").arg(2100 + n % 7, 8),
             QString("%1").arg(n, 10), QString("FRA NUM.- %1").arg(n).leftJustified(40) + QString(9, ' ') + ".", f,
             cli, QString::number(n)});
  }
  t.commit();
}

// The remittance ready again (not timed).
void prepara() {
  auto& c = MMain::ConexionBDEmpresa();
  c.execute("DELETE FROM Entregas");
  c.execute("DELETE FROM SoporteHist");
  c.execute("UPDATE CabFac SET Fac_Ent = 21, Fac_est = 'DEBIDA'");
  c.execute("UPDATE Soporte SET Sop_Mar = 'P'");
}

double cobradas() {
  return MMain::ConexionBDEmpresa()
      .query("SELECT COUNT(*) FROM CabFac WHERE Fac_Ent = 121")
      ->value(0)
      .toDouble();
}

void BM_LayerRemesa(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  oficina(pg);
  for (auto _ : state) {
    state.PauseTiming();
    prepara();
    collections::FrmgendisLogica v;
    v.Carga();
    v.EligeNorma(3);  // "19   - Adeudos (AEB)"
    v.CambiaExtension("TXT");
    v.P().txtRuta = "C:\\Remesas";
    v.P().Txtfiche = "BENCH";
    state.ResumeTiming();
    const bool hecho = v.Acepta();
    state.PauseTiming();
    state.counters["cobradas"] = cobradas();
    state.counters["hecho"] = hecho ? 1 : 0;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

// The raw engines: the lines read, one record per line written to the file,
// per line its invoice read, a payment inserted and the invoice updated, then
// the history copied and the lines marked, in one transaction.
const char* kLineasSql =
    "SELECT Sop_Lin, Serie, sop_NumFac, sop_reg, sop_pre, sop_cli, sop_nom, sop_ban, sop_cta, sop_pts, sop_f01, "
    "sop_f02, sop_fac, Sop_CodCli FROM Soporte WHERE Sop_Mar = 'P' ORDER BY sop_ban, sop_cli, sop_f02, Sop_Lin";
const char* kFactura = "SELECT Fac_tot, Fac_Ent, Cli_cod FROM CabFac WHERE Fac_LinSop = %1 AND Serie = %2 AND "
                       "Fac_cod = %3 AND Ejer = 2021";
const char* kMax = "SELECT COALESCE(MAX(Ent_Lin), 0) FROM Entregas";
const char* kInserta = "INSERT INTO Entregas (Ent_Lin, Ent_Exp, Ent_FacSer, Ent_FacEjer, Ent_Fac, Ent_Cli, Ent_Importe, "
                       "Ent_Fecha, Ent_Caja, Ent_CtaCtb, Ent_ET) VALUES (%1, 0, %2, 2021, %3, %4, %5, '2021-03-15', "
                       "'N', '0', 'B')";
const char* kEntregado = "UPDATE CabFac SET Fac_Ent = COALESCE(Fac_Ent, 0) + %1 WHERE Fac_cod = %2 AND Serie = %3 "
                         "AND Ejer = 2021";
const char* kHistorico =
    "INSERT INTO SoporteHist (Soporte, Fecha, Orden, Sop_Estado, Serie, sop_reg, sop_pre, sop_cli, sop_nom, sop_ban, "
    "sop_cta, sop_pts, sop_f01, sop_f02, sop_fac, sop_op1, sop_op2, sop_op3, sop_op4, sop_op5, sop_ent, sop_bemp, "
    "sop_ctab, sop_fec, Sop_Mar, Sop_c1, Sop_n1, Sop_CodCli, Sop_Lin, Sop_Agrup, Sop_NumFac, Sop_PorAgente, Ibancli, "
    "Ibanemp, Biccli, FVenci) SELECT 'BENCH', '2021-03-15', 1, '', Serie, sop_reg, sop_pre, sop_cli, sop_nom, sop_ban, "
    "sop_cta, sop_pts, sop_f01, sop_f02, sop_fac, sop_op1, sop_op2, sop_op3, sop_op4, sop_op5, sop_ent, sop_bemp, "
    "sop_ctab, sop_fec, Sop_Mar, Sop_c1, Sop_n1, Sop_CodCli, Sop_Lin, Sop_Agrup, Sop_NumFac, Sop_PorAgente, Ibancli, "
    "Ibanemp, Biccli, FVenci FROM Soporte WHERE Sop_Mar = 'P'";
const char* kMarca = "UPDATE Soporte SET Sop_Mar = 'L' WHERE Sop_Mar = 'P'";

QByteArray registro(const QList<QByteArray>& c) {
  // 5680, stored fields from sop_pre to the concept's first 40, 7 blanks, "."
  QByteArray r = c[3];
  for (int i = 4; i < 12; ++i) r += c[i];
  r += c[12].left(40) + QByteArray(7, ' ') + ".\r\n";
  return r;
}

void BM_SqliteDirectRemesa(benchmark::State& state) {
  oficina(false);
  const QByteArray factura = QString(kFactura).arg("?1", "?2", "?3").toUtf8();
  const QByteArray inserta = QString(kInserta).arg("?1", "?2", "?3", "?4", "?5").toUtf8();
  const QByteArray entregado = QString(kEntregado).arg("?1", "?2", "?3").toUtf8();
  const QString ruta = tmp->path() + "/raw.txt";
  for (auto _ : state) {
    state.PauseTiming();
    prepara();
    MMain::ConexionBDEmpresa().close();
    db::clearPool();
    state.ResumeTiming();
    sqlite3* d = sqliteDirecto("tnemp1.db");
    exec(d, "BEGIN IMMEDIATE");
    sqlite3_stmt *lee, *fac, *max, *ins, *ent;
    sqlite3_prepare_v2(d, kLineasSql, -1, &lee, nullptr);
    sqlite3_prepare_v2(d, factura.constData(), -1, &fac, nullptr);
    sqlite3_prepare_v2(d, kMax, -1, &max, nullptr);
    sqlite3_prepare_v2(d, inserta.constData(), -1, &ins, nullptr);
    sqlite3_prepare_v2(d, entregado.constData(), -1, &ent, nullptr);
    sqlite3_step(max);
    long long lin = sqlite3_column_int64(max, 0);
    QByteArray fichero;
    while (sqlite3_step(lee) == SQLITE_ROW) {
      QList<QByteArray> c;
      for (int i = 0; i < 14; ++i) c << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(lee, i)));
      fichero += registro(c);
      sqlite3_bind_int(fac, 1, sqlite3_column_int(lee, 0));
      sqlite3_bind_text(fac, 2, c[1].constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(fac, 3, c[2].toInt());
      while (sqlite3_step(fac) == SQLITE_ROW) {
        const double imp = std::round((sqlite3_column_double(fac, 0) - sqlite3_column_double(fac, 1)) * 100) / 100;
        sqlite3_bind_int64(ins, 1, ++lin);
        sqlite3_bind_text(ins, 2, c[1].constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(ins, 3, c[2].toInt());
        sqlite3_bind_int(ins, 4, sqlite3_column_int(fac, 2));
        sqlite3_bind_double(ins, 5, imp);
        sqlite3_step(ins);
        sqlite3_reset(ins);
        sqlite3_bind_double(ent, 1, imp);
        sqlite3_bind_int(ent, 2, c[2].toInt());
        sqlite3_bind_text(ent, 3, c[1].constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(ent);
        sqlite3_reset(ent);
      }
      sqlite3_reset(fac);
    }
    for (sqlite3_stmt* s : {lee, fac, max, ins, ent}) sqlite3_finalize(s);
    exec(d, kHistorico);
    exec(d, kMarca);
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(fichero);
    f.close();
    exec(d, "COMMIT");
    sqlite3_close(d);
    state.PauseTiming();
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    state.counters["cobradas"] = cobradas();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_PgDirectRemesa(benchmark::State& state) {
  oficina(true);
  PGconn* c = pgDirecto("tnemp1");
  const QByteArray factura = QString(kFactura).arg("$1", "$2", "$3").toUtf8();
  const QByteArray inserta = QString(kInserta).arg("$1", "$2", "$3", "$4", "$5").toUtf8();
  const QByteArray entregado = QString(kEntregado).arg("$1", "$2", "$3").toUtf8();
  const QString ruta = tmp->path() + "/raw.txt";
  for (auto _ : state) {
    state.PauseTiming();
    prepara();
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQprepare(c, "factura", factura.constData(), 3, nullptr));
    PQclear(PQprepare(c, "inserta", inserta.constData(), 5, nullptr));
    PQclear(PQprepare(c, "entregado", entregado.constData(), 3, nullptr));
    PGresult* mx = PQexec(c, kMax);
    long long lin = QByteArray(PQgetvalue(mx, 0, 0)).toLongLong();
    PQclear(mx);
    PGresult* r = PQexec(c, kLineasSql);
    QByteArray fichero;
    for (int i = 0; i < PQntuples(r); ++i) {
      QList<QByteArray> v;
      for (int k = 0; k < 14; ++k) v << QByteArray(PQgetvalue(r, i, k));
      fichero += registro(v);
      const char* p1[3] = {v[0].constData(), v[1].constData(), v[2].constData()};
      PGresult* fr = PQexecPrepared(c, "factura", 3, p1, nullptr, nullptr, 0);
      for (int k = 0; k < PQntuples(fr); ++k) {
        const double imp = std::round((QByteArray(PQgetvalue(fr, k, 0)).toDouble() -
                                       QByteArray(PQgetvalue(fr, k, 1)).toDouble()) * 100) / 100;
        const QByteArray l = QByteArray::number(++lin), im = QByteArray::number(imp);
        const char* p2[5] = {l.constData(), v[1].constData(), v[2].constData(), PQgetvalue(fr, k, 2), im.constData()};
        PQclear(PQexecPrepared(c, "inserta", 5, p2, nullptr, nullptr, 0));
        const char* p3[3] = {im.constData(), v[2].constData(), v[1].constData()};
        PQclear(PQexecPrepared(c, "entregado", 3, p3, nullptr, nullptr, 0));
      }
      PQclear(fr);
    }
    PQclear(r);
    PQclear(PQexec(c, kHistorico));
    PQclear(PQexec(c, kMarca));
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(fichero);
    f.close();
    PQclear(PQexec(c, "DEALLOCATE ALL"));
    PQclear(PQexec(c, "COMMIT"));
    state.PauseTiming();
    state.counters["cobradas"] = cobradas();
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // "Yes" to the collection question; nothing else is asked.
  seam::setPresenter([](const seam::Request&) {
    seam::Answer a;
    a.button = seam::Yes;
    return a;
  });
  QTemporaryDir dir;
  QTemporaryDir raizOficina;
  paths::setRoot(raizOficina.path());
  QDir().mkpath(paths::local("C:\\Remesas"));
  QDir().mkpath(paths::local("C:\\Tornalw"));
  const bool pg = Prepara(dir, "morvan_bench_remesa");
  const auto ms = benchmark::kMillisecond;
  auto registra = [&](const char* nombre, void (*f)(benchmark::State&), int arg) {
    benchmark::RegisterBenchmark(nombre, f)->Arg(arg)->Unit(ms)->Iterations(3);
  };
  registra("Layer/Remesa19Cobro10000/sqlite", BM_LayerRemesa, 0);
  registra("Direct/Remesa19Cobro10000/sqlite", BM_SqliteDirectRemesa, 0);
  if (pg) {
    registra("Layer/Remesa19Cobro10000/postgres", BM_LayerRemesa, 1);
    registra("Direct/Remesa19Cobro10000/postgres", BM_PgDirectRemesa, 1);
  }
  Corre(argc, argv);
  paths::setRoot({});
  return 0;
}
