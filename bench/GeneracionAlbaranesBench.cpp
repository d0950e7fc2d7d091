// Invoicing of 10,000 delivery notes of three lines in one run (1,000 clients
// of ten notes each: 1,000 invoices of 40 lines) through MGenFac's run on the
// data layer, against the engine's own API doing the same writes in one
// transaction (the invoice lines, the headers, the notes marked). Embedded
// database; also PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/generation/MGenFac.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kClientes = 1000;
constexpr int kPorCliente = 10;
constexpr int kAlbaranes = kClientes * kPorCliente;

void empresa(bool pg) {
  cierraConexiones();
  rehaceCatalogos(pg, {"empresas", "TnEmp7"});
  {
    db::Connection e(cadena(pg, "empresas"));
    CreaBDemp::EjecutarScript(raiz() + "/data/catalogs/empresas.sql", e);
    e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, 'A', 'A', 0, 'A')");
    db::Connection f(cadena(pg, "TnEmp7"));
    CreaBDemp::EjecutarScript(raiz() + "/data/scripsF/TablasEmpFac.sql", f);
    db::Transaction t(f);
    f.execute("INSERT INTO Conceptos (con_cod, con_des, Con_CtaCtb) VALUES (1, 'SERVICIO', '7050001')");
    auto cli = f.prepare("INSERT INTO Clientes (Cli_cod, Cli_TIVA, Cli_pago, cli_aplaza, Cli_ret) VALUES (?, 1, 10, 0, 0)");
    auto cab = f.prepare("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod, Alb_Fec, Alb_Estado, "
                         "Alb_Marca, Alb_NFac, Alb_EjerFac, Alb_CEmp) VALUES (2021, 'A', ?, 'A', ?, ?, 0, ' ', 0, 0, 0)");
    auto lin = f.prepare("INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_can, Alb_des, Alb_bas, "
                         "Alb_dto, Alb_iva, Alb_rec, Alb_tli, Alb_Sup, Alb_deslin) "
                         "VALUES (2021, 'A', ?, ?, 1, 2, 'SERVICIO PRESTADO', 12.5, 0, 21, 0, 25, 0, 0)");
    for (int c = 1; c <= kClientes; ++c) cli.run({c});
    for (int a = 1; a <= kAlbaranes; ++a) {
      cab.run({a, 1 + (a - 1) / kPorCliente, QDate(2021, 5, 1 + (a - 1) % kPorCliente)});
      for (int l = 1; l <= 3; ++l) lin.run({a, l});
    }
    t.commit();
  }
  MMain::Ejercicio = "2021";
  MMain::CodEmpresa = 7;
  MMain::DecimalesEmpresa = 2;
  MMain::ConexionEmpresa = cadena(pg, "TnEmp7");
  MMain::ConexionPrincipal().open(cadena(pg, "empresas"));
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
}

const char* kReinicia[] = {"DELETE FROM LinFac", "DELETE FROM CabFac",
                           "UPDATE CabAlb SET Alb_Estado = 0, Alb_NFac = 0, Alb_EjerFac = 0"};

void BM_Layer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresa(pg);
  db::Connection& c = MMain::ConexionBDEmpresa();
  ArgumentosGeneracion a;
  a.albI = 1;
  a.albF = 999999;
  a.cliI = 1;
  a.cliF = 999999;
  a.fecI = QDate(2021, 1, 1);
  a.fecF = QDate(2021, 12, 31);
  a.fecFac = QDate(2021, 6, 30);
  a.tipo = QStringLiteral("A");
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* s : kReinicia) c.execute(s);
    state.ResumeTiming();
    if (MGenFac::DudereaAlbaranes(a, false).size() != kClientes) state.SkipWithError("wrong number of invoices");
  }
  state.SetItemsProcessed(state.iterations() * kAlbaranes);
}

void BM_SqliteRaw(benchmark::State& state) {
  empresa(false);
  MMain::ConexionPrincipal().close();
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  sqlite3* d = sqliteDirecto("tnemp7.db");
  sqlite3_stmt *lin = nullptr, *cab = nullptr, *marca = nullptr;
  sqlite3_prepare_v2(d, "INSERT INTO LinFac (serie, ejer, Fac_cod, Fac_Lin, Con_cod, Fac_dia, Fac_can, Fac_des, "
                        "Fac_bas, Fac_iva, Fac_cuo, Fac_biva, Fac_tli, Fac_ctaimp) VALUES ('A', 2021, ?, ?, ?, "
                        "'2021-05-01', ?, ?, 12.5, 21, ?, ?, ?, '7050001')", -1, &lin, nullptr);
  sqlite3_prepare_v2(d, "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_ven, Fac_Tot, Fac_Bas21, "
                        "Fac_Cuo21, Fac_est) VALUES ('A', 2021, ?, ?, '2021-06-30', '2021-07-10', 363, 300, 63, '')",
                     -1, &cab, nullptr);
  sqlite3_prepare_v2(d, "UPDATE CabAlb SET Alb_Estado = 1, Alb_NFac = ?, Alb_EjerFac = 2021 WHERE Alb_cod = ? AND "
                        "Alb_Serie = 'A' AND Alb_tipo = 'A' AND Ejer = 2021", -1, &marca, nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* s : kReinicia) exec(d, s);
    state.ResumeTiming();
    exec(d, "BEGIN IMMEDIATE");
    for (int f = 1; f <= kClientes; ++f) {
      int l = 0;
      for (int k = 0; k < kPorCliente; ++k) {
        const int alb = (f - 1) * kPorCliente + k + 1;
        for (int j = 0; j < 4; ++j) {
          const bool ref = j == 0;
          sqlite3_bind_int(lin, 1, f);
          sqlite3_bind_int(lin, 2, ++l);
          sqlite3_bind_int(lin, 3, ref ? 0 : 1);
          sqlite3_bind_double(lin, 4, ref ? 0 : 2);
          const QByteArray des = ref ? "ALBARAN Nº. " + QByteArray::number(alb) : QByteArray("SERVICIO PRESTADO");
          sqlite3_bind_text(lin, 5, des.constData(), int(des.size()), SQLITE_TRANSIENT);
          sqlite3_bind_double(lin, 6, ref ? 0 : 5.25);
          sqlite3_bind_double(lin, 7, ref ? 0 : 25);
          sqlite3_bind_double(lin, 8, ref ? 0 : 25);
          sqlite3_step(lin);
          sqlite3_reset(lin);
        }
        sqlite3_bind_int(marca, 1, f);
        sqlite3_bind_int(marca, 2, alb);
        sqlite3_step(marca);
        sqlite3_reset(marca);
      }
      sqlite3_bind_int(cab, 1, f);
      sqlite3_bind_int(cab, 2, f);
      sqlite3_step(cab);
      sqlite3_reset(cab);
    }
    exec(d, "COMMIT");
  }
  sqlite3_finalize(lin);
  sqlite3_finalize(cab);
  sqlite3_finalize(marca);
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kAlbaranes);
}

void BM_PgRaw(benchmark::State& state) {
  empresa(true);
  PGconn* c = pgDirecto("tnemp7");
  PQclear(PQprepare(c, "lin", "INSERT INTO LinFac (serie, ejer, Fac_cod, Fac_Lin, Con_cod, Fac_dia, Fac_can, Fac_des, "
                              "Fac_bas, Fac_iva, Fac_cuo, Fac_biva, Fac_tli, Fac_ctaimp) VALUES ('A', 2021, $1::int, "
                              "$2::int, $3::int, '2021-05-01', $4::float8, $5, 12.5, 21, $6::float8, $7::float8, "
                              "$8::float8, '7050001')", 8, nullptr));
  PQclear(PQprepare(c, "cab", "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_ven, Fac_Tot, Fac_Bas21, "
                              "Fac_Cuo21, Fac_est) VALUES ('A', 2021, $1::int, $2::int, '2021-06-30', '2021-07-10', 363, "
                              "300, 63, '')", 2, nullptr));
  PQclear(PQprepare(c, "marca", "UPDATE CabAlb SET Alb_Estado = 1, Alb_NFac = $1::int, Alb_EjerFac = 2021 WHERE "
                                "Alb_cod = $2::int AND Alb_Serie = 'A' AND Alb_tipo = 'A' AND Ejer = 2021", 2, nullptr));
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* s : kReinicia) PQclear(PQexec(c, s));
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    for (int f = 1; f <= kClientes; ++f) {
      int l = 0;
      const QByteArray nf = QByteArray::number(f);
      for (int k = 0; k < kPorCliente; ++k) {
        const int alb = (f - 1) * kPorCliente + k + 1;
        const QByteArray na = QByteArray::number(alb);
        for (int j = 0; j < 4; ++j) {
          const bool ref = j == 0;
          const QByteArray nl = QByteArray::number(++l), con = ref ? "0" : "1", can = ref ? "0" : "2",
                           des = ref ? "ALBARAN Nº. " + na : QByteArray("SERVICIO PRESTADO"),
                           cuo = ref ? "0" : "5.25", imp = ref ? "0" : "25";
          const char* v[] = {nf.constData(), nl.constData(), con.constData(), can.constData(),
                             des.constData(), cuo.constData(), imp.constData(), imp.constData()};
          PGresult* r = PQexecPrepared(c, "lin", 8, v, nullptr, nullptr, 0);
          if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
          PQclear(r);
        }
        const char* v[] = {nf.constData(), na.constData()};
        PQclear(PQexecPrepared(c, "marca", 2, v, nullptr, nullptr, 0));
      }
      const char* v[] = {nf.constData(), nf.constData()};
      PQclear(PQexecPrepared(c, "cab", 2, v, nullptr, nullptr, 0));
    }
    PQclear(PQexec(c, "COMMIT"));
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kAlbaranes);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_genalb");
  registraPar(pg, "Raw", "GeneraAlbaranes10000", BM_Layer, BM_SqliteRaw, BM_PgRaw, 2);
  Corre(argc, argv);
  return 0;
}
