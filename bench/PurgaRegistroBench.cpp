// The register's clean-ups: "Borrar NIF Sin Asignar" over 20,000 register
// rows with 10 company databases (every second address used by a client of
// the last company, so 10,000 rows go), and the country repair of 50,000
// register rows (numeric countries found in Pais, one absent, keys left as
// they are), through the program's routines, beside each engine's own API
// running the same queries and writes in one transaction. Embedded database;
// also PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo of a server where
// databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "maintenance/DepuraNifs.h"
#include "maintenance/PurgaRegistro.h"
#include "maintenance/UsosNif.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

namespace {

using namespace bench;

constexpr int kEmpresas = 10;
constexpr int kFilas = 20000;
constexpr int kPaises = 50000;

QString empresa(int i) { return "TnEmp" + QString::number(i); }
QString nif(int n) { return QString("N%1").arg(n, 5, 10, QChar('0')); }

void servidor(bool pg) {
  cierraConexiones();
  std::vector<std::string> nombres = {"Rakoval", "empresas", "COMUN"};
  for (int i = 1; i <= kEmpresas; ++i) nombres.push_back(empresa(i).toStdString());
  db::Connection server(cadena(pg, ""));
  for (const auto& n : nombres) {
    const QString c = QString::fromStdString(n);
    if (server.catalogExists(c)) server.dropCatalog(c);
    server.createCatalog(c);
  }
  db::Connection r(cadena(pg, "Rakoval"));
  r.execute("CREATE TABLE DirCon (Dir_Nif NVARCHAR(15), Dir_NDir INT, Dir_Baja NVARCHAR(1), Revision NVARCHAR(1), "
            "dir_pais NVARCHAR(3))");
  r.execute("CREATE TABLE Empconta (emp_cod INT, Apli NVARCHAR(1), emp_cif NVARCHAR(15), ndir INT, emp_NifRep "
            "NVARCHAR(15), ndirrep INT, Emp_Nifpo1 NVARCHAR(15), emp_Ndirpo1 INT, Emp_Nifpo2 NVARCHAR(15), Emp_ndirpo2 "
            "INT, Emp_nifpo3 NVARCHAR(15), Emp_ndirpo3 INT)");
  r.execute("CREATE TABLE Comuneros (Apli NVARCHAR(1), Com_emp INT, com_Cod INT, Com_nif NVARCHAR(15), Com_ndir INT)");
  db::Connection co(cadena(pg, "COMUN"));
  co.execute("CREATE TABLE Pais (Codigo NVARCHAR(3), Clave NVARCHAR(2), pais NVARCHAR(100))");
  co.execute("INSERT INTO Pais VALUES ('724', 'ES', 'ESPAÑA'), ('250', 'FR', 'FRANCIA'), ('620', 'PT', 'PORTUGAL')");
  db::Connection e(cadena(pg, "empresas"));
  e.execute("CREATE TABLE Empresas (emp_cod INT, emp_cif NVARCHAR(15), emp_ndir INT)");
  for (int i = 1; i <= kEmpresas; ++i) {
    e.execute("INSERT INTO Empresas VALUES (?, 'X', 1)", {i});
    db::Connection c(cadena(pg, empresa(i)));
    c.execute("CREATE TABLE Clientes (Cli_cod INT, Cli_nif NVARCHAR(15), Cli_ndircli INT, Cli_repnif NVARCHAR(15), "
              "Cli_ndirrep INT, cli_ndirenv INT)");
    c.execute("CREATE TABLE DocBaja (Baja_Exp INT, Baja_nifA NVARCHAR(15), Baja_NdirA INT)");
    c.execute("CREATE TABLE DocMat (Mat_exp INT, Mat_Nvend NVARCHAR(15), Mat_ndirv INT, Mat_nif2T NVARCHAR(15), "
              "Mat_ndir2T INT, Mat_nif3T NVARCHAR(15), Mat_ndir3T INT, Mat_nifrenting NVARCHAR(15), Mat_ndirrenting "
              "INT, Mat_nifCond NVARCHAR(15), Mat_ndirCond INT)");
    c.execute("CREATE TABLE DocTrans (Trans_Exp INT, Trans_N2Comp NVARCHAR(15), Trans_ndir2c INT, Trans_ncvta "
              "NVARCHAR(15), Trans_ndircv INT, Trans_nvend NVARCHAR(15), Trans_ndirv INT, Trans_n2vend NVARCHAR(15), "
              "Trans_ndir2v INT, Trans_nifrenting NVARCHAR(15), Trans_ndirrenting INT, Trans_nifcond NVARCHAR(15), "
              "Trans_ndircond INT, Trans_nifarrendador NVARCHAR(15), Trans_ndirarrendador INT)");
    if (i == kEmpresas) {
      db::Transaction t(c);
      auto cli = c.prepare("INSERT INTO Clientes VALUES (?, ?, 1, NULL, NULL, NULL)");
      for (int n = 0; n < kFilas; n += 2) cli.run({n + 1, nif(n)});
      t.commit();
    }
  }
  MMain::NomEquipoLimpio = "PC01";
  MMain::ConexionEmpresas = cadena(pg, "empresas");
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
}

// The register afresh: the 20,000 addresses of the batch.
void registroLote(bool pg) {
  db::Connection r(cadena(pg, "Rakoval"));
  db::Transaction t(r);
  r.execute("DELETE FROM DirCon");
  auto d = r.prepare("INSERT INTO DirCon VALUES (?, 1, 'N', '', 'ES')");
  for (int n = 0; n < kFilas; ++n) d.run({nif(n)});
  t.commit();
}

// The register afresh: 50,000 rows, countries 724, 250, 999 (absent) and ES.
void registroPaises(bool pg) {
  db::Connection r(cadena(pg, "Rakoval"));
  db::Transaction t(r);
  r.execute("DELETE FROM DirCon");
  auto d = r.prepare("INSERT INTO DirCon VALUES (?, 1, 'N', '', ?)");
  const char* paises[] = {"724", "250", "999", "ES"};
  for (int n = 0; n < kPaises; ++n) d.run({nif(n), paises[n % 4]});
  t.commit();
}

long long cuenta(bool pg, const QString& donde) {
  return db::Connection(cadena(pg, "Rakoval")).query("SELECT COUNT(*) FROM DirCon WHERE " + donde)->value(0).toLongLong();
}

PurgaNif::Entorno entorno(bool pg) {
  PurgaNif::Entorno e;
  e.cadena = cadena(pg, empresa(1));
  e.ejercicio = 2021;
  e.catalogos = PurgaNif::CargaCatalogos(e.cadena, 2021);
  return e;
}

// The quick statements of one address as the analysis asks them, each with
// its catalog: the shared ones, then every company database.
std::vector<std::pair<QString, QString>> rapidas(const QString& n) {
  using namespace PurgaNif;
  std::vector<std::pair<QString, QString>> r = {{"rakoval", SqlEmpconta(n, 1, true)},
                                                {"rakoval", SqlComuneros(n, 1, true)},
                                                {"empresas", SqlEmpresas(n, 1, true)}};
  for (int i = 1; i <= kEmpresas; ++i) {
    const QString c = empresa(i);
    for (const QString& s : {SqlClientes(c, n, 1, true), SqlDocBaja(c, n, 1, true), SqlDocMat(c, n, 1, true),
                             SqlDocTrans(c, n, 1, true)})
      r.emplace_back(c.toLower(), s);
  }
  return r;
}

QString nativa(const QString& sql, bool pg) {
  static const QRegularExpression tres(QStringLiteral("\\b([A-Za-z0-9]+)\\.dbo\\."));
  QString s = sql;
  return s.replace(tres, pg ? QStringLiteral("\\1.") : QString());
}

void BM_LayerSinAsignar(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  servidor(pg);
  const PurgaNif::Entorno e = entorno(pg);
  std::vector<PurgaNif::FilaLote> filas;
  for (int n = 0; n < kFilas; ++n) filas.push_back({nif(n), 1, false});
  for (auto _ : state) {
    state.PauseTiming();
    registroLote(pg);
    state.ResumeTiming();
    const PurgaNif::ResultadoPurga r =
        PurgaNif::EjecutaLote(e, MMain::ConexionPrincipal(), PurgaNif::Lote::BorrarSinAsignar, filas, 0);
    if (r.filas != kFilas / 2) state.SkipWithError("wrong count");
  }
  if (cuenta(pg, "1=1") != kFilas / 2) state.SkipWithError("rows left");
  state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_SqliteSinAsignar(benchmark::State& state) {
  servidor(false);
  for (auto _ : state) {
    state.PauseTiming();
    registroLote(false);
    db::clearPool();
    std::map<QString, sqlite3*> d;
    for (const QString& c : QStringList{"rakoval", "empresas"}) d[c] = sqliteCiego((c + ".db").toUtf8().constData());
    for (int i = 1; i <= kEmpresas; ++i)
      d[empresa(i).toLower()] = sqliteCiego((empresa(i).toLower() + ".db").toUtf8().constData());
    state.ResumeTiming();
    exec(d["rakoval"], "BEGIN");
    sqlite3_stmt* borra = nullptr;
    sqlite3_prepare_v2(d["rakoval"], "DELETE FROM DirCon WHERE Dir_nif = ? AND Dir_ndir = 1", -1, &borra, nullptr);
    int borradas = 0;
    for (int n = 0; n < kFilas; ++n) {
      bool usada = false;
      for (const auto& [cat, sql] : rapidas(nif(n))) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(d[cat], (nativa(sql, false) + " LIMIT 1").toUtf8().constData(), -1, &st, nullptr);
        usada = st && sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        if (usada) break;
      }
      if (usada) continue;
      const QByteArray t = nif(n).toUtf8();
      sqlite3_bind_text(borra, 1, t.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_step(borra);
      sqlite3_reset(borra);
      borradas += sqlite3_changes(d["rakoval"]);
    }
    sqlite3_finalize(borra);
    exec(d["rakoval"], "COMMIT");
    state.PauseTiming();
    for (auto& [c, x] : d) sqlite3_close(x);
    if (borradas != kFilas / 2) state.SkipWithError("wrong count");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_PgSinAsignar(benchmark::State& state) {
  servidor(true);
  PGconn* c = pgDirecto("rakoval");
  for (auto _ : state) {
    state.PauseTiming();
    registroLote(true);
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    int borradas = 0;
    for (int n = 0; n < kFilas; ++n) {
      bool usada = false;
      for (const auto& [cat, sql] : rapidas(nif(n))) {
        PGresult* r = PQexec(c, (nativa(sql, true) + " LIMIT 1").toUtf8().constData());
        if (PQresultStatus(r) != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(r));
        usada = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0;
        PQclear(r);
        if (usada) break;
      }
      if (usada) continue;
      const QByteArray t = nif(n).toUtf8();
      const char* v[] = {t.constData()};
      PGresult* r = PQexecParams(c, "DELETE FROM DirCon WHERE Dir_nif = $1 AND Dir_ndir = 1", 1, nullptr, v, nullptr,
                                 nullptr, 0);
      borradas += QByteArray(PQcmdTuples(r)).toInt();
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
    if (borradas != kFilas / 2) state.SkipWithError("wrong count");
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_LayerPaises(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  servidor(pg);
  for (auto _ : state) {
    state.PauseTiming();
    registroPaises(pg);
    db::clearPool();
    state.ResumeTiming();
    const long long n = PurgaNif::CorrigePaises(db::pooled(cadena(pg, "Rakoval")), db::pooled(cadena(pg, "COMUN")));
    if (n != kPaises / 4 * 3) state.SkipWithError("wrong count");
  }
  if (cuenta(pg, "dir_pais = 'FR'") != kPaises / 4) state.SkipWithError("not repaired");
  state.SetItemsProcessed(state.iterations() * kPaises);
}

// The same queries and writes: the numeric countries, one lookup per code,
// one update per code in one transaction.
void BM_SqlitePaises(benchmark::State& state) {
  servidor(false);
  for (auto _ : state) {
    state.PauseTiming();
    registroPaises(false);
    db::clearPool();
    sqlite3* r = sqliteCiego("rakoval.db");
    sqlite3* co = sqliteCiego("comun.db");
    state.ResumeTiming();
    std::vector<std::pair<QByteArray, QByteArray>> claves;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(r, "SELECT DISTINCT dir_pais FROM DirCon WHERE IsNumeric(Dir_Pais) = 1", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) claves.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "");
    sqlite3_finalize(st);
    sqlite3_prepare_v2(co, "SELECT Clave FROM Pais WHERE Codigo = ?", -1, &st, nullptr);
    for (auto& [codigo, clave] : claves) {
      sqlite3_bind_text(st, 1, codigo.constData(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) clave = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec(r, "BEGIN");
    sqlite3_prepare_v2(r, "UPDATE DirCon SET dir_pais = ? WHERE dir_pais = ?", -1, &st, nullptr);
    int n = 0;
    for (const auto& [codigo, clave] : claves) {
      sqlite3_bind_text(st, 1, clave.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, codigo.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_reset(st);
      n += sqlite3_changes(r);
    }
    sqlite3_finalize(st);
    exec(r, "COMMIT");
    state.PauseTiming();
    sqlite3_close(r);
    sqlite3_close(co);
    if (n != kPaises / 4 * 3) state.SkipWithError("wrong count");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPaises);
}

void BM_PgPaises(benchmark::State& state) {
  servidor(true);
  PGconn* c = pgDirecto("rakoval");
  for (auto _ : state) {
    state.PauseTiming();
    registroPaises(true);
    state.ResumeTiming();
    std::vector<std::pair<QByteArray, QByteArray>> claves;
    PGresult* r = PQexec(c, "SELECT DISTINCT dir_pais FROM DirCon WHERE IsNumeric(Dir_Pais) = 1");
    for (int i = 0; i < PQntuples(r); ++i) claves.emplace_back(PQgetvalue(r, i, 0), "");
    PQclear(r);
    for (auto& [codigo, clave] : claves) {
      const char* v[] = {codigo.constData()};
      r = PQexecParams(c, "SELECT Clave FROM comun.Pais WHERE Codigo = $1", 1, nullptr, v, nullptr, nullptr, 0);
      if (PQntuples(r) > 0) clave = PQgetvalue(r, 0, 0);
      PQclear(r);
    }
    PQclear(PQexec(c, "BEGIN"));
    int n = 0;
    for (const auto& [codigo, clave] : claves) {
      const char* v[] = {clave.constData(), codigo.constData()};
      r = PQexecParams(c, "UPDATE DirCon SET dir_pais = $1 WHERE dir_pais = $2", 2, nullptr, v, nullptr, nullptr, 0);
      n += QByteArray(PQcmdTuples(r)).toInt();
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
    if (n != kPaises / 4 * 3) state.SkipWithError("wrong count");
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kPaises);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_registro", false);
  registraPar(pg, "Raw", "BorrarSinAsignar20000x10", BM_LayerSinAsignar, BM_SqliteSinAsignar, BM_PgSinAsignar, 1);
  registraPar(pg, "Raw", "CorrigePaises50000", BM_LayerPaises, BM_SqlitePaises, BM_PgPaises, 3);
  Corre(argc, argv);
  return 0;
}
