// Posting a remittance of 10,000 lines into the accounting company: the
// remittance window's posting (frmTraFacSopLogica::Aceptar: checks, the
// lines read with their clients, one client line per remittance line and the
// bank line through the journal record, the balance check, the mark of the
// remittance, all in one transaction) against the engine's own API writing
// the same journal rows and the mark in one transaction with prepared
// statements. Embedded database; also PostgreSQL when MORVAN_TEST_PG holds a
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

void BM_Layer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  MMain::Ejercicio = "2021";
  MMain::CodEmpresa = 1;
  MMain::NomServidor = fuente(pg);
  MMain::ConexionEmpresas = cadena(pg, "empresas");
  MMain::ConexionEmpresa = cadena(pg, "TnEmp1");
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  ClsContabilizaF::EstableceActualizador([](const QString&, int) {});
  const seam::Presenter antes = seam::setPresenter([](const seam::Request&) { return seam::Answer{}; });
  QTemporaryDir ini;
  for (auto _ : state) {
    state.PauseTiming();
    limpia(pg);
    frmTraFacSopLogica l;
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
    state.ResumeTiming();
    if (!l.Aceptar()) state.SkipWithError("the posting failed");
  }
  seam::setPresenter(antes);
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  state.SetItemsProcessed(state.iterations() * kLineas);
}

const char* const kInsert =
    "INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, Dia_debe, Dia_haber, dia_descr, dia_cen, "
    "dia_D_H, dia_t_dia, dia_contra, dia_Efect, Dia_EjerEfect) VALUES (2021, 2, %1, '2021-03-20', %2, %3, %4, %5, "
    "'001', %6, 'N', %7, '', %8)";

// The rows of the journal that the posting writes, as (account, debit,
// credit, description, side, counterpart, collection year).
struct Fila {
  QString cuenta;
  double debe, haber;
  QString descr, dh, contra;
  int ejerEfec;
};
std::vector<Fila> filas() {
  std::vector<Fila> v;
  for (int i = 1; i <= kLineas; ++i) {
    const int cli = (i % 100) + 1;
    const QString cta = QString("430%1").arg(cli, 5, 10, QChar('0'));
    v.push_back({cta, 0, 121,
                 QString::fromUtf8("COBRO DUDEREA Nº: A/%1 CLIENTE %2").arg(i, 6, 10, QChar('0')).arg(cli).left(50),
                 "H", cta, 0});
  }
  v.push_back({"57200001", 121.0 * kLineas, 0, "SOPORTE ZERORIVU REMESA BENCH", "D", v.back().cuenta, 2021});
  return v;
}

void BM_SqliteDirect(benchmark::State& state) {
  prepara(false);
  db::clearPool();
  sqlite3* d = sqliteDirecto("tncon1.db");
  exec(d, ("ATTACH DATABASE '" + tmp->path() + "/tnemp1.db' AS tnemp1").toUtf8().constData());
  const auto v = filas();
  for (auto _ : state) {
    state.PauseTiming();
    exec(d, "DELETE FROM diario");
    exec(d, "UPDATE tnemp1.SoporteHist SET Sop_Estado = ''");
    state.ResumeTiming();
    exec(d, "BEGIN IMMEDIATE");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d, QString(kInsert).arg("?1", "?2", "?3", "?4", "?5", "?6", "?7", "?8").toUtf8().constData(), -1,
                       &s, nullptr);
    int lin = 0;
    for (const Fila& f : v) {
      sqlite3_bind_int(s, 1, ++lin);
      const QByteArray cta = f.cuenta.toUtf8(), des = f.descr.toUtf8(), dh = f.dh.toUtf8(), con = f.contra.toUtf8();
      sqlite3_bind_text(s, 2, cta.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(s, 3, f.debe);
      sqlite3_bind_double(s, 4, f.haber);
      sqlite3_bind_text(s, 5, des.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 6, dh.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 7, con.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(s, 8, f.ejerEfec);
      if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(d));
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    exec(d, "UPDATE tnemp1.SoporteHist SET Sop_Estado = 'CONTABILIZADO' WHERE Soporte = 'REMESA BENCH'");
    exec(d, "COMMIT");
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_PgDirect(benchmark::State& state) {
  prepara(true);
  PGconn* c = pgDirecto("tncon1");
  const auto v = filas();
  PQclear(PQprepare(c, "linea", QString(kInsert).arg("$1", "$2", "$3::float8", "$4::float8", "$5", "$6", "$7", "$8")
                                   .toUtf8()
                                   .constData(),
                    8, nullptr));
  for (auto _ : state) {
    state.PauseTiming();
    PQclear(PQexec(c, "DELETE FROM diario"));
    PQclear(PQexec(c, "UPDATE tnemp1.SoporteHist SET Sop_Estado = ''"));
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    int lin = 0;
    for (const Fila& f : v) {
      const QByteArray p[8] = {QByteArray::number(++lin), f.cuenta.toUtf8(), QByteArray::number(f.debe),
                               QByteArray::number(f.haber), f.descr.toUtf8(), f.dh.toUtf8(), f.contra.toUtf8(),
                               QByteArray::number(f.ejerEfec)};
      const char* valores[8];
      for (int i = 0; i < 8; ++i) valores[i] = p[i].constData();
      PGresult* r = PQexecPrepared(c, "linea", 8, valores, nullptr, nullptr, 0);
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
    }
    PQclear(PQexec(c, "UPDATE tnemp1.SoporteHist SET Sop_Estado = 'CONTABILIZADO' WHERE Soporte = 'REMESA BENCH'"));
    PQclear(PQexec(c, "COMMIT"));
  }
  PQfinish(c);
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
