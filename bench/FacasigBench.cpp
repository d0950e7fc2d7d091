// Invoiced concepts per client on one company of 10,000 invoice lines (2,000
// invoices of five lines): the program's fill of its work table (the lines
// read in order, folded per invoice, 2,000 rows written through the data
// layer in one transaction) against the engine's own API doing the same:
// the count and the lines read with the same statements, folded per invoice,
// the same 2,000 rows written into a fresh table in one transaction. Embedded
// database; also PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo of a
// server where databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/listings/FrmlasigLogica.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kZerorivu = 2000;
constexpr int kLineasPorDuderea = 5;

void empresa(bool pg) {
  cierraConexiones();
  rehaceCatalogos(pg, {"empresas", "Rakoval", "TnEmp7"});
  {
    db::Connection e(cadena(pg, "empresas"));
    CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/empresas.sql", e);
    e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, 'A', 'A', 0, 'F')");
    db::Connection r(cadena(pg, "Rakoval"));
    CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/rakoval.sql", r);
    r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom) VALUES ('1X', 0, 'ALVAREZ', 'RIOS', 'ANA')");
  }
  db::Connection c(cadena(pg, "TnEmp7"));
  CreaBDemp::EjecutarScript(raiz() + "/data/scripsF/TablasEmpFac.sql", c);
  db::Transaction t(c);
  c.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Age_cod) VALUES (1, '1X', 0, 0)");
  c.execute("INSERT INTO Conceptos (con_cod, con_des) VALUES (1, 'UNO'), (2, 'DOS')");
  auto cab = c.prepare("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot) VALUES ('A', 2021, ?, 1, ?, 0)");
  auto lin = c.prepare("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des, Fac_can, Fac_bas, Fac_tli, "
                       "Fac_dto, fac_iva, Fac_cuo, Fac_rec, fac_ret, Fac_sup) VALUES ('A', 2021, ?, ?, ?, 'L', 1, ?, ?, "
                       "0, 21, ?, 0, 0, 0)");
  for (int f = 1; f <= kZerorivu; ++f) {
    cab.run({f, QDate(2021, 1 + f % 12, 1)});
    for (int l = 1; l <= kLineasPorDuderea; ++l) lin.run({f, l, l, 10.0 * l, 10.0 * l, 2.1 * l});
  }
  t.commit();
  MMain::ControlTasas = "N";
  abreEmpresa(pg, 7, "TnEmp7");
}

listados::FrmlasigLogica::Rangos rangos() {
  listados::FrmlasigLogica::Rangos r;
  r.fac = {1, 999999};
  r.cli = {1, 999999};
  r.age = {0, 999999};
  r.fec = {QDate(2021, 1, 1), QDate(2021, 12, 31)};
  r.ser = {"00", "ZZ"};
  return r;
}

void BM_Layer(benchmark::State& state) {
  empresa(state.range(0) == 1);
  listados::FrmlasigLogica l;
  for (auto _ : state) {
    if (l.LlenaFacasig(rangos(), {1, 2, 0, 0, 0}) != kZerorivu) state.SkipWithError("wrong row count");
  }
  state.SetItemsProcessed(state.iterations() * kZerorivu * kLineasPorDuderea);
}

const char* const kCrea =
    "CREATE TABLE PC01facasig (Pos INT, Serie NVARCHAR(2), Duderea INT, cliente NVARCHAR(50), Con1 FLOAT, Con2 FLOAT, "
    "Con3 FLOAT, Con4 FLOAT, Con5 FLOAT, Varios FLOAT, Suplidos FLOAT, Iva FLOAT, Total FLOAT)";

// The raw side reads what the program reads: the count of invoices and the
// lines in order, with the statements the layer runs (as the engine gets
// them) and the same values, bound as the layer binds them (whole numbers as
// numbers on SQLite, every value as text on the server); it folds them per
// invoice with the same sums and writes the same 2,000 rows, all in one
// transaction.
struct Crudo {
  QByteArray cuenta, lineas, crea;
  std::vector<QByteArray> valoresCuenta, valoresLineas;
  std::vector<bool> enteroCuenta, enteroLineas;  // whole numbers
};

QByteArray texto(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString("yyyy-MM-dd").toUtf8();
  return v.toString().toUtf8();
}

Crudo crudo(bool pg) {
  Crudo k;
  auto& c = MMain::ConexionBDEmpresa();
  const auto r = rangos();
  const auto marcas = [&](QString sql) {
    if (!pg) return sql;
    QString out;
    int n = 0;
    for (const QChar ch : sql) out += ch == '?' ? QString("$%1").arg(++n) : QString(ch);
    return out;
  };
  k.cuenta = marcas(c.translate(listados::FrmlasigLogica::ConsultaCuenta())).toUtf8();
  k.lineas = marcas(c.translate(listados::FrmlasigLogica::ConsultaLineas(r))).toUtf8();
  k.crea = c.translate(kCrea).toUtf8();
  const auto entero = [](const QVariant& v) { return v.typeId() == QMetaType::Int; };
  for (const auto& v : listados::FrmlasigLogica::ValoresCuenta(r)) {
    k.valoresCuenta.push_back(texto(v));
    k.enteroCuenta.push_back(entero(v));
  }
  for (const auto& v : listados::FrmlasigLogica::ValoresLineas(r)) {
    k.valoresLineas.push_back(texto(v));
    k.enteroLineas.push_back(entero(v));
  }
  return k;
}

struct Duderea {
  std::string serie, cliente;
  int numero = 0;
  double con[5] = {};
  double varios = 0, base = 0, dto = 0, iva = 0, suplidos = 0, ret = 0;
};

// One line into the invoice's sums, as the program adds them.
template <typename Col>
void suma(Duderea& f, const Col& col, const int* conceptos) {
  const int con = int(col.num(3));
  const double tli = col.num(5), dto = col.num(9), can = col.num(7), rec = col.num(8);
  const double importe = tli * (100 - dto) / 100;
  int hueco = -1;
  for (int i = 0; i < 5 && con != 0; ++i)
    if (conceptos[i] == con) {
      hueco = i;
      break;
    }
  (hueco >= 0 ? f.con[hueco] : f.varios) += importe;
  f.base += can * col.num(6) + rec;
  if (dto != 0) f.dto += tli * dto / 100;
  if (col.num(10) != 0) f.iva += col.num(11);
  if (int(col.num(4)) != 0) f.suplidos += tli;
  f.ret += col.num(12);
}

void BM_SqliteDirect(benchmark::State& state) {
  empresa(false);
  const Crudo k = crudo(false);
  db::clearPool();
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  sqlite3* d = sqliteDirecto("tnemp7.db");
  for (const char* a : {"empresas", "rakoval"})
    exec(d, QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %2").arg(tmp->path(), a).toUtf8().constData());
  const int conceptos[5] = {1, 2, 0, 0, 0};
  struct Col {
    sqlite3_stmt* s;
    double num(int i) const { return sqlite3_column_double(s, i); }
  };
  const auto liga = [](sqlite3_stmt* q, const std::vector<QByteArray>& valores, const std::vector<bool>& entero) {
    for (size_t i = 0; i < valores.size(); ++i)
      if (entero[i]) sqlite3_bind_int64(q, int(i) + 1, valores[i].toLongLong());
      else sqlite3_bind_text(q, int(i) + 1, valores[i].constData(), -1, SQLITE_STATIC);
  };
  for (auto _ : state) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(d, k.cuenta.constData(), -1, &q, nullptr);
    liga(q, k.valoresCuenta, k.enteroCuenta);
    sqlite3_step(q);
    benchmark::DoNotOptimize(sqlite3_column_int(q, 0));
    sqlite3_finalize(q);
    sqlite3_prepare_v2(d, k.lineas.constData(), -1, &q, nullptr);
    liga(q, k.valoresLineas, k.enteroLineas);
    exec(d, "BEGIN IMMEDIATE");
    exec(d, "DROP TABLE IF EXISTS PC01facasig");
    exec(d, k.crea.constData());
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d, "INSERT INTO PC01facasig VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &s, nullptr);
    int pos = 0;
    Duderea f;
    bool hay = false;
    const auto graba = [&] {
      sqlite3_bind_int(s, 1, ++pos);
      sqlite3_bind_text(s, 2, f.serie.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int(s, 3, f.numero);
      const QByteArray nombre = QString::fromStdString(f.cliente).left(50).toUtf8();
      sqlite3_bind_text(s, 4, nombre.constData(), -1, SQLITE_STATIC);
      const double v[] = {f.con[0], f.con[1], f.con[2], f.con[3], f.con[4], f.varios, f.suplidos, f.iva,
                          f.base - f.dto + f.iva - f.ret};
      for (int i = 0; i < 9; ++i) sqlite3_bind_double(s, 5 + i, v[i]);
      if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(d));
      sqlite3_reset(s);
    };
    while (sqlite3_step(q) == SQLITE_ROW) {
      const char* serie = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      const int numero = sqlite3_column_int(q, 2);
      if (!hay || f.serie != serie || f.numero != numero) {
        if (hay) graba();
        f = Duderea{};
        f.serie = serie;
        f.numero = numero;
        f.cliente = reinterpret_cast<const char*>(sqlite3_column_text(q, 13));
        hay = true;
      }
      suma(f, Col{q}, conceptos);
    }
    if (hay) graba();
    sqlite3_finalize(q);
    sqlite3_finalize(s);
    exec(d, "COMMIT");
    if (pos != kZerorivu) state.SkipWithError("wrong row count");
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kZerorivu * kLineasPorDuderea);
}

void BM_PgDirect(benchmark::State& state) {
  empresa(true);
  const Crudo k = crudo(true);
  PGconn* c = pgDirecto("tnemp7");
  const int conceptos[5] = {1, 2, 0, 0, 0};
  const auto valores = [](const std::vector<QByteArray>& v) {
    std::vector<const char*> p;
    for (const auto& b : v) p.push_back(b.constData());
    return p;
  };
  const auto vc = valores(k.valoresCuenta), vl = valores(k.valoresLineas);
  struct Col {
    PGresult* r;
    int fila;
    double num(int i) const { return PQgetisnull(r, fila, i) ? 0 : std::strtod(PQgetvalue(r, fila, i), nullptr); }
  };
  for (auto _ : state) {
    PQclear(PQexec(c, "BEGIN"));
    PGresult* n = PQexecParams(c, k.cuenta.constData(), int(vc.size()), nullptr, vc.data(), nullptr, nullptr, 0);
    benchmark::DoNotOptimize(PQgetvalue(n, 0, 0));
    PQclear(n);
    PGresult* q = PQexecParams(c, k.lineas.constData(), int(vl.size()), nullptr, vl.data(), nullptr, nullptr, 0);
    if (PQresultStatus(q) != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(q));
    PQclear(PQexec(c, "DROP TABLE IF EXISTS PC01facasig"));
    PQclear(PQexec(c, k.crea.constData()));
    PQclear(PQprepare(c, "ins", "INSERT INTO PC01facasig VALUES ($1,$2,$3,$4,$5,$6,$7,$8,$9,$10,$11,$12,$13)", 13, nullptr));
    int pos = 0;
    Duderea f;
    bool hay = false;
    ColaPg cola(c);  // the inserts pipelined, as the layer sends them
    const auto graba = [&] {
      const QByteArray p1 = QByteArray::number(++pos), p3 = QByteArray::number(f.numero);
      const QByteArray nombre = QString::fromStdString(f.cliente).left(50).toUtf8();
      const double v[] = {f.con[0], f.con[1], f.con[2], f.con[3], f.con[4], f.varios, f.suplidos, f.iva,
                          f.base - f.dto + f.iva - f.ret};
      QByteArray t[9];
      for (int i = 0; i < 9; ++i) t[i] = QByteArray::number(v[i], 'g', 17);
      const char* p[13] = {p1.constData(), f.serie.c_str(), p3.constData(), nombre.constData()};
      for (int i = 0; i < 9; ++i) p[4 + i] = t[i].constData();
      cola.envia("ins", 13, p);
    };
    for (int i = 0; i < PQntuples(q); ++i) {
      const char* serie = PQgetvalue(q, i, 0);
      const int numero = std::atoi(PQgetvalue(q, i, 2));
      if (!hay || f.serie != serie || f.numero != numero) {
        if (hay) graba();
        f = Duderea{};
        f.serie = serie;
        f.numero = numero;
        f.cliente = PQgetvalue(q, i, 13);
        hay = true;
      }
      suma(f, Col{q, i}, conceptos);
    }
    if (hay) graba();
    if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    PQclear(q);
    PQclear(PQexec(c, "COMMIT"));
    PQclear(PQexec(c, "DEALLOCATE ins"));
    if (pos != kZerorivu) state.SkipWithError("wrong row count");
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kZerorivu * kLineasPorDuderea);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_facasig");
  registraPar(pg, "Raw", "Facasig10000", BM_Layer, BM_SqliteDirect, BM_PgDirect);
  Corre(argc, argv);
  return 0;
}
