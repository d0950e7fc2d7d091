// The periodic invoice run over 10,000 clients, each with two monthly lines
// and one pending charge: 10,000 invoices of three lines, the charges marked,
// all in one transaction (GeneraPeriodicas::Genera). Beside it the raw engine
// runs the statements of one run of the program (reads and writes, recorded
// through the data layer's observer) through its own API in one transaction.
// Then the batch emission of those 10,000 invoices from the emission window's
// logic (FrmemifacLogica::Emite, layout F2, preview) through the emission
// driver into a recording report output: the invoice work table and the
// emission marks; beside it the raw engine replaying the statements and
// transactions of one emission, recorded through the same observer.
// Runs on the embedded database; also on PostgreSQL when MORVAN_TEST_PG holds
// a libpq conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/emission/Emitir.h"
#include "invoicing/generation/FrmemifacLogica.h"
#include "invoicing/generation/GeneraPeriodicas.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kClientes = 10000;

void oficina(bool pg) {
  creaOficina(pg);
  MMain::DecimalesEmpresa = 2;
  MMain::TraspasoConta = true;
  MMain::TipoDuderea = "F2";
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
  // As the program opens the company: statements may take up to 300 seconds.
  MMain::ConexionBDEmpresa().setCommandTimeout(300);
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  auto& e = MMain::ConexionPrincipal();
  e.execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir, emp_nom) VALUES (1, 'B11111111', 1, 'EMPRESA')");
  e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 1, 'A', 'A', 0, 'N')");
  // The register entries of the company and of the clients (emission reads them).
  {
    db::Connection r(MMain::ConexionRakoval);
    db::Transaction tr(r);
    auto dir = r.prepare("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, "
                         "dir_num, Dir_cpo, Dir_pob, Dir_pro, dir_pais, Dir_Prin) VALUES (?,1,?,'GARCIA','ANA','C/',"
                         "'MAYOR','1','28001','MADRID','MADRID','ES','S')");
    dir.run({QString("B11111111"), QString("EMPRESA")});
    for (int i = 1; i <= kClientes; ++i)
      dir.run({QString("%1X").arg(i, 8, 10, QChar('0')), QString("CLIENTE %1").arg(i)});
    tr.commit();
  }
  auto& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  c.execute("INSERT INTO Conceptos (con_cod, con_des, Con_Per, con_imp1, con_imp2, Con_CtaCtb) VALUES "
            "(11, 'CUOTA UNO', 'N', 10, 10, '70511')");
  c.execute("INSERT INTO Conceptos (con_cod, con_des, Con_Per, con_imp1, con_imp2, Con_CtaCtb) VALUES "
            "(12, 'CUOTA DOS', 'N', 20, 20, '70512')");
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_TIVA, cli_ser, cli_tar, Cli_FacCola, "
                       "cli_pago, cli_aplaza, cli_rec, cli_ret, Age_cod, Cli_bemp, Cli_Baja) "
                       "VALUES (?,?,1,'1','A',1,'N',0,0,'N',0,0,0,'')");
  auto lin = c.prepare("INSERT INTO Lineas (Cli_cod, con_cod, Lin_des, Lin_bas, lin_dto, Lin_Iva, Lin_cuo, Lin_Rec, "
                       "Lin_per, Lin_fec, Lin_ret, Lin_sup, Lin_CEmp) VALUES (?,?,'LINEA',?,0,21,0,0,'M',?,0,'N',0)");
  auto car = c.prepare("INSERT INTO CargosCli (Car_lin, Car_Clicod, Car_CodCon, Car_DesCon, Car_Importe, Car_Dto, "
                       "Car_IVA, Car_Fecha, Car_Estado, Car_Sup, Car_Unid, CEmp) VALUES (?,?,30,'CARGO',5,0,21,?,'S','N',1,0)");
  for (int i = 1; i <= kClientes; ++i) {
    cli.run({i, QString("%1X").arg(i, 8, 10, QChar('0'))});
    lin.run({i, 11, 10.0 + i % 7, QDate(2020, 1, 5)});
    lin.run({i, 12, 0.0, QDate(2020, 1, 6)});
    car.run({i, i, QDate(2021, 3, 1)});
  }
  t.commit();
  if (pg) {
    c.execute("ANALYZE");
    db::Connection(MMain::ConexionRakoval).execute("ANALYZE");
  }
}

// The company as before a run: no invoice, every charge pending.
void reinicia() {
  auto& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  for (const char* s : {"DELETE FROM CabFac", "DELETE FROM LinFac", "DELETE FROM LinFacAux", "DELETE FROM Entregas",
                        "UPDATE CargosCli SET Car_Estado = 'S', Car_NFac = NULL, Car_SerFac = NULL"})
    c.execute(s);
  t.commit();
}

GeneraPeriodicas::Resultado genera() {
  bool vacia = true;
  return GeneraPeriodicas::Genera(GeneraPeriodicas::Condiciones{}, QDate(2021, 3, 1),
                                  GeneraPeriodicas::OpcionesEmpresa(), vacia);
}

void BM_Genera(benchmark::State& state) {
  oficina(state.range(0) == 1);
  int facturas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reinicia();
    state.ResumeTiming();
    facturas = genera().facturas;
  }
  state.counters["facturas"] = facturas;
  state.SetItemsProcessed(state.iterations() * kClientes);
}

// The raw side: the statements one run of the program sends (the selection,
// the numbering, the concept and stock reads, the payments summed for the
// totals, the lines, marks and headers written), recorded once through the
// data layer's observer and replayed through the engine's own API in one
// transaction, each distinct text prepared once.
Grabacion grabacion() {
  reinicia();
  Grabacion g = graba([] { genera(); });
  return g;
}

void BM_GeneraDirecto(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  oficina(pg);
  const Grabacion g = grabacion();
  std::string error;
  if (pg) {
    std::map<QString, PGconn*> conexiones;
    PGconn* p = pgDirecto("tnemp1");
    conexiones["tnemp1"] = p;
    for (const char* a : {"empresas", "rakoval"}) conexiones[a] = pgDirecto(a);
    {
      ReproducePg replay([&](const QString& cat) { return conexiones.count(cat) ? conexiones[cat] : p; });
      for (auto _ : state) {
        state.PauseTiming();
        reinicia();
        state.ResumeTiming();
        PQclear(PQexec(p, "BEGIN"));
        if (!replay.corre(g, error)) state.SkipWithError(error.c_str());
        PQclear(PQexec(p, "COMMIT"));
      }
    }
    for (auto& [n, x] : conexiones) PQfinish(x);
  } else {
    std::map<QString, sqlite3*> conexiones;
    sqlite3* d = sqliteDirecto("tnemp1.db");
    conexiones["tnemp1"] = d;
    for (const char* a : {"empresas", "rakoval"}) {
      conexiones[a] = sqliteDirecto((QString(a) + ".db").toUtf8().constData());
      exec(d, QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %2").arg(tmp->path(), a).toUtf8().constData());
    }
    {
      ReproduceSqlite replay([&](const QString& cat) { return conexiones.count(cat) ? conexiones[cat] : d; });
      for (auto _ : state) {
        state.PauseTiming();
        reinicia();
        state.ResumeTiming();
        exec(d, "BEGIN IMMEDIATE");
        if (!replay.corre(g, error)) state.SkipWithError(error.c_str());
        exec(d, "COMMIT");
      }
    }
    for (auto& [n, x] : conexiones) sqlite3_close(x);
  }
  if (MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM CabFac")->value(0).toInt() != kClientes)
    state.SkipWithError("wrong number of invoices");
  state.counters["sentencias"] = double(g.size());
  state.SetItemsProcessed(state.iterations() * kClientes);
}

// ---- batch emission ------------------------------------------------------------

int informes = 0;

void preparaEmision(bool pg) {
  oficina(pg);
  genera();
  // The recording output: the report engine sees the request, shows nothing.
  Emitir::Ganchos().ImprimeInforme = [](const Emitir::Informe&) {
    ++informes;
    return true;
  };
  Emitir::Ganchos().Contabiliza = [](const QString&) {};
}

// One emission of the window: invoices 1 to 999999 of series "A", layout F2,
// preview.
void emite(FrmemifacLogica& l) {
  l.P().Txtser = "A";
  l.P().Txtfac[0] = "1";
  l.P().Txtfac[1] = "999999";
  // Only the layout "F2" of the program: no report folder here, so it is
  // put in the list as the window would show it.
  l.P().Lstforma = {"F2  - Formato sin Logotipo."};
  l.P().LstformaSel = 0;
  l.Emite(1);
}

void BM_Emite(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  preparaEmision(pg);
  FrmemifacLogica l;
  l.G().EligeSerie = [](const QString& s) { return s; };
  l.Carga();
  for (auto _ : state) {
    state.PauseTiming();
    MMain::ConexionBDEmpresa().execute("UPDATE CabFac SET Fac_est = ''");
    state.ResumeTiming();
    emite(l);
  }
  auto n = MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM CabFac WHERE COALESCE(Fac_est,'') <> ''");
  state.counters["marcadas"] = n->value(0).toDouble();
  state.counters["informes"] = informes;
  state.SetItemsProcessed(state.iterations() * kClientes);
  Emitir::RestableceGanchos();
}

// The raw side: the statements and transactions of one emission (the
// letterhead and layout reads, the work table dropped and made with the
// just-in-time compilation off on the server, the marking update), recorded
// through the data layer's observer and replayed through the engine's own
// API, each distinct text prepared once.
void BM_EmiteDirecto(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  preparaEmision(pg);
  Grabacion g;
  {
    FrmemifacLogica l;
    l.G().EligeSerie = [](const QString& s) { return s; };
    l.Carga();
    MMain::ConexionBDEmpresa().execute("UPDATE CabFac SET Fac_est = ''");
    g = graba([&] { emite(l); }, true);
  }
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
  std::string error;
  const char* limpia = "UPDATE CabFac SET Fac_est = ''";
  if (pg) {
    std::map<QString, PGconn*> conexiones;
    PGconn* p = pgDirecto("tnemp1");
    conexiones["tnemp1"] = p;
    for (const char* a : {"empresas", "rakoval"}) conexiones[a] = pgDirecto(a);
    {
      ReproducePg replay([&](const QString& cat) { return conexiones.count(cat) ? conexiones[cat] : p; });
      for (auto _ : state) {
        state.PauseTiming();
        PQclear(PQexec(p, limpia));
        state.ResumeTiming();
        if (!replay.corre(g, error)) state.SkipWithError(error.c_str());
      }
    }
    for (auto& [n, x] : conexiones) PQfinish(x);
  } else {
    std::map<QString, sqlite3*> conexiones;
    sqlite3* d = sqliteDirecto("tnemp1.db");
    conexiones["tnemp1"] = d;
    for (const char* a : {"empresas", "rakoval"}) {
      conexiones[a] = sqliteDirecto((QString(a) + ".db").toUtf8().constData());
      exec(d, QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %2").arg(tmp->path(), a).toUtf8().constData());
    }
    // The letterhead read joins the register from the offices' database.
    exec(conexiones["empresas"],
         QStringLiteral("ATTACH DATABASE '%1/rakoval.db' AS rakoval").arg(tmp->path()).toUtf8().constData());
    {
      ReproduceSqlite replay([&](const QString& cat) { return conexiones.count(cat) ? conexiones[cat] : d; });
      for (auto _ : state) {
        state.PauseTiming();
        exec(d, limpia);
        state.ResumeTiming();
        if (!replay.corre(g, error)) state.SkipWithError(error.c_str());
      }
    }
    for (auto& [n, x] : conexiones) sqlite3_close(x);
  }
  state.counters["sentencias"] = double(g.size());
  state.SetItemsProcessed(state.iterations() * kClientes);
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  auto n = MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM CabFac WHERE COALESCE(Fac_est,'') <> ''");
  state.counters["marcadas"] = n->value(0).toDouble();
  Emitir::RestableceGanchos();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_genfac_bench");
  const auto ms = benchmark::kMillisecond;
  auto registra = [&](const char* motor, int arg) {
    const QString m = motor;
    benchmark::RegisterBenchmark(("Genera/10000x3/" + m).toUtf8().constData(), BM_Genera)->Arg(arg)->Unit(ms)->Iterations(2);
    benchmark::RegisterBenchmark(("Direct/Genera10000x3/" + m).toUtf8().constData(), BM_GeneraDirecto)
        ->Arg(arg)->Unit(ms)->Iterations(2);
    benchmark::RegisterBenchmark(("Emite/10000/" + m).toUtf8().constData(), BM_Emite)->Arg(arg)->Unit(ms)->Iterations(2);
    benchmark::RegisterBenchmark(("Direct/Emite10000/" + m).toUtf8().constData(), BM_EmiteDirecto)
        ->Arg(arg)->Unit(ms)->Iterations(2);
  };
  registra("sqlite", 0);
  if (pg) registra("postgres", 1);
  Corre(argc, argv);
  return 0;
}
