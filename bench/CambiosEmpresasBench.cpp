// The maintenance runs between companies: the VAT change table over 10
// companies of 50,000 periodic lines each (beside ActIvaBench's single rate
// change), the copy of 100,000 clients from another company, and 5,000
// payroll companies imported as clients, through the program's routines,
// beside each engine's own API running the same writes in one transaction
// (per company for the VAT change). Embedded database; also PostgreSQL when
// MORVAN_TEST_PG holds a libpq conninfo of a server where databases may be
// created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "maintenance/CambiosEmpresas.h"
#include "maintenance/ImpEmpresa.h"
#include "maintenance/ImpNom.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kEmpresas = 10;
constexpr int kLineas = 50000;
constexpr int kClientes = 100000;
constexpr int kNomina = 5000;

QString emp(int i) { return "TnEmp" + QString::number(i); }

void catalogoEmpresas(bool pg, int hasta) {
  db::Connection e(cadena(pg, "empresas"));
  e.execute("CREATE TABLE Empresas (Emp_cod INT, Emp_Igic NVARCHAR(1))");
  for (int i = 1; i <= hasta; ++i) e.execute("INSERT INTO Empresas VALUES (?, ?)", {i, i % 2 ? QVariant("N") : QVariant()});
  MMain::NomEquipoLimpio = "PC01";
  MMain::CodEmpresa = 1;
  MMain::ConexionEmpresas = cadena(pg, "empresas");
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
}

// The statements of the layer in the engines' common text.
QString cruda(QString sql) {
  static const QRegularExpression isnull(QStringLiteral("\\bisnull\\("), QRegularExpression::CaseInsensitiveOption);
  return sql.replace(isnull, QStringLiteral("coalesce("));
}

// ---- the VAT change table over 10 companies

const char* const kReinicioIva[] = {
    "UPDATE Lineas SET Lin_Iva = CASE WHEN Cli_cod = 1 THEN 18 ELSE 8 END, Lin_IvaAnt = 0, Lin_cuo = 0, Lin_Rec = 0, "
    "Lin_ret = 0",
    "UPDATE Conceptos SET Con_Iva = 18, Con_IvaAnt = 0", "UPDATE Conceexp SET Cexp_Iva = 10, Cexp_IvaAnt = 0",
    "UPDATE CargosCli SET Car_IVA = 18, Car_IVAAnt = 0"};

void empresasIva(bool pg) {
  cierraConexiones();
  std::vector<std::string> nombres{"empresas"};
  for (int i = 1; i <= kEmpresas; ++i) nombres.push_back(emp(i).toStdString());
  db::Connection server(cadena(pg, ""));
  for (const auto& n : nombres) {
    const QString c = QString::fromStdString(n);
    if (server.catalogExists(c)) server.dropCatalog(c);
    server.createCatalog(c);
  }
  catalogoEmpresas(pg, kEmpresas);
  for (int i = 1; i <= kEmpresas; ++i) {
    db::Connection c(cadena(pg, emp(i)));
    c.execute("CREATE TABLE clientes (Cli_cod INT, cli_rec NVARCHAR(1), Cli_ret FLOAT, Cli_TIVA NVARCHAR(1))");
    c.execute("CREATE TABLE Conceptos (con_cod INT, Con_Iva FLOAT, Con_IvaAnt FLOAT)");
    c.execute("CREATE TABLE Conceexp (Cexp_cod INT, Cexp_Iva FLOAT, Cexp_IvaAnt FLOAT)");
    c.execute("CREATE TABLE Lineas (Cli_cod INT, Lin_bas FLOAT, lin_dto FLOAT, Lin_Iva FLOAT, Lin_cuo FLOAT, Lin_Rec "
              "FLOAT, Lin_ret FLOAT, Lin_IvaAnt FLOAT)");
    c.execute("CREATE TABLE CargosCli (Car_lin INT, Car_IVA FLOAT, Car_Estado NVARCHAR(1), Car_IVAAnt FLOAT)");
    db::Transaction t(c);
    c.execute("INSERT INTO clientes VALUES (1, 'S', 15, '1'), (2, 'N', 2, '4')");
    auto lin = c.prepare("INSERT INTO Lineas VALUES (?, ?, 5, 18, 0, 0, 0, 0)");
    for (int n = 0; n < kLineas; ++n) lin.run({1 + n % 2, 100.25 + n % 97});
    auto con = c.prepare("INSERT INTO Conceptos VALUES (?, 18, 0)");
    auto cex = c.prepare("INSERT INTO Conceexp VALUES (?, 10, 0)");
    auto car = c.prepare("INSERT INTO CargosCli VALUES (?, 18, 'S', 0)");
    for (int n = 1; n <= 1000; ++n) {
      con.run({n});
      cex.run({n});
      car.run({n});
    }
    for (const char* s : kReinicioIva) c.execute(s);
    t.commit();
  }
}

void reiniciaIva(bool pg) {
  for (int i = 1; i <= kEmpresas; ++i) {
    db::Connection c(cadena(pg, emp(i)));
    for (const char* s : kReinicioIva) c.execute(s);
  }
}

QStringList sentenciasIva() {
  QStringList r;
  for (const auto& p : CambiosEmpresas::TablaIva())
    for (const QString& s : CambiosEmpresas::SentenciasPaso(p, true, true)) r << cruda(s);
  return r;
}

bool ivaHecho(bool pg) {
  for (int i = 1; i <= kEmpresas; ++i)
    if (db::Connection(cadena(pg, emp(i))).query("SELECT COUNT(*) FROM Lineas WHERE Lin_Iva = 21")->value(0).toInt() !=
        kLineas / 2)
      return false;
  return true;
}

void BM_LayerIva(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresasIva(pg);
  for (auto _ : state) {
    state.PauseTiming();
    reiniciaIva(pg);
    state.ResumeTiming();
    const auto r = CambiosEmpresas::Recorre(
        MMain::ConexionPrincipal(), 1, kEmpresas, [pg](std::int32_t cod) { return cadena(pg, emp(cod)); },
        [](db::Connection& c) { CambiosEmpresas::CambiaIvaEmpresa(c, true, true); });
    if (r.fin != CambiosEmpresas::Fin::Hecho || r.hechas.size() != kEmpresas) state.SkipWithError("run failed");
  }
  if (!ivaHecho(pg)) state.SkipWithError("rates not changed");
  state.SetItemsProcessed(state.iterations() * kEmpresas * kLineas);
}

void BM_SqliteIva(benchmark::State& state) {
  empresasIva(false);
  const QStringList sentencias = sentenciasIva();
  for (auto _ : state) {
    state.PauseTiming();
    reiniciaIva(false);
    db::clearPool();
    state.ResumeTiming();
    for (int i = 1; i <= kEmpresas; ++i) {
      sqlite3* d = sqliteCiego((emp(i).toLower() + ".db").toUtf8().constData());
      exec(d, "BEGIN IMMEDIATE");
      for (const QString& s : sentencias) {
        char* err = nullptr;
        if (sqlite3_exec(d, s.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
          state.SkipWithError(err);
          sqlite3_free(err);
        }
      }
      exec(d, "COMMIT");
      sqlite3_close(d);
    }
  }
  if (!ivaHecho(false)) state.SkipWithError("rates not changed");
  state.SetItemsProcessed(state.iterations() * kEmpresas * kLineas);
}

void BM_PgIva(benchmark::State& state) {
  empresasIva(true);
  const QStringList sentencias = sentenciasIva();
  for (auto _ : state) {
    state.PauseTiming();
    reiniciaIva(true);
    state.ResumeTiming();
    for (int i = 1; i <= kEmpresas; ++i) {
      PGconn* c = pgDirecto(emp(i).toLower().toUtf8().constData());
      PQclear(PQexec(c, "BEGIN"));
      for (const QString& s : sentencias) {
        PGresult* r = PQexec(c, s.toUtf8().constData());
        if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
        PQclear(r);
      }
      PQclear(PQexec(c, "COMMIT"));
      PQfinish(c);
    }
  }
  if (!ivaHecho(true)) state.SkipWithError("rates not changed");
  state.SetItemsProcessed(state.iterations() * kEmpresas * kLineas);
}

// ---- 100,000 clients copied from company 2 into company 1

const char* const kTablasCopia[] = {
    "CREATE TABLE clientes (Cli_cod INT PRIMARY KEY, Cli_Nif NVARCHAR(15), Cli_NDirCli INT, Cli_Nom NVARCHAR(50), "
    "Cli_ret FLOAT, Cli_ban NVARCHAR(8), Cli_cta NVARCHAR(12))",
    "CREATE TABLE notcli (Cli_Cod INT PRIMARY KEY, Notas NVARCHAR(200))",
    "CREATE TABLE cliaux (Cli_cod INT, Aux_lin INT, Aux_des NVARCHAR(50))",
    "CREATE TABLE clitipo (CliT_Cod INT PRIMARY KEY, CliT_Des NVARCHAR(50))"};

void empresasCopia(bool pg) {
  cierraConexiones();
  rehaceCatalogos(pg, {"empresas", "TnEmp1", "TnEmp2"});
  catalogoEmpresas(pg, 2);
  for (const char* e : {"TnEmp1", "TnEmp2"}) {
    db::Connection c(cadena(pg, e));
    for (const char* s : kTablasCopia) c.execute(s);
  }
  db::Connection o(cadena(pg, "TnEmp2"));
  db::Transaction t(o);
  auto cli = o.prepare("INSERT INTO clientes VALUES (?, ?, 0, ?, 15.5, 'PAG_CONT', 'CONTADO')");
  auto not_ = o.prepare("INSERT INTO notcli VALUES (?, 'NOTA')");
  for (int n = 1; n <= kClientes; ++n) {
    cli.run({n, QString("N%1").arg(n), QString("CLIENTE %1").arg(n)});
    if (n % 10 == 0) not_.run({n});
  }
  o.execute("INSERT INTO clitipo VALUES (1, 'TIPO')");
  t.commit();
}

QStringList sentenciasCopia(bool pg) {
  db::Connection c(cadena(pg, "TnEmp1"));
  QStringList r;
  for (const char* tabla : {"clientes", "notcli", "cliaux", "clitipo"}) {
    QStringList cols;
    for (const auto& i : c.columns(tabla)) cols << i.name;
    const QString l = cols.join(',');
    r << QString("DELETE FROM %1").arg(tabla)
      << QString("INSERT INTO %1 (%2) SELECT %2 FROM %3%1").arg(tabla, l, pg ? "tnemp2." : "origen.");
  }
  return r;
}

long long clientesEn1(bool pg) {
  return db::Connection(cadena(pg, "TnEmp1")).query("SELECT COUNT(*) FROM clientes")->value(0).toLongLong();
}

void BM_LayerCopia(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresasCopia(pg);
  ImpEmpresa::Grupos g;
  g.empleados = g.conceptos = g.asignados = g.gestiones = g.tarifas = false;
  for (auto _ : state) {
    db::Connection c(cadena(pg, "TnEmp1"));
    if (ImpEmpresa::ImportaDatos(c, MMain::ConexionPrincipal(), 1, 2, g) != ImpEmpresa::Fin::Hecho)
      state.SkipWithError("refused");
  }
  if (clientesEn1(pg) != kClientes) state.SkipWithError("not copied");
  state.SetItemsProcessed(state.iterations() * kClientes);
}

void BM_SqliteCopia(benchmark::State& state) {
  empresasCopia(false);
  const QStringList s = sentenciasCopia(false);
  db::clearPool();
  for (auto _ : state) {
    sqlite3* d = sqliteCiego("tnemp1.db");
    exec(d, ("ATTACH DATABASE '" + tmp->path() + "/tnemp2.db' AS origen").toUtf8().constData());
    exec(d, "BEGIN IMMEDIATE");
    for (const QString& x : s) {
      char* err = nullptr;
      if (sqlite3_exec(d, x.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        state.SkipWithError(err);
        sqlite3_free(err);
      }
    }
    exec(d, "COMMIT");
    sqlite3_close(d);
  }
  if (clientesEn1(false) != kClientes) state.SkipWithError("not copied");
  state.SetItemsProcessed(state.iterations() * kClientes);
}

void BM_PgCopia(benchmark::State& state) {
  empresasCopia(true);
  const QStringList s = sentenciasCopia(true);
  for (auto _ : state) {
    // The company opened for each copy, as the layer's side and the embedded
    // engine's raw side open it.
    PGconn* c = pgDirecto("tnemp1");
    PQclear(PQexec(c, "BEGIN"));
    for (const QString& x : s) {
      PGresult* r = PQexec(c, x.toUtf8().constData());
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
    PQfinish(c);
  }
  if (clientesEn1(true) != kClientes) state.SkipWithError("not copied");
  state.SetItemsProcessed(state.iterations() * kClientes);
}

// ---- 5,000 payroll companies as clients

void nomina(bool pg) {
  cierraConexiones();
  rehaceCatalogos(pg, {"empresas", "TnEmp1", "Nomina21"});
  catalogoEmpresas(pg, 1);
  db::Connection c(cadena(pg, "TnEmp1"));
  CreaBDemp::EjecutarScript(raiz() + "/data/scripsF/TablasEmpFac.sql", c);
  db::Connection n(cadena(pg, "Nomina21"));
  n.execute("CREATE TABLE Empresas (EMPCOD NVARCHAR(4), EMPCIF NVARCHAR(15), EMPBAN NVARCHAR(8), EMPCTA NVARCHAR(12), "
            "NDir NVARCHAR(5), Regimen NVARCHAR(1))");
  db::Transaction t(n);
  auto e = n.prepare("INSERT INTO Empresas VALUES (?, ?, '', '', '1', 'G')");
  for (int i = 0; i < kNomina; ++i) e.run({QString("%1").arg(i, 4, 10, QChar('0')), QString("B%1").arg(i)});
  t.commit();
}

// The layer's insert with its 26 values bound, in its order: code, tax
// number, address number, four empty texts, bank, account, two empty texts,
// the empty date, three empty texts, the empty date, the address number and
// nine empty texts.
constexpr const char* kInsertaCliente =
    "INSERT INTO clientes (cli_cod, Cli_nif, Cli_ndircli, cli_ape1, cli_ape2, cli_nom, cli_raz, cli_ban, cli_cta, "
    "cli_ret, cli_rec, cli_tar, cli_dto, cli_pago, cli_ser, cli_bemp, cli_sec, cli_ccta, cli_sop, Cli_aplaza, Age_cod, "
    "Cli_cola, Cli_Fact, Cli_lgNac, Cli_FNac, cli_repnif, cli_ndirrep, cli_sexo, cli_nomcap, cli_fcap, cli_tads, "
    "cli_ndirenv, cli_tipo, ctbloqueo, cli_claimp, cli_mor, cli_let, cli_tiva, EmpCon, CtaPro, CtaGtos, CtaTasas, "
    "CtaRet, ClaRet, cli_pcon) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'N', 1, 0, 0, '01', 1, '1', '0', ?, 0, 0, 0, "
    "0, ?, ?, ?, 0, ?, ?, ?, 0, ?, 0, ?, ?, 'N', ?, '1', 0, ?, ?, ?, ?, ?, ?)";
constexpr int kValoresCliente = 26;
QByteArray insertaCliente(bool pg) {
  QString t;
  int n = 0;
  for (QChar ch : QString::fromLatin1(kInsertaCliente))
    t += ch == '?' ? (pg ? QStringLiteral("$%1") : QStringLiteral("?%1")).arg(++n) : QString(ch);
  return t.toUtf8();
}
// Each value's text but the code's and the tax number's (slots 1 and 2).
std::vector<QByteArray> valoresCliente(bool pg) {
  std::vector<QByteArray> v(kValoresCliente);
  v[2] = v[16] = "1";
  v[7] = "PAG_CONT";
  v[8] = "CONTADO";
  v[11] = v[15] = pg ? "1900-01-01" : "1900-01-01 00:00:00";
  return v;
}

long long clientesNomina(bool pg) {
  return db::Connection(cadena(pg, "TnEmp1")).query("SELECT COUNT(*) FROM Clientes")->value(0).toLongLong();
}

void BM_LayerNomina(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  nomina(pg);
  for (auto _ : state) {
    state.PauseTiming();
    db::Connection(cadena(pg, "TnEmp1")).execute("DELETE FROM Clientes");
    state.ResumeTiming();
    db::Connection c(cadena(pg, "TnEmp1")), n(cadena(pg, "Nomina21"));
    if (ImpNom::ImportaEmpresas(c, n, "G", "0000", "9999").importadas != kNomina) state.SkipWithError("wrong count");
  }
  if (clientesNomina(pg) != kNomina) state.SkipWithError("not imported");
  state.SetItemsProcessed(state.iterations() * kNomina);
}

// The same reads and writes: the companies, then per company the client
// test, the next code and the insert.
void BM_SqliteNomina(benchmark::State& state) {
  nomina(false);
  db::clearPool();
  for (auto _ : state) {
    state.PauseTiming();
    db::Connection(cadena(false, "TnEmp1")).execute("DELETE FROM Clientes");
    db::clearPool();
    state.ResumeTiming();
    sqlite3* d = sqliteCiego("tnemp1.db");
    sqlite3* n = sqliteCiego("nomina21.db");
    std::vector<QByteArray> cifs;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(n, "SELECT EMPCOD, EMPCIF, EMPBAN, EMPCTA, NDir FROM Empresas WHERE Regimen = 'G' AND "
                          "EMPCOD >= '0000' AND EMPCOD <= '9999' ORDER BY EMPCOD", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) cifs.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    exec(d, "BEGIN IMMEDIATE");
    sqlite3_stmt *existe = nullptr, *maximo = nullptr, *inserta = nullptr;
    sqlite3_prepare_v2(d, "SELECT cli_cod FROM clientes WHERE cli_nif = ?", -1, &existe, nullptr);
    sqlite3_prepare_v2(d, "SELECT MAX(Cli_cod) FROM Clientes", -1, &maximo, nullptr);
    const QByteArray ins = insertaCliente(false);
    sqlite3_prepare_v2(d, ins.constData(), -1, &inserta, nullptr);
    const std::vector<QByteArray> valores = valoresCliente(false);
    int cod = 0;
    for (const QByteArray& cif : cifs) {
      sqlite3_bind_text(existe, 1, cif.constData(), -1, SQLITE_TRANSIENT);
      const bool hay = sqlite3_step(existe) == SQLITE_ROW;
      sqlite3_reset(existe);
      if (hay) continue;
      if (!cod) {
        sqlite3_step(maximo);
        cod = sqlite3_column_int(maximo, 0);
        sqlite3_reset(maximo);
      }
      sqlite3_bind_int(inserta, 1, ++cod);
      sqlite3_bind_text(inserta, 2, cif.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(inserta, 3, 1);
      sqlite3_bind_int(inserta, 17, 1);
      for (int i = 4; i <= kValoresCliente; ++i)
        if (i != 17) sqlite3_bind_text(inserta, i, valores[size_t(i - 1)].constData(), -1, SQLITE_STATIC);
      if (sqlite3_step(inserta) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(d));
      sqlite3_reset(inserta);
    }
    for (sqlite3_stmt* x : {existe, maximo, inserta}) sqlite3_finalize(x);
    exec(d, "COMMIT");
    sqlite3_close(d);
    sqlite3_close(n);
  }
  if (clientesNomina(false) != kNomina) state.SkipWithError("not imported");
  state.SetItemsProcessed(state.iterations() * kNomina);
}

void BM_PgNomina(benchmark::State& state) {
  nomina(true);
  for (auto _ : state) {
    state.PauseTiming();
    db::Connection(cadena(true, "TnEmp1")).execute("DELETE FROM Clientes");
    state.ResumeTiming();
    PGconn* c = pgDirecto("tnemp1");
    PGresult* r = PQexec(c, "SELECT EMPCOD, EMPCIF FROM nomina21.Empresas WHERE Regimen = 'G' AND EMPCOD >= '0000' "
                            "AND EMPCOD <= '9999' ORDER BY EMPCOD");
    std::vector<QByteArray> cifs;
    for (int i = 0; i < PQntuples(r); ++i) cifs.emplace_back(PQgetvalue(r, i, 1));
    PQclear(r);
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQprepare(c, "existe", "SELECT cli_cod FROM clientes WHERE cli_nif = $1", 1, nullptr));
    PQclear(PQprepare(c, "inserta", insertaCliente(true).constData(), 0, nullptr));
    const std::vector<QByteArray> valores = valoresCliente(true);
    std::vector<const char*> w(kValoresCliente);
    for (int i = 0; i < kValoresCliente; ++i) w[size_t(i)] = valores[size_t(i)].constData();
    int cod = 0;
    for (const QByteArray& cif : cifs) {
      const char* v[] = {cif.constData()};
      r = PQexecPrepared(c, "existe", 1, v, nullptr, nullptr, 0);
      const bool hay = PQntuples(r) > 0;
      PQclear(r);
      if (hay) continue;
      if (!cod) {
        // the numbering lock and the highest code, once
        PQclear(PQexec(c, "SELECT pg_advisory_xact_lock(hashtext('tnemp1.clientes'))"));
        r = PQexec(c, "SELECT MAX(Cli_cod) FROM Clientes");
        cod = QByteArray(PQgetvalue(r, 0, 0)).toInt();
        PQclear(r);
      }
      const QByteArray n = QByteArray::number(++cod);
      w[0] = n.constData();
      w[1] = cif.constData();
      r = PQexecPrepared(c, "inserta", kValoresCliente, w.data(), nullptr, nullptr, 0);
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
    PQfinish(c);
  }
  if (clientesNomina(true) != kNomina) state.SkipWithError("not imported");
  state.SetItemsProcessed(state.iterations() * kNomina);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_empresas", false);
  registraPar(pg, "Raw", "ActualizaIva10x50000", BM_LayerIva, BM_SqliteIva, BM_PgIva, 1);
  registraPar(pg, "Raw", "CopiaClientes100000", BM_LayerCopia, BM_SqliteCopia, BM_PgCopia, 3);
  registraPar(pg, "Raw", "ImportaNomina5000", BM_LayerNomina, BM_SqliteNomina, BM_PgNomina, 3);
  Corre(argc, argv);
  return 0;
}
