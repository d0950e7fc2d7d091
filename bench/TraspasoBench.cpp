// One posting run of 10,000 issued invoices of one company into its
// accounting company (ClsContabilizaF::Contabilizar, as the emission starts
// it): the selection, one transaction on the accounting database with a
// savepoint per invoice (entry lines, numbers under the numbering locks,
// balance check), then the marks in one transaction on the company
// database. Two kinds of invoice: one VAT rate (client, income and VAT
// lines), and mixed rates with withholding and outlays (client, income, two
// VAT, withholding and outlays lines). Beside it the engine's own API sends
// the same statements, recorded from one run of the program beforehand (the
// selection, look-ups, numbers, journal rows, checks and marks), in the same
// transactions and savepoints. Embedded database; also PostgreSQL when
// MORVAN_TEST_PG holds a libpq conninfo of a server where databases may be
// created. MORVAN_BENCH_FACTURAS gives a smaller count of invoices.

#include "BenchComun.h"
#include "accounting/posting/ClsContabilizaF.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "startup/Conexiones.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace bench;

// MORVAN_BENCH_FACTURAS shortens the run (for profiling); the names keep
// saying 10000.
const int kFacturas = [] {
  const int n = qEnvironmentVariableIntValue("MORVAN_BENCH_FACTURAS");
  return n > 0 ? n : 10000;
}();

void script(db::Connection& c, const QString& relativa) {
  QFile f(raiz() + "/" + relativa);
  f.open(QIODevice::ReadOnly);
  static const QRegularExpression fin(";[ \\t]*(\\r?\\n|$)");
  db::Transaction t(c);
  for (const QString& trozo : QString::fromUtf8(f.readAll()).split(fin)) {
    QStringList lineas;
    for (const QString& l : trozo.split('\n'))
      if (!l.trimmed().isEmpty() && !l.trimmed().startsWith("--")) lineas << l;
    if (!lineas.isEmpty()) c.execute(lineas.join('\n'));
  }
  t.commit();
}

QString catalogo(bool pg, const QString& nombre, const QString& relativa) {
  db::Connection server(cadena(pg, ""));
  if (server.catalogExists(nombre)) server.dropCatalog(nombre);
  server.createCatalog(nombre);
  db::Connection c(cadena(pg, nombre));
  script(c, relativa);
  return cadena(pg, nombre);
}

// The office: company 1 linked to accounting company 7, one client with its
// account, 10,000 invoices of series A.
void oficina(bool pg, bool mixtas) {
  db::clearPool();
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  MMain::Ejercicio = "2021";
  MMain::NomServidor = fuente(pg);
  MMain::ConexionEmpresas = catalogo(pg, "empresas", "data/catalogs/empresas.sql");
  MMain::ConexionRakoval = catalogo(pg, "Rakoval", "data/catalogs/rakoval.sql");
  MMain::ConexionComun = MMain::ConexionRakoval;
  catalogo(pg, "tornal", "data/catalogs/tornal.sql");
  MMain::ConexionEmpresa = catalogo(pg, "TnEmp1", "data/scripsF/TablasEmpFac.sql");
  const QString conta = catalogo(pg, "TNCON7", "data/catalogs/contabilidad.sql");
  MMain::CodEmpresa = 1;
  MMain::EmpresaConta = 7;
  MMain::ControlTasas = "N";
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
  ClsContabilizaF::EstableceActualizador([](const QString&, int) {});
  db::Connection e(MMain::ConexionEmpresas);
  e.execute("INSERT INTO Empresas (emp_cod, EMP_GesProv, emp_TApli, EMP_EmpCon, emp_Tctaiva, Emp_TCtaVtas, "
            "Emp_TCtaCobro, Emp_TCtaRet, Emp_TCtaTasas, Emp_TraCon, Emp_TDesVtas, Emp_TFacGas) VALUES (1, 'N', 'C', 7, "
            "'4770000000', '7050000000', '5700000000', '4730000000', '5550000000', 'N', 'N', 'N')");
  e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo, Ser_Centro) VALUES (2021, 1, 'A', 'NORMAL', "
            "'N', 1)");
  db::Connection r(MMain::ConexionRakoval);
  r.execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08, emp_regpr2, Emp_m340) VALUES (7, 'C', 10, 'N', 'N')");
  r.execute("INSERT INTO EjerConta (Emp, ejer, fecI, fecf) VALUES (7, 2021, '2021-01-01', '2021-12-31')");
  r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_nom, Dir_Pais) VALUES ('12345678Z', 0, 'CLIENTE UNO', 'ES')");
  db::Connection c(conta);
  c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_fpago) VALUES ('4300000001', 'CLIENTE UNO', '0')");
  db::Connection& b = MMain::ConexionBDEmpresa();
  b.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Nom, Cli_ccta, Cli_TIVA, Cli_Ret) VALUES (1, "
            "'12345678Z', 0, 'CLIENTE UNO', '4300000001', '1', 15)");
  db::Transaction t(b);
  auto lote = b.prepare("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, fac_bas21, fac_cuo21, fac_bas10, "
                        "fac_cuo10, Fac_Bas, Fac_tot, fac_dto, Fac_Rec, Fac_Ret) VALUES ('A', 2021, ?, 1, ?, ?, ?, ?, ?, "
                        "?, ?, 0, 0, ?)");
  for (int n = 1; n <= kFacturas; ++n) {
    const QDateTime fecha(QDate(2021, 1, 1).addDays(n % 360), QTime());
    if (mixtas)
      lote.run({n, fecha, 100.0, 21.0, 50.0, 5.0, 170.0, 181.0, 15.0});
    else
      lote.run({n, fecha, 100.0, 21.0, 0.0, 0.0, 100.0, 121.0, 0.0});
  }
  t.commit();
}

void vacia() {
  db::Connection c(MMain::CadenaConexionContabilidad(7, MMain::NomServidor, QString(), "C"));
  c.execute("DELETE FROM diario");
  c.execute("DELETE FROM vencim");
  MMain::ConexionBDEmpresa().execute("UPDATE CabFac SET Fac_EstCon = NULL");
}

void BM_Programa(benchmark::State& state) {
  const bool pg = state.range(0) == 1, mixtas = state.range(1) == 1;
  oficina(pg, mixtas);
  std::int64_t lineas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    vacia();
    state.ResumeTiming();
    ClsContabilizaF p;
    p.SerieI = p.SerieF = "A";
    p.Contabilizar();
    state.PauseTiming();
    if (p.Contabilizadas != kFacturas)
      state.SkipWithError(("posted " + std::to_string(p.Contabilizadas)).c_str());
    db::Connection c(MMain::ConexionConta);
    lineas = c.query("SELECT COUNT(*) FROM diario")->value(0).toLongLong();
    state.ResumeTiming();
  }
  state.counters["lineas"] = double(lineas);
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

const char* const kSumas = "SELECT COUNT(*), SUM(Dia_debe), SUM(Dia_haber) FROM diario";

// Rows, debit and credit of the journal.
struct Sumas {
  long long filas = 0;
  double debe = 0, haber = 0;
  bool operator==(const Sumas& o) const {
    return filas == o.filas && std::abs(debe - o.debe) < 0.005 && std::abs(haber - o.haber) < 0.005;
  }
  std::string texto() const {
    return std::to_string(filas) + " rows, debit " + std::to_string(debe) + ", credit " + std::to_string(haber);
  }
};

Sumas sumas(sqlite3* d) {
  Sumas r;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(d, kSumas, -1, &s, nullptr);
  if (sqlite3_step(s) == SQLITE_ROW) r = {sqlite3_column_int64(s, 0), sqlite3_column_double(s, 1), sqlite3_column_double(s, 2)};
  sqlite3_finalize(s);
  return r;
}

Sumas sumas(PGconn* c) {
  Sumas r;
  PGresult* q = PQexec(c, kSumas);
  if (PQresultStatus(q) == PGRES_TUPLES_OK && PQntuples(q) == 1)
    r = {std::atoll(PQgetvalue(q, 0, 0)), std::atof(PQgetvalue(q, 0, 1)), std::atof(PQgetvalue(q, 0, 2))};
  PQclear(q);
  return r;
}

constexpr const char* kCatalogos[] = {"empresas", "rakoval", "tornal", "tnemp1", "tncon7"};

void BM_Motor(benchmark::State& state) {
  const bool pg = state.range(0) == 1, mixtas = state.range(1) == 1;
  oficina(pg, mixtas);
  // The program's run once over the same office, every statement it sends
  // recorded with its transactions and savepoints.
  Grabacion g;
  {
    ClsContabilizaF p;
    p.SerieI = p.SerieF = "A";
    g = graba([&] { p.Contabilizar(); }, true);
    if (p.Contabilizadas != kFacturas) {
      state.SkipWithError(("posted " + std::to_string(p.Contabilizadas)).c_str());
      return;
    }
  }
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
  // Each catalog's own connection, the others attached to it on the
  // embedded engine, as the layer reaches them.
  std::map<QString, sqlite3*> sd;
  std::map<QString, PGconn*> pd;
  for (const char* c : kCatalogos) {
    if (pg) {
      pd[c] = pgDirecto(c);
      continue;
    }
    sqlite3* x = sqliteDirecto((QString(c) + ".db").toUtf8().constData());
    for (const char* o : kCatalogos)
      if (QString(o) != c)
        bench::exec(x, QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %2").arg(tmp->path(), o).toUtf8().constData());
    sd[c] = x;
  }
  const auto exec = [&](const char* catalogo, const char* s) {
    if (pg) PQclear(PQexec(pd[catalogo], s));
    else sqlite3_exec(sd[catalogo], s, nullptr, nullptr, nullptr);
  };
  const Sumas programa = pg ? sumas(pd["tncon7"]) : sumas(sd["tncon7"]);
  bool comprobado = false;
  {
    ReproduceSqlite rs([&sd](const QString& c) { return sd.at(c); });
    ReproducePg rp([&pd](const QString& c) { return pd.at(c); });
    for (auto _ : state) {
      state.PauseTiming();
      exec("tncon7", "DELETE FROM diario");
      exec("tncon7", "DELETE FROM vencim");
      // the ledger account the run opened, opened again
      exec("tncon7", "DELETE FROM mayor WHERE may_cuenta <> '4300000001'");
      exec("tnemp1", "UPDATE CabFac SET Fac_EstCon = NULL");
      state.ResumeTiming();
      std::string error;
      if (!(pg ? rp.corre(g, error) : rs.corre(g, error))) {
        state.SkipWithError(error.c_str());
        break;
      }
      if (!comprobado) {
        state.PauseTiming();
        comprobado = true;
        const Sumas motor = pg ? sumas(pd["tncon7"]) : sumas(sd["tncon7"]);
        if (!(motor == programa))
          state.SkipWithError(("raw journal " + motor.texto() + ", program's " + programa.texto()).c_str());
        state.ResumeTiming();
      }
    }
  }
  for (auto& [c, x] : pd) PQfinish(x);
  for (auto& [c, x] : sd) sqlite3_close(x);
  state.counters["lineas"] = double(programa.filas);
  state.counters["sentencias"] = double(g.size());
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  qputenv("MORVAN_ROOT", dir.path().toUtf8());
  const bool pg = Prepara(dir, "morvan_bench_traspaso");
  const auto ms = benchmark::kMillisecond;
  for (int motor = 0; motor <= (pg ? 1 : 0); ++motor)
    for (int mixtas = 0; mixtas <= 1; ++mixtas) {
      const std::string nombre = std::string(mixtas ? "Mixtas" : "UnTipo") + "10000/" + (motor ? "postgres" : "sqlite");
      benchmark::RegisterBenchmark(("Programa/" + nombre).c_str(), BM_Programa)
          ->Args({motor, mixtas})
          ->Unit(ms)
          ->Iterations(1);
      benchmark::RegisterBenchmark(("Motor/" + nombre).c_str(), BM_Motor)->Args({motor, mixtas})->Unit(ms)->Iterations(1);
    }
  Corre(argc, argv);
  return 0;
}
