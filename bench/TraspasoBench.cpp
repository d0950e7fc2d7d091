// One posting run of 10,000 issued invoices of one company into its
// accounting company (ClsContabilizaF::Contabilizar, as the emission starts
// it): the selection, one transaction on the accounting database with a
// savepoint per invoice (entry lines, numbers under the numbering locks,
// balance check), then the marks in one transaction on the company
// database. Two kinds of invoice: one VAT rate (client, income and VAT
// lines), and mixed rates with withholding and outlays (client, income, two
// VAT, withholding and outlays lines). Beside it the engine's own API writes
// the same journal lines and marks in one transaction per database, with
// numbers counted in memory. Embedded database; also PostgreSQL when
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

// The lines of invoice n (entry n + 1), as the run writes them: account,
// debit, credit, VAT rate, base.
struct Linea {
  const char* cuenta;
  double debe, haber, iva, base;
};
std::vector<Linea> lineasDe(bool mixtas) {
  if (!mixtas) return {{"4300000001", 121, 0, 0, 0}, {"7050000000", 0, 100, 0, 0}, {"4770000000", 0, 21, 21, 100}};
  return {{"4300000001", 166, 0, 0, 0},
          {"4730000000", 15, 0, 0, 0},
          {"7050000000", 0, 150, 0, 0},
          {"4770000000", 0, 21, 21, 100},
          {"4770000000", 0, 10, 10, 50}};
}

// Statements prepared once, values bound (as the layer does).
const char* const kInserta =
    "INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, Dia_debe, Dia_haber, dia_descr, dia_cen, "
    "dia_t_dia, dia_fact, Dia_basei, dia_iva) VALUES (2021, ?, ?, '2021-03-15', ?, ?, ?, ?, '001', 'G', ?, ?, ?)";
const char* const kMarca = "UPDATE CabFac SET Fac_EstCon = 'C' WHERE Fac_cod = ? AND serie = 'A' AND ejer = 2021";

QByteArray pgTexto(const char* sql) {
  QByteArray r;
  int n = 0;
  for (const char* c = sql; *c; ++c) {
    if (*c == '?') r += "$" + QByteArray::number(++n);
    else r += *c;
  }
  return r;
}

void BM_Motor(benchmark::State& state) {
  const bool pg = state.range(0) == 1, mixtas = state.range(1) == 1;
  oficina(pg, mixtas);
  const auto lineas = lineasDe(mixtas);
  sqlite3 *sc = nullptr, *se = nullptr;
  sqlite3_stmt *si = nullptr, *sm = nullptr;
  PGconn *pc = nullptr, *pe = nullptr;
  if (pg) {
    pc = pgDirecto("tncon7");
    pe = pgDirecto("tnemp1");
    PQclear(PQprepare(pc, "ins", pgTexto(kInserta).constData(), 0, nullptr));
    PQclear(PQprepare(pe, "mar", pgTexto(kMarca).constData(), 0, nullptr));
  } else {
    db::clearPool();
    sc = sqliteDirecto("tncon7.db");
    se = sqliteDirecto("tnemp1.db");
    sqlite3_prepare_v2(sc, kInserta, -1, &si, nullptr);
    sqlite3_prepare_v2(se, kMarca, -1, &sm, nullptr);
  }
  const auto exec = [&](bool conta, const char* s) {
    if (pg) PQclear(PQexec(conta ? pc : pe, s));
    else sqlite3_exec(conta ? sc : se, s, nullptr, nullptr, nullptr);
  };
  for (auto _ : state) {
    state.PauseTiming();
    exec(true, "DELETE FROM diario");
    exec(false, "UPDATE CabFac SET Fac_EstCon = NULL");
    state.ResumeTiming();
    exec(true, pg ? "BEGIN" : "BEGIN IMMEDIATE");
    for (int n = 1; n <= kFacturas; ++n) {
      int lin = 0;
      const QByteArray fac = "A/" + QByteArray::number(n), des = "N/FRA.- " + fac;
      for (const Linea& l : lineas) {
        const QByteArray v[] = {QByteArray::number(n + 1), QByteArray::number(++lin), l.cuenta,
                                QByteArray::number(l.debe), QByteArray::number(l.haber), des, fac,
                                QByteArray::number(l.base), QByteArray::number(l.iva)};
        if (pg) {
          const char* p[9];
          for (int i = 0; i < 9; ++i) p[i] = v[i].constData();
          PGresult* r = PQexecPrepared(pc, "ins", 9, p, nullptr, nullptr, 0);
          if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
          PQclear(r);
        } else {
          sqlite3_reset(si);
          sqlite3_bind_int(si, 1, n + 1);
          sqlite3_bind_int(si, 2, lin);
          sqlite3_bind_text(si, 3, l.cuenta, -1, SQLITE_STATIC);
          sqlite3_bind_double(si, 4, l.debe);
          sqlite3_bind_double(si, 5, l.haber);
          sqlite3_bind_text(si, 6, des.constData(), int(des.size()), SQLITE_TRANSIENT);
          sqlite3_bind_text(si, 7, fac.constData(), int(fac.size()), SQLITE_TRANSIENT);
          sqlite3_bind_double(si, 8, l.base);
          sqlite3_bind_double(si, 9, l.iva);
          if (sqlite3_step(si) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(sc));
        }
      }
    }
    exec(true, "COMMIT");
    exec(false, pg ? "BEGIN" : "BEGIN IMMEDIATE");
    for (int n = 1; n <= kFacturas; ++n) {
      if (pg) {
        const QByteArray v = QByteArray::number(n);
        const char* p[1] = {v.constData()};
        PQclear(PQexecPrepared(pe, "mar", 1, p, nullptr, nullptr, 0));
      } else {
        sqlite3_reset(sm);
        sqlite3_bind_int(sm, 1, n);
        if (sqlite3_step(sm) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(se));
      }
    }
    exec(false, "COMMIT");
  }
  if (pg) {
    PQfinish(pc);
    PQfinish(pe);
  } else {
    sqlite3_finalize(si);
    sqlite3_finalize(sm);
    sqlite3_close(sc);
    sqlite3_close(se);
  }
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
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  Termina();
  return 0;
}
