// The change of account level over a company of 100,000 invoice lines (20
// income accounts, 200 clients, 20 concepts): the program's routine (the
// distinct accounts of each column read, one update per account, all in one
// transaction through the data layer) against the engine's own API running
// the same statements in one transaction. Each run changes the level from 10
// to 8 characters or back, so every run rewrites every account. Embedded
// database; also PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo of a
// server where databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/tools/frmCambNivLogica.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kLineas = 100000;
constexpr int kCuentas = 20;
int vez = 0;  // runs of the level change since the company was made

void empresa(bool pg) {
  vez = 0;
  db::clearPool();
  MMain::ConexionBDEmpresa().close();
  rehaceCatalogos(pg, {"TnEmp7"});
  db::Connection c(cadena(pg, "TnEmp7"));
  CreaBDemp::EjecutarScript(raiz() + "/data/scripsF/TablasEmpFac.sql", c);
  db::Transaction t(c);
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ccta) VALUES (?, ?, 0, ?)");
  for (int i = 1; i <= 200; ++i) cli.run({i, QString::number(i), QString("43000%1").arg(i, 5, 10, QChar('0'))});
  auto con = c.prepare("INSERT INTO Conceptos (con_cod, con_des, con_ctactb) VALUES (?, 'C', ?)");
  for (int i = 1; i <= kCuentas; ++i) con.run({i, QString("70500%1").arg(i, 5, 10, QChar('0'))});
  auto lin = c.prepare("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, fac_ctaImp) VALUES ('A', 2021, ?, ?, ?, ?)");
  for (int i = 0; i < kLineas; ++i) {
    const int cuenta = 1 + i % kCuentas;
    lin.run({1 + i / 5, 1 + i % 5, cuenta, QString("70500%1").arg(cuenta, 5, 10, QChar('0'))});
  }
  t.commit();
  MMain::ConexionEmpresa = cadena(pg, "TnEmp7");
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
}

// 8 and 10 in turn, from the 10 characters the accounts are created with.
int nivel() { return vez++ % 2 == 0 ? 8 : 10; }

void BM_Layer(benchmark::State& state) {
  empresa(state.range(0) == 1);
  for (auto _ : state) {
    if (CambioNivel::CambiaNivel(MMain::ConexionBDEmpresa(), nivel()) != 200 + 2 * kCuentas)
      state.SkipWithError("wrong number of accounts changed");
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

// The statements of one run: the distinct values of a column and their new values.
template <typename Consulta, typename Ejecuta>
int cambia(int n, Consulta consulta, Ejecuta ejecuta) {
  int cambiados = 0;
  for (const auto& col : CambioNivel::Columnas()) {
    const QStringList valores = consulta(QString("SELECT DISTINCT %2 FROM %1 WHERE %2 IS NOT NULL AND LENGTH(%2) > 5")
                                             .arg(col.tabla, col.columna));
    const QString update = QString("UPDATE %1 SET %2 = %3 WHERE %2 = %4").arg(col.tabla, col.columna);
    for (const QString& v : valores) {
      const QString nuevo = CambioNivel::NuevaCuenta(v, n);
      if (nuevo == v) continue;
      ejecuta(update, nuevo, v);
      ++cambiados;
    }
  }
  return cambiados;
}

void BM_SqliteDirect(benchmark::State& state) {
  empresa(false);
  db::clearPool();
  MMain::ConexionBDEmpresa().close();
  sqlite3* d = sqliteDirecto("tnemp7.db");
  for (auto _ : state) {
    exec(d, "BEGIN IMMEDIATE");
    const int n = cambia(
        nivel(),
        [&](const QString& sql) {
          QStringList r;
          sqlite3_stmt* s = nullptr;
          sqlite3_prepare_v2(d, sql.toUtf8().constData(), -1, &s, nullptr);
          while (sqlite3_step(s) == SQLITE_ROW)
            r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
          sqlite3_finalize(s);
          return r;
        },
        [&](const QString& update, const QString& nuevo, const QString& viejo) {
          sqlite3_stmt* s = nullptr;
          sqlite3_prepare_v2(d, update.arg("?1", "?2").toUtf8().constData(), -1, &s, nullptr);
          const QByteArray a = nuevo.toUtf8(), b = viejo.toUtf8();
          sqlite3_bind_text(s, 1, a.constData(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(s, 2, b.constData(), -1, SQLITE_TRANSIENT);
          if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(d));
          sqlite3_finalize(s);
        });
    exec(d, "COMMIT");
    if (n != 200 + 2 * kCuentas) state.SkipWithError("wrong number of accounts changed");
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_PgDirect(benchmark::State& state) {
  empresa(true);
  PGconn* c = pgDirecto("tnemp7");
  for (auto _ : state) {
    PQclear(PQexec(c, "BEGIN"));
    const int n = cambia(
        nivel(),
        [&](const QString& sql) {
          QStringList r;
          PGresult* res = PQexec(c, sql.toUtf8().constData());
          for (int i = 0; i < PQntuples(res); ++i) r << QString::fromUtf8(PQgetvalue(res, i, 0)).trimmed();
          PQclear(res);
          return r;
        },
        [&](const QString& update, const QString& nuevo, const QString& viejo) {
          const QByteArray a = nuevo.toUtf8(), b = viejo.toUtf8();
          const char* v[2] = {a.constData(), b.constData()};
          PGresult* r = PQexecParams(c, update.arg("$1", "$2").toUtf8().constData(), 2, nullptr, v, nullptr, nullptr, 0);
          if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
          PQclear(r);
        });
    PQclear(PQexec(c, "COMMIT"));
    if (n != 200 + 2 * kCuentas) state.SkipWithError("wrong number of accounts changed");
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_cambnivel");
  registraPar(pg, "Raw", "CambioNivel100000", BM_Layer, BM_SqliteDirect, BM_PgDirect);
  Corre(argc, argv);
  return 0;
}
