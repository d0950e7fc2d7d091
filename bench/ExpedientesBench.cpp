// Case-file routines on company 1 of an empty office.
//
// Renumera1000: 1,000 case files, each with three lines, a vehicle and one
// row in every other table that carries the number, moved to start at 5001
// and back, one move per iteration. "Layer" is casefiles::CambiaRango (one
// transaction, the numbering lock, the checks read again on every table that
// carries the number, twenty-one updates); "Raw" runs the same checks and
// updates with the engine's own API in one transaction.
//
// AlbaranStock5000: supplier delivery note 1 filled with 5,000 stock
// concepts. "Layer" is ComunF12::GeneraAlbaranStock (tariff 1); "Raw" runs
// the routine's two statements with the engine's own API, each prepared
// once, in one transaction: the stock concepts counted, then the lines
// written from them by one INSERT ... SELECT. The lines are deleted after
// each iteration, outside the timing.
//
// Embedded database; also PostgreSQL when MORVAN_TEST_PG holds a libpq
// conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "casefiles/routines/CambioNumeroExpediente.h"
#include "db/Database.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

using namespace bench;

constexpr int kExpedientes = 1000;
constexpr int kConceptos = 5000;

void llenaExpedientes(db::Connection& c) {
  db::Transaction t(c);
  for (int n = 1; n <= kExpedientes; ++n) {
    c.execute("INSERT INTO Expedien (Exp_num, Exp_des) VALUES (?, 'EXPEDIENTE')", {n});
    for (int l = 1; l <= 3; ++l)
      c.execute("INSERT INTO LinExp (Exp_num, Lin_lin, Lin_limp) VALUES (?, ?, 10.05)", {n, l});
    c.execute("INSERT INTO RelVeh (Exp_num, Lin) VALUES (?, 1)", {n});
    c.execute("INSERT INTO Caja (Caj_cod, Caj_Exp) VALUES (?, ?)", {n, n});
    c.execute("INSERT INTO CajaEmp (CEm_cod, CEm_Exp) VALUES (?, ?)", {n, n});
    c.execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Exp) VALUES (1, ?, ?)", {n, n});
    c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_Exp) VALUES ('A', 2021, ?, ?)", {n, n});
    c.execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Lin_exp) VALUES ('A', 2021, ?, 1, ?)", {n, n});
    c.execute("INSERT INTO Referen (Ref_cod, Ref_Exp) VALUES (?, ?)", {QString("R%1").arg(n), n});
    for (const char* s : {"INSERT INTO DocBaja (Baja_Exp) VALUES (?)", "INSERT INTO DocDupli (Dup_Exp) VALUES (?)",
                          "INSERT INTO DocMat (Mat_Exp) VALUES (?)", "INSERT INTO DocPro (Pro_Exp) VALUES (?)",
                          "INSERT INTO DocTrans (Trans_Exp) VALUES (?)", "INSERT INTO Notas (Exp_num) VALUES (?)",
                          "INSERT INTO DocSolDat (Sol_Exp) VALUES (?)", "INSERT INTO DocVar (Var_NExp) VALUES (?)",
                          "INSERT INTO DocTramites (Expediente) VALUES (?)",
                          "INSERT INTO Transpor1 (exp_num) VALUES (?)", "INSERT INTO Visado (Exp_num) VALUES (?)",
                          "INSERT INTO FicTasas (Fic_Expe) VALUES (?)"})
      c.execute(s, {n});
  }
  t.commit();
}

void llenaConceptos(db::Connection& c) {
  db::Transaction t(c);
  for (int n = 1; n <= kConceptos; ++n)
    c.execute("INSERT INTO Conceptos (con_cod, con_des, con_imp1, con_imp2, con_iva, Con_Per) "
              "VALUES (?, 'ARTICULO', 1.25, 1.105, 21, 'K')",
              {n});
  t.commit();
}

void prepara(bool pg) {
  creaOficina(pg);
  abreConexiones();
  llenaExpedientes(MMain::ConexionBDEmpresa());
  llenaConceptos(MMain::ConexionBDEmpresa());
}

// The raw statements of one move desde..desde+999 to hacia.
QStringList sentenciasMovimiento(int desde, int hacia) {
  const int hasta = desde + kExpedientes - 1;
  QStringList s = {QString("SELECT Exp_num FROM Expedien WHERE Exp_num = %1").arg(desde),
                   QString("SELECT Exp_num FROM Expedien WHERE Exp_num = %1").arg(hasta)};
  // The target range free on every table that carries the number.
  for (const auto& [t, c] : casefiles::TablasNumeroExpediente())
    s << QString("SELECT %2 FROM %1 WHERE %2 BETWEEN %3 AND %4").arg(t, c).arg(hacia).arg(hacia + kExpedientes - 1);
  for (const auto& [t, c] : casefiles::TablasNumeroExpediente())
    s << QString("UPDATE %1 SET %2 = %2 + %3 WHERE %2 BETWEEN %4 AND %5")
             .arg(t, c)
             .arg(hacia - desde)
             .arg(desde)
             .arg(hasta);
  return s;
}

void BM_Renumera(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  int desde = 1, hacia = 5001;
  for (auto _ : state) {
    if (casefiles::CambiaRango(MMain::ConexionBDEmpresa(), desde, desde + kExpedientes - 1, hacia) !=
        casefiles::ResultadoCambio::Hecho)
      state.SkipWithError("not renumbered");
    std::swap(desde, hacia);
  }
  state.SetItemsProcessed(state.iterations() * kExpedientes);
  cierraConexiones();
}

void BM_RenumeraSqlite(benchmark::State& state) {
  prepara(false);
  cierraConexiones();
  sqlite3* d = sqliteDirecto("tnemp1.db");
  int desde = 1, hacia = 5001;
  for (auto _ : state) {
    exec(d, "BEGIN IMMEDIATE");
    for (const QString& s : sentenciasMovimiento(desde, hacia)) {
      char* err = nullptr;
      if (sqlite3_exec(d, s.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        state.SkipWithError(err);
        sqlite3_free(err);
      }
    }
    exec(d, "COMMIT");
    std::swap(desde, hacia);
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kExpedientes);
}

void BM_RenumeraPg(benchmark::State& state) {
  prepara(true);
  cierraConexiones();
  PGconn* p = pgDirecto("tnemp1");
  int desde = 1, hacia = 5001;
  for (auto _ : state) {
    PQclear(PQexec(p, "BEGIN"));
    PQclear(PQexec(p, "SELECT pg_advisory_xact_lock(hashtext('expedien'))"));
    for (const QString& s : sentenciasMovimiento(desde, hacia)) {
      PGresult* r = PQexec(p, s.toUtf8().constData());
      if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
    }
    PQclear(PQexec(p, "COMMIT"));
    std::swap(desde, hacia);
  }
  PQfinish(p);
  state.SetItemsProcessed(state.iterations() * kExpedientes);
}

void BM_Albaran(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  db::Connection& c = MMain::ConexionBDEmpresa();
  for (auto _ : state) {
    ComunF12::GeneraAlbaranStock(c, 1);
    state.PauseTiming();
    if (c.query("SELECT COUNT(*) FROM LinAlbP")->value(0).toInt() != kConceptos) state.SkipWithError("lines");
    c.execute("DELETE FROM LinAlbP");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kConceptos);
  cierraConexiones();
}

const char* const kCuentaConceptos = "SELECT COUNT(*) FROM Conceptos WHERE Con_per = 'K'";
// The routine's statement as each engine gets it from the data layer.
const char* const kLineasStockSqlite =
    "INSERT INTO LinAlbP (Ejer, Alb_tipo, Alb_cod, Alb_lin, Con_cod, Alb_can, Alb_des, alb_Bas, alb_dto, alb_iva, "
    "alb_rec, alb_tli, alb_sup) SELECT ?, 'A', 1, ROW_NUMBER() OVER (ORDER BY Con_Cod), Con_Cod, 0, "
    "COALESCE(con_des, '') COLLATE ES_CI, CAST(COALESCE(Con_imp1, 0) COLLATE ES_CI AS FLOAT), 0, "
    "CAST(COALESCE(con_iva, 0) COLLATE ES_CI AS FLOAT), 0, 0, 0 FROM Conceptos WHERE Con_per = 'K' ORDER BY Con_Cod";
const char* const kLineasStockPg =
    "INSERT INTO LinAlbP (Ejer, Alb_tipo, Alb_cod, Alb_lin, Con_cod, Alb_can, Alb_des, alb_Bas, alb_dto, alb_iva, "
    "alb_rec, alb_tli, alb_sup) SELECT $1, 'A', 1, ROW_NUMBER() OVER (ORDER BY Con_Cod), Con_Cod, 0, "
    "COALESCE(con_des, ''), CAST(COALESCE(Con_imp1, 0) AS double precision), 0, "
    "CAST(COALESCE(con_iva, 0) AS double precision), 0, 0, 0 FROM Conceptos WHERE Con_per = 'K' ORDER BY Con_Cod";

void BM_AlbaranSqlite(benchmark::State& state) {
  prepara(false);
  cierraConexiones();
  sqlite3* d = sqliteDirecto("tnemp1.db");
  sqlite3_stmt *cuenta = nullptr, *ins = nullptr;
  sqlite3_prepare_v2(d, kCuentaConceptos, -1, &cuenta, nullptr);
  sqlite3_prepare_v2(d, kLineasStockSqlite, -1, &ins, nullptr);
  for (auto _ : state) {
    exec(d, "BEGIN IMMEDIATE");
    if (sqlite3_step(cuenta) != SQLITE_ROW || sqlite3_column_int64(cuenta, 0) > 32767) state.SkipWithError("count");
    sqlite3_reset(cuenta);
    sqlite3_bind_int(ins, 1, 2021);
    if (sqlite3_step(ins) != SQLITE_DONE || sqlite3_changes(d) != kConceptos) state.SkipWithError("lines");
    sqlite3_reset(ins);
    exec(d, "COMMIT");
    state.PauseTiming();
    exec(d, "DELETE FROM LinAlbP");
    state.ResumeTiming();
  }
  sqlite3_finalize(cuenta);
  sqlite3_finalize(ins);
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kConceptos);
}

void BM_AlbaranPg(benchmark::State& state) {
  prepara(true);
  cierraConexiones();
  PGconn* p = pgDirecto("tnemp1");
  PQclear(PQprepare(p, "cuenta", kCuentaConceptos, 0, nullptr));
  PQclear(PQprepare(p, "ins", kLineasStockPg, 0, nullptr));
  for (auto _ : state) {
    PQclear(PQexec(p, "BEGIN"));
    PGresult* r = PQexecPrepared(p, "cuenta", 0, nullptr, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK || std::atoll(PQgetvalue(r, 0, 0)) > 32767) state.SkipWithError("count");
    PQclear(r);
    const char* v[] = {"2021"};
    r = PQexecPrepared(p, "ins", 1, v, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK || std::atoi(PQcmdTuples(r)) != kConceptos) state.SkipWithError("lines");
    PQclear(r);
    PQclear(PQexec(p, "COMMIT"));
    state.PauseTiming();
    PQclear(PQexec(p, "DELETE FROM LinAlbP"));
    state.ResumeTiming();
  }
  PQfinish(p);
  state.SetItemsProcessed(state.iterations() * kConceptos);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_expedientes");
  registraPar(pg, "Raw", "Renumera1000", BM_Renumera, BM_RenumeraSqlite, BM_RenumeraPg, 10);
  registraPar(pg, "Raw", "AlbaranStock5000", BM_Albaran, BM_AlbaranSqlite, BM_AlbaranPg, 5);
  Corre(argc, argv);
  return 0;
}
