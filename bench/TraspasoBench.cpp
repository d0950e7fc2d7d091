// One posting run of 10,000 issued invoices of one company into its
// accounting company (ClsContabilizaF::Contabilizar, as the emission starts
// it): the selection, one transaction on the accounting database with a
// savepoint per invoice (entry lines, numbers under the numbering locks,
// balance check), then the marks in one transaction on the company
// database. Two kinds of invoice: one VAT rate (client, income and VAT
// lines), and mixed rates with withholding and outlays (client, income, two
// VAT, withholding and outlays lines). Beside it the engine's own API writes
// the same journal rows (every column, the values the run stored, read back
// from one run of the program beforehand) and the same marks in one
// transaction per database. Embedded database; also PostgreSQL when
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

// One stored value of a journal row as the engine returned it: its type
// (SQLite's own type codes; on PostgreSQL text or NULL, the server typing
// the parameters by their columns) and the value.
struct Valor {
  int tipo = SQLITE_NULL;
  sqlite3_int64 entero = 0;
  double real = 0;
  QByteArray texto;
};
using Fila = std::vector<Valor>;

// What the program's run wrote: the columns of the journal, its rows with
// their stored values in entry and line order, and the invoices it marked.
struct Escrito {
  std::vector<QByteArray> columnas;
  std::vector<Fila> filas;
  std::vector<int> marcadas;
};

const char* const kLee = "SELECT * FROM diario ORDER BY ejer, dia_asien, dia_lin";
const char* const kMarcadas = "SELECT Fac_cod FROM CabFac WHERE Fac_EstCon IS NOT NULL ORDER BY Fac_cod";
const char* const kSumas = "SELECT COUNT(*), SUM(Dia_debe), SUM(Dia_haber) FROM diario";
const char* const kMarca = "UPDATE CabFac SET Fac_EstCon = 'C' WHERE Fac_cod = ? AND serie = 'A' AND ejer = 2021";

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

Escrito lee(sqlite3* sc, sqlite3* se) {
  Escrito e;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(sc, kLee, -1, &s, nullptr);
  const int n = sqlite3_column_count(s);
  for (int i = 0; i < n; ++i) e.columnas.emplace_back(sqlite3_column_name(s, i));
  while (sqlite3_step(s) == SQLITE_ROW) {
    Fila f(n);
    for (int i = 0; i < n; ++i) {
      Valor& v = f[i];
      v.tipo = sqlite3_column_type(s, i);
      if (v.tipo == SQLITE_INTEGER) v.entero = sqlite3_column_int64(s, i);
      else if (v.tipo == SQLITE_FLOAT) v.real = sqlite3_column_double(s, i);
      else if (v.tipo == SQLITE_TEXT)
        v.texto = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
      else if (v.tipo == SQLITE_BLOB)
        v.texto = QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
    }
    e.filas.push_back(std::move(f));
  }
  sqlite3_finalize(s);
  sqlite3_prepare_v2(se, kMarcadas, -1, &s, nullptr);
  while (sqlite3_step(s) == SQLITE_ROW) e.marcadas.push_back(sqlite3_column_int(s, 0));
  sqlite3_finalize(s);
  return e;
}

Escrito lee(PGconn* pc, PGconn* pe) {
  Escrito e;
  PGresult* q = PQexec(pc, kLee);
  const int n = PQnfields(q);
  for (int i = 0; i < n; ++i) e.columnas.emplace_back(PQfname(q, i));
  for (int r = 0; r < PQntuples(q); ++r) {
    Fila f(n);
    for (int i = 0; i < n; ++i)
      if (!PQgetisnull(q, r, i)) {
        f[i].tipo = SQLITE_TEXT;
        f[i].texto = QByteArray(PQgetvalue(q, r, i), PQgetlength(q, r, i));
      }
    e.filas.push_back(std::move(f));
  }
  PQclear(q);
  q = PQexec(pe, kMarcadas);
  for (int r = 0; r < PQntuples(q); ++r) e.marcadas.push_back(std::atoi(PQgetvalue(q, r, 0)));
  PQclear(q);
  return e;
}

// The INSERT naming every column of the journal, with the engine's placeholders.
QByteArray inserta(const Escrito& e, bool pg) {
  QByteArray nombres, valores;
  for (std::size_t i = 0; i < e.columnas.size(); ++i) {
    if (i) {
      nombres += ", ";
      valores += ", ";
    }
    nombres += e.columnas[i];
    valores += pg ? "$" + QByteArray::number(qsizetype(i + 1)) : QByteArray("?");
  }
  return "INSERT INTO diario (" + nombres + ") VALUES (" + valores + ")";
}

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
  // The program's run once over the same office, to write the rows the raw
  // side writes again.
  {
    ClsContabilizaF p;
    p.SerieI = p.SerieF = "A";
    p.Contabilizar();
    if (p.Contabilizadas != kFacturas) {
      state.SkipWithError(("posted " + std::to_string(p.Contabilizadas)).c_str());
      return;
    }
  }
  db::clearPool();
  sqlite3 *sc = nullptr, *se = nullptr;
  sqlite3_stmt *si = nullptr, *sm = nullptr;
  PGconn *pc = nullptr, *pe = nullptr;
  Escrito escrito;
  Sumas programa;
  if (pg) {
    pc = pgDirecto("tncon7");
    pe = pgDirecto("tnemp1");
    escrito = lee(pc, pe);
    programa = sumas(pc);
    PQclear(PQprepare(pc, "ins", inserta(escrito, true).constData(), 0, nullptr));
    PQclear(PQprepare(pe, "mar", pgTexto(kMarca).constData(), 0, nullptr));
  } else {
    sc = sqliteDirecto("tncon7.db");
    se = sqliteDirecto("tnemp1.db");
    escrito = lee(sc, se);
    programa = sumas(sc);
    sqlite3_prepare_v2(sc, inserta(escrito, false).constData(), -1, &si, nullptr);
    sqlite3_prepare_v2(se, kMarca, -1, &sm, nullptr);
  }
  const int columnas = int(escrito.columnas.size());
  std::vector<const char*> p(columnas);
  const auto exec = [&](bool conta, const char* s) {
    if (pg) PQclear(PQexec(conta ? pc : pe, s));
    else sqlite3_exec(conta ? sc : se, s, nullptr, nullptr, nullptr);
  };
  bool comprobado = false;
  for (auto _ : state) {
    state.PauseTiming();
    exec(true, "DELETE FROM diario");
    exec(false, "UPDATE CabFac SET Fac_EstCon = NULL");
    state.ResumeTiming();
    exec(true, pg ? "BEGIN" : "BEGIN IMMEDIATE");
    for (const Fila& f : escrito.filas) {
      if (pg) {
        for (int i = 0; i < columnas; ++i) p[i] = f[i].tipo == SQLITE_NULL ? nullptr : f[i].texto.constData();
        PGresult* r = PQexecPrepared(pc, "ins", columnas, p.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
        PQclear(r);
      } else {
        sqlite3_reset(si);
        for (int i = 0; i < columnas; ++i) {
          const Valor& v = f[i];
          switch (v.tipo) {
            case SQLITE_INTEGER: sqlite3_bind_int64(si, i + 1, v.entero); break;
            case SQLITE_FLOAT: sqlite3_bind_double(si, i + 1, v.real); break;
            case SQLITE_TEXT:
              sqlite3_bind_text(si, i + 1, v.texto.constData(), int(v.texto.size()), SQLITE_STATIC);
              break;
            case SQLITE_BLOB:
              sqlite3_bind_blob(si, i + 1, v.texto.constData(), int(v.texto.size()), SQLITE_STATIC);
              break;
            default: sqlite3_bind_null(si, i + 1);
          }
        }
        if (sqlite3_step(si) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(sc));
      }
    }
    exec(true, "COMMIT");
    exec(false, pg ? "BEGIN" : "BEGIN IMMEDIATE");
    for (const int n : escrito.marcadas) {
      if (pg) {
        const QByteArray v = QByteArray::number(n);
        const char* m[1] = {v.constData()};
        PQclear(PQexecPrepared(pe, "mar", 1, m, nullptr, nullptr, 0));
      } else {
        sqlite3_reset(sm);
        sqlite3_bind_int(sm, 1, n);
        if (sqlite3_step(sm) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(se));
      }
    }
    exec(false, "COMMIT");
    if (!comprobado) {
      state.PauseTiming();
      comprobado = true;
      const Sumas motor = pg ? sumas(pc) : sumas(sc);
      if (!(motor == programa))
        state.SkipWithError(("raw journal " + motor.texto() + ", program's " + programa.texto()).c_str());
      state.ResumeTiming();
    }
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
  state.counters["lineas"] = double(escrito.filas.size());
  state.counters["columnas"] = columnas;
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
