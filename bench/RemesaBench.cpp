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
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <vector>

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

// The file as the layer wrote it last, to hold the raw one against.
QByteArray& ficheroCapa() {
  static QByteArray b;
  return b;
}

// The window's default charge date, the one the layer's run writes.
QDate fechaCargo() {
  collections::FrmgendisLogica v;
  v.Carga();
  return v.P().Txtfeccar;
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
    QFile f(v.FicheroGenerado);
    f.open(QIODevice::ReadOnly);
    ficheroCapa() = f.readAll();
    state.counters["cobradas"] = cobradas();
    state.counters["hecho"] = hecho ? 1 : 0;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

// The raw engines, in the layer's shape: the lines (the layer's columns and
// order) and the grouped invoices read; in one transaction, under the
// remittance's lock, both read again and compared; per line its invoice
// read, a payment inserted and the invoice updated; the file's records
// (header, one a line, totals) written to a temporary name and flushed to
// disk; the history copied under its number, the lines marked 500 a
// statement; after the commit the file takes its name.
const char* kLineasSql =
    "SELECT sop_reg, sop_pre, sop_cli, sop_nom, sop_ban, sop_cta, sop_pts, sop_f01, sop_f02, sop_fac, sop_op1, "
    "sop_op2, sop_op3, sop_op4, sop_op5, sop_ent, sop_bemp, sop_ctab, sop_fec, Sop_Mar, Sop_c1, Sop_n1, sop_CodCli, "
    "serie, Sop_lin, sop_numfac, Ibancli, Biccli, Ibanemp, FVenci FROM soporte WHERE Sop_Mar = 'P' ORDER BY "
    "sop_ban, sop_cli, sop_f02, Sop_lin";
constexpr int kColumnas = 30;
const char* kAgrupadas = "SELECT a.Fac_LinSop, a.Serie, a.Ejer, a.Fac_cod FROM SoporteAgr a INNER JOIN soporte s ON "
                         "s.Sop_Lin = a.Fac_LinSop WHERE s.Sop_Mar = 'P' ORDER BY a.Fac_LinSop, a.Serie, a.Ejer, "
                         "a.Fac_cod";
const char* kFactura = "SELECT fac_tot, Fac_Ent, Cli_cod FROM CabFac WHERE fac_LinSop = %1 AND serie = %2 AND "
                       "Fac_cod = %3 AND ejer = 2021";
const char* kMax = "SELECT MAX(Ent_Lin) FROM Entregas";
const char* kInserta = "INSERT INTO Entregas (Ent_Lin, Ent_Exp, Ent_FacSer, Ent_FacEjer, Ent_Fac, Ent_Cli, Ent_Importe, "
                       "Ent_Fecha, Ent_Caja, Ent_CtaCtb, Ent_ET) VALUES (%1, 0, %2, 2021, %3, %4, %5, %6, 'N', '0', "
                       "'B')";
const char* kEntregado = "UPDATE CabFac SET Fac_Ent = COALESCE(Fac_Ent, 0) + %1 WHERE Fac_cod = %2 AND Serie = %3 "
                         "AND ejer = 2021";
const char* kOrden = "SELECT MAX(Orden) FROM SoporteHist WHERE Soporte = %1 AND Fecha = %2";
const char* kHistorico =
    "INSERT INTO SoporteHist (Soporte, Fecha, Orden, Sop_Estado, Serie, sop_reg, sop_pre, sop_cli, sop_nom, sop_ban, "
    "sop_cta, sop_pts, sop_f01, sop_f02, sop_fac, sop_op1, sop_op2, sop_op3, sop_op4, sop_op5, sop_ent, sop_bemp, "
    "sop_ctab, sop_fec, Sop_Mar, Sop_c1, Sop_n1, Sop_CodCli, Sop_Lin, Sop_Agrup, Sop_NumFac, Sop_PorAgente, Ibancli, "
    "Ibanemp, Biccli, FVenci) SELECT %1, %2, %3, '', Serie, sop_reg, sop_pre, sop_cli, sop_nom, sop_ban, "
    "sop_cta, sop_pts, sop_f01, sop_f02, sop_fac, sop_op1, sop_op2, sop_op3, sop_op4, sop_op5, sop_ent, sop_bemp, "
    "sop_ctab, sop_fec, Sop_Mar, Sop_c1, Sop_n1, Sop_CodCli, Sop_Lin, Sop_Agrup, Sop_NumFac, Sop_PorAgente, Ibancli, "
    "Ibanemp, Biccli, FVenci FROM soporte WHERE Sop_Mar = 'P'";

using Fila = std::vector<QByteArray>;

QByteArray izq(const QByteArray& v, int n) { return v.leftJustified(n, ' ', true); }
QByteArray der(const QByteArray& v, int n) { return v.trimmed().rightJustified(n, ' ', true); }
QByteArray numero(long long v, int n) { return QByteArray::number(v).rightJustified(n, '0', true); }

// The file of layout 19: presenter and ordering party, one record a line,
// the ordering party's and the general totals; 162 characters and CR LF.
QByteArray fichero19(const std::vector<Fila>& lineas, const QDate& fecha) {
  const QByteArray nif = izq("B15000000", 9), nombre = izq("EMPRESA", 30), dia = fecha.toString("ddMMyy").toLatin1();
  const Fila& p = lineas.front();
  const QByteArray bemp = izq(p[16].trimmed(), 8), ordenante = izq(p[1].trimmed(), 12).mid(9, 3);
  QByteArray f;
  f.reserve(qsizetype(lineas.size() + 4) * 164);
  f += "5180" + nif + "000" + dia + QByteArray(6, ' ') + nombre + nif + QByteArray(21, ' ') + bemp +
       QByteArray(65, ' ') + ".\r\n";
  f += "5380" + nif + ordenante + dia + dia + nombre + nif + ' ' + bemp + izq(p[17].trimmed(), 12) +
       QByteArray(8, ' ') + "01" + QByteArray(63, ' ') + ".\r\n";
  long long total = 0;
  for (const Fila& l : lineas) {
    const long long centimos = l[6].trimmed().toLongLong();
    total += centimos;
    f += izq(l[0].trimmed(), 4) + izq(l[1], 12) + izq(l[2], 12) + izq(l[3], 40) + izq(l[4], 8) + izq(l[5], 12) +
         numero(centimos, 10) + izq(l[7], 6) + der(l[8], 10) + izq(l[9], 40) + QByteArray(7, ' ') + ".\r\n";
  }
  const long long n = (long long)lineas.size();
  f += "5880" + nif + ordenante + QByteArray(72, ' ') + numero(total, 10) + QByteArray(6, ' ') + numero(n, 10) +
       numero(n + 2, 10) + QByteArray(37, ' ') + ".\r\n";
  f += "5980" + nif + "000" + QByteArray(52, ' ') + "0001" + QByteArray(16, ' ') + numero(total, 10) +
       QByteArray(6, ' ') + numero(n, 10) + numero(n + 4, 10) + QByteArray(37, ' ') + ".\r\n";
  return f;
}

// Written to a temporary name and flushed to disk, as the layer's file is.
void escribe(const QString& temporal, const QByteArray& b) {
  std::FILE* f = std::fopen(QFile::encodeName(temporal).constData(), "wb");
  std::fwrite(b.constData(), 1, std::size_t(b.size()), f);
  std::fflush(f);
  ::fsync(fileno(f));
  std::fclose(f);
}

QByteArray marcas(std::size_t n, bool pg) {
  QByteArray s = "UPDATE soporte SET Sop_Mar = 'L' WHERE Sop_Mar = 'P' AND Sop_Lin IN (";
  for (std::size_t i = 0; i < n; ++i) {
    if (i) s += ',';
    s += pg ? "$" + QByteArray::number(qulonglong(i + 1)) : QByteArray("?");
  }
  return s + ')';
}

void compara(benchmark::State& state, const QString& ruta) {
  QFile f(ruta);
  f.open(QIODevice::ReadOnly);
  const QByteArray b = f.readAll();
  if (b.size() != qint64(kLineas + 4) * 164) state.SkipWithError("remittance file of the wrong size");
  else if (!ficheroCapa().isEmpty() && b != ficheroCapa())
    state.SkipWithError("remittance file differs from the layer's");
}

std::vector<Fila> leeSqlite(sqlite3_stmt* s, int columnas) {
  std::vector<Fila> v;
  while (sqlite3_step(s) == SQLITE_ROW) {
    Fila f;
    f.reserve(std::size_t(columnas));
    for (int i = 0; i < columnas; ++i) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
      f.push_back(QByteArray(t ? t : ""));
    }
    v.push_back(std::move(f));
  }
  sqlite3_reset(s);
  return v;
}

void BM_SqliteDirectRemesa(benchmark::State& state) {
  oficina(false);
  const QDate cargo = fechaCargo();
  const QByteArray fecha = cargo.toString(Qt::ISODate).toUtf8();
  const QByteArray factura = QString(kFactura).arg("?1", "?2", "?3").toUtf8();
  const QByteArray inserta = QString(kInserta).arg("?1", "?2", "?3", "?4", "?5", "?6").toUtf8();
  const QByteArray entregado = QString(kEntregado).arg("?1", "?2", "?3").toUtf8();
  const QByteArray orden = QString(kOrden).arg("?1", "?2").toUtf8();
  const QByteArray historico = QString(kHistorico).arg("?1", "?2", "?3").toUtf8();
  const QString ruta = tmp->path() + "/raw.txt";
  for (auto _ : state) {
    state.PauseTiming();
    prepara();
    MMain::ConexionBDEmpresa().close();
    db::clearPool();
    state.ResumeTiming();
    sqlite3* d = sqliteDirecto("tnemp1.db");
    sqlite3_stmt *lee, *agr, *fac, *max, *ins, *ent, *ord, *his;
    sqlite3_prepare_v2(d, kLineasSql, -1, &lee, nullptr);
    sqlite3_prepare_v2(d, kAgrupadas, -1, &agr, nullptr);
    const std::vector<Fila> lineas = leeSqlite(lee, kColumnas);
    const std::vector<Fila> agrupadas = leeSqlite(agr, 4);
    exec(d, "BEGIN IMMEDIATE");
    if (leeSqlite(lee, kColumnas) != lineas || leeSqlite(agr, 4) != agrupadas)
      state.SkipWithError("the remittance changed");
    sqlite3_prepare_v2(d, factura.constData(), -1, &fac, nullptr);
    sqlite3_prepare_v2(d, kMax, -1, &max, nullptr);
    sqlite3_prepare_v2(d, inserta.constData(), -1, &ins, nullptr);
    sqlite3_prepare_v2(d, entregado.constData(), -1, &ent, nullptr);
    sqlite3_prepare_v2(d, orden.constData(), -1, &ord, nullptr);
    sqlite3_prepare_v2(d, historico.constData(), -1, &his, nullptr);
    sqlite3_step(max);
    long long lin = sqlite3_column_int64(max, 0);
    for (const Fila& c : lineas) {
      sqlite3_bind_int(fac, 1, c[24].toInt());
      sqlite3_bind_text(fac, 2, c[23].constData(), -1, SQLITE_STATIC);
      sqlite3_bind_int(fac, 3, c[25].trimmed().toInt());
      while (sqlite3_step(fac) == SQLITE_ROW) {
        const double imp = std::round((sqlite3_column_double(fac, 0) - sqlite3_column_double(fac, 1)) * 100) / 100;
        sqlite3_bind_int64(ins, 1, ++lin);
        sqlite3_bind_text(ins, 2, c[23].constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int(ins, 3, c[25].trimmed().toInt());
        sqlite3_bind_int(ins, 4, sqlite3_column_int(fac, 2));
        sqlite3_bind_double(ins, 5, imp);
        sqlite3_bind_text(ins, 6, fecha.constData(), -1, SQLITE_STATIC);
        sqlite3_step(ins);
        sqlite3_reset(ins);
        sqlite3_bind_double(ent, 1, imp);
        sqlite3_bind_int(ent, 2, c[25].trimmed().toInt());
        sqlite3_bind_text(ent, 3, c[23].constData(), -1, SQLITE_STATIC);
        sqlite3_step(ent);
        sqlite3_reset(ent);
      }
      sqlite3_reset(fac);
    }
    escribe(ruta + ".tmp", fichero19(lineas, cargo));
    sqlite3_bind_text(ord, 1, "BENCH", -1, SQLITE_STATIC);
    sqlite3_bind_text(ord, 2, fecha.constData(), -1, SQLITE_STATIC);
    sqlite3_step(ord);
    const int numero = sqlite3_column_type(ord, 0) == SQLITE_NULL ? 1 : sqlite3_column_int(ord, 0) + 1;
    sqlite3_bind_text(his, 1, "BENCH", -1, SQLITE_STATIC);
    sqlite3_bind_text(his, 2, fecha.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_int(his, 3, numero);
    sqlite3_step(his);
    leeSqlite(agr, 4);
    for (std::size_t i = 0; i < lineas.size(); i += 500) {
      const std::size_t hasta = std::min(lineas.size(), i + 500);
      sqlite3_stmt* m;
      sqlite3_prepare_v2(d, marcas(hasta - i, false).constData(), -1, &m, nullptr);
      for (std::size_t k = i; k < hasta; ++k) sqlite3_bind_int(m, int(k - i + 1), lineas[k][24].toInt());
      sqlite3_step(m);
      sqlite3_finalize(m);
    }
    for (sqlite3_stmt* s : {lee, agr, fac, max, ins, ent, ord, his}) sqlite3_finalize(s);
    exec(d, "COMMIT");
    QFile::remove(ruta);
    QFile::rename(ruta + ".tmp", ruta);
    sqlite3_close(d);
    state.PauseTiming();
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    state.counters["cobradas"] = cobradas();
    state.ResumeTiming();
  }
  compara(state, ruta);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

std::vector<Fila> leePg(PGconn* c, const char* sql, int columnas) {
  PGresult* r = PQexec(c, sql);
  std::vector<Fila> v;
  v.reserve(std::size_t(PQntuples(r)));
  for (int i = 0; i < PQntuples(r); ++i) {
    Fila f;
    f.reserve(std::size_t(columnas));
    for (int k = 0; k < columnas; ++k) f.push_back(QByteArray(PQgetvalue(r, i, k)));
    v.push_back(std::move(f));
  }
  PQclear(r);
  return v;
}

void candado(PGconn* c, const char* nombre) {
  const char* v[] = {nombre};
  PQclear(PQexecParams(c, "SELECT pg_advisory_xact_lock(hashtext($1))", 1, nullptr, v, nullptr, nullptr, 0));
}

void BM_PgDirectRemesa(benchmark::State& state) {
  oficina(true);
  const QDate cargo = fechaCargo();
  const QByteArray fecha = cargo.toString(Qt::ISODate).toUtf8();
  PGconn* c = pgDirecto("tnemp1");
  const QByteArray factura = QString(kFactura).arg("$1::int", "$2", "$3::int").toUtf8();
  const QByteArray inserta = QString(kInserta).arg("$1::int", "$2", "$3::int", "$4::int", "$5::float8", "$6::timestamp").toUtf8();
  const QByteArray entregado = QString(kEntregado).arg("$1::float8", "$2::int", "$3").toUtf8();
  const QByteArray orden = QString(kOrden).arg("$1", "$2::timestamp").toUtf8();
  const QByteArray historico = QString(kHistorico).arg("$1", "$2::timestamp", "$3::int").toUtf8();
  const QString ruta = tmp->path() + "/raw.txt";
  for (auto _ : state) {
    state.PauseTiming();
    prepara();
    state.ResumeTiming();
    const std::vector<Fila> lineas = leePg(c, kLineasSql, kColumnas);
    const std::vector<Fila> agrupadas = leePg(c, kAgrupadas, 4);
    PQclear(PQexec(c, "BEGIN"));
    candado(c, "Soporte");
    if (leePg(c, kLineasSql, kColumnas) != lineas || leePg(c, kAgrupadas, 4) != agrupadas)
      state.SkipWithError("the remittance changed");
    PQclear(PQprepare(c, "factura", factura.constData(), 3, nullptr));
    PQclear(PQprepare(c, "inserta", inserta.constData(), 6, nullptr));
    PQclear(PQprepare(c, "entregado", entregado.constData(), 3, nullptr));
    candado(c, "Entregas");
    PGresult* mx = PQexec(c, kMax);
    long long lin = QByteArray(PQgetvalue(mx, 0, 0)).toLongLong();
    PQclear(mx);
    // the writes pipelined, as the layer sends them: their answers read
    // before the next line's invoice is
    ColaPg cola(c);
    for (const Fila& v : lineas) {
      const QByteArray numfac = v[25].trimmed();
      const char* p1[3] = {v[24].constData(), v[23].constData(), numfac.constData()};
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
      PGresult* fr = PQexecPrepared(c, "factura", 3, p1, nullptr, nullptr, 0);
      for (int k = 0; k < PQntuples(fr); ++k) {
        const double imp = std::round((QByteArray(PQgetvalue(fr, k, 0)).toDouble() -
                                       QByteArray(PQgetvalue(fr, k, 1)).toDouble()) * 100) / 100;
        const QByteArray l = QByteArray::number(++lin), im = QByteArray::number(imp);
        const char* p2[6] = {l.constData(), v[23].constData(), numfac.constData(), PQgetvalue(fr, k, 2),
                             im.constData(), fecha.constData()};
        cola.envia("inserta", 6, p2);
        const char* p3[3] = {im.constData(), numfac.constData(), v[23].constData()};
        cola.envia("entregado", 3, p3);
      }
      PQclear(fr);
    }
    if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    escribe(ruta + ".tmp", fichero19(lineas, cargo));
    candado(c, "SoporteHist");
    const char* po[2] = {"BENCH", fecha.constData()};
    PGresult* o = PQexecParams(c, orden.constData(), 2, nullptr, po, nullptr, nullptr, 0);
    const QByteArray numero = QByteArray::number(PQgetisnull(o, 0, 0) ? 1 : atoi(PQgetvalue(o, 0, 0)) + 1);
    PQclear(o);
    const char* ph[3] = {"BENCH", fecha.constData(), numero.constData()};
    PQclear(PQexecParams(c, historico.constData(), 3, nullptr, ph, nullptr, nullptr, 0));
    leePg(c, kAgrupadas, 4);
    for (std::size_t i = 0; i < lineas.size(); i += 500) {
      const std::size_t hasta = std::min(lineas.size(), i + 500);
      std::vector<const char*> pm;
      for (std::size_t k = i; k < hasta; ++k) pm.push_back(lineas[k][24].constData());
      PQclear(PQexecParams(c, marcas(hasta - i, true).constData(), int(pm.size()), nullptr, pm.data(), nullptr,
                           nullptr, 0));
    }
    PQclear(PQexec(c, "DEALLOCATE ALL"));
    PQclear(PQexec(c, "COMMIT"));
    QFile::remove(ruta);
    QFile::rename(ruta + ".tmp", ruta);
    state.PauseTiming();
    state.counters["cobradas"] = cobradas();
    state.ResumeTiming();
  }
  compara(state, ruta);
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
