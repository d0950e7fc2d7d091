// The build of a remittance of 10,000 owed invoices (two lines each) in one
// transaction: selection, the lines of each invoice, one line of Soporte per
// invoice with its records, the invoice marked and its SoporteAgr row. Beside
// it the raw engine doing the same writes through its own API in one
// transaction (the same texts, made by the same text routines). Runs on the
// embedded database; also on PostgreSQL when MORVAN_TEST_PG holds a libpq
// conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "collections/Enganches.h"
#include "collections/remesas/FrmgensopLogica.h"
#include "collections/remesas/GeneraFichero.h"
#include "collections/remesas/TextosRemesa.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <cstdio>
#include <tuple>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kFacturas = 10000;
const char* kIban = "ES9121000418450200051332";

void oficina(bool pg) {
  creaOficina(pg);
  abreConexiones();
  auto& p = MMain::ConexionPrincipal();
  p.execute("INSERT INTO Empresas (emp_cod, emp_nom, emp_cif, emp_ndir) VALUES (1,'EMPRESA','B15000000',0)");
  p.execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta, emp_suf, iban) VALUES "
            "(1,1,'21000418','450200051332','001',?)",
            {QString(kIban)});
  p.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021,1,'01','A',0,'A')");
  db::Connection(MMain::ConexionRakoval)
      .execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
               "('11111111H', 0, 'GARCIA', 'LOPEZ', 'ANA')");
  auto& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  c.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, cli_ban, cli_cta, iban, bic) VALUES "
            "(1, '11111111H', 0, '21000418', '450200051332', ?, 'CAIXESBBXXX')",
            {QString(kIban)});
  auto cab = c.prepare("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_Colab, Fac_fec, Fac_tot, Fac_Ent, "
                       "Fac_ban, Fac_LinSop, Fac_est, fac_bas21, fac_cuo21, Fac_Ret) "
                       "VALUES ('01', 2021, ?, 1, 0, ?, 121, 0, 1, 0, 'DEBIDA', 100, 21, 0)");
  auto lin = c.prepare("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, fac_can, fac_des, fac_bas, fac_rec) "
                       "VALUES ('01', 2021, ?, ?, ?, ?, ?, 0)");
  for (int n = 1; n <= kFacturas; ++n) {
    cab.run({n, QDate(2021, 1, 1).addDays(n % 360)});
    lin.run({n, 1, 3, QStringLiteral("CUOTA MENSUAL"), 20});
    lin.run({n, 2, 2.5, QStringLiteral("HORAS"), 16});
  }
  t.commit();
  collections::Ganchos().BancosSoporte = [] { return QStringList{QStringLiteral("1 -BANCO")}; };
}

// The remittance in preparation emptied and every invoice owed again (not timed).
void prepara() {
  auto& c = MMain::ConexionBDEmpresa();
  c.execute("DELETE FROM Soporte");
  c.execute("DELETE FROM SoporteAgr");
  c.execute("UPDATE CabFac SET Fac_LinSop = 0, Fac_est = 'DEBIDA'");
}

long long lineas() { return MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM Soporte")->value(0).toLongLong(); }

void BM_LayerGenera(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  oficina(pg);
  remesas::FrmgensopLogica l;
  l.Carga();
  for (auto _ : state) {
    state.PauseTiming();
    prepara();
    l.P().fechaIni = QDate(2021, 1, 1);
    l.P().fechaFin = QDate(2021, 12, 31);
    state.ResumeTiming();
    l.Genera();
    state.PauseTiming();
    state.counters["lineas"] = double(lineas());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

// The same statements as the build, with the same values, made by the same
// text routines: the checks of the work tables and the company's bank, then
// in one transaction the preparation emptied, the selection (the invoices
// joined with their clients, names and series), and per invoice its lines,
// its line of Soporte (every column the build writes), its mark and its
// SoporteAgr row. %1, %2...: the engine's parameter marks.
const char* kComprobaciones[] = {"SELECT FVenci From Soporte LIMIT 1", "SELECT Serie From ErrSop LIMIT 1",
                                 "SELECT Serie From SoporteAgr LIMIT 1"};
const char* kBanco = "SELECT Emp_ban, emp_cta, emp_suf, iban FROM %1BancosE WHERE emp_cod = 1 AND Emp_numban = 1";
const char* kVacia[] = {"DELETE FROM ErrSop WHERE Usuario = 'PC01'", "DELETE FROM soporte", "DELETE FROM SoporteAgr",
                        "Update CabFac SET Fac_linsop = 0 WHERE Fac_LinSop <> 0 "};
// %1: the case-blind collation of the embedded engine's computed texts; %2:
// the server's row lock on the invoices selected.
const char* kSel =
    "SELECT CabFac.fac_cod, CabFac.serie, CabFac.Ejer, CabFac.Fac_tot, CabFac.Fac_ret, CabFac.Fac_bas21, "
    "CabFac.Fac_bas18, CabFac.Fac_bas16, CabFac.Fac_bas10, CabFac.Fac_bas8, CabFac.Fac_bas7, CabFac.Fac_bas4, "
    "CabFac.Fac_bas0, CabFac.Fac_cuo21, CabFac.Fac_cuo18, CabFac.Fac_cuo16, CabFac.Fac_cuo10, CabFac.Fac_cuo8, "
    "CabFac.Fac_cuo7, CabFac.Fac_cuo4, CabFac.Fac_Ent, CabFac.Fac_est, CabFac.Fac_linsop, CabFac.Fac_fec, "
    "CabFac.fac_ven, Clientes.cli_bemp, Clientes.cli_ser, Clientes.cli_ban, Clientes.cli_sop, Clientes.cli_cta, "
    "(DirCon.dir_ape1 || ' ' || DirCon.dir_ape2 || ' ' || DirCon.dir_nom)%1 As cli_nom, Clientes.cli_nif, "
    "Clientes.cli_pago, COALESCE(Clientes.iban,'')%1 AS iban, COALESCE(Clientes.bic,'')%1 AS bic, CabFac.Cli_cod AS "
    "cli_cod, CASE WHEN COALESCE(CabFac.Fac_est,'')%1 <> 'DEVUELTA' AND EXISTS (SELECT 1 FROM SoporteHistAgr h WHERE "
    "h.Serie = CabFac.Serie AND h.Ejer = CabFac.Ejer AND h.Fac_cod = CabFac.Fac_cod) THEN 1 ELSE 0 END AS EnFichero "
    "FROM CabFac INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod Inner join Rakoval.DirCon DirCon on "
    "Clientes.Cli_Nif = DirCon.dir_nif AND Clientes.Cli_NDirCli = DirCon.dir_ndir INNER JOIN empresas.Series Series ON "
    "CabFac.serie = Series.Ser_Serie AND CabFac.Ejer = Series.Ejer WHERE CabFac.fac_cod BETWEEN 1 AND 999999 AND "
    "CabFac.fac_fec BETWEEN '2021-01-01' AND '2021-12-31' AND CabFac.Ejer = 2021 AND CabFac.serie BETWEEN '00' AND "
    "'ZZ' AND CabFac.Cli_cod BETWEEN 1 AND 999999 AND CabFac.fac_tot > 0 AND CabFac.Fac_Ban = 1 AND CabFac.Fac_Tot - "
    "COALESCE(CabFac.Fac_Ent,0)%1 > 0.0500001 AND COALESCE(Series.Ser_Tipo,'')%1 <> 'P' AND Series.Emp = 1 AND "
    "COALESCE(CabFac.Fac_LinSop,0)%1 = 0 AND COALESCE(CabFac.Fac_est,'')%1 <> 'PAGADA' ORDER BY CabFac.fac_cod%2";
const char* kLin = "SELECT fac_can, fac_des, fac_bas, fac_rec FROM LinFac WHERE Fac_cod = %1 AND Serie = %2 AND "
                   "Ejer = %3 ORDER BY Fac_Lin";
constexpr int kColumnas = 31;
const char* kIns =
    "INSERT INTO Soporte (sop_cli, sop_f02, Sop_Lin, Sop_CodCli, sop_reg, sop_pre, sop_nom, sop_ban, sop_cta, "
    "sop_pts, sop_f01, Sop_NumFac, sop_fac, sop_op1, sop_op2, sop_op3, sop_op4, sop_op5, sop_ent, Sop_Agrup, "
    "sop_bemp, sop_ctab, sop_fec, Sop_Mar, Serie, Sop_PorAgente, Ibancli, Biccli, Ibanemp, Sop_c1, FVenci) VALUES (";
const char* kMarca = "UPDATE CabFac SET Fac_linsop = %1, Fac_est = 'PAGADA' WHERE Fac_cod = %2 AND Serie = %3 AND "
                     "Ejer = %4";
const char* kAgr = "INSERT INTO SoporteAgr (Serie, Ejer, Fac_cod, Fac_LinSop) VALUES (%1,%2,%3,%4)";

QByteArray marcas(const char* texto, int n, bool pg) {
  QString s = QString::fromUtf8(texto);
  for (int i = 1; i <= n; ++i) s = s.arg(pg ? "$" + QString::number(i) : QStringLiteral("?"));
  return s.toUtf8();
}
QByteArray insercion(bool pg) {
  QByteArray s = kIns;
  for (int i = 1; i <= kColumnas; ++i) s += (i > 1 ? "," : "") + (pg ? "$" + QByteArray::number(i) : "?");
  return s + ')';
}

// The texts of one line of Soporte, in the INSERT's column order (the line
// number and the client's code as numbers, put in by the caller).
struct Textos {
  QByteArray v[kColumnas];
};

// A row of the selection as the build reads it.
struct Fila {
  int fac = 0, cli = 0;
  QString serie, ban, cta, nom, nif, iban, bic;
  QDate fec, ven;
  double tot = 0, bas = 0, cuo = 0;
};

Textos textos(const Fila& f, const QStringList& conceptos, const QStringList& banco) {
  using namespace remesas;
  Textos t;
  const QString pre = Presentador("B15000000", banco.value(2)), cli = ReferenciaDeudor("", f.cli);
  const QString f02 = QString::number(f.fac).rightJustified(10);
  const QString b40(40, ' ');
  const QDate venci = f.ven.isValid() && f.ven > db::emptyDate() ? f.ven : f.fec;
  const QString v[kColumnas] = {
      cli, f02, {}, {}, "5680", pre, NombreDeudor(f.nom, f.nif), Ajusta(f.ban, 8), ExpandeCuenta(f.cta).right(12),
      TextoCentimos(f.tot), QString(6, ' '), f02, ReferenciaFactura(f.fac, f.fec) + QString(9, ' ') + ".",
      RegistroOpcional("5681", pre, cli, conceptos.value(0, b40), conceptos.value(1, b40), b40), "", "", "",
      RegistroOpcional("5685", pre, cli, b40, LineaBaseIva(f.bas), LineaIva("21", f.cuo)), "1", "N", banco.value(0),
      banco.value(1), f.fec.toString(Qt::ISODate), "P", f.serie, "N", f.iban, f.bic, banco.value(3), "RCUR",
      venci.toString(Qt::ISODate)};
  for (int i = 0; i < kColumnas; ++i) t.v[i] = v[i].toUtf8();
  return t;
}

QDate fechaLeida(const char* t) { return QDate::fromString(QString::fromUtf8(t).left(10), Qt::ISODate); }

// The work table of rejected invoices and the history of the remittances
// written to bank files, which the build makes on its first run.
void tablaErrores() {
  remesas::FrmgensopLogica l;
  l.PreparaErrSop();
  collections::fichero::CreaSoporteHistAgr(MMain::ConexionBDEmpresa());
}

void BM_SqliteDirectGenera(benchmark::State& state) {
  oficina(false);
  tablaErrores();
  const QByteArray sel = QString(kSel).arg(" COLLATE ES_CI", "").toUtf8();
  const QByteArray lin = marcas(kLin, 3, false), ins = insercion(false), marca = marcas(kMarca, 4, false),
                   agr = marcas(kAgr, 4, false), banco = QString(kBanco).arg("empresas.").toUtf8();
  for (auto _ : state) {
    state.PauseTiming();
    prepara();
    MMain::ConexionBDEmpresa().close();
    db::clearPool();
    // The company's file with the shared catalogs attached, as the layer opens it.
    sqlite3* d = sqliteDirecto("tnemp1.db");
    for (const char* c : {"Rakoval", "empresas"})
      exec(d, QString("ATTACH DATABASE '%1/%2.db' AS %3").arg(tmp->path(), QString(c).toLower(), c).toUtf8().constData());
    state.ResumeTiming();
    for (const char* c : kComprobaciones) exec(d, c);
    QStringList bancoE;
    {
      sqlite3_stmt* b;
      sqlite3_prepare_v2(d, banco.constData(), -1, &b, nullptr);
      if (sqlite3_step(b) == SQLITE_ROW)
        for (int k = 0; k < 4; ++k)
          bancoE << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(b, k))).trimmed();
      sqlite3_finalize(b);
    }
    exec(d, "BEGIN IMMEDIATE");
    for (const char* v : kVacia) exec(d, v);
    sqlite3_stmt *s, *l, *i, *m, *a;
    sqlite3_prepare_v2(d, sel.constData(), -1, &s, nullptr);
    sqlite3_prepare_v2(d, lin.constData(), -1, &l, nullptr);
    sqlite3_prepare_v2(d, ins.constData(), -1, &i, nullptr);
    sqlite3_prepare_v2(d, marca.constData(), -1, &m, nullptr);
    sqlite3_prepare_v2(d, agr.constData(), -1, &a, nullptr);
    const auto texto = [&s](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c))); };
    // Every row read first, as the build does.
    std::vector<Fila> filas;
    while (sqlite3_step(s) == SQLITE_ROW) {
      if (sqlite3_column_int(s, 36) != 0) continue;  // already in a bank file
      Fila f;
      f.fac = sqlite3_column_int(s, 0);
      f.serie = texto(1);
      f.tot = sqlite3_column_double(s, 3);
      for (int c = 5; c <= 12; ++c) f.bas += sqlite3_column_double(s, c);
      for (int c = 13; c <= 19; ++c) f.cuo += sqlite3_column_double(s, c);
      f.fec = fechaLeida(reinterpret_cast<const char*>(sqlite3_column_text(s, 23)));
      if (sqlite3_column_type(s, 24) != SQLITE_NULL) f.ven = fechaLeida(reinterpret_cast<const char*>(sqlite3_column_text(s, 24)));
      f.ban = texto(27);
      f.cta = texto(29);
      f.nom = texto(30);
      f.nif = texto(31);
      f.iban = texto(33);
      f.bic = texto(34);
      f.cli = sqlite3_column_int(s, 35);
      filas.push_back(f);
    }
    // Texts bound terminated and in place, as the layer binds them (so the
    // columns' length checks read them without a copy on either side).
    int linea = 0;
    for (const Fila& f : filas) {
      const QByteArray serie = f.serie.toUtf8();
      QStringList conceptos;
      sqlite3_bind_int(l, 1, f.fac);
      sqlite3_bind_text(l, 2, serie.constData(), -1, SQLITE_STATIC);
      sqlite3_bind_int(l, 3, 2021);
      while (sqlite3_step(l) == SQLITE_ROW)
        conceptos << remesas::LineaConcepto(remesas::TextoCantidad(sqlite3_column_double(l, 0)),
                                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(l, 1))),
                                            sqlite3_column_double(l, 2));
      sqlite3_reset(l);
      const Textos t = textos(f, conceptos, bancoE);
      ++linea;
      for (int k = 0; k < kColumnas; ++k)
        if (k == 2) sqlite3_bind_int(i, 3, linea);
        else if (k == 3) sqlite3_bind_int(i, 4, f.cli);
        else sqlite3_bind_text(i, k + 1, t.v[k].constData(), -1, SQLITE_STATIC);
      sqlite3_step(i);
      sqlite3_reset(i);
      sqlite3_bind_int(m, 1, linea);
      sqlite3_bind_int(m, 2, f.fac);
      sqlite3_bind_text(m, 3, serie.constData(), -1, SQLITE_STATIC);
      sqlite3_bind_int(m, 4, 2021);
      sqlite3_step(m);
      sqlite3_reset(m);
      sqlite3_bind_text(a, 1, serie.constData(), -1, SQLITE_STATIC);
      sqlite3_bind_int(a, 2, 2021);
      sqlite3_bind_int(a, 3, f.fac);
      sqlite3_bind_int(a, 4, linea);
      sqlite3_step(a);
      sqlite3_reset(a);
    }
    for (sqlite3_stmt* x : {s, l, i, m, a}) sqlite3_finalize(x);
    exec(d, "COMMIT");
    state.PauseTiming();
    sqlite3_close(d);
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    state.counters["lineas"] = double(lineas());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

void BM_PgDirectGenera(benchmark::State& state) {
  oficina(true);
  tablaErrores();
  PGconn* c = pgDirecto("tnemp1");
  // the invoices held as they are selected, as the build holds them
  const QByteArray sel = QString(kSel).arg("", " FOR NO KEY UPDATE OF CabFac").toUtf8();
  const QByteArray lin = marcas(kLin, 3, true), ins = insercion(true), marca = marcas(kMarca, 4, true),
                   agr = marcas(kAgr, 4, true), banco = QString(kBanco).arg("empresas.").toUtf8();
  for (auto _ : state) {
    state.PauseTiming();
    prepara();
    state.ResumeTiming();
    for (const char* q : kComprobaciones) PQclear(PQexec(c, q));
    QStringList bancoE;
    {
      PGresult* b = PQexec(c, banco.constData());
      if (PQntuples(b) > 0)
        for (int k = 0; k < 4; ++k) bancoE << QString::fromUtf8(PQgetvalue(b, 0, k)).trimmed();
      PQclear(b);
    }
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQexec(c, "SELECT pg_advisory_xact_lock(hashtext('Soporte'))"));
    for (const char* v : kVacia) PQclear(PQexec(c, v));
    for (const auto& [nombre, sql, n] : {std::tuple<const char*, const QByteArray&, int>{"lin", lin, 3},
                                          {"ins", ins, kColumnas}, {"marca", marca, 4}, {"agr", agr, 4}}) {
      PGresult* rp = PQprepare(c, nombre, sql.constData(), n, nullptr);
      if (PQresultStatus(rp) != PGRES_COMMAND_OK) std::fprintf(stderr, "%s: %s\n", nombre, PQresultErrorMessage(rp));
      PQclear(rp);
    }
    PGresult* r = PQexec(c, sel.constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
      state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
      break;
    }
    // Every row read first, as the build does.
    std::vector<Fila> filas;
    for (int k = 0; k < PQntuples(r); ++k) {
      const auto texto = [&](int col) { return QString::fromUtf8(PQgetvalue(r, k, col)); };
      const auto numero = [&](int col) { return QByteArray(PQgetvalue(r, k, col)).toDouble(); };
      if (atoi(PQgetvalue(r, k, 36)) != 0) continue;  // already in a bank file
      Fila f;
      f.fac = atoi(PQgetvalue(r, k, 0));
      f.serie = texto(1);
      f.tot = numero(3);
      for (int col = 5; col <= 12; ++col) f.bas += numero(col);
      for (int col = 13; col <= 19; ++col) f.cuo += numero(col);
      f.fec = fechaLeida(PQgetvalue(r, k, 23));
      if (!PQgetisnull(r, k, 24)) f.ven = fechaLeida(PQgetvalue(r, k, 24));
      f.ban = texto(27);
      f.cta = texto(29);
      f.nom = texto(30);
      f.nif = texto(31);
      f.iban = texto(33);
      f.bic = texto(34);
      f.cli = atoi(PQgetvalue(r, k, 35));
      filas.push_back(f);
    }
    PQclear(r);
    int n = 0;
    // the writes pipelined, as the layer sends them: their answers read
    // before the next invoice's lines are
    ColaPg cola(c);
    for (const Fila& f : filas) {
      const QByteArray fac = QByteArray::number(f.fac), serie = f.serie.toUtf8(), cli = QByteArray::number(f.cli);
      const char* v1[3] = {fac.constData(), serie.constData(), "2021"};
      if (!cola.espera()) std::fprintf(stderr, "%s\n", cola.error().c_str());
      PGresult* rl = PQexecPrepared(c, "lin", 3, v1, nullptr, nullptr, 0);
      QStringList conceptos;
      for (int j = 0; j < PQntuples(rl); ++j)
        conceptos << remesas::LineaConcepto(remesas::TextoCantidad(QByteArray(PQgetvalue(rl, j, 0)).toDouble()),
                                            QString::fromUtf8(PQgetvalue(rl, j, 1)),
                                            QByteArray(PQgetvalue(rl, j, 2)).toDouble());
      PQclear(rl);
      const Textos t = textos(f, conceptos, bancoE);
      const QByteArray linea = QByteArray::number(++n);
      const char* v[kColumnas];
      for (int k = 0; k < kColumnas; ++k) v[k] = k == 2 ? linea.constData() : k == 3 ? cli.constData() : t.v[k].constData();
      cola.envia("ins", kColumnas, v);
      const char* v2[4] = {linea.constData(), fac.constData(), serie.constData(), "2021"};
      cola.envia("marca", 4, v2);
      const char* v3[4] = {serie.constData(), "2021", fac.constData(), linea.constData()};
      cola.envia("agr", 4, v3);
    }
    if (!cola.espera()) std::fprintf(stderr, "%s\n", cola.error().c_str());
    PQclear(PQexec(c, "DEALLOCATE ALL"));
    PQclear(PQexec(c, "COMMIT"));
    state.PauseTiming();
    state.counters["lineas"] = double(lineas());
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  seam::setPresenter([](const seam::Request&) { return seam::Answer{}; });
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_remesa_prep");
  const auto ms = benchmark::kMillisecond;
  auto registra = [&](const char* nombre, void (*f)(benchmark::State&), int arg) {
    benchmark::RegisterBenchmark(nombre, f)->Arg(arg)->Unit(ms)->Iterations(3);
  };
  registra("Layer/Remesa10000/sqlite", BM_LayerGenera, 0);
  registra("Direct/Remesa10000/sqlite", BM_SqliteDirectGenera, 0);
  if (pg) {
    registra("Layer/Remesa10000/postgres", BM_LayerGenera, 1);
    registra("Direct/Remesa10000/postgres", BM_PgDirectGenera, 1);
  }
  Corre(argc, argv);
  return 0;
}
