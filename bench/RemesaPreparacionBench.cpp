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

// The same statements as the build, values through the same text routines.
const char* kSel =
    "SELECT CabFac.Fac_cod, CabFac.Fac_fec, CabFac.Fac_tot, Clientes.cli_ban, Clientes.cli_cta, Clientes.iban, "
    "Clientes.bic, Clientes.cli_nif FROM CabFac INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod "
    "WHERE CabFac.Fac_cod BETWEEN 1 AND 999999 AND COALESCE(CabFac.Fac_LinSop,0) = 0 ORDER BY CabFac.Fac_cod";
const char* kLin = "SELECT fac_can, fac_des, fac_bas, fac_rec FROM LinFac WHERE Fac_cod = %1 AND Serie = '01' AND "
                   "Ejer = 2021 ORDER BY Fac_Lin";
const char* kIns =
    "INSERT INTO Soporte (sop_cli, sop_f02, Sop_Lin, Sop_CodCli, sop_reg, sop_pre, sop_nom, sop_ban, sop_cta, "
    "sop_pts, sop_f01, Sop_NumFac, sop_fac, sop_op1, sop_op5, sop_ent, Sop_Agrup, Sop_Mar, Serie, Ibancli, Sop_c1) "
    "VALUES (%1, %2, %3, 1, '5680', %4, %5, %6, %7, %8, '      ', %13, %9, %10, %11, '1', 'N', 'P', '01', %12, 'RCUR')";
const char* kMarca = "UPDATE CabFac SET Fac_linsop = %1, Fac_est = 'PAGADA' WHERE Fac_cod = %2 AND Serie = '01' AND "
                     "Ejer = 2021";
const char* kAgr = "INSERT INTO SoporteAgr (Serie, Ejer, Fac_cod, Fac_LinSop) VALUES ('01', 2021, %1, %2)";

struct Textos {
  QByteArray cli, f02, pre, nom, ban, cta, pts, fac, op1, op5, iban;
};

Textos textos(int fac, const QDate& fec, double tot, const QStringList& conceptos, const QString& ban,
              const QString& cta, const QString& iban) {
  using namespace remesas;
  Textos t;
  const QString pre = Presentador("B15000000", "001"), cli = ReferenciaDeudor("", 1);
  t.cli = cli.toUtf8();
  t.f02 = QString::number(fac).rightJustified(10).toUtf8();
  t.pre = pre.toUtf8();
  t.nom = NombreDeudor("GARCIA LOPEZ ANA", "11111111H").toUtf8();
  t.ban = Ajusta(ban, 8).toUtf8();
  t.cta = ExpandeCuenta(cta).toUtf8();
  t.pts = TextoCentimos(tot).toUtf8();
  t.fac = (ReferenciaFactura(fac, fec) + QString(9, ' ') + ".").toUtf8();
  const QString b40(40, ' ');
  t.op1 = RegistroOpcional("5681", pre, cli, conceptos.value(0, b40), conceptos.value(1, b40), b40).toUtf8();
  t.op5 = RegistroOpcional("5685", pre, cli, b40, LineaBaseIva(100), LineaIva("21", 21)).toUtf8();
  t.iban = iban.toUtf8();
  return t;
}

void BM_SqliteDirectGenera(benchmark::State& state) {
  oficina(false);
  const QByteArray lin = QString(kLin).arg("?1").toUtf8();
  const QByteArray ins = QString(kIns).arg("?1", "?2", "?3", "?4", "?5", "?6", "?7", "?8", "?9").arg("?10", "?11", "?12", "?13").toUtf8();
  const QByteArray marca = QString(kMarca).arg("?1", "?2").toUtf8();
  const QByteArray agr = QString(kAgr).arg("?1", "?2").toUtf8();
  for (auto _ : state) {
    state.PauseTiming();
    prepara();
    MMain::ConexionBDEmpresa().close();
    db::clearPool();
    state.ResumeTiming();
    sqlite3* d = sqliteDirecto("tnemp1.db");
    exec(d, "BEGIN IMMEDIATE");
    sqlite3_stmt *sel, *l, *i, *m, *a;
    sqlite3_prepare_v2(d, kSel, -1, &sel, nullptr);
    sqlite3_prepare_v2(d, lin.constData(), -1, &l, nullptr);
    sqlite3_prepare_v2(d, ins.constData(), -1, &i, nullptr);
    sqlite3_prepare_v2(d, marca.constData(), -1, &m, nullptr);
    sqlite3_prepare_v2(d, agr.constData(), -1, &a, nullptr);
    int linea = 0;
    while (sqlite3_step(sel) == SQLITE_ROW) {
      const int fac = sqlite3_column_int(sel, 0);
      const QDate fec = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, 1))).left(10), Qt::ISODate);
      const double tot = sqlite3_column_double(sel, 2);
      QStringList conceptos;
      sqlite3_bind_int(l, 1, fac);
      while (sqlite3_step(l) == SQLITE_ROW)
        conceptos << remesas::LineaConcepto(remesas::TextoCantidad(sqlite3_column_double(l, 0)),
                                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(l, 1))),
                                            sqlite3_column_double(l, 2));
      sqlite3_reset(l);
      const Textos t = textos(fac, fec, tot, conceptos, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, 3))),
                              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, 4))),
                              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, 5))));
      ++linea;
      const QByteArray* v[] = {&t.cli, &t.f02, nullptr, &t.pre, &t.nom, &t.ban, &t.cta, &t.pts, &t.fac, &t.op1, &t.op5, &t.iban, &t.f02};
      for (int k = 0; k < 13; ++k)
        if (k == 2)
          sqlite3_bind_int(i, 3, linea);
        else
          sqlite3_bind_text(i, k + 1, v[k]->constData(), int(v[k]->size()), SQLITE_TRANSIENT);
      sqlite3_step(i);
      sqlite3_reset(i);
      sqlite3_bind_int(m, 1, linea);
      sqlite3_bind_int(m, 2, fac);
      sqlite3_step(m);
      sqlite3_reset(m);
      sqlite3_bind_int(a, 1, fac);
      sqlite3_bind_int(a, 2, linea);
      sqlite3_step(a);
      sqlite3_reset(a);
    }
    for (sqlite3_stmt* s : {sel, l, i, m, a}) sqlite3_finalize(s);
    exec(d, "COMMIT");
    sqlite3_close(d);
    state.PauseTiming();
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    state.counters["lineas"] = double(lineas());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

void BM_PgDirectGenera(benchmark::State& state) {
  oficina(true);
  PGconn* c = pgDirecto("tnemp1");
  const QByteArray lin = QString(kLin).arg("$1").toUtf8();
  const QByteArray ins = QString(kIns).arg("$1", "$2", "$3", "$4", "$5", "$6", "$7", "$8", "$9").arg("$10", "$11", "$12", "$13").toUtf8();
  const QByteArray marca = QString(kMarca).arg("$1", "$2").toUtf8();
  const QByteArray agr = QString(kAgr).arg("$1", "$2").toUtf8();
  for (auto _ : state) {
    state.PauseTiming();
    prepara();
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    for (const auto& [nombre, sql, n] : {std::tuple<const char*, const QByteArray&, int>{"lin", lin, 1},
                                          {"ins", ins, 13}, {"marca", marca, 2}, {"agr", agr, 2}}) {
      PGresult* rp = PQprepare(c, nombre, sql.constData(), n, nullptr);
      if (PQresultStatus(rp) != PGRES_COMMAND_OK) std::fprintf(stderr, "%s: %s\n", nombre, PQresultErrorMessage(rp));
      PQclear(rp);
    }
    PGresult* r = PQexec(c, kSel);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
      state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
      break;
    }
    for (int k = 0; k < PQntuples(r); ++k) {
      const QByteArray fac = PQgetvalue(r, k, 0);
      const QDate fec = QDate::fromString(QString::fromUtf8(PQgetvalue(r, k, 1)).left(10), Qt::ISODate);
      const double tot = QByteArray(PQgetvalue(r, k, 2)).toDouble();
      const char* v1[1] = {fac.constData()};
      PGresult* rl = PQexecPrepared(c, "lin", 1, v1, nullptr, nullptr, 0);
      QStringList conceptos;
      for (int j = 0; j < PQntuples(rl); ++j)
        conceptos << remesas::LineaConcepto(remesas::TextoCantidad(QByteArray(PQgetvalue(rl, j, 0)).toDouble()),
                                            QString::fromUtf8(PQgetvalue(rl, j, 1)),
                                            QByteArray(PQgetvalue(rl, j, 2)).toDouble());
      PQclear(rl);
      const Textos t = textos(fac.toInt(), fec, tot, conceptos, QString::fromUtf8(PQgetvalue(r, k, 3)),
                              QString::fromUtf8(PQgetvalue(r, k, 4)), QString::fromUtf8(PQgetvalue(r, k, 5)));
      const QByteArray linea = QByteArray::number(k + 1);
      const char* v[13] = {t.cli.constData(), t.f02.constData(), linea.constData(), t.pre.constData(),
                           t.nom.constData(), t.ban.constData(), t.cta.constData(), t.pts.constData(),
                           t.fac.constData(), t.op1.constData(), t.op5.constData(), t.iban.constData(),
                           t.f02.constData()};
      PGresult* ri = PQexecPrepared(c, "ins", 13, v, nullptr, nullptr, 0);
      if (PQresultStatus(ri) != PGRES_COMMAND_OK) std::fprintf(stderr, "%s\n", PQresultErrorMessage(ri));
      PQclear(ri);
      const char* v2[2] = {linea.constData(), fac.constData()};
      PQclear(PQexecPrepared(c, "marca", 2, v2, nullptr, nullptr, 0));
      const char* v3[2] = {fac.constData(), linea.constData()};
      PQclear(PQexecPrepared(c, "agr", 2, v3, nullptr, nullptr, 0));
    }
    PQclear(r);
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
