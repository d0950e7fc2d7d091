// The address purge over 20 company databases: the quick where-used analysis
// of 1,000 addresses (half of them used by a client of the last company) and
// the kept address moving 10,000 client references (500 in each company) onto
// the kept one, through the program's routines, beside each engine's own API
// running the same statements (the quick ones; the kept address's in one
// transaction per catalog file, or one on the server). Embedded database;
// also PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo of a server where
// databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "maintenance/DireccionFija.h"
#include "maintenance/UsosNif.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

namespace {

using namespace bench;

constexpr int kEmpresas = 20;
constexpr int kDirecciones = 1000;
constexpr int kReferenciasPorEmpresa = 500;

QString empresa(int i) { return "TnEmp" + QString::number(i); }

void servidor(bool pg) {
  cierraConexiones();
  std::vector<std::string> nombres = {"Rakoval", "empresas"};
  for (int i = 1; i <= kEmpresas; ++i) nombres.push_back(empresa(i).toStdString());
  db::Connection server(cadena(pg, ""));
  for (const auto& n : nombres) {
    const QString c = QString::fromStdString(n);
    if (server.catalogExists(c)) server.dropCatalog(c);
    server.createCatalog(c);
  }
  db::Connection r(cadena(pg, "Rakoval"));
  r.execute("CREATE TABLE DirCon (Dir_Nif NVARCHAR(15), Dir_NDir INT, Dir_Baja NVARCHAR(1), Revision NVARCHAR(1))");
  r.execute("CREATE TABLE Empconta (emp_cod INT, Apli NVARCHAR(1), emp_cif NVARCHAR(15), ndir INT, emp_NifRep "
            "NVARCHAR(15), ndirrep INT, Emp_Nifpo1 NVARCHAR(15), emp_Ndirpo1 INT, Emp_Nifpo2 NVARCHAR(15), Emp_ndirpo2 "
            "INT, Emp_nifpo3 NVARCHAR(15), Emp_ndirpo3 INT)");
  r.execute("CREATE TABLE Comuneros (Apli NVARCHAR(1), Com_emp INT, com_Cod INT, Com_nif NVARCHAR(15), Com_ndir INT)");
  {
    db::Transaction t(r);
    auto d = r.prepare("INSERT INTO DirCon VALUES (?, 1, 'N', '')");
    for (int n = 0; n < kDirecciones; ++n) d.run({QString("N%1").arg(n, 4, 10, QChar('0'))});
    r.execute("INSERT INTO DirCon VALUES ('B1', 1, 'S', ''), ('B1', 2, 'N', '')");
    t.commit();
  }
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
    db::Transaction t(c);
    auto cli = c.prepare("INSERT INTO Clientes VALUES (?, ?, ?, NULL, NULL, NULL)");
    int cod = 1;
    for (int k = 0; k < kReferenciasPorEmpresa; ++k) cli.run({cod++, "B1", 1});
    if (i == kEmpresas)
      for (int n = 0; n < kDirecciones; n += 2) cli.run({cod++, QString("N%1").arg(n, 4, 10, QChar('0')), 1});
    t.commit();
  }
  MMain::NomEquipoLimpio = "PC01";
  MMain::ConexionEmpresas = cadena(pg, "empresas");
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
}

PurgaNif::Entorno entorno(bool pg) {
  PurgaNif::Entorno e;
  e.cadena = cadena(pg, empresa(1));
  e.ejercicio = 2021;
  e.catalogos = PurgaNif::CargaCatalogos(e.cadena, 2021);
  return e;
}

QString nif(int n) { return QString("N%1").arg(n, 4, 10, QChar('0')); }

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

// A statement of the layer in the engine's own text: on one catalog's file
// the table alone, on the server the schema and the table.
QString nativa(const QString& sql, bool pg) {
  static const QRegularExpression tres(QStringLiteral("\\b([A-Za-z0-9]+)\\.dbo\\."));
  QString s = sql;
  return s.replace(tres, pg ? QStringLiteral("\\1.") : QString());
}

void BM_LayerRapido(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  servidor(pg);
  const PurgaNif::Entorno e = entorno(pg);
  for (auto _ : state) {
    int usadas = 0;
    for (int n = 0; n < kDirecciones; ++n) usadas += PurgaNif::BuscaUsosNif(e, nif(n), 1, true);
    if (usadas != kDirecciones / 2) state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * kDirecciones);
}

void BM_SqliteRapido(benchmark::State& state) {
  servidor(false);
  db::clearPool();
  std::map<QString, sqlite3*> d;
  for (const QString& c : QStringList{"rakoval", "empresas"}) d[c] = sqliteCiego((c + ".db").toUtf8().constData());
  for (int i = 1; i <= kEmpresas; ++i)
    d[empresa(i).toLower()] = sqliteCiego((empresa(i).toLower() + ".db").toUtf8().constData());
  for (auto _ : state) {
    int usadas = 0;
    for (int n = 0; n < kDirecciones; ++n)
      for (const auto& [cat, sql] : rapidas(nif(n))) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(d[cat], (nativa(sql, false) + " LIMIT 1").toUtf8().constData(), -1, &st, nullptr);
        const bool hay = st && sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        if (hay) {
          ++usadas;
          break;
        }
      }
    if (usadas != kDirecciones / 2) state.SkipWithError("wrong count");
  }
  for (auto& [c, x] : d) sqlite3_close(x);
  state.SetItemsProcessed(state.iterations() * kDirecciones);
}

void BM_PgRapido(benchmark::State& state) {
  servidor(true);
  PGconn* c = pgDirecto("rakoval");
  for (auto _ : state) {
    int usadas = 0;
    for (int n = 0; n < kDirecciones; ++n)
      for (const auto& [cat, sql] : rapidas(nif(n))) {
        PGresult* r = PQexec(c, (nativa(sql, true) + " LIMIT 1").toUtf8().constData());
        const bool hay = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0;
        if (PQresultStatus(r) != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(r));
        PQclear(r);
        if (hay) {
          ++usadas;
          break;
        }
      }
    if (usadas != kDirecciones / 2) state.SkipWithError("wrong count");
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kDirecciones);
}

// Puts the 10,000 references back on the withdrawn address before a run.
void reinicia(bool pg) {
  db::Connection r(cadena(pg, "Rakoval"));
  r.execute("UPDATE DirCon SET Revision = '' WHERE Dir_Nif = 'B1'");
  for (int i = 1; i <= kEmpresas; ++i)
    db::Connection(cadena(pg, empresa(i))).execute("UPDATE Clientes SET Cli_ndircli = 1 WHERE Cli_nif = 'B1'");
}

long long referenciasEnDos(bool pg) {
  long long n = 0;
  for (int i = 1; i <= kEmpresas; ++i)
    n += db::Connection(cadena(pg, empresa(i)))
             .query("SELECT COUNT(*) FROM Clientes WHERE Cli_nif = 'B1' AND Cli_ndircli = 2")
             ->value(0)
             .toLongLong();
  return n;
}

void BM_LayerFija(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  servidor(pg);
  const PurgaNif::Entorno e = entorno(pg);
  for (auto _ : state) {
    state.PauseTiming();
    reinicia(pg);
    state.ResumeTiming();
    PurgaNif::FijaDireccion(e, MMain::ConexionPrincipal(), "B1", 2);
  }
  if (referenciasEnDos(pg) != kEmpresas * kReferenciasPorEmpresa) state.SkipWithError("references not moved");
  state.SetItemsProcessed(state.iterations() * kEmpresas * kReferenciasPorEmpresa);
}

void BM_SqliteFija(benchmark::State& state) {
  servidor(false);
  const auto sentencias = PurgaNif::SentenciasDireccionFija(entorno(false), "B1", 2, {2});
  db::clearPool();
  for (auto _ : state) {
    state.PauseTiming();
    reinicia(false);
    db::clearPool();
    std::map<QString, sqlite3*> d;
    state.ResumeTiming();
    for (const auto& [cat, sql] : sentencias) {
      sqlite3*& x = d[cat.toLower()];
      if (!x) {
        x = sqliteCiego((cat.toLower() + ".db").toUtf8().constData());
        exec(x, "BEGIN");
      }
      char* err = nullptr;
      if (sqlite3_exec(x, nativa(sql, false).toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        state.SkipWithError(err);
        sqlite3_free(err);
      }
    }
    for (auto& [c, x] : d) {
      exec(x, "COMMIT");
      sqlite3_close(x);
    }
  }
  if (referenciasEnDos(false) != kEmpresas * kReferenciasPorEmpresa) state.SkipWithError("references not moved");
  state.SetItemsProcessed(state.iterations() * kEmpresas * kReferenciasPorEmpresa);
}

void BM_PgFija(benchmark::State& state) {
  servidor(true);
  const auto sentencias = PurgaNif::SentenciasDireccionFija(entorno(true), "B1", 2, {2});
  PGconn* c = pgDirecto("rakoval");
  for (auto _ : state) {
    state.PauseTiming();
    reinicia(true);
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    for (const auto& [cat, sql] : sentencias) {
      PGresult* r = PQexec(c, nativa(sql, true).toUtf8().constData());
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
  }
  PQfinish(c);
  if (referenciasEnDos(true) != kEmpresas * kReferenciasPorEmpresa) state.SkipWithError("references not moved");
  state.SetItemsProcessed(state.iterations() * kEmpresas * kReferenciasPorEmpresa);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_purga", false);
  registraPar(pg, "Raw", "UsosRapidos1000x20", BM_LayerRapido, BM_SqliteRapido, BM_PgRapido, 1);
  registraPar(pg, "Raw", "DireccionFija10000", BM_LayerFija, BM_SqliteFija, BM_PgFija, 3);
  Corre(argc, argv);
  return 0;
}
