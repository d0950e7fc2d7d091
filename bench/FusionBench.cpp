// The mail-merge table of unpaid invoices on one company of 10,000 clients
// with one returned invoice each: the program's fill (the invoices read with
// their mailing addresses, one row of 12 invoice groups per client, the table
// dropped, created and written through the data layer in one transaction)
// against the engine's own API creating the same table and inserting the same
// 10,000 rows in one transaction. Embedded database; also PostgreSQL when
// MORVAN_TEST_PG holds a libpq conninfo of a server where databases may be
// created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/listings/ProgramasLogica.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kClientes = 10000;

void empresa(bool pg) {
  cierraConexiones();
  rehaceCatalogos(pg, {"empresas", "Rakoval", "TnEmp7"});
  {
    db::Connection e(cadena(pg, "empresas"));
    CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/empresas.sql", e);
    db::Connection r(cadena(pg, "Rakoval"));
    CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/rakoval.sql", r);
    db::Transaction t(r);
    auto dir = r.prepare("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_sig, Dir_dom, Dir_num, "
                         "Dir_cpo, Dir_pob, Dir_pro, Dir_email) VALUES (?, 0, 'ALVAREZ', 'RIOS', 'ANA', 'CL', 'MAYOR', "
                         "'12', '27001', 'LUGO', 'LUGO', 'ana@example.com')");
    for (int i = 1; i <= kClientes; ++i) dir.run({QString("%1X").arg(i)});
    t.commit();
  }
  db::Connection c(cadena(pg, "TnEmp7"));
  CreaBDemp::EjecutarScript(raiz() + "/data/scripsF/TablasEmpFac.sql", c);
  db::Transaction t(c);
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Age_cod, Cli_Ban, Cli_Cta) "
                       "VALUES (?, ?, 0, 0, 0, '20800001', '1234567890')");
  auto cab = c.prepare("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_est) "
                       "VALUES ('A', 2021, ?, ?, ?, 121, 'DEVUELTA')");
  for (int i = 1; i <= kClientes; ++i) {
    cli.run({i, QString("%1X").arg(i)});
    cab.run({i, i, QDate(2021, 1, 10)});
  }
  t.commit();
  abreEmpresa(pg, 7, "TnEmp7");
}

void BM_Layer(benchmark::State& state) {
  empresa(state.range(0) == 1);
  listados::Frmcombinar() = [](const QString&, const QString&) {};
  listados::frmCombFactLogica l;
  l.txtGastos = 6;
  for (auto _ : state) {
    if (!l.Combinar()) state.SkipWithError("nothing prepared");
  }
  state.SetItemsProcessed(state.iterations() * kClientes);
}

// The same table and rows: Cod, the address, bank, 12 groups, totals, Sel.
QString crea() {
  QString s = "CREATE TABLE PC01Fusion (Cod INT, Nombre VARCHAR(50), Sig VARCHAR(2), Calle VARCHAR(50), Numero "
              "VARCHAR(4), Piso VARCHAR(2), Puerta VARCHAR(2), Escalera VARCHAR(2), CPostal VARCHAR(5), Poblacion "
              "VARCHAR(50), Provincia VARCHAR(50), Email VARCHAR(50), Banco VARCHAR(10), Cta VARCHAR(12)";
  for (int i = 1; i <= 12; ++i)
    s += QString(", Fact%1 VARCHAR(20), Imp%1 VARCHAR(10), Venci%1 VARCHAR(10), Estado%1 VARCHAR(10)").arg(i);
  return s + ", TotF VARCHAR(12), Gtos VARCHAR(10), Iva VARCHAR(10), TotD VARCHAR(12), Sel INT)";
}
// Every value bound, as the program binds them: Cod, then 66 texts, Sel.
constexpr int kTextos = 13 + 4 * 12 + 4;
QString inserta(bool pg) {
  QStringList m;
  for (int i = 1; i <= kTextos + 2; ++i) m << (pg ? "$" + QString::number(i) : QStringLiteral("?"));
  return "INSERT INTO PC01Fusion VALUES (" + m.join(", ") + ")";
}
std::vector<QByteArray> textos(int cod) {
  std::vector<QByteArray> v = {"ALVAREZ RIOS ANA", "CL", "MAYOR", "12", "", "", "", "27001", "LUGO", "LUGO",
                               "ana@example.com", "20800001", "1234567890"};
  const QByteArray fac = QByteArray::number(cod);
  v.insert(v.end(), {fac.size() > 3 ? fac.left(fac.size() - 3) + "." + fac.right(3) : fac, "121,00", "10/01/2021",
                     "DEVUELTA"});
  for (int i = 2; i <= 12; ++i) v.insert(v.end(), {"", "", "", ""});
  v.insert(v.end(), {"121,00", "6,00", "0,00", "127,00"});
  return v;
}

void BM_SqliteDirect(benchmark::State& state) {
  empresa(false);
  db::clearPool();
  MMain::ConexionBDEmpresa().close();
  sqlite3* d = sqliteDirecto("tnemp7.db");
  const QByteArray c = crea().toUtf8(), ins = inserta(false).toUtf8();
  for (auto _ : state) {
    exec(d, "BEGIN IMMEDIATE");
    exec(d, "DROP TABLE IF EXISTS PC01Fusion");
    exec(d, c.constData());
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d, ins.constData(), -1, &s, nullptr);
    for (int i = 1; i <= kClientes; ++i) {
      const std::vector<QByteArray> t = textos(i);
      sqlite3_bind_int(s, 1, i);
      for (int k = 0; k < kTextos; ++k)
        sqlite3_bind_text(s, k + 2, t[size_t(k)].constData(), int(t[size_t(k)].size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(s, kTextos + 2, 0);
      if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(d));
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    exec(d, "COMMIT");
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

void BM_PgDirect(benchmark::State& state) {
  empresa(true);
  PGconn* c = pgDirecto("tnemp7");
  const QByteArray cr = crea().toUtf8(), ins = inserta(true).toUtf8();
  for (auto _ : state) {
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQexec(c, "DROP TABLE IF EXISTS PC01Fusion"));
    PQclear(PQexec(c, cr.constData()));
    PQclear(PQprepare(c, "ins", ins.constData(), kTextos + 2, nullptr));
    for (int i = 1; i <= kClientes; ++i) {
      const QByteArray n = QByteArray::number(i);
      const std::vector<QByteArray> t = textos(i);
      std::vector<const char*> v{n.constData()};
      for (const QByteArray& x : t) v.push_back(x.constData());
      v.push_back("0");
      PGresult* r = PQexecPrepared(c, "ins", kTextos + 2, v.data(), nullptr, nullptr, 0);
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
    PQclear(PQexec(c, "DEALLOCATE ins"));
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_fusion");
  registraPar(pg, "Raw", "Fusion10000", BM_Layer, BM_SqliteDirect, BM_PgDirect);
  Corre(argc, argv);
  return 0;
}
