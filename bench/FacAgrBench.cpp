// Grouped invoicing of 1,000 finished case files (one invoice every two case
// files, two lines each: a fee concept and an outlay) in one transaction: the
// window's run with the case-file invoicing routines through the data layer
// (the lines, the header written or its totals computed again, the lines,
// payments on account and case file marked), against the engine's own API
// doing the same inserts and updates in one transaction. Embedded database;
// also PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/tools/frmFacAgrLogica.h"
#include "paths/Paths.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kExpedientes = 1000;

void empresa(bool pg) {
  cierraConexiones();
  rehaceCatalogos(pg, {"empresas", "Rakoval", "TnEmp7"});
  {
    db::Connection e(cadena(pg, "empresas"));
    CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/empresas.sql", e);
    e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, '01', 'A', 0, '')");
    db::Connection r(cadena(pg, "Rakoval"));
    CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/rakoval.sql", r);
    db::Connection f(cadena(pg, "TnEmp7"));
    CreaBDemp::EjecutarScript(raiz() + "/data/scripsF/TablasEmpFac.sql", f);
    db::Transaction tr(r);
    auto dir = r.prepare("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_nom) VALUES (?, 0, 'CLIENTE', ?)");
    for (int c = 1; c <= kExpedientes / 2; ++c) dir.run({QString("N%1").arg(c), QString::number(c)});
    tr.commit();
    db::Transaction t(f);
    f.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (1, 'CONSULTA', 14)");
    f.execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des, CExp_ctaimp, CExp_ctatasa) VALUES (10, 'HONORARIOS', '705', "
              "'554')");
    f.execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des, CExp_ctaimp, CExp_ctatasa) VALUES (11, 'TASAS', '705', "
              "'554')");
    auto cli = f.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_bemp, Cli_Ret) VALUES (?, ?, 0, 1, 0)");
    for (int c = 1; c <= kExpedientes / 2; ++c) cli.run({c, QString("N%1").arg(c)});
    auto ins = f.prepare("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_clic, Exp_age, Exp_ges, Exp_Serie, Exp_fag, "
                         "Exp_est, Exp_fin) VALUES (?, ?, ?, 1, 1, '01', 'S', 1, ?)");
    for (int i = 1; i <= kExpedientes; ++i) ins.run({i, 1 + (i - 1) / 2, 1 + (i - 1) / 2, QDate(2021, 5, 1)});
    auto lin = f.prepare("INSERT INTO LinExp (Exp_num, Lin_lin, Lin_lfec, Lin_lcon, Lin_ldes, Lin_limp, Lin_tasa, "
                         "lin_Iva, lin_Ret, Lin_cage, Lin_lfac, Lin_lest) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'N', 0, "
                         "'S', '1')");
    for (int i = 1; i <= kExpedientes; ++i) {
      lin.run({i, 1, QDate(2021, 5, 2), 10, "HONORARIOS", 50.0, 0.0, 21.0});
      lin.run({i, 2, QDate(2021, 5, 2), 11, "TASA", 0.0, 20.0, 0.0});
    }
    auto ent = f.prepare("INSERT INTO Entregas (Ent_Importe, Ent_Exp, Ent_Cli, Ent_Lin) VALUES (10, ?, ?, ?)");
    for (int i = 1; i <= kExpedientes; ++i) ent.run({i, 1 + (i - 1) / 2, i});
    t.commit();
  }
  MMain::Ejercicio = "2021";
  MMain::CodEmpresa = 7;
  MMain::TipoExpediente = "A";
  MMain::ConexionEmpresa = cadena(pg, "TnEmp7");
  MMain::ConexionPrincipal().open(cadena(pg, "empresas"));
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
}

// Puts the case files back as waiting to be invoiced, outside the timing.
void pendientes(db::Connection& c) {
  c.execute("DELETE FROM LinFac");
  c.execute("DELETE FROM CabFac");
  c.execute("UPDATE LinExp SET Lin_lest = '1'");
  c.execute("UPDATE Expedien SET Exp_est = 1, Exp_nfac = NULL, Exp_FacEjer = NULL");
  c.execute("UPDATE Entregas SET Ent_Fac = NULL, Ent_FacSer = NULL, Ent_FacEjer = NULL");
}

void BM_Layer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresa(pg);
  db::Connection& c = MMain::ConexionBDEmpresa();
  FacAgr::Rangos r;
  r.fecha = QDate(2021, 6, 1);
  r.codHono = 10;
  for (auto _ : state) {
    state.PauseTiming();
    pendientes(c);
    state.ResumeTiming();
    if (FacAgr::Ejecuta(r, false).dudereas != kExpedientes / 2) state.SkipWithError("wrong number of invoices");
  }
  if (c.query("SELECT COUNT(*) FROM LinFac")->value(0).toInt() != 2 * kExpedientes)
    state.SkipWithError("wrong number of invoice lines");
  state.SetItemsProcessed(state.iterations() * kExpedientes);
}

// The writes of one case file, as the routines make them: two invoice lines,
// the two case-file lines settled, the payments on account linked, the header
// inserted (first case file of an invoice) or its totals stored again, the
// case file settled. Statement texts with $n parameters (?n on SQLite).
enum Sentencia { kLinea, kMarcaLinea, kEntregas, kCabecera, kTotales, kExpediente, kSentencias };
const char* const kTextos[kSentencias] = {
    "INSERT INTO LinFac (serie, ejer, Fac_cod, Fac_Lin, Con_cod, Fac_dia, Fac_can, Fac_des, Fac_bas, Fac_dto, "
    "fac_iva, Fac_cuo, Fac_rec, fac_ret, Fac_cdto, Fac_biva, Fac_tli, Fac_sup, Fac_ctaimp, Fac_ctatasa, Lin_exp, "
    "Lin_car, fac_deslin, Fac_CEmp, Fac_ExpFec, Fac_ExpRef, Fac_TipoOper, Fac_DesOper, Fac_InfAdicional) VALUES "
    "('01', 2021, $1, $2, $3, '2021-05-02', 1, $4, $5, 0, $6, $7, $8, 0, 0, $5, $5, $9, '705', '554', $10, 0, 0, 0, "
    "'1900-01-01', '', '', '', '')",
    "UPDATE LinExp SET Lin_LEst = '2' WHERE exp_num = $1 AND lin_lin = $2",
    "UPDATE Entregas SET Ent_Fac = $1, Ent_FacSer = '01', Ent_FacEjer = 2021 WHERE Ent_Exp = $2",
    "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_ven, Fac_Exp, Fac_Colab, Fac_Tot, Fac_est, "
    "Fac_LinSop, Fac_EstCon, Fac_ban, Fac_bas, Fac_Bas21, Fac_Cuo21, Fac_rec, Fac_Ent, Fac_EstCGtos, Fac_TVenta, "
    "Fac_TVentaTexto) VALUES ('01', 2021, $1, $1, '2021-06-01', '1900-01-01', $2, 1, 80.5, '', 0, '', 1, 50, 50, "
    "10.5, 20, 10, '', '', '')",
    "UPDATE CabFac SET Fac_Tot = 161, Fac_bas = 100, Fac_Bas21 = 100, Fac_Cuo21 = 21, Fac_rec = 40, Fac_Ent = 20, "
    "Fac_est = '', Fac_EstCon = 'N' WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = $1",
    "UPDATE Expedien SET exp_est = 2, exp_nfac = $1, Exp_FacEjer = 2021 WHERE exp_num = $2",
};

// Runs the writes of the 1,000 case files through `ejecuta(sentencia, valores)`.
template <typename F>
void escribe(F&& ejecuta) {
  for (int i = 1; i <= kExpedientes; ++i) {
    const QByteArray nfac = QByteArray::number(1 + (i - 1) / 2), exp = QByteArray::number(i);
    const bool primera = i % 2 == 1;
    ejecuta(kLinea, {nfac, primera ? "1" : "3", "10", "HONORARIOS", "50", "21", "10.5", "0", "0", exp});
    ejecuta(kLinea, {nfac, primera ? "2" : "4", "11", "TASA", "0", "0", "0", "20", "1", exp});
    ejecuta(kMarcaLinea, {exp, "1"});
    ejecuta(kMarcaLinea, {exp, "2"});
    ejecuta(kEntregas, {nfac, exp});
    if (primera)
      ejecuta(kCabecera, {nfac, exp});
    else
      ejecuta(kTotales, {nfac});
    ejecuta(kExpediente, {nfac, exp});
  }
}

void BM_SqliteRaw(benchmark::State& state) {
  empresa(false);
  db::Connection& c = MMain::ConexionBDEmpresa();
  sqlite3* d = sqliteDirecto("tnemp7.db");
  sqlite3_stmt* st[kSentencias] = {};
  for (int s = 0; s < kSentencias; ++s)
    sqlite3_prepare_v2(d, QByteArray(kTextos[s]).replace('$', '?').constData(), -1, &st[s], nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    pendientes(c);
    state.ResumeTiming();
    exec(d, "BEGIN IMMEDIATE");
    escribe([&](int s, std::initializer_list<QByteArray> valores) {
      int n = 0;
      for (const QByteArray& v : valores) sqlite3_bind_text(st[s], ++n, v.constData(), int(v.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(st[s]) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(d));
      sqlite3_reset(st[s]);
    });
    exec(d, "COMMIT");
  }
  for (sqlite3_stmt* s : st) sqlite3_finalize(s);
  sqlite3_close(d);
  MMain::ConexionPrincipal().close();
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  state.SetItemsProcessed(state.iterations() * kExpedientes);
}

void BM_PgRaw(benchmark::State& state) {
  empresa(true);
  db::Connection& c = MMain::ConexionBDEmpresa();
  PGconn* p = pgDirecto("tnemp7");
  for (int s = 0; s < kSentencias; ++s) {
    PGresult* r = PQprepare(p, QByteArray::number(s).constData(), kTextos[s], 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
    PQclear(r);
  }
  for (auto _ : state) {
    state.PauseTiming();
    pendientes(c);
    state.ResumeTiming();
    PQclear(PQexec(p, "BEGIN"));
    escribe([&](int s, std::initializer_list<QByteArray> valores) {
      const char* v[10];
      int n = 0;
      for (const QByteArray& x : valores) v[n++] = x.constData();
      PGresult* r = PQexecPrepared(p, QByteArray::number(s).constData(), n, v, nullptr, nullptr, 0);
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
    });
    PQclear(PQexec(p, "COMMIT"));
  }
  PQfinish(p);
  state.SetItemsProcessed(state.iterations() * kExpedientes);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_facagr");
  // The invoice text options are read from this folder's Zerorivu.ini, absent
  // here: no descriptive lines.
  paths::setRoot(dir.path());
  registraPar(pg, "Raw", "FacAgr1000", BM_Layer, BM_SqliteRaw, BM_PgRaw);
  Corre(argc, argv);
  return 0;
}
