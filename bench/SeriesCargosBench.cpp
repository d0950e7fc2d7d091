// Deletion by range and the distribution of community charges, each beside the
// embedded engine's own API doing the same writes: deleting 10,000 invoices
// with their lines, extra text lines, stock movements and billed client
// charges (one transaction); and a community charge shared by 1,000 clients in
// 12 instalments (12,000 client charges in one transaction). Runs on the
// embedded database; also on PostgreSQL when MORVAN_TEST_PG holds a libpq
// conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "db/SqlFunctions.h"
#include "foundation/Estado.h"
#include "invoicing/masters/CargosComu.h"
#include "invoicing/masters/FrmbranLogica.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kFacturas = 10000;
constexpr int kClientes = 1000;
constexpr int kPlazos = 12;

void empresa(bool pg) {
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  const QString src = raiz();
  {
    rehaceCatalogos(pg, {"TnEmp7"});
    db::Connection f(cadena(pg, "TnEmp7"));
    CreaBDemp::EjecutarScript(src + "/data/scripsF/TablasEmpFac.sql", f);
  }
  MMain::Ejercicio = "2021";
  MMain::CodEmpresa = 7;
  MMain::ConexionEmpresa = cadena(pg, "TnEmp7");
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
}

sqlite3* abre() {
  sqlite3* d = sqliteDirecto("tnemp7.db");
  // The company's text columns are declared with the program's collation.
  db::registerSqliteFunctions(d);
  return d;
}

// 10,000 invoices of May 2021 in series "01", three lines each (the first one
// billed a client charge), an extra text line and a stock movement; written
// through the layer on a connection of its own (not timed).
void llenaFacturas(bool pg) {
  db::Connection c(cadena(pg, "TnEmp7"));
  db::Transaction t(c);
  c.execute("DELETE FROM CargosCli");  // the restored charges of the previous iteration
  auto cab = c.prepare("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec) VALUES ('01', 2021, ?, 1, ?)");
  auto lin = c.prepare("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Lin_car) VALUES ('01', 2021, ?, ?, ?)");
  auto aux = c.prepare("INSERT INTO LinFacAux (serie, ejer, Fac_cod, Fac_Lin, Fac_des) VALUES ('01', 2021, ?, 1, 'T')");
  auto mov = c.prepare("INSERT INTO FicMov (Ejer, Serie, FM_NumFac, FM_Concod, FM_Sal) VALUES (2021, '01', ?, 1, 1)");
  auto car = c.prepare("INSERT INTO CargosCli (Ejer, Car_lin, Car_Clicod, Car_Estado, Car_EstadoAnt, Car_NFac, "
                       "Car_SerFac) VALUES ('2021', ?, 1, 'F', 'S', ?, '01')");
  for (int f = 1; f <= kFacturas; ++f) {
    cab.run({f, QDate(2021, 5, 10)});
    for (int l = 1; l <= 3; ++l) lin.run({f, l, l == 1 ? f : 0});
    aux.run({f});
    mov.run({f});
    car.run({f, QString::number(f)});
  }
  t.commit();
  // The server's statistics taken once the rows are in, as its background
  // analysis would before an office ran the deletion on them.
  if (pg) c.execute("ANALYZE CabFac, LinFac, LinFacAux, FicMov, CargosCli");
}

long long cuenta(bool pg, const QString& tabla) {
  db::Connection c(cadena(pg, "TnEmp7"));
  return c.query("SELECT COUNT(*) FROM " + tabla)->value(0).toLongLong();
}

void BM_LayerBorraRango(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresa(pg);
  for (auto _ : state) {
    state.PauseTiming();
    llenaFacturas(pg);
    state.ResumeTiming();
    Frmbran::Rango r;
    r.Tabla = "CabFac";
    r.fec1 = QDate(2021, 5, 1);
    r.fec2 = QDate(2021, 5, 31);
    Frmbran::BorraRango(r);
    state.PauseTiming();
    state.counters["quedan"] = double(cuenta(pg, "LinFac") + cuenta(pg, "CargosCli WHERE Car_Estado = 'F'"));
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

// The selection and the statements of the sequence, written out for the engine.
const char* kSel = "SELECT 1 FROM CabFac sel WHERE sel.Ejer = 2021 AND sel.Fac_cod BETWEEN 1 AND 999999 AND "
                   "sel.Fac_fec BETWEEN '2021-05-01' AND '2021-05-31'";
const char* kLeeLineas =
    "SELECT l.Serie, l.Ejer, l.Fac_cod, l.Lin_car, c.Cli_cod FROM LinFac l INNER JOIN CabFac c ON l.Ejer = c.Ejer AND "
    "l.Fac_cod = c.Fac_cod AND l.Serie = c.Serie WHERE c.Ejer = 2021 AND c.Fac_cod BETWEEN 1 AND 999999 AND "
    "c.Fac_fec BETWEEN '2021-05-01' AND '2021-05-31' AND COALESCE(l.Lin_car,0) <> 0";
QStringList borrados() {
  const QStringList plantillas{
      "DELETE FROM FicMov WHERE Ejer = 2021 AND EXISTS (%1 AND sel.Fac_cod = FicMov.FM_NumFac AND sel.Serie = "
      "FicMov.Serie)",
      "DELETE FROM LinFac WHERE Ejer = 2021 AND EXISTS (%1 AND sel.Fac_cod = LinFac.Fac_cod AND sel.Serie = "
      "LinFac.Serie)",
      "DELETE FROM LinFacAux WHERE Ejer = 2021 AND EXISTS (%1 AND sel.Fac_cod = LinFacAux.Fac_cod AND sel.Serie = "
      "LinFacAux.Serie)",
      "DELETE FROM Entregas WHERE Ent_FacEjer = 2021 AND Ent_Exp = 0 AND EXISTS (%1 AND sel.Fac_cod = "
      "Entregas.Ent_Fac AND sel.Serie = Entregas.Ent_FacSer)",
      "UPDATE CabAlb SET Alb_Estado = 0, Alb_NFac = 0 WHERE Alb_EjerFac = 2021 AND EXISTS (%1 AND sel.Fac_cod = "
      "CabAlb.Alb_NFac AND sel.Serie = CabAlb.Alb_Serie)",
      "DELETE FROM DatFacAux WHERE Ejer = 2021 AND EXISTS (%1 AND sel.Fac_cod = DatFacAux.Dfa_cod AND sel.Serie = "
      "DatFacAux.Serie)"};
  QStringList r;
  for (const QString& p : plantillas) r << p.arg(kSel);
  r << "DELETE FROM CabFac WHERE Ejer = 2021 AND Fac_cod BETWEEN 1 AND 999999 AND Fac_fec BETWEEN '2021-05-01' AND "
       "'2021-05-31'";
  return r;
}
// The judge (one query per reason over the selection: rectified by another,
// in a remittance being prepared, in one sent) and the release of what names
// the selected invoices outside their rows, one statement per table (the
// selection read once, as a row-value IN).
const char* kSelCond = "sel.Ejer = 2021 AND sel.Fac_cod BETWEEN 1 AND 999999 AND sel.Fac_fec BETWEEN '2021-05-01' "
                       "AND '2021-05-31'";
QStringList juicio() {
  const QStringList plantillas{
      "SELECT sel.Fac_cod AS SelCod, sel.Serie AS SelSerie, r.Fac_cod, r.Serie, r.Ejer FROM CabFac r JOIN CabFac sel "
      "ON sel.Fac_cod = r.Fac_NumFacRecti AND sel.Serie = r.Fac_SerRecti AND sel.Ejer = r.Fac_EjerRecti WHERE %1 "
      "ORDER BY sel.Serie, sel.Fac_cod, r.Ejer, r.Serie, r.Fac_cod",
      "SELECT sel.Fac_cod AS SelCod, sel.Serie AS SelSerie FROM SoporteAgr a JOIN CabFac sel ON sel.Fac_cod = "
      "a.Fac_cod AND sel.Serie = a.Serie AND sel.Ejer = a.Ejer WHERE %1 ORDER BY sel.Serie, sel.Fac_cod",
      "SELECT sel.Fac_cod AS SelCod, sel.Serie AS SelSerie FROM SoporteHistAgr a JOIN CabFac sel ON sel.Fac_cod = "
      "a.Fac_cod AND sel.Serie = a.Serie AND sel.Ejer = a.Ejer WHERE %1 ORDER BY sel.Serie, sel.Fac_cod"};
  QStringList r;
  for (const QString& p : plantillas) r << p.arg(kSelCond);
  return r;
}
QStringList liberaciones() {
  const QString sel = "(SELECT %2 FROM CabFac sel %3WHERE %1)";
  const auto de = [&](const QString& columnas, const QString& junta = {}) {
    return QString(sel).replace("%2", columnas).replace("%3", junta).replace("%1", kSelCond);
  };
  const QString numero = "CAST(sel.Fac_cod AS VARCHAR(20))";
  const QString expedientes =
      "Expedien.Exp_est = 2 AND ((Expedien.Exp_nfac, Expedien.Exp_FacEjer, Expedien.Exp_Serie) IN " +
      de(numero + ", sel.Ejer, sel.Serie") + " OR (Expedien.Exp_nfac, Expedien.Exp_FacEjer, Expedien.Exp_num) IN " +
      de(numero + ", sel.Ejer, LinFac.Lin_exp",
         "JOIN LinFac ON LinFac.fac_cod = sel.Fac_cod AND LinFac.serie = sel.Serie AND LinFac.ejer = sel.Ejer ") +
      ")";
  return {"UPDATE LinExp SET Lin_lest = '1' WHERE Lin_lest = '2' AND Exp_num IN (SELECT Exp_num FROM Expedien "
          "WHERE " + expedientes + ")",
          "UPDATE Expedien SET Exp_est = 1, Exp_nfac = '0', Exp_FacEjer = 0 WHERE " + expedientes,
          "UPDATE CajaEmp SET CEm_Fac = 0, CEm_FacSerie = '', CEm_FacEjer = 0 WHERE (CEm_Fac, CEm_FacSerie, "
          "CEm_FacEjer) IN " + de("sel.Fac_cod, sel.Serie, sel.Ejer"),
          "UPDATE CargosCliHist SET Car_SerFac = '', Car_NFac = '', Ejer = '', Car_Estado = Car_EstadoAnt WHERE "
          "(Car_SerFac, Car_NFac, Ejer) IN " + de("sel.Serie, " + numero + ", CAST(sel.Ejer AS VARCHAR(20))"),
          "DELETE FROM ErrContables WHERE (NFac, Serie, Ejer) IN " + de("sel.Fac_cod, sel.Serie, sel.Ejer")};
}
const char* kRestaura = "UPDATE CargosCli SET Car_SerFac = '', Car_NFac = '', Ejer = '', Car_Estado = Car_EstadoAnt "
                        "WHERE Car_lin = %1 AND Ejer = %2 AND Car_NFac = %3 AND Car_SerFac = %4 AND Car_CliCod = %5";

void BM_SqliteDirectBorraRango(benchmark::State& state) {
  empresa(false);
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  const QByteArray restaura = QString(kRestaura).arg("?", "?", "?", "?", "?").toUtf8();
  for (auto _ : state) {
    state.PauseTiming();
    llenaFacturas(false);
    state.ResumeTiming();
    sqlite3* d = abre();
    exec(d, "BEGIN IMMEDIATE");
    for (const QString& q : juicio()) {
      sqlite3_stmt* j;
      sqlite3_prepare_v2(d, q.toUtf8().constData(), -1, &j, nullptr);
      if (sqlite3_step(j) == SQLITE_ROW) state.SkipWithError("an invoice may not go");
      sqlite3_finalize(j);
    }
    for (const QString& l : liberaciones()) exec(d, l.toUtf8().constData());
    sqlite3_stmt *lee, *upd;
    sqlite3_prepare_v2(d, kLeeLineas, -1, &lee, nullptr);
    sqlite3_prepare_v2(d, restaura.constData(), -1, &upd, nullptr);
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
    for (const QString& b : borrados()) exec(d, b.toUtf8().constData());
    exec(d, "COMMIT");
    sqlite3_close(d);
    state.PauseTiming();
    state.counters["quedan"] = double(cuenta(false, "LinFac") + cuenta(false, "CargosCli WHERE Car_Estado = 'F'"));
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

void BM_PgDirectBorraRango(benchmark::State& state) {
  empresa(true);
  PGconn* c = pgDirecto("tnemp7");
  const QByteArray restaura = QString(kRestaura).arg("$1", "$2", "$3", "$4", "$5").toUtf8();
  for (auto _ : state) {
    state.PauseTiming();
    llenaFacturas(true);
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQprepare(c, "restaura", restaura.constData(), 5, nullptr));
    // the range's invoices held first, as the layer holds them
    PQclear(PQexec(c, "UPDATE CabFac SET Fac_est = Fac_est WHERE Ejer = 2021 AND Fac_cod BETWEEN 1 AND 999999 AND "
                      "Fac_fec BETWEEN '2021-05-01' AND '2021-05-31'"));
    for (const QString& q : juicio()) {
      PGresult* j = PQexec(c, q.toUtf8().constData());
      if (PQresultStatus(j) != PGRES_TUPLES_OK || PQntuples(j) > 0) state.SkipWithError("an invoice may not go");
      PQclear(j);
    }
    {
      ColaPg cola(c);  // the writes pipelined, as the layer sends them
      for (const QString& l : liberaciones()) cola.enviaTexto(l.toUtf8().constData(), 0, nullptr);
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    }
    PGresult* r = PQexec(c, kLeeLineas);
    {
      ColaPg cola(c);
      for (int i = 0; i < PQntuples(r); ++i) {
        const char* v[5] = {PQgetvalue(r, i, 3), PQgetvalue(r, i, 1), PQgetvalue(r, i, 2), PQgetvalue(r, i, 0),
                            PQgetvalue(r, i, 4)};
        cola.envia("restaura", 5, v);
      }
      for (const QString& b : borrados()) cola.enviaTexto(b.toUtf8().constData(), 0, nullptr);
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    }
    PQclear(r);
    PQclear(PQexec(c, "DEALLOCATE restaura"));
    PQclear(PQexec(c, "COMMIT"));
    state.PauseTiming();
    state.counters["quedan"] = double(cuenta(true, "LinFac") + cuenta(true, "CargosCli WHERE Car_Estado = 'F'"));
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

// 1,000 clients of 0.1 % each and one marked charge of 125,000 in 12 instalments.
void llenaClientes(bool pg) {
  db::Connection c(cadena(pg, "TnEmp7"));
  db::Transaction t(c);
  c.execute("DELETE FROM Clientes");
  c.execute("DELETE FROM CargosCli");
  c.execute("DELETE FROM CargosComu");
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_PartComu) VALUES (?, 0.1)");
  for (int n = 1; n <= kClientes; ++n) cli.run({n});
  c.execute("INSERT INTO CargosComu (CarCod, CarDesc, CarImp, CarPlazo, CarFecIni, CarDist, Marca) VALUES (1, "
            "'DERRAMA', 125000, 12, ?, 'N', 1)",
            {QDate(2021, 1, 31)});
  t.commit();
}

void BM_LayerDistribuye(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresa(pg);
  for (auto _ : state) {
    state.PauseTiming();
    llenaClientes(pg);
    state.ResumeTiming();
    CargosComu::DistribuyeCargo({1, "DERRAMA", 125000, kPlazos, QDate(2021, 1, 31)});
    state.PauseTiming();
    state.counters["filas"] = double(cuenta(pg, "CargosCli"));
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kClientes * kPlazos);
}

const char* kInsertaCargo =
    "INSERT INTO CargosCli (Ejer, Car_Lin, Car_Clicod, Car_CodCon, Car_DesCon, Car_Importe, Car_Dto, Car_IVA, "
    "Car_Reten, Car_Fecha, Car_Estado, Car_Sup, Car_Unid, CEmp, Car_NFac, Car_SerFac, Car_EstadoAnt, Cod_CarComu) "
    "VALUES ('',%1,%2,0,%5,%3,0,0,'N',%4,'S','N',1,0,'','','S',%6)";

// The same rows through the engine's API: one transaction, the first line
// number, one prepared INSERT per client charge, the same amounts and dates,
// the charge's description and code bound as values, as the layer binds them.
void BM_SqliteDirectDistribuye(benchmark::State& state) {
  empresa(false);
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  const QByteArray inserta = QString(kInsertaCargo).arg("?", "?", "?", "?", "?", "?").toUtf8();
  for (auto _ : state) {
    state.PauseTiming();
    llenaClientes(false);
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
    sqlite3_prepare_v2(d, inserta.constData(), -1, &ins, nullptr);
    while (sqlite3_step(cli) == SQLITE_ROW) {
      const int c = sqlite3_column_int(cli, 0);
      for (const auto& p : CargosComu::Plazos(125000, kPlazos, sqlite3_column_double(cli, 1), QDate(2021, 1, 31))) {
        sqlite3_bind_int(ins, 1, lin++);
        sqlite3_bind_int(ins, 2, c);
        sqlite3_bind_double(ins, 3, p.importe);
        sqlite3_bind_text(ins, 4, p.fecha.toString("yyyy-MM-dd").toUtf8().constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 5, "DERRAMA", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 6, "1", -1, SQLITE_STATIC);
        sqlite3_step(ins);
        sqlite3_reset(ins);
      }
    }
    sqlite3_finalize(cli);
    sqlite3_finalize(ins);
    exec(d, "COMMIT");
    sqlite3_close(d);
    state.PauseTiming();
    state.counters["filas"] = double(cuenta(false, "CargosCli"));
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kClientes * kPlazos);
}

void BM_PgDirectDistribuye(benchmark::State& state) {
  empresa(true);
  PGconn* c = pgDirecto("tnemp7");
  const QByteArray inserta = QString(kInsertaCargo).arg("$1", "$2", "$3", "$4", "$5", "$6").toUtf8();
  for (auto _ : state) {
    state.PauseTiming();
    llenaClientes(true);
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQexec(c, "SELECT pg_advisory_xact_lock(hashtext('cargoscli'))"));
    PQclear(PQexec(c, "DELETE FROM CargosCli WHERE Cod_CarComu = '1'"));
    PGresult* r = PQexec(c, "SELECT MAX(Car_Lin) FROM CargosCli");
    int lin = QByteArray(PQgetvalue(r, 0, 0)).toInt() + 1;
    PQclear(r);
    PQclear(PQprepare(c, "inserta", inserta.constData(), 6, nullptr));
    // the clients held as they are read, as the layer holds them
    r = PQexec(c, "SELECT Cli_cod, Cli_PartComu FROM Clientes WHERE Cli_PartComu > 0 ORDER BY Cli_cod FOR NO KEY "
                  "UPDATE");
    ColaPg cola(c);  // the inserts pipelined, as the layer sends them
    for (int i = 0; i < PQntuples(r); ++i) {
      const QByteArray cli = PQgetvalue(r, i, 0);
      for (const auto& p : CargosComu::Plazos(125000, kPlazos, QByteArray(PQgetvalue(r, i, 1)).toDouble(),
                                              QDate(2021, 1, 31))) {
        const QByteArray l = QByteArray::number(lin++), imp = QByteArray::number(p.importe, 'g', 17),
                         f = p.fecha.toString("yyyy-MM-dd").toUtf8();
        const char* v[6] = {l.constData(), cli.constData(), imp.constData(), f.constData(), "DERRAMA", "1"};
        cola.envia("inserta", 6, v);
      }
    }
    if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    PQclear(r);
    PQclear(PQexec(c, "DEALLOCATE inserta"));
    PQclear(PQexec(c, "COMMIT"));
    state.PauseTiming();
    state.counters["filas"] = double(cuenta(true, "CargosCli"));
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kClientes * kPlazos);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_sc");
  const auto ms = benchmark::kMillisecond;
  auto registra = [&](const char* nombre, void (*f)(benchmark::State&), int arg) {
    benchmark::RegisterBenchmark(nombre, f)->Arg(arg)->Unit(ms)->Iterations(3);
  };
  registra("Layer/BorraRango10000/sqlite", BM_LayerBorraRango, 0);
  registra("Direct/BorraRango10000/sqlite", BM_SqliteDirectBorraRango, 0);
  registra("Layer/Distribuye1000x12/sqlite", BM_LayerDistribuye, 0);
  registra("Direct/Distribuye1000x12/sqlite", BM_SqliteDirectDistribuye, 0);
  if (pg) {
    registra("Layer/BorraRango10000/postgres", BM_LayerBorraRango, 1);
    registra("Direct/BorraRango10000/postgres", BM_PgDirectBorraRango, 1);
    registra("Layer/Distribuye1000x12/postgres", BM_LayerDistribuye, 1);
    registra("Direct/Distribuye1000x12/postgres", BM_PgDirectDistribuye, 1);
  }
  Corre(argc, argv);
  return 0;
}
