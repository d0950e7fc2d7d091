// Grouped invoicing of 1,000 finished case files (one invoice every two case
// files, two lines each: a fee concept and an outlay) in one transaction: the
// window's run with the case-file invoicing routines through the data layer
// (the lines, the header written or its totals computed again, the lines,
// payments on account and case file marked), against the engine's own API
// running the same statements (reads and writes, recorded from one run of
// the program) in one transaction. Embedded database; also PostgreSQL when
// MORVAN_TEST_PG holds a libpq conninfo.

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

// The raw side: the statements one run of the program sends (its reads and
// writes, as the engine gets them, with their values), recorded once and
// replayed through the engine's own API in one transaction.
Grabacion grabacion(db::Connection& c) {
  FacAgr::Rangos r;
  r.fecha = QDate(2021, 6, 1);
  r.codHono = 10;
  pendientes(c);
  Grabacion g = graba([&] { FacAgr::Ejecuta(r, false); });
  pendientes(c);
  return g;
}

void BM_SqliteRaw(benchmark::State& state) {
  empresa(false);
  db::Connection& c = MMain::ConexionBDEmpresa();
  const Grabacion g = grabacion(c);
  std::map<QString, sqlite3*> conexiones;
  sqlite3* d = sqliteDirecto("tnemp7.db");
  conexiones["tnemp7"] = d;
  for (const char* a : {"empresas", "rakoval"}) {
    conexiones[a] = sqliteDirecto((QString(a) + ".db").toUtf8().constData());
    exec(d, QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %2").arg(tmp->path(), a).toUtf8().constData());
  }
  {
    ReproduceSqlite replay([&](const QString& cat) { return conexiones.count(cat) ? conexiones[cat] : d; });
    std::string error;
    for (auto _ : state) {
      state.PauseTiming();
      pendientes(c);
      state.ResumeTiming();
      exec(d, "BEGIN IMMEDIATE");
      if (!replay.corre(g, error)) state.SkipWithError(error.c_str());
      exec(d, "COMMIT");
    }
  }
  if (c.query("SELECT COUNT(*) FROM LinFac")->value(0).toInt() != 2 * kExpedientes)
    state.SkipWithError("wrong number of invoice lines");
  for (auto& [n, x] : conexiones) sqlite3_close(x);
  MMain::ConexionPrincipal().close();
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  state.SetItemsProcessed(state.iterations() * kExpedientes);
}

void BM_PgRaw(benchmark::State& state) {
  empresa(true);
  db::Connection& c = MMain::ConexionBDEmpresa();
  const Grabacion g = grabacion(c);
  std::map<QString, PGconn*> conexiones;
  PGconn* p = pgDirecto("tnemp7");
  conexiones["tnemp7"] = p;
  for (const char* a : {"empresas", "rakoval"}) conexiones[a] = pgDirecto(a);
  {
    ReproducePg replay([&](const QString& cat) { return conexiones.count(cat) ? conexiones[cat] : p; });
    std::string error;
    for (auto _ : state) {
      state.PauseTiming();
      pendientes(c);
      state.ResumeTiming();
      PQclear(PQexec(p, "BEGIN"));
      if (!replay.corre(g, error)) state.SkipWithError(error.c_str());
      PQclear(PQexec(p, "COMMIT"));
    }
  }
  if (c.query("SELECT COUNT(*) FROM LinFac")->value(0).toInt() != 2 * kExpedientes)
    state.SkipWithError("wrong number of invoice lines");
  for (auto& [n, x] : conexiones) PQfinish(x);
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
