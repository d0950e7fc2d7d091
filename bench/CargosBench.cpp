// The periodic concepts of clients on one company of 10,000 clients: the range
// assignment of one concept line to every client (half of them holding it
// already, so half are created and every one is rewritten) and the price
// update of 10,000 lines (one per client) (bases, VAT, surcharge and withholding), each
// through the program's routine (the data layer, one transaction) against the
// engine's own API doing the same writes in one transaction. Embedded
// database; also PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/charges/FrmasigLogica.h"
#include "invoicing/charges/frmActPvPLogica.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace {

using namespace bench;

constexpr int kClientes = 10000;
constexpr int kConcepto = 7;

void empresa(bool pg) {
  db::clearPool();
  MMain::ConexionBDEmpresa().close();
  rehaceCatalogos(pg, {"TnEmp7"});
  db::Connection c(cadena(pg, "TnEmp7"));
  CreaBDemp::EjecutarScript(raiz() + "/data/scripsF/TablasEmpFac.sql", c);
  db::Transaction t(c);
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_sec, Cli_Ret, Cli_rec, Cli_TVenta, "
                       "Cli_Baja, Cli_TarAct) VALUES (?, ?, 0, '0', ?, ?, ?, '', 0)");
  for (int i = 1; i <= kClientes; ++i)
    cli.run({i, QString("N%1").arg(i), i % 3 == 0 ? 15.0 : 0.0, i % 2 ? "S" : "N", i % 50 == 0 ? "E" : ""});
  t.commit();
  MMain::ConexionBDEmpresa().open(cadena(pg, "TnEmp7"));
}

// Half of the clients hold the concept before each run.
void reinicia(db::Connection& c) {
  c.execute("DELETE FROM Lineas");
  c.execute("INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_bas, lin_dto, lin_iva, lin_per, lin_ret) "
            "SELECT Cli_cod, 7, 'VIEJA', 10.23, 0, 21, 'M', 1 FROM Clientes WHERE Cli_cod % 2 = 0");
}

LineaAsig linea() {
  LineaAsig l;
  l.con = kConcepto;
  l.des = "CUOTA MENSUAL";
  l.per = "M";
  l.ini = QDate(2021, 1, 1);
  l.bas = 100;
  l.dto = 12.5;
  l.iva = 21;
  return l;
}

void BM_AsignaLayer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresa(pg);
  auto& c = MMain::ConexionBDEmpresa();
  FrmasigLogica l;
  l.decimales = 2;
  l.ModoRangos = true;
  for (auto _ : state) {
    state.PauseTiming();
    reinicia(c);
    state.ResumeTiming();
    if (l.AsignaRangoSinPreguntas(RangoAsig{1, kClientes, 0, 0}, linea(), true, true) != kClientes)
      state.SkipWithError("range assignment wrote a different number of clients");
  }
  state.SetItemsProcessed(state.iterations() * kClientes);
}

// The statements the raw runs share: the range's clients, those holding the
// concept, the creation and the rewrite of one line.
const char* kClientesSql = "SELECT cli_cod, cli_ret, cli_rec, Cli_TVenta, cli_sec, Cli_Baja FROM clientes WHERE "
                           "cli_cod >= 1 AND cli_cod <= 10000 ORDER BY cli_cod";
const char* kTienenSql = "SELECT cli_cod FROM lineas WHERE con_cod = 7 AND cli_cod >= 1 AND cli_cod <= 10000";
constexpr std::size_t kTramo = 500;

// The hold of n clients: each rewritten to itself.
QByteArray retieneSql(std::size_t n, bool pg) {
  QByteArray s = "UPDATE Clientes SET cli_cod = cli_cod WHERE cli_cod IN (";
  for (std::size_t i = 0; i < n; ++i) {
    if (i) s += ',';
    s += pg ? "$" + QByteArray::number(qulonglong(i + 1)) + "::int" : QByteArray("?");
  }
  return s + ')';
}

void BM_AsignaSqlite(benchmark::State& state) {
  empresa(false);
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  sqlite3* d = sqliteCiego("tnemp7.db");
  sqlite3_stmt *sc, *st, *si, *su;
  sqlite3_prepare_v2(d, kClientesSql, -1, &sc, nullptr);
  sqlite3_prepare_v2(d, kTienenSql, -1, &st, nullptr);
  sqlite3_prepare_v2(d, "INSERT INTO Lineas (cli_cod, con_cod) VALUES (?, 7)", -1, &si, nullptr);
  sqlite3_prepare_v2(d,
                     "UPDATE Lineas SET lin_des=?, lin_per=?, lin_fec=?, lin_bas=?, lin_dto=?, Lin_CEmp=?, Lin_Sup=?, "
                     "lin_fin=?, lin_iva=?, lin_cuo=?, lin_ret=?, lin_rec=? WHERE cli_cod=? AND con_cod=7",
                     -1, &su, nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    exec(d, "DELETE FROM Lineas");
    exec(d, "INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_bas, lin_dto, lin_iva, lin_per, lin_ret) "
            "SELECT Cli_cod, 7, 'VIEJA', 10.23, 0, 21, 'M', 1 FROM Clientes WHERE Cli_cod % 2 = 0");
    state.ResumeTiming();
    exec(d, "BEGIN IMMEDIATE");
    struct Cli {
      int cod;
      double ret;
      bool rec, normal;
    };
    std::vector<Cli> clis;
    // Each client read as the routine reads it: the texts trimmed, the
    // section (a text) taken as a number and checked against the range.
    while (sqlite3_step(sc) == SQLITE_ROW) {
      const auto texto = [&](int col) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sc, col)),
                                 sqlite3_column_bytes(sc, col))
            .trimmed();
      };
      if (texto(5).compare("S", Qt::CaseInsensitive) == 0) continue;
      if (sqlite3_column_type(sc, 4) == SQLITE_NULL) continue;
      bool ok = true;
      const QString sec = texto(4);
      if ((sec.isEmpty() ? 0 : sec.toInt(&ok)) != 0 || !ok) continue;
      clis.push_back({sqlite3_column_int(sc, 0), sqlite3_column_double(sc, 1),
                      texto(2).compare("S", Qt::CaseInsensitive) == 0, texto(3).isEmpty()});
    }
    sqlite3_reset(sc);
    // The clients held, 500 a statement, then those holding the concept.
    for (std::size_t i = 0; i < clis.size(); i += kTramo) {
      const std::size_t hasta = std::min(clis.size(), i + kTramo);
      sqlite3_stmt* sl;
      sqlite3_prepare_v2(d, retieneSql(hasta - i, false).constData(), -1, &sl, nullptr);
      for (std::size_t j = i; j < hasta; ++j) sqlite3_bind_int(sl, int(j - i + 1), clis[j].cod);
      sqlite3_step(sl);
      sqlite3_finalize(sl);
    }
    std::vector<char> tiene(kClientes + 1, 0);
    while (sqlite3_step(st) == SQLITE_ROW) tiene[std::size_t(sqlite3_column_int(st, 0))] = 1;
    sqlite3_reset(st);
    const double N = 87.5, cuota = 18.375, rec = 4.55;
    for (const Cli& k : clis) {
      const int cod = k.cod;
      if (!tiene[std::size_t(cod)]) {
        sqlite3_bind_int(si, 1, cod);
        sqlite3_step(si);
        sqlite3_reset(si);
      }
      const bool normal = k.normal;
      const double ret = normal ? N * k.ret / 100 : 0;
      const bool conRec = normal && k.rec;
      sqlite3_bind_text(su, 1, "CUOTA MENSUAL", -1, SQLITE_STATIC);
      sqlite3_bind_text(su, 2, "M", -1, SQLITE_STATIC);
      sqlite3_bind_text(su, 3, "2021-01-01", -1, SQLITE_STATIC);
      sqlite3_bind_double(su, 4, 100);
      sqlite3_bind_double(su, 5, 12.5);
      sqlite3_bind_int(su, 6, 0);
      sqlite3_bind_text(su, 7, "N", -1, SQLITE_STATIC);
      sqlite3_bind_text(su, 8, "1900-01-01", -1, SQLITE_STATIC);
      sqlite3_bind_double(su, 9, normal ? 21 : 0);
      sqlite3_bind_double(su, 10, normal ? cuota : 0);
      sqlite3_bind_double(su, 11, ret);
      sqlite3_bind_double(su, 12, conRec ? rec : 0);
      sqlite3_bind_int(su, 13, cod);
      sqlite3_step(su);
      sqlite3_reset(su);
    }
    exec(d, "COMMIT");
  }
  for (sqlite3_stmt* s : {sc, st, si, su}) sqlite3_finalize(s);
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

void BM_AsignaPg(benchmark::State& state) {
  empresa(true);
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  PGconn* c = pgDirecto("tnemp7");
  PQclear(PQprepare(c, "ins", "INSERT INTO Lineas (cli_cod, con_cod) VALUES ($1::int, 7)", 1, nullptr));
  PQclear(PQprepare(c, "upd",
                    "UPDATE Lineas SET lin_des=$1, lin_per=$2, lin_fec=$3::timestamp, lin_bas=$4::float8, "
                    "lin_dto=$5::float8, Lin_CEmp=0, Lin_Sup='N', lin_fin='1900-01-01', lin_iva=$6::float8, "
                    "lin_cuo=$7::float8, lin_ret=$8::float8, lin_rec=$9::float8 WHERE cli_cod=$10::int AND con_cod=7",
                    10, nullptr));
  for (auto _ : state) {
    state.PauseTiming();
    PQclear(PQexec(c, "DELETE FROM Lineas"));
    PQclear(PQexec(c, "INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_bas, lin_dto, lin_iva, lin_per, lin_ret) "
                      "SELECT Cli_cod, 7, 'VIEJA', 10.23, 0, 21, 'M', 1 FROM Clientes WHERE Cli_cod % 2 = 0"));
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    PGresult* r = PQexec(c, kClientesSql);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(r));
    std::vector<int> filas;
    // Each client read as the routine reads it (see the SQLite run).
    for (int i = 0; i < PQntuples(r); ++i) {
      if (QString::fromUtf8(PQgetvalue(r, i, 5)).trimmed().compare("S", Qt::CaseInsensitive) == 0) continue;
      if (PQgetisnull(r, i, 4)) continue;
      bool ok = true;
      const QString sec = QString::fromUtf8(PQgetvalue(r, i, 4)).trimmed();
      if ((sec.isEmpty() ? 0 : sec.toInt(&ok)) != 0 || !ok) continue;
      filas.push_back(i);
    }
    // The clients held, 500 a statement, then those holding the concept.
    for (std::size_t i = 0; i < filas.size(); i += kTramo) {
      const std::size_t hasta = std::min(filas.size(), i + kTramo);
      std::vector<const char*> v;
      for (std::size_t j = i; j < hasta; ++j) v.push_back(PQgetvalue(r, filas[j], 0));
      PQclear(PQexecParams(c, retieneSql(hasta - i, true).constData(), int(v.size()), nullptr, v.data(), nullptr,
                           nullptr, 0));
    }
    std::vector<char> tiene(kClientes + 1, 0);
    PGresult* t = PQexec(c, kTienenSql);
    for (int i = 0; i < PQntuples(t); ++i) tiene[std::size_t(atoi(PQgetvalue(t, i, 0)))] = 1;
    PQclear(t);
    for (const int i : filas) {
      const QByteArray cod = PQgetvalue(r, i, 0);
      if (!tiene[std::size_t(cod.toInt())]) {
        const char* v[] = {cod.constData()};
        PQclear(PQexecPrepared(c, "ins", 1, v, nullptr, nullptr, 0));
      }
      const bool normal = QString::fromUtf8(PQgetvalue(r, i, 3)).trimmed().isEmpty();
      const QByteArray ret = QByteArray::number(normal ? 87.5 * atof(PQgetvalue(r, i, 1)) / 100 : 0);
      const bool conRec = QString::fromUtf8(PQgetvalue(r, i, 2)).trimmed().compare("S", Qt::CaseInsensitive) == 0;
      const QByteArray rec = normal && conRec ? "4.55" : "0";
      const char* v[] = {"CUOTA MENSUAL", "M", "2021-01-01", "100", "12.5", normal ? "21" : "0",
                         normal ? "18.375" : "0", ret.constData(), rec.constData(), cod.constData()};
      PQclear(PQexecPrepared(c, "upd", 10, v, nullptr, nullptr, 0));
    }
    PQclear(r);
    PQclear(PQexec(c, "COMMIT"));
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

// ---- price update ------------------------------------------------------------------

void BM_PreciosLayer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresa(pg);
  auto& c = MMain::ConexionBDEmpresa();
  reinicia(c);
  c.execute("INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_bas, lin_dto, lin_iva, lin_per, lin_ret) "
            "SELECT Cli_cod, 8, 'OTRA', 20.5, 5, 10, 'T', 0 FROM Clientes WHERE Cli_cod % 2 = 1");
  ActPvPLineas::Datos d;
  d.porcentaje = 0;  // rounds and recomputes the same rows every run
  d.multiplo = true;
  for (auto _ : state) ActPvPLineas::Actualiza(d, true);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

QStringList preciosDirectos(bool pg) {
  const QString r2 = pg ? "round((%1)::numeric, 2)::float8" : "round(%1, 2)";
  const QString neto = "(Lin_bas - " + r2.arg("Lin_bas * Lin_dto / 100") + ")";
  const QString rec = "(CASE WHEN Lin_iva = 4 THEN 0.5 WHEN Lin_iva = 7 OR Lin_iva = 8 THEN 1 WHEN Lin_iva = 10 THEN "
                      "1.4 WHEN Lin_iva = 16 OR Lin_iva = 18 THEN 4 WHEN Lin_iva = 21 THEN 5.2 ELSE 0 END)";
  return {"UPDATE lineas SET Lin_bas = " + r2.arg("(lin_bas + lin_bas * 0) / 5") +
              " * 5 WHERE Cli_cod IN (SELECT Cli_cod FROM clientes WHERE coalesce(Cli_TarAct,0) = 0 AND Cli_cod >= 1 "
              "AND Cli_cod <= 999999) AND con_cod >= 1 AND con_cod <= 9999",
          "UPDATE lineas SET Lin_cuo = " + r2.arg(neto + " * Lin_iva / 100"),
          "UPDATE lineas SET Lin_Rec = " + r2.arg(neto + " * " + rec + " / 100") +
              " WHERE Cli_cod IN (SELECT Cli_cod FROM clientes WHERE coalesce(Cli_Rec,'') = 'S' AND Cli_cod >= 1 AND "
              "Cli_cod <= 999999)",
          "UPDATE lineas SET Lin_ret = " +
              r2.arg(neto + " * (SELECT coalesce(clientes.Cli_ret,0) FROM clientes WHERE clientes.Cli_cod = "
                            "lineas.Cli_cod) / 100") +
              " WHERE Cli_cod IN (SELECT Cli_cod FROM clientes WHERE coalesce(Cli_TarAct,0) = 0 AND Cli_cod >= 1 AND "
              "Cli_cod <= 999999)"};
}

void BM_PreciosSqlite(benchmark::State& state) {
  empresa(false);
  reinicia(MMain::ConexionBDEmpresa());
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_bas, lin_dto, lin_iva, lin_per, lin_ret) "
      "SELECT Cli_cod, 8, 'OTRA', 20.5, 5, 10, 'T', 0 FROM Clientes WHERE Cli_cod % 2 = 1");
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  sqlite3* d = sqliteCiego("tnemp7.db");
  const auto s = preciosDirectos(false);
  for (auto _ : state) {
    exec(d, "BEGIN IMMEDIATE");
    for (const auto& x : s) {
      char* err = nullptr;
      if (sqlite3_exec(d, x.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        state.SkipWithError(err);
        sqlite3_free(err);
      }
    }
    exec(d, "COMMIT");
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

void BM_PreciosPg(benchmark::State& state) {
  empresa(true);
  reinicia(MMain::ConexionBDEmpresa());
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_bas, lin_dto, lin_iva, lin_per, lin_ret) "
      "SELECT Cli_cod, 8, 'OTRA', 20.5, 5, 10, 'T', 0 FROM Clientes WHERE Cli_cod % 2 = 1");
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  PGconn* c = pgDirecto("tnemp7");
  const auto s = preciosDirectos(true);
  for (auto _ : state) {
    PQclear(PQexec(c, "BEGIN"));
    for (const auto& x : s) {
      PGresult* r = PQexec(c, x.toUtf8().constData());
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_cargos");
  const auto ms = benchmark::kMillisecond;
  benchmark::RegisterBenchmark("Layer/AsignaRango10000/sqlite", BM_AsignaLayer)->Arg(0)->Unit(ms);
  benchmark::RegisterBenchmark("Raw/AsignaRango10000/sqlite", BM_AsignaSqlite)->Unit(ms);
  benchmark::RegisterBenchmark("Layer/ActPvP10000/sqlite", BM_PreciosLayer)->Arg(0)->Unit(ms);
  benchmark::RegisterBenchmark("Raw/ActPvP10000/sqlite", BM_PreciosSqlite)->Unit(ms);
  if (pg) {
    benchmark::RegisterBenchmark("Layer/AsignaRango10000/postgres", BM_AsignaLayer)->Arg(1)->Unit(ms);
    benchmark::RegisterBenchmark("Raw/AsignaRango10000/postgres", BM_AsignaPg)->Unit(ms);
    benchmark::RegisterBenchmark("Layer/ActPvP10000/postgres", BM_PreciosLayer)->Arg(1)->Unit(ms);
    benchmark::RegisterBenchmark("Raw/ActPvP10000/postgres", BM_PreciosPg)->Unit(ms);
  }
  Corre(argc, argv);
  return 0;
}
