// Posting a remittance of 10,000 lines into the accounting company: the
// remittance window's posting (frmTraFacSopLogica::Aceptar: checks, the
// lines read with their clients, one client line per remittance line and the
// bank line through the journal record, the balance check, the mark of the
// remittance, all in one transaction) against the engine's own API sending
// the same statements, recorded from one posting, the accounting catalog's
// in one transaction. Embedded database; also PostgreSQL when MORVAN_TEST_PG holds a
// libpq conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "accounting/remesas/frmTraFacSopLogica.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace bench;

// The remittance's lines (MORVAN_BENCH_LINEAS for a shorter run).
const int kLineas = qEnvironmentVariableIntValue("MORVAN_BENCH_LINEAS") > 0
                        ? qEnvironmentVariableIntValue("MORVAN_BENCH_LINEAS")
                        : 10000;
const QString kSoporte = QStringLiteral("REMESA BENCH");

void script(db::Connection& c, const char* relativa) {
  QFile f(raiz() + "/" + relativa);
  f.open(QIODevice::ReadOnly);
  static const QRegularExpression fin(";[ \\t]*(\\r?\\n|$)");
  for (const QString& trozo : QString::fromUtf8(f.readAll()).split(fin)) {
    QStringList lineas;
    for (const QString& l : trozo.split('\n'))
      if (!l.trimmed().isEmpty() && !l.trimmed().startsWith("--")) lineas << l;
    if (!lineas.isEmpty()) c.execute(lineas.join('\n'));
  }
}

// The four catalogs: the shared register, the companies, the company with a
// remittance of kLineas lines of 100 clients, the accounting company.
void prepara(bool pg) {
  db::clearPool();
  db::Connection server(cadena(pg, ""));
  for (const char* c : {"Rakoval", "empresas", "TnEmp1", "TnCon1"}) {
    if (server.catalogExists(c)) server.dropCatalog(c);
    server.createCatalog(c);
  }
  {
    db::Connection r(cadena(pg, "Rakoval"));
    script(r, "data/catalogs/rakoval.sql");
    r.execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08, emp_regpr2) VALUES (1, 'C', 8, 'N')");
  }
  {
    db::Connection e(cadena(pg, "empresas"));
    script(e, "data/catalogs/empresas.sql");
    e.execute("INSERT INTO Empresas (emp_cod, EMP_GesProv, emp_TApli, EMP_EmpCon, emp_Tctaiva, Emp_TCtaVtas, "
              "Emp_TCtaCobro, EMP_TraCon, EMP_CtrFacGas) VALUES (1, 'N', 'C', 1, '4770000?', '70500000', '57000000', "
              "'N', 'N')");
    e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Tipo, Ser_Centro) VALUES (2021, 1, 'A', 'F', 1)");
  }
  {
    db::Connection t(cadena(pg, "TnEmp1"));
    script(t, "data/scripsF/TablasEmpFac.sql");
    db::Transaction tr(t);
    for (int i = 1; i <= 100; ++i)
      t.execute("INSERT INTO Clientes (cli_cod, Cli_Nom, Cli_ccta, Cli_Nif) VALUES (?, ?, ?, ?)",
                {i, QString("CLIENTE %1").arg(i), QString("430%1").arg(i, 5, 10, QChar('0')), QString::number(i)});
    auto b = t.prepare("INSERT INTO SoporteHist (Soporte, Fecha, Orden, Sop_Lin, Sop_CodCli, Serie, Sop_NumFac, "
                       "sop_f02, sop_nom, sop_pts, Sop_Agrup, sop_op1, sop_bemp, sop_ctab, Sop_Estado) VALUES (?, ?, 1, "
                       "?, ?, 'A', ?, ?, ?, '12100', 'N', '', '2100', '0001234567', '')");
    for (int i = 1; i <= kLineas; ++i)
      b.run({kSoporte, QDateTime(QDate(2021, 3, 10), QTime(0, 0)), i, (i % 100) + 1, QString::number(i),
             QString::number(i).rightJustified(6, '0'), QString("CLIENTE %1").arg((i % 100) + 1)});
    tr.commit();
  }
  {
    db::Connection c(cadena(pg, "TnCon1"));
    script(c, "data/catalogs/contabilidad.sql");
    c.execute("INSERT INTO Mayor (may_cuenta, may_titulo) VALUES ('57200001', 'BANCO')");
  }
}

void limpia(bool pg) {
  db::Connection c(cadena(pg, "TnCon1"));
  c.execute("DELETE FROM diario");
  db::Connection e(cadena(pg, "TnEmp1"));
  e.execute("UPDATE SoporteHist SET Sop_Estado = ''");
}

// The remittance's window made ready to post, as the user leaves it.
struct Ventana {
  QTemporaryDir ini;
  frmTraFacSopLogica l;
  Ventana() {
    l.Ini = ini.filePath("Zerorivu.ini");
    l.EligeEmpresa = [](const QString& t, const QString&, const QString&, std::uint8_t& d, bool& c) {
      d = 8;
      c = false;
      return t;
    };
    l.EligeCuenta = [](const QString& t, const QString&) { return t; };
    l.Carga();
    l.Activa();
    l.EligeSoporte(kSoporte, "1", QDate(2021, 3, 10));
    l.pon("txtFecCob", "20/03/2021");
    l.pon("txtCtaBanco", "57200001");
  }
};

void abre(bool pg) {
  MMain::Ejercicio = "2021";
  MMain::CodEmpresa = 1;
  MMain::NomServidor = fuente(pg);
  MMain::ConexionEmpresas = cadena(pg, "empresas");
  MMain::ConexionEmpresa = cadena(pg, "TnEmp1");
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  ClsContabilizaF::EstableceActualizador([](const QString&, int) {});
}

void cierra() {
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
}

void BM_Layer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  abre(pg);
  const seam::Presenter antes = seam::setPresenter([](const seam::Request&) { return seam::Answer{}; });
  for (auto _ : state) {
    state.PauseTiming();
    limpia(pg);
    Ventana v;
    state.ResumeTiming();
    if (!v.l.Aceptar()) state.SkipWithError("the posting failed");
  }
  seam::setPresenter(antes);
  cierra();
  state.SetItemsProcessed(state.iterations() * kLineas);
}

// One posting recorded through the data layer: the window's checks, the
// lines read with their clients, the numbers and look-ups of the journal
// record, the 10,001 journal rows, the balance check and the mark, on the
// catalogs the program sends them to.
Grabacion grabacion(bool pg) {
  prepara(pg);
  abre(pg);
  const seam::Presenter antes = seam::setPresenter([](const seam::Request&) { return seam::Answer{}; });
  Grabacion g;
  {
    Ventana v;
    g = graba([&] { v.l.Aceptar(); }, true);
  }
  seam::setPresenter(antes);
  cierra();
  return g;
}

constexpr const char* kCatalogos[] = {"rakoval", "empresas", "tnemp1", "tncon1"};

// The recorded statements replayed, each on its catalog's connection (the
// others attached to it, as the layer reaches them), the accounting
// catalog's in one transaction, each text prepared once, every row read
// stepped through.
void BM_SqliteDirect(benchmark::State& state) {
  const Grabacion g = grabacion(false);
  std::map<QString, sqlite3*> d;
  for (const char* c : kCatalogos) {
    sqlite3* x = sqliteDirecto((QString(c) + ".db").toUtf8().constData());
    for (const char* o : kCatalogos)
      if (QString(o) != c)
        exec(x, QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %2").arg(tmp->path(), o).toUtf8().constData());
    d[c] = x;
  }
  {
    ReproduceSqlite r([&d](const QString& c) { return d.at(c); });
    for (auto _ : state) {
      state.PauseTiming();
      exec(d["tncon1"], "DELETE FROM diario");
      exec(d["tncon1"], "UPDATE tnemp1.SoporteHist SET Sop_Estado = ''");
      state.ResumeTiming();
      std::string error;
      if (!r.corre(g, error)) state.SkipWithError(error.c_str());
    }
  }
  for (auto& [c, x] : d) sqlite3_close(x);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_PgDirect(benchmark::State& state) {
  const Grabacion g = grabacion(true);
  std::map<QString, PGconn*> d;
  for (const char* c : kCatalogos) d[c] = pgDirecto(c);
  {
    ReproducePg r([&d](const QString& c) { return d.at(c); });
    for (auto _ : state) {
      state.PauseTiming();
      PQclear(PQexec(d["tncon1"], "DELETE FROM diario"));
      PQclear(PQexec(d["tncon1"], "UPDATE tnemp1.SoporteHist SET Sop_Estado = ''"));
      state.ResumeTiming();
      std::string error;
      if (!r.corre(g, error)) state.SkipWithError(error.c_str());
    }
  }
  for (auto& [c, x] : d) PQfinish(x);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_traspaso_remesa");
  const auto ms = benchmark::kMillisecond;
  benchmark::RegisterBenchmark("Layer/Remesa10000/sqlite", BM_Layer)->Arg(0)->Unit(ms)->Iterations(1);
  benchmark::RegisterBenchmark("Direct/Remesa10000/sqlite", BM_SqliteDirect)->Unit(ms)->Iterations(1);
  if (pg) {
    benchmark::RegisterBenchmark("Layer/Remesa10000/postgres", BM_Layer)->Arg(1)->Unit(ms)->Iterations(1);
    benchmark::RegisterBenchmark("Direct/Remesa10000/postgres", BM_PgDirect)->Unit(ms)->Iterations(1);
  }
  Corre(argc, argv);
  return 0;
}
