// Deletion by range and the distribution of community charges, each beside the
// embedded engine's own API doing the same writes: deleting 10,000 invoices
// with their lines, extra text lines, stock movements and billed client
// charges (one transaction); and a community charge shared by 1,000 clients in
// 12 instalments (12,000 client charges in one transaction).

#include "db/Database.h"
#include "db/SqlFunctions.h"
#include "foundation/Estado.h"
#include "invoicing/CargosComu.h"
#include "invoicing/FrmbranLogica.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kFacturas = 10000;
constexpr int kClientes = 1000;
constexpr int kPlazos = 12;
QTemporaryDir* tmp = nullptr;

QString cadena(const QString& catalogo) { return "Initial Catalog=" + catalogo + ";Data Source=" + tmp->path(); }

void empresa() {
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  QFile::remove(tmp->path() + "/tnemp7.db");
  const QString src = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absolutePath() + "/..";
  {
    db::Connection server(cadena(""));
    server.createCatalog("TnEmp7");
    db::Connection f(cadena("TnEmp7"));
    CreaBDemp::EjecutarScript(src + "/data/scripsF/TablasEmpFac.sql", f);
  }
  MMain::Ejercicio = "2021";
  MMain::CodEmpresa = 7;
  MMain::ConexionEmpresa = cadena("TnEmp7");
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
}

sqlite3* abre() {
  sqlite3* d = nullptr;
  sqlite3_open((tmp->path() + "/tnemp7.db").toUtf8().constData(), &d);
  // The company's text columns are declared with the program's collation.
  db::registerSqliteFunctions(d);
  return d;
}

void exec(sqlite3* d, const char* sql) { sqlite3_exec(d, sql, nullptr, nullptr, nullptr); }

// 10,000 invoices of May 2021 in series "01", three lines each (the first one
// billed a client charge), an extra text line and a stock movement.
void llenaFacturas() {
  sqlite3* d = abre();
  exec(d, "BEGIN");
  sqlite3_stmt *cab, *lin, *aux, *mov, *car;
  sqlite3_prepare_v2(d, "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec) VALUES ('01', 2021, ?, 1, "
                        "'2021-05-10')", -1, &cab, nullptr);
  sqlite3_prepare_v2(d, "INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Lin_car) VALUES ('01', 2021, ?, ?, ?)", -1,
                     &lin, nullptr);
  sqlite3_prepare_v2(d, "INSERT INTO LinFacAux (serie, ejer, Fac_cod, Fac_Lin, Fac_des) VALUES ('01', 2021, ?, 1, 'T')",
                     -1, &aux, nullptr);
  sqlite3_prepare_v2(d, "INSERT INTO FicMov (Ejer, Serie, FM_NumFac, FM_Concod, FM_Sal) VALUES (2021, '01', ?, 1, 1)",
                     -1, &mov, nullptr);
  sqlite3_prepare_v2(d, "INSERT INTO CargosCli (Ejer, Car_lin, Car_Clicod, Car_Estado, Car_EstadoAnt, Car_NFac, "
                        "Car_SerFac) VALUES ('2021', ?, 1, 'F', 'S', ?, '01')", -1, &car, nullptr);
  for (int f = 1; f <= kFacturas; ++f) {
    auto paso = [](sqlite3_stmt* s) {
      sqlite3_step(s);
      sqlite3_reset(s);
    };
    sqlite3_bind_int(cab, 1, f);
    paso(cab);
    for (int l = 1; l <= 3; ++l) {
      sqlite3_bind_int(lin, 1, f);
      sqlite3_bind_int(lin, 2, l);
      sqlite3_bind_int(lin, 3, l == 1 ? f : 0);
      paso(lin);
    }
    sqlite3_bind_int(aux, 1, f);
    paso(aux);
    sqlite3_bind_int(mov, 1, f);
    paso(mov);
    sqlite3_bind_int(car, 1, f);
    sqlite3_bind_text(car, 2, QByteArray::number(f).constData(), -1, SQLITE_TRANSIENT);
    paso(car);
  }
  for (sqlite3_stmt* s : {cab, lin, aux, mov, car}) sqlite3_finalize(s);
  exec(d, "COMMIT");
  sqlite3_close(d);
}

void BM_LayerBorraRango(benchmark::State& state) {
  empresa();
  for (auto _ : state) {
    state.PauseTiming();
    llenaFacturas();
    state.ResumeTiming();
    Frmbran::Rango r;
    r.Tabla = "CabFac";
    r.fec1 = QDate(2021, 5, 1);
    r.fec2 = QDate(2021, 5, 31);
    Frmbran::BorraRango(r);
    state.PauseTiming();
    state.counters["quedan"] = double(
        MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM LinFac")->value(0).toLongLong());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

// The same sequence written straight on the engine: the charge restoration
// line by line, then one statement per table over the selection.
void BM_SqliteDirectBorraRango(benchmark::State& state) {
  empresa();
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  for (auto _ : state) {
    state.PauseTiming();
    llenaFacturas();
    state.ResumeTiming();
    sqlite3* d = abre();
    exec(d, "BEGIN IMMEDIATE");
    const char* sel = "SELECT 1 FROM CabFac sel WHERE sel.Ejer = 2021 AND sel.Fac_cod BETWEEN 1 AND 999999 AND "
                      "sel.Fac_fec BETWEEN '2021-05-01' AND '2021-05-31'";
    sqlite3_stmt *lee, *upd;
    sqlite3_prepare_v2(d, "SELECT l.Serie, l.Ejer, l.Fac_cod, l.Lin_car, c.Cli_cod FROM LinFac l INNER JOIN CabFac c ON "
                          "l.Ejer = c.Ejer AND l.Fac_cod = c.Fac_cod AND l.Serie = c.Serie WHERE c.Ejer = 2021 AND "
                          "c.Fac_cod BETWEEN 1 AND 999999 AND c.Fac_fec BETWEEN '2021-05-01' AND '2021-05-31' AND "
                          "IFNULL(l.Lin_car,0) <> 0", -1, &lee, nullptr);
    sqlite3_prepare_v2(d, "UPDATE CargosCli SET Car_SerFac = '', Car_NFac = '', Ejer = '', Car_Estado = Car_EstadoAnt "
                          "WHERE Car_lin = ? AND Ejer = ? AND Car_NFac = ? AND Car_SerFac = ? AND Car_CliCod = ?",
                       -1, &upd, nullptr);
    while (sqlite3_step(lee) == SQLITE_ROW) {
      sqlite3_bind_int(upd, 1, sqlite3_column_int(lee, 3));
      sqlite3_bind_text(upd, 2, reinterpret_cast<const char*>(sqlite3_column_text(lee, 1)), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(upd, 3, reinterpret_cast<const char*>(sqlite3_column_text(lee, 2)), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(upd, 4, reinterpret_cast<const char*>(sqlite3_column_text(lee, 0)), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(upd, 5, sqlite3_column_int(lee, 4));
      sqlite3_step(upd);
      sqlite3_reset(upd);
    }
    sqlite3_finalize(lee);
    sqlite3_finalize(upd);
    auto borra = [&](const QString& sql) { exec(d, sql.arg(sel).toUtf8().constData()); };
    borra("DELETE FROM FicMov WHERE Ejer = 2021 AND EXISTS (%1 AND sel.Fac_cod = FicMov.FM_NumFac AND sel.Serie = "
          "FicMov.Serie)");
    borra("DELETE FROM LinFac WHERE Ejer = 2021 AND EXISTS (%1 AND sel.Fac_cod = LinFac.Fac_cod AND sel.Serie = "
          "LinFac.Serie)");
    borra("DELETE FROM LinFacAux WHERE Ejer = 2021 AND EXISTS (%1 AND sel.Fac_cod = LinFacAux.Fac_cod AND sel.Serie = "
          "LinFacAux.Serie)");
    borra("DELETE FROM Entregas WHERE Ent_FacEjer = 2021 AND Ent_Exp = 0 AND EXISTS (%1 AND sel.Fac_cod = "
          "Entregas.Ent_Fac AND sel.Serie = Entregas.Ent_FacSer)");
    borra("UPDATE CabAlb SET Alb_Estado = 0, Alb_NFac = 0 WHERE Alb_EjerFac = 2021 AND EXISTS (%1 AND sel.Fac_cod = "
          "CabAlb.Alb_NFac AND sel.Serie = CabAlb.Alb_Serie)");
    borra("DELETE FROM DatFacAux WHERE Ejer = 2021 AND EXISTS (%1 AND sel.Fac_cod = DatFacAux.Dfa_cod AND sel.Serie = "
          "DatFacAux.Serie)");
    exec(d, "DELETE FROM CabFac WHERE Ejer = 2021 AND Fac_cod BETWEEN 1 AND 999999 AND Fac_fec BETWEEN '2021-05-01' "
            "AND '2021-05-31'");
    exec(d, "COMMIT");
    state.PauseTiming();
    sqlite3_stmt* q;
    sqlite3_prepare_v2(d, "SELECT COUNT(*) FROM LinFac", -1, &q, nullptr);
    sqlite3_step(q);
    state.counters["quedan"] = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    state.ResumeTiming();
    sqlite3_close(d);
  }
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

void llenaClientes() {
  sqlite3* d = abre();
  exec(d, "BEGIN");
  exec(d, "DELETE FROM Clientes");
  exec(d, "DELETE FROM CargosCli");
  exec(d, "DELETE FROM CargosComu");
  sqlite3_stmt* s;
  sqlite3_prepare_v2(d, "INSERT INTO Clientes (Cli_cod, Cli_PartComu) VALUES (?, 0.1)", -1, &s, nullptr);
  for (int c = 1; c <= kClientes; ++c) {
    sqlite3_bind_int(s, 1, c);
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  exec(d, "INSERT INTO CargosComu (CarCod, CarDesc, CarImp, CarPlazo, CarFecIni, CarDist, Marca) VALUES (1, "
          "'DERRAMA', 125000, 12, '2021-01-31', 'N', 1)");
  exec(d, "COMMIT");
  sqlite3_close(d);
}

void BM_LayerDistribuye(benchmark::State& state) {
  empresa();
  for (auto _ : state) {
    state.PauseTiming();
    llenaClientes();
    state.ResumeTiming();
    CargosComu::DistribuyeCargo({1, "DERRAMA", 125000, kPlazos, QDate(2021, 1, 31)});
    state.PauseTiming();
    state.counters["filas"] = double(
        MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM CargosCli")->value(0).toLongLong());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kClientes * kPlazos);
}

// The same rows through the engine's API: one transaction, the first line
// number, one prepared INSERT per client charge, the same amounts and dates.
void BM_SqliteDirectDistribuye(benchmark::State& state) {
  empresa();
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  for (auto _ : state) {
    state.PauseTiming();
    llenaClientes();
    state.ResumeTiming();
    sqlite3* d = abre();
    exec(d, "BEGIN IMMEDIATE");
    exec(d, "DELETE FROM CargosCli WHERE Cod_CarComu = '1'");
    sqlite3_stmt *max, *cli, *ins;
    sqlite3_prepare_v2(d, "SELECT MAX(Car_Lin) FROM CargosCli", -1, &max, nullptr);
    sqlite3_step(max);
    int lin = sqlite3_column_int(max, 0) + 1;
    sqlite3_finalize(max);
    sqlite3_prepare_v2(d, "SELECT Cli_cod, Cli_PartComu FROM Clientes WHERE Cli_PartComu > 0", -1, &cli, nullptr);
    sqlite3_prepare_v2(d, "INSERT INTO CargosCli (Ejer, Car_Lin, Car_Clicod, Car_CodCon, Car_DesCon, Car_Importe, "
                          "Car_Dto, Car_IVA, Car_Reten, Car_Fecha, Car_Estado, Car_Sup, Car_Unid, CEmp, Car_NFac, "
                          "Car_SerFac, Car_EstadoAnt, Cod_CarComu) VALUES ('',?,?,0,'DERRAMA',?,0,0,'N',?,'S','N',1,0,"
                          "'','','S','1')", -1, &ins, nullptr);
    while (sqlite3_step(cli) == SQLITE_ROW) {
      const int c = sqlite3_column_int(cli, 0);
      for (const auto& p : CargosComu::Plazos(125000, kPlazos, sqlite3_column_double(cli, 1), QDate(2021, 1, 31))) {
        sqlite3_bind_int(ins, 1, lin++);
        sqlite3_bind_int(ins, 2, c);
        sqlite3_bind_double(ins, 3, p.importe);
        sqlite3_bind_text(ins, 4, p.fecha.toString("yyyy-MM-dd").toUtf8().constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(ins);
        sqlite3_reset(ins);
      }
    }
    sqlite3_finalize(cli);
    sqlite3_finalize(ins);
    exec(d, "COMMIT");
    state.PauseTiming();
    sqlite3_stmt* q;
    sqlite3_prepare_v2(d, "SELECT COUNT(*) FROM CargosCli", -1, &q, nullptr);
    sqlite3_step(q);
    state.counters["filas"] = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    state.ResumeTiming();
    sqlite3_close(d);
  }
  state.SetItemsProcessed(state.iterations() * kClientes * kPlazos);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  tmp = &dir;
  const auto ms = benchmark::kMillisecond;
  benchmark::RegisterBenchmark("Layer/BorraRango10000/sqlite", BM_LayerBorraRango)->Unit(ms)->Iterations(3);
  benchmark::RegisterBenchmark("Direct/BorraRango10000/sqlite", BM_SqliteDirectBorraRango)->Unit(ms)->Iterations(3);
  benchmark::RegisterBenchmark("Layer/Distribuye1000x12/sqlite", BM_LayerDistribuye)->Unit(ms)->Iterations(3);
  benchmark::RegisterBenchmark("Direct/Distribuye1000x12/sqlite", BM_SqliteDirectDistribuye)->Unit(ms)->Iterations(3);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  return 0;
}
