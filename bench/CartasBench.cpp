// The data side of a mail merge on one company of 10,000 clients, every one
// marked: the program's run (this workstation's Fusion dropped and built from
// the clients and their mailing addresses, every row marked by the range,
// the marked rows copied into Fusion1 and read back typed for the letters)
// against the engine's own API running the same statements and reading every
// value typed. Embedded database; also PostgreSQL when MORVAN_TEST_PG holds a libpq
// conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/listings/MarcoListado.h"
#include "invoicing/mailing/DatosFusion.h"
#include "invoicing/mailing/FrmcombinarLogica.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <vector>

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
                         "Dir_cpo, Dir_pob, Dir_pro, Dir_email) VALUES (?, 1, 'O''NEILL', 'RIOS', 'ANA', 'CL', 'MAYOR', "
                         "'12', '27001', 'LUGO', 'LUGO', 'ana@example.com')");
    for (int i = 1; i <= kClientes; ++i) dir.run({QString("%1X").arg(i)});
    t.commit();
  }
  db::Connection c(cadena(pg, "TnEmp7"));
  CreaBDemp::EjecutarScript(raiz() + "/data/scripsF/TablasEmpFac.sql", c);
  db::Transaction t(c);
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Cli_ClaImp) "
                       "VALUES (?, ?, 0, 1, 'K1')");
  for (int i = 1; i <= kClientes; ++i) cli.run({i, QString("%1X").arg(i)});
  t.commit();
  abreEmpresa(pg, 7, "TnEmp7");
}

void BM_Layer(benchmark::State& state) {
  empresa(state.range(0) == 1);
  for (auto _ : state) {
    combinar::FrmcombinarLogica l;
    l.Carga();
    l.MarcaRango(true, "1", "99999", "");
    listados::LlenaTabla(l.TablaMarcadas(), "SELECT * FROM " + l.Tabla() + " WHERE sel = -1");
    const auto t = ExportTxt::LeeTabla(MMain::ConexionBDEmpresa(), l.TablaMarcadas(), "Fusion1", false, "cod");
    if (t.filas.size() != size_t(kClientes)) state.SkipWithError("rows missing");
  }
  state.SetItemsProcessed(state.iterations() * kClientes);
}

// The same statements as the engines take them, in the layer's order and
// transactions: the work table dropped, dropped again and built in one
// transaction (as the window's load does), the rows
// without an e-mail listed, the range marked, listed again, the marked rows
// copied and read back.
const char* kCrea =
    "CREATE TABLE PC01Fusion AS SELECT Cli_cod AS Cod,(DirCon.dir_ape1 || ' ' || DirCon.dir_ape2 || ' ' || "
    "DirCon.dir_nom)%1 As Nombre,Cli_Nif AS Nif, Dir_sig AS Sig, Dir_dom AS Calle, Dir_num AS Numero, Dir_pis AS "
    "Piso, Dir_pue AS Puerta, Dir_esc AS Escalera, Dir_cpo AS Cpostal, Dir_pob AS Poblacion, Dir_pro AS Provincia, "
    "Dir_email AS Email, dir_nifRep AS Rep_Nif, dir_NomRep AS Rep_Nombre, dir_ConRep AS Rep_Concepto, dir_DocRep AS "
    "Rep_Acredita, Cli_ClaImp AS ClaImp, 0 AS Sel FROM clientes INNER JOIN %2 DirCon ON (clientes.Cli_NDirEnv = "
    "DirCon.Dir_NDir) AND (clientes.Cli_Nif = DirCon.Dir_Nif) WHERE COALESCE(clientes.Cli_Baja,'')%1 <> 'S'";
const char* kSinCorreo = "SELECT cod, nombre, sel FROM PC01Fusion WHERE (email = '' OR email IS NULL) ORDER BY cod";
const char* kMarca = "UPDATE PC01Fusion SET sel = -1 WHERE cod >= 1 AND cod <= 99999";
const char* kCopia[] = {"DROP TABLE IF EXISTS PC01Fusion1",
                        "CREATE TABLE PC01Fusion1 AS SELECT * FROM PC01Fusion WHERE sel = -1"};
const char* kLee = "SELECT * FROM PC01Fusion1 ORDER BY cod";

// Every value typed as the letters take it: numbers as numbers, texts as
// Qt strings.
using Filas = std::vector<std::vector<QVariant>>;

Filas leeSqlite(sqlite3* d, const char* sql) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(d, sql, -1, &s, nullptr);
  Filas v;
  const int n = sqlite3_column_count(s);
  while (sqlite3_step(s) == SQLITE_ROW) {
    std::vector<QVariant> f;
    f.reserve(std::size_t(n));
    for (int j = 0; j < n; ++j) switch (sqlite3_column_type(s, j)) {
        case SQLITE_INTEGER: f.emplace_back(qlonglong(sqlite3_column_int64(s, j))); break;
        case SQLITE_FLOAT: f.emplace_back(sqlite3_column_double(s, j)); break;
        case SQLITE_NULL: f.emplace_back(); break;
        default:
          f.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, j)),
                                           sqlite3_column_bytes(s, j)));
      }
    v.push_back(std::move(f));
  }
  sqlite3_finalize(s);
  return v;
}

void BM_SqliteDirect(benchmark::State& state) {
  empresa(false);
  db::clearPool();
  MMain::ConexionBDEmpresa().close();
  sqlite3* d = sqliteDirecto("tnemp7.db");
  exec(d, QStringLiteral("ATTACH DATABASE '%1/rakoval.db' AS Rakoval").arg(tmp->path()).toUtf8().constData());
  const QByteArray crea = QString(kCrea).arg(" COLLATE ES_CI", "Rakoval.DirCon").toUtf8();
  for (auto _ : state) {
    exec(d, "DROP TABLE IF EXISTS PC01Fusion");
    exec(d, "BEGIN IMMEDIATE");
    exec(d, "DROP TABLE IF EXISTS PC01Fusion");
    exec(d, crea.constData());
    exec(d, "COMMIT");
    benchmark::DoNotOptimize(leeSqlite(d, kSinCorreo));
    exec(d, kMarca);
    benchmark::DoNotOptimize(leeSqlite(d, kSinCorreo));
    exec(d, "BEGIN IMMEDIATE");
    for (const char* s : kCopia) exec(d, s);
    exec(d, "COMMIT");
    const Filas filas = leeSqlite(d, kLee);
    if (filas.size() != std::size_t(kClientes)) state.SkipWithError("rows missing");
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

Filas leePg(PGconn* c, const char* sql) {
  PGresult* r = PQexec(c, sql);
  Filas v;
  const int n = PQnfields(r);
  std::vector<bool> numero;
  for (int j = 0; j < n; ++j) {
    const Oid t = PQftype(r, j);
    numero.push_back(t == 20 || t == 21 || t == 23 || t == 700 || t == 701 || t == 1700);
  }
  v.reserve(std::size_t(PQntuples(r)));
  for (int i = 0; i < PQntuples(r); ++i) {
    std::vector<QVariant> f;
    f.reserve(std::size_t(n));
    for (int j = 0; j < n; ++j) {
      if (PQgetisnull(r, i, j)) f.emplace_back();
      else if (numero[std::size_t(j)]) f.emplace_back(std::strtod(PQgetvalue(r, i, j), nullptr));
      else f.emplace_back(QString::fromUtf8(PQgetvalue(r, i, j), PQgetlength(r, i, j)));
    }
    v.push_back(std::move(f));
  }
  PQclear(r);
  return v;
}

void BM_PgDirect(benchmark::State& state) {
  empresa(true);
  PGconn* c = pgDirecto("tnemp7");
  const QByteArray crea = QString(kCrea).arg("", "rakoval.dircon").toUtf8();
  for (auto _ : state) {
    PQclear(PQexec(c, "DROP TABLE IF EXISTS PC01Fusion"));
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQexec(c, "DROP TABLE IF EXISTS PC01Fusion"));
    PQclear(PQexec(c, crea.constData()));
    PQclear(PQexec(c, "COMMIT"));
    benchmark::DoNotOptimize(leePg(c, kSinCorreo));
    PQclear(PQexec(c, kMarca));
    benchmark::DoNotOptimize(leePg(c, kSinCorreo));
    PQclear(PQexec(c, "BEGIN"));
    for (const char* s : kCopia) PQclear(PQexec(c, s));
    PQclear(PQexec(c, "COMMIT"));
    const Filas filas = leePg(c, kLee);
    if (filas.size() != std::size_t(kClientes)) state.SkipWithError("rows missing");
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_cartas");
  registraPar(pg, "Raw", "Cartas10000", BM_Layer, BM_SqliteDirect, BM_PgDirect);
  Corre(argc, argv);
  return 0;
}
