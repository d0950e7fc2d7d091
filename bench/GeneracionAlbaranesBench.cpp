// Invoicing of 10,000 delivery notes of three lines in one run (1,000 clients
// of ten notes each: 1,000 invoices of 40 lines) through MGenFac's run on the
// data layer, against the engine's own API running the statements of one run
// of the program (reads and writes, recorded through the data layer's
// observer) in one transaction. Embedded database; also PostgreSQL when
// MORVAN_TEST_PG holds a libpq conninfo.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/generation/MGenFac.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kClientes = 1000;
constexpr int kPorCliente = 10;
constexpr int kAlbaranes = kClientes * kPorCliente;

void empresa(bool pg) {
  cierraConexiones();
  rehaceCatalogos(pg, {"empresas", "TnEmp7"});
  {
    db::Connection e(cadena(pg, "empresas"));
    CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/empresas.sql", e);
    e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, 'A', 'A', 0, 'A')");
    db::Connection f(cadena(pg, "TnEmp7"));
    CreaBDemp::EjecutarScript(raiz() + "/data/scripsF/TablasEmpFac.sql", f);
    db::Transaction t(f);
    f.execute("INSERT INTO Conceptos (con_cod, con_des, Con_CtaCtb) VALUES (1, 'SERVICIO', '7050001')");
    auto cli = f.prepare("INSERT INTO Clientes (Cli_cod, Cli_TIVA, Cli_pago, cli_aplaza, Cli_ret) VALUES (?, 1, 10, 0, 0)");
    auto cab = f.prepare("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod, Alb_Fec, Alb_Estado, "
                         "Alb_Marca, Alb_NFac, Alb_EjerFac, Alb_CEmp) VALUES (2021, 'A', ?, 'A', ?, ?, 0, ' ', 0, 0, 0)");
    auto lin = f.prepare("INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_can, Alb_des, Alb_bas, "
                         "Alb_dto, Alb_iva, Alb_rec, Alb_tli, Alb_Sup, Alb_deslin) "
                         "VALUES (2021, 'A', ?, ?, 1, 2, 'SERVICIO PRESTADO', 12.5, 0, 21, 0, 25, 0, 0)");
    for (int c = 1; c <= kClientes; ++c) cli.run({c});
    for (int a = 1; a <= kAlbaranes; ++a) {
      cab.run({a, 1 + (a - 1) / kPorCliente, QDate(2021, 5, 1 + (a - 1) % kPorCliente)});
      for (int l = 1; l <= 3; ++l) lin.run({a, l});
    }
    t.commit();
  }
  MMain::Ejercicio = "2021";
  MMain::CodEmpresa = 7;
  MMain::DecimalesEmpresa = 2;
  MMain::ConexionEmpresa = cadena(pg, "TnEmp7");
  MMain::ConexionPrincipal().open(cadena(pg, "empresas"));
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
}

const char* kReinicia[] = {"DELETE FROM LinFac", "DELETE FROM CabFac",
                           "UPDATE CabAlb SET Alb_Estado = 0, Alb_NFac = 0, Alb_EjerFac = 0"};

ArgumentosGeneracion argumentos() {
  ArgumentosGeneracion a;
  a.albI = 1;
  a.albF = 999999;
  a.cliI = 1;
  a.cliF = 999999;
  a.fecI = QDate(2021, 1, 1);
  a.fecF = QDate(2021, 12, 31);
  a.fecFac = QDate(2021, 6, 30);
  a.tipo = QStringLiteral("A");
  return a;
}

void BM_Layer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresa(pg);
  db::Connection& c = MMain::ConexionBDEmpresa();
  const ArgumentosGeneracion a = argumentos();
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* s : kReinicia) c.execute(s);
    state.ResumeTiming();
    if (MGenFac::DudereaAlbaranes(a, false).size() != kClientes) state.SkipWithError("wrong number of invoices");
  }
  state.SetItemsProcessed(state.iterations() * kAlbaranes);
}

// The raw side: the statements one run of the program sends (the selection,
// each note's lines read, the numbering, the concept, client and payment
// reads, the lines, headers and marks written), recorded once through the
// data layer's observer and replayed through the engine's own API in one
// transaction, each distinct text prepared once.
Grabacion grabacion(db::Connection& c) {
  for (const char* s : kReinicia) c.execute(s);
  Grabacion g = graba([] { MGenFac::DudereaAlbaranes(argumentos(), false); });
  return g;
}

void BM_SqliteRaw(benchmark::State& state) {
  empresa(false);
  db::Connection& c = MMain::ConexionBDEmpresa();
  const Grabacion g = grabacion(c);
  std::map<QString, sqlite3*> conexiones;
  sqlite3* d = sqliteDirecto("tnemp7.db");
  conexiones["tnemp7"] = d;
  conexiones["empresas"] = sqliteDirecto("empresas.db");
  exec(d, QStringLiteral("ATTACH DATABASE '%1/empresas.db' AS empresas").arg(tmp->path()).toUtf8().constData());
  {
    ReproduceSqlite replay([&](const QString& cat) { return conexiones.count(cat) ? conexiones[cat] : d; });
    std::string error;
    for (auto _ : state) {
      state.PauseTiming();
      for (const char* s : kReinicia) exec(d, s);
      state.ResumeTiming();
      exec(d, "BEGIN IMMEDIATE");
      if (!replay.corre(g, error)) state.SkipWithError(error.c_str());
      exec(d, "COMMIT");
    }
  }
  for (auto& [n, x] : conexiones) sqlite3_close(x);
  if (c.query("SELECT COUNT(*) FROM CabFac")->value(0).toInt() != kClientes)
    state.SkipWithError("wrong number of invoices");
  state.counters["sentencias"] = double(g.size());
  state.SetItemsProcessed(state.iterations() * kAlbaranes);
}

void BM_PgRaw(benchmark::State& state) {
  empresa(true);
  db::Connection& c = MMain::ConexionBDEmpresa();
  const Grabacion g = grabacion(c);
  std::map<QString, PGconn*> conexiones;
  PGconn* p = pgDirecto("tnemp7");
  conexiones["tnemp7"] = p;
  conexiones["empresas"] = pgDirecto("empresas");
  {
    ReproducePg replay([&](const QString& cat) { return conexiones.count(cat) ? conexiones[cat] : p; });
    std::string error;
    for (auto _ : state) {
      state.PauseTiming();
      for (const char* s : kReinicia) PQclear(PQexec(p, s));
      state.ResumeTiming();
      PQclear(PQexec(p, "BEGIN"));
      if (!replay.corre(g, error)) state.SkipWithError(error.c_str());
      PQclear(PQexec(p, "COMMIT"));
    }
  }
  for (auto& [n, x] : conexiones) PQfinish(x);
  if (c.query("SELECT COUNT(*) FROM CabFac")->value(0).toInt() != kClientes)
    state.SkipWithError("wrong number of invoices");
  state.counters["sentencias"] = double(g.size());
  state.SetItemsProcessed(state.iterations() * kAlbaranes);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_genalb");
  registraPar(pg, "Raw", "GeneraAlbaranes10000", BM_Layer, BM_SqliteRaw, BM_PgRaw, 2);
  Corre(argc, argv);
  return 0;
}
