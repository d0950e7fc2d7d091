// Invoice routines against each engine's own API: storing the totals of an
// invoice of 100 lines (read the lines, file them by rate, one UPDATE of the
// header), and taking a number and writing a header under the numbering lock.
// Runs on the embedded database; also on PostgreSQL when MORVAN_TEST_PG holds
// a libpq conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/routines/RutComu.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kLineas = 100;

// Company 7 with series "A" and invoice 1 of 100 lines at mixed rates.
void empresa(bool pg) {
  cierraConexiones();
  rehaceCatalogos(pg, {"empresas", "TnEmp7"});
  const QString src = raiz();
  {
    db::Connection e(cadena(pg, "empresas"));
    CreaBDemp::EjecutarScript(src + "/data/catalogs/empresas.sql", e);
    e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, 'A', 'A', 0, 'A')");
    db::Connection f(cadena(pg, "TnEmp7"));
    CreaBDemp::EjecutarScript(src + "/data/scripsF/TablasEmpFac.sql", f);
  }
  MMain::Ejercicio = "2021";
  MMain::CodEmpresa = 7;
  MMain::ConexionEmpresa = cadena(pg, "TnEmp7");
  MMain::ConexionPrincipal().open(cadena(pg, "empresas"));
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  RutComu::InsertaCabeceraDuderea(1, "A", 1, QDate(2021, 1, 4), {}, 0, 1, {}, "", "", {}, {});
  db::Transaction t(MMain::ConexionBDEmpresa());
  const double tipos[] = {21, 10, 4, 0, 12};
  for (int i = 1; i <= kLineas; ++i) {
    RutComu::LineaDuderea l;
    l.serie = "A";
    l.ejer = 2021;
    l.Fac_cod = 1;
    l.Fac_Lin = i;
    l.Con_cod = 1;
    l.Fac_can = 1 + i % 3;
    l.fac_iva = tipos[i % 5];
    l.Fac_biva = l.Fac_tli = 10.07 * l.Fac_can;
    RutComu::GrabaLineaDuderea(true, l);
  }
  t.commit();
}

// The 44 amount columns in the order the routine writes them.
const char* const kColumnas[] = {"bas",   "dto",   "rec",   "ret",   "bas16", "cuo16", "bas18", "cuo18", "bas21",
                                 "cuo21", "bas10", "cuo10", "bas7",  "cuo7",  "bas4",  "bas8",  "cuo8",  "cuo4",
                                 "bas0",  "rec16", "rec7",  "rec4",  "ret16", "ret7",  "ret4",  "ret0",  "br16",
                                 "br7",   "br4",   "br0",   "rec18", "ret18", "br18",  "rec8",  "ret8",  "br8",
                                 "rec21", "ret21", "br21",  "rec10", "ret10", "br10",  "tot"};
QString updateDirecto(bool pg) {
  QStringList a;
  int n = 0;
  for (const char* c : kColumnas) a << QString("fac_%1 = %2").arg(c, pg ? "$" + QString::number(++n) : "?");
  a << QString("fac_ent = %1").arg(pg ? "$" + QString::number(++n) : "?");
  a << "Fac_est = ''" << "Fac_EstCon = 'N'";
  return "UPDATE cabfac SET " + a.join(", ") + " WHERE fac_cod = 1 AND serie = 'A' AND ejer = 2021";
}

void BM_LayerTotales(benchmark::State& state) {
  empresa(state.range(0) == 1);
  for (auto _ : state) RutComu::ActualizaTotalesDuderea(1, "A", 2021, false, "-1");
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_SqliteDirectTotales(benchmark::State& state) {
  empresa(false);
  sqlite3* d = sqliteDirecto("tnemp7.db");
  const QByteArray upd = updateDirecto(false).toUtf8();
  for (auto _ : state) {
    std::vector<RutComu::LineaTotales> lineas;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d, "SELECT (SELECT SUM(Ent_Importe) FROM Entregas WHERE Ent_Fac=1 AND Ent_FacSer='A' AND "
                          "Ent_FacEjer=2021)", -1, &s, nullptr);
    sqlite3_step(s);
    const double ent = sqlite3_column_double(s, 0);
    sqlite3_finalize(s);
    sqlite3_prepare_v2(d, "SELECT fac_can, fac_iva, fac_biva, fac_cdto, fac_ret, fac_rec, fac_tli FROM LinFac WHERE "
                          "fac_cod = 1 AND serie = 'A' AND ejer = 2021 AND con_cod <> 9999 AND fac_can <> 0",
                       -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
      lineas.push_back({sqlite3_column_double(s, 0), sqlite3_column_double(s, 1), sqlite3_column_double(s, 2),
                        sqlite3_column_double(s, 3), sqlite3_column_double(s, 4), sqlite3_column_double(s, 5),
                        sqlite3_column_double(s, 6)});
    sqlite3_finalize(s);
    RutComu::TotalesDuderea t;
    RutComu::AcumulaTotales(lineas, {}, t);
    sqlite3_prepare_v2(d, upd.constData(), -1, &s, nullptr);
    int i = 0;
    for (const char* c : kColumnas) sqlite3_bind_double(s, ++i, RutComu::CampoTotales(t, c));
    sqlite3_bind_double(s, ++i, ent);
    sqlite3_step(s);
    sqlite3_finalize(s);
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_PgDirectTotales(benchmark::State& state) {
  empresa(true);
  PGconn* c = pgDirecto("tnemp7");
  const QByteArray upd = updateDirecto(true).toUtf8();
  for (auto _ : state) {
    PGresult* r = PQexec(c, "SELECT SUM(Ent_Importe) FROM Entregas WHERE Ent_Fac=1 AND Ent_FacSer='A' AND Ent_FacEjer=2021");
    const double ent = QByteArray(PQgetvalue(r, 0, 0)).toDouble();
    PQclear(r);
    r = PQexec(c, "SELECT fac_can, fac_iva, fac_biva, fac_cdto, fac_ret, fac_rec, fac_tli FROM LinFac WHERE "
                  "fac_cod = 1 AND serie = 'A' AND ejer = 2021 AND con_cod <> 9999 AND fac_can <> 0");
    std::vector<RutComu::LineaTotales> lineas;
    auto v = [&](int i, int j) { return QByteArray(PQgetvalue(r, i, j)).toDouble(); };
    for (int i = 0; i < PQntuples(r); ++i) lineas.push_back({v(i, 0), v(i, 1), v(i, 2), v(i, 3), v(i, 4), v(i, 5), v(i, 6)});
    PQclear(r);
    RutComu::TotalesDuderea t;
    RutComu::AcumulaTotales(lineas, {}, t);
    std::vector<QByteArray> textos;
    for (const char* col : kColumnas) textos.push_back(QByteArray::number(RutComu::CampoTotales(t, col), 'g', 17));
    textos.push_back(QByteArray::number(ent, 'g', 17));
    std::vector<const char*> valores;
    for (const QByteArray& b : textos) valores.push_back(b.constData());
    PQclear(PQexecParams(c, upd.constData(), int(valores.size()), nullptr, valores.data(), nullptr, nullptr, 0));
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_LayerNumera(benchmark::State& state) {
  empresa(state.range(0) == 1);
  for (auto _ : state)
    RutComu::NumeraYGraba("A", [](std::int32_t n) {
      RutComu::InsertaCabeceraDuderea(n, "A", 1, QDate(2021, 1, 4), {}, 0, 1, {}, "", "", {}, {});
    });
}

void BM_SqliteDirectNumera(benchmark::State& state) {
  empresa(false);
  sqlite3* d = sqliteDirecto("tnemp7.db");
  sqlite3_exec(d, ("ATTACH DATABASE '" + tmp->path() + "/empresas.db' AS empresas").toUtf8().constData(), nullptr,
               nullptr, nullptr);
  for (auto _ : state) {
    sqlite3_exec(d, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d, "SELECT ser_numfac FROM empresas.Series WHERE emp = 7 AND Ser_Serie = 'A' AND ejer = 2021", -1,
                       &s, nullptr);
    sqlite3_step(s);
    int n = sqlite3_column_int(s, 0) + 1;
    sqlite3_finalize(s);
    sqlite3_prepare_v2(d, "SELECT MAX(fac_cod) FROM CabFac WHERE serie = 'A' AND ejer = 2021", -1, &s, nullptr);
    sqlite3_step(s);
    n = std::max(n, sqlite3_column_int(s, 0) + 1);
    sqlite3_finalize(s);
    sqlite3_prepare_v2(d, "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec) VALUES ('A', 2021, ?, 1, "
                          "'2021-01-04')", -1, &s, nullptr);
    sqlite3_bind_int(s, 1, n);
    sqlite3_step(s);
    sqlite3_finalize(s);
    sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_close(d);
}

void BM_PgDirectNumera(benchmark::State& state) {
  empresa(true);
  PGconn* c = pgDirecto("tnemp7");
  for (auto _ : state) {
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQexec(c, "SELECT pg_advisory_xact_lock(hashtext('cabfac'))"));
    PGresult* r = PQexec(c, "SELECT ser_numfac FROM empresas.Series WHERE emp = 7 AND Ser_Serie = 'A' AND ejer = 2021");
    int n = QByteArray(PQgetvalue(r, 0, 0)).toInt() + 1;
    PQclear(r);
    r = PQexec(c, "SELECT MAX(fac_cod) FROM CabFac WHERE serie = 'A' AND ejer = 2021");
    n = std::max(n, QByteArray(PQgetvalue(r, 0, 0)).toInt() + 1);
    PQclear(r);
    const QByteArray num = QByteArray::number(n);
    const char* v[1] = {num.constData()};
    PQclear(PQexecParams(c, "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec) VALUES ('A', 2021, $1, 1, "
                            "'2021-01-04')", 1, nullptr, v, nullptr, nullptr, 0));
    PQclear(PQexec(c, "COMMIT"));
  }
  PQfinish(c);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_fac");
  const auto us = benchmark::kMicrosecond;
  benchmark::RegisterBenchmark("Layer/ActualizaTotales100/sqlite", BM_LayerTotales)->Arg(0)->Unit(us);
  benchmark::RegisterBenchmark("Direct/Totales100/sqlite", BM_SqliteDirectTotales)->Unit(us);
  benchmark::RegisterBenchmark("Layer/NumeraYGraba/sqlite", BM_LayerNumera)->Arg(0)->Unit(us);
  benchmark::RegisterBenchmark("Direct/NumeraYGraba/sqlite", BM_SqliteDirectNumera)->Unit(us);
  if (pg) {
    benchmark::RegisterBenchmark("Layer/ActualizaTotales100/postgres", BM_LayerTotales)->Arg(1)->Unit(us);
    benchmark::RegisterBenchmark("Direct/Totales100/postgres", BM_PgDirectTotales)->Unit(us);
    benchmark::RegisterBenchmark("Layer/NumeraYGraba/postgres", BM_LayerNumera)->Arg(1)->Unit(us);
    benchmark::RegisterBenchmark("Direct/NumeraYGraba/postgres", BM_PgDirectNumera)->Unit(us);
  }
  Corre(argc, argv);
  return 0;
}
