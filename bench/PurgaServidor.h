#pragma once
// The server the address purge's benchmarks share: the register of catalog
// Rakoval, the companies' catalog and company databases TnEmp1..N with the
// tables the quick analysis reads (no client yet: each benchmark puts its
// own), the analysis's environment, and the quick statements of one address
// in each engine's own text for the raw side.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "maintenance/FuentesDireccion.h"
#include "maintenance/UsosNif.h"

#include <QHash>
#include <QRegularExpression>
#include <map>
#include <utility>
#include <vector>

namespace bench {

inline QString empresaPurga(int i) { return "TnEmp" + QString::number(i); }

// Makes the catalogs afresh: Rakoval (DirCon, with dir_pais when `paises`,
// Empconta, Comuneros), empresas (one row a company), COMUN with three
// countries when `paises`, and the company databases; opens the program's
// main connection on the companies' catalog.
inline void CreaServidorPurga(bool pg, int empresas, bool paises) {
  cierraConexiones();
  QStringList nombres = {"Rakoval", "empresas"};
  if (paises) nombres << "COMUN";
  for (int i = 1; i <= empresas; ++i) nombres << empresaPurga(i);
  db::Connection server(cadena(pg, ""));
  for (const QString& c : nombres) {
    if (server.catalogExists(c)) server.dropCatalog(c);
    server.createCatalog(c);
  }
  db::Connection r(cadena(pg, "Rakoval"));
  r.execute(QString("CREATE TABLE DirCon (Dir_Nif NVARCHAR(15), Dir_NDir INT, Dir_Baja NVARCHAR(1), Revision "
                    "NVARCHAR(1)%1)")
                .arg(paises ? ", dir_pais NVARCHAR(3)" : ""));
  r.execute("CREATE TABLE Empconta (emp_cod INT, Apli NVARCHAR(1), emp_cif NVARCHAR(15), ndir INT, emp_NifRep "
            "NVARCHAR(15), ndirrep INT, Emp_Nifpo1 NVARCHAR(15), emp_Ndirpo1 INT, Emp_Nifpo2 NVARCHAR(15), Emp_ndirpo2 "
            "INT, Emp_nifpo3 NVARCHAR(15), Emp_ndirpo3 INT)");
  r.execute("CREATE TABLE Comuneros (Apli NVARCHAR(1), Com_emp INT, com_Cod INT, Com_nif NVARCHAR(15), Com_ndir INT)");
  if (paises) {
    db::Connection co(cadena(pg, "COMUN"));
    co.execute("CREATE TABLE Pais (Codigo NVARCHAR(3), Clave NVARCHAR(2), pais NVARCHAR(100))");
    co.execute("INSERT INTO Pais VALUES ('724', 'ES', 'ESPAÑA'), ('250', 'FR', 'FRANCIA'), ('620', 'PT', 'PORTUGAL')");
  }
  db::Connection e(cadena(pg, "empresas"));
  e.execute("CREATE TABLE Empresas (emp_cod INT, emp_cif NVARCHAR(15), emp_ndir INT)");
  for (int i = 1; i <= empresas; ++i) {
    e.execute("INSERT INTO Empresas VALUES (?, 'X', 1)", {i});
    db::Connection c(cadena(pg, empresaPurga(i)));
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
  }
  MMain::NomEquipoLimpio = "PC01";
  MMain::ConexionEmpresas = cadena(pg, "empresas");
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
}

// The analysis's environment: the first company's connection, year 2021.
inline PurgaNif::Entorno EntornoPurga(bool pg) {
  PurgaNif::Entorno e;
  e.cadena = cadena(pg, empresaPurga(1));
  e.ejercicio = 2021;
  e.catalogos = PurgaNif::CargaCatalogos(e.cadena, 2021);
  return e;
}

// The quick statements of one address as the analysis asks them, each with
// its catalog: the shared ones, then every company database.
inline std::vector<std::pair<QString, PurgaNif::Sentencia>> RapidasPurga(const QString& n, int empresas) {
  using namespace PurgaNif;
  using PurgaNif::Sentencia;
  std::vector<std::pair<QString, Sentencia>> r = {{"rakoval", SqlEmpconta(n, 1, true)},
                                                  {"rakoval", SqlComuneros(n, 1, true)},
                                                  {"empresas", SqlEmpresas(n, 1, true)}};
  for (int i = 1; i <= empresas; ++i) {
    const QString c = empresaPurga(i);
    for (const Sentencia& s :
         {SqlClientes(c, n, 1, true), SqlDocBaja(c, n, 1, true), SqlDocMat(c, n, 1, true), SqlDocTrans(c, n, 1, true)})
      r.emplace_back(c.toLower(), s);
  }
  return r;
}

// A statement of the layer in the engine's own text: on one catalog's file
// the table alone, on the server the schema and the table.
inline QString NativaPurga(const QString& sql, bool pg) {
  static const QRegularExpression tres(QStringLiteral("\\b([A-Za-z0-9]+)\\.dbo\\."));
  QString s = sql;
  return s.replace(tres, pg ? QStringLiteral("\\1.") : QString());
}

// The numbered placeholders of the server for a text with "?".
inline QString NumeradaPurga(const QString& sql) {
  QString r;
  int n = 0;
  for (const QChar ch : sql)
    if (ch == u'?')
      r += "$" + QString::number(++n);
    else
      r += ch;
  return r;
}

// The raw side's quick statements on SQLite: each text prepared once on its
// catalog's connection (kept by text), then bound and stepped to its first row.
class RapidasSqlite {
 public:
  explicit RapidasSqlite(std::map<QString, sqlite3*>& d) : d_(d) {}
  RapidasSqlite(const RapidasSqlite&) = delete;
  RapidasSqlite& operator=(const RapidasSqlite&) = delete;
  ~RapidasSqlite() {
    for (auto& [c, h] : st_)
      for (sqlite3_stmt* st : h) sqlite3_finalize(st);
  }
  bool hay(const QString& cat, const PurgaNif::Sentencia& s) {
    sqlite3_stmt*& st = st_[cat][s.sql];
    if (!st) sqlite3_prepare_v2(d_[cat], (NativaPurga(s.sql, false) + " LIMIT 1").toUtf8().constData(), -1, &st, nullptr);
    if (!st) return false;
    int i = 0;
    for (const QVariant& v : s.valores) {
      ++i;
      if (v.typeId() == QMetaType::QString) {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_int64(st, i, v.toLongLong());
      }
    }
    const bool r = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_reset(st);
    return r;
  }

 private:
  std::map<QString, sqlite3*>& d_;
  std::map<QString, QHash<QString, sqlite3_stmt*>> st_;
};

// The same on the server: each text prepared once on the connection (named
// by text), then run with its values as text.
class RapidasPg {
 public:
  explicit RapidasPg(PGconn* c) : c_(c) {}
  // 1 a row, 0 none, -1 failed (`error` says why)
  int hay(const PurgaNif::Sentencia& s, QByteArray& error) {
    QByteArray& nombre = nombres_[s.sql];
    if (nombre.isEmpty()) {
      nombre = "rapida" + QByteArray::number(nombres_.size());
      PGresult* p = PQprepare(c_, nombre.constData(), (NumeradaPurga(NativaPurga(s.sql, true)) + " LIMIT 1").toUtf8().constData(),
                              0, nullptr);
      const bool ok = PQresultStatus(p) == PGRES_COMMAND_OK;
      if (!ok) error = PQresultErrorMessage(p);
      PQclear(p);
      if (!ok) {
        nombres_.remove(s.sql);
        return -1;
      }
    }
    std::vector<QByteArray> textos;
    textos.reserve(size_t(s.valores.size()));
    std::vector<const char*> v;
    for (const QVariant& x : s.valores) {
      textos.push_back(x.toString().toUtf8());
      v.push_back(textos.back().constData());
    }
    PGresult* r = PQexecPrepared(c_, nombre.constData(), int(v.size()), v.data(), nullptr, nullptr, 0);
    int hay = -1;
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
      hay = PQntuples(r) > 0 ? 1 : 0;
    else
      error = PQresultErrorMessage(r);
    PQclear(r);
    return hay;
  }

 private:
  PGconn* c_;
  QHash<QString, QByteArray> nombres_;
};

// Raw SQLite connections to the shared catalogs and every company database,
// by lower-case catalog name.
inline std::map<QString, sqlite3*> CatalogosSqlitePurga(int empresas) {
  std::map<QString, sqlite3*> d;
  for (const QString& c : QStringList{"rakoval", "empresas"}) d[c] = sqliteCiego((c + ".db").toUtf8().constData());
  for (int i = 1; i <= empresas; ++i)
    d[empresaPurga(i).toLower()] = sqliteCiego((empresaPurga(i).toLower() + ".db").toUtf8().constData());
  return d;
}

}  // namespace bench
