// The bulk collection's transfer of 1,000 marked invoices in one transaction
// (state, payment on account with its number taken inside, paid amount; then
// the list loaded again, as the window does), beside the raw engine doing the
// same writes through its own API in one transaction. Runs on the embedded
// database; also on PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo of
// a server where databases may be created.

#include "BenchComun.h"
#include "cash/frmCargaMasivaLogica.h"
#include "db/Database.h"
#include "db/SqlFunctions.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kFacturas = 1000;

// Company 1 with client 1 and its 1,000 owed invoices of 121.00 (21.00 paid).
void oficina(bool pg) {
  creaOficina(pg);
  abreConexiones();
  db::Connection(MMain::ConexionRakoval)
      .execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
               "('11111111H', 0, 'GARCIA', 'LOPEZ', 'ANA')");
  auto& c = MMain::ConexionBDEmpresa();
  c.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv) VALUES (1, '11111111H', 0, 0)");
  db::Transaction t(c);
  auto cab = c.prepare("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_Ent, Fac_est) "
                       "VALUES ('01', 2021, ?, 1, ?, 121, 21, 'DEBIDA')");
  for (int n = 1; n <= kFacturas; ++n) cab.run({n, QDate(2021, 1, 1).addDays(n % 360)});
  t.commit();
}

// Every invoice owed again, no payment, the list loaded (not timed).
void prepara(frmCargaMasivaLogica& m) {
  auto& c = MMain::ConexionBDEmpresa();
  c.execute("DELETE FROM Entregas");
  c.execute("UPDATE CabFac SET Fac_Ent = 21, Fac_est = 'DEBIDA'");
  m.Inicializa();
  m.EligeCliente = [](const QString& t, QString&) { return t; };
  m.txtCli = "1";
  m.txtFecCobro = QDate(2021, 12, 31);
  m.CargaZerorivu();
}

long long cobradas() {
  return MMain::ConexionBDEmpresa()
      .query("SELECT COUNT(*) FROM CabFac WHERE Fac_est = 'PAGADA' AND Fac_Ent = 121")
      ->value(0)
      .toLongLong();
}

void BM_LayerTraspasa(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  oficina(pg);
  frmCargaMasivaLogica m(MMain::ConexionBDEmpresa());
  for (auto _ : state) {
    state.PauseTiming();
    prepara(m);
    state.ResumeTiming();
    m.TraspasaCobros();
    state.PauseTiming();
    state.counters["cobradas"] = double(cobradas());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

const char* kLee = "SELECT Fac_cod, serie, Ejer, Total, FP, Cli_cod FROM PC01CobFac WHERE Marca = 1 ORDER BY Ejer, Fac_cod";
const char* kEstado = "UPDATE CabFac SET Fac_est = 'PAGADA' WHERE Fac_cod = %1 AND Serie = %2 AND Ejer = %3";
const char* kMax = "SELECT COALESCE(MAX(Ent_Lin), 0) + 1 FROM Entregas";
const char* kInserta =
    "INSERT INTO Entregas (Ent_Lin, Ent_Cli, Ent_Exp, Ent_FacSer, Ent_FacEjer, Ent_Fac, Ent_NAlb, Ent_Importe, "
    "Ent_Fecha, Ent_ET, Ent_Caja, Ent_CtaCtb, Ent_CEmp, Lin_car, Ent_Ope) "
    "VALUES (%1, %2, 0, %3, %4, %5, 0, %6, '2021-12-31', %7, 'S', '0', 0, 0, '')";
const char* kEntregado = "UPDATE CabFac SET Fac_Ent = COALESCE(Fac_Ent, 0) + %1 WHERE Fac_cod = %2 AND Serie = %3 "
                         "AND Ejer = %4";

void BM_SqliteDirectTraspasa(benchmark::State& state) {
  oficina(false);
  frmCargaMasivaLogica m(MMain::ConexionBDEmpresa());
  const QByteArray estado = QString(kEstado).arg("?1", "?2", "?3").toUtf8();
  const QByteArray inserta = QString(kInserta).arg("?1", "?2", "?3", "?4", "?5", "?6", "?7").toUtf8();
  const QByteArray entregado = QString(kEntregado).arg("?1", "?2", "?3", "?4").toUtf8();
  for (auto _ : state) {
    state.PauseTiming();
    prepara(m);
    MMain::ConexionBDEmpresa().close();
    db::clearPool();
    state.ResumeTiming();
    sqlite3* d = sqliteDirecto("tnemp1.db");
    exec(d, "BEGIN IMMEDIATE");
    sqlite3_stmt *lee, *est, *max, *ins, *ent;
    sqlite3_prepare_v2(d, kLee, -1, &lee, nullptr);
    sqlite3_prepare_v2(d, estado.constData(), -1, &est, nullptr);
    sqlite3_prepare_v2(d, kMax, -1, &max, nullptr);
    sqlite3_prepare_v2(d, inserta.constData(), -1, &ins, nullptr);
    sqlite3_prepare_v2(d, entregado.constData(), -1, &ent, nullptr);
    while (sqlite3_step(lee) == SQLITE_ROW) {
      const int fac = sqlite3_column_int(lee, 0), ejer = sqlite3_column_int(lee, 2), cli = sqlite3_column_int(lee, 5);
      const QByteArray serie = reinterpret_cast<const char*>(sqlite3_column_text(lee, 1));
      const QByteArray fp = reinterpret_cast<const char*>(sqlite3_column_text(lee, 4));
      const double imp = std::round(sqlite3_column_double(lee, 3) * 100) / 100;
      sqlite3_bind_int(est, 1, fac);
      sqlite3_bind_text(est, 2, serie.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(est, 3, ejer);
      sqlite3_step(est);
      sqlite3_reset(est);
      sqlite3_step(max);
      const int lin = sqlite3_column_int(max, 0);
      sqlite3_reset(max);
      sqlite3_bind_int(ins, 1, lin);
      sqlite3_bind_int(ins, 2, cli);
      sqlite3_bind_text(ins, 3, serie.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(ins, 4, ejer);
      sqlite3_bind_int(ins, 5, fac);
      sqlite3_bind_double(ins, 6, imp);
      sqlite3_bind_text(ins, 7, fp.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_step(ins);
      sqlite3_reset(ins);
      sqlite3_bind_double(ent, 1, imp);
      sqlite3_bind_int(ent, 2, fac);
      sqlite3_bind_text(ent, 3, serie.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(ent, 4, ejer);
      sqlite3_step(ent);
      sqlite3_reset(ent);
    }
    for (sqlite3_stmt* s : {lee, est, max, ins, ent}) sqlite3_finalize(s);
    exec(d, "COMMIT");
    sqlite3_close(d);
    state.PauseTiming();
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    state.counters["cobradas"] = double(cobradas());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

void BM_PgDirectTraspasa(benchmark::State& state) {
  oficina(true);
  frmCargaMasivaLogica m(MMain::ConexionBDEmpresa());
  PGconn* c = pgDirecto("tnemp1");
  // The layer's statements: each invoice taken by a conditional update on the
  // state the list read, then its payment and its new state.
  const char* lee = "SELECT Fac_cod, serie, Ejer, Total, FP, Cli_cod, COALESCE(Fac_est, ''), fac_ent FROM PC01CobFac "
                    "WHERE Marca = 1 ORDER BY Ejer, Fac_cod";
  const char* toma = "UPDATE CabFac SET Fac_Ent = Fac_Ent WHERE Fac_cod = $1 AND Serie = $2 AND Ejer = $3 AND "
                     "COALESCE(Fac_est, '') = $4 AND ABS(COALESCE(Fac_Ent, 0) - $5) < 0.005";
  const char* paga = "UPDATE CabFac SET Fac_Ent = COALESCE(Fac_Ent, 0) + $1, Fac_est = 'PAGADA' WHERE Fac_cod = $2 "
                     "AND Serie = $3 AND Ejer = $4";
  const QByteArray inserta = QString(kInserta).arg("$1", "$2", "$3", "$4", "$5", "$6", "$7").toUtf8();
  // After its commit the run loads the window's list again (the invoices
  // still owed and the marked total): the same statements, as the layer
  // sent them when it loaded the list (recorded once, untimed), each run once.
  prepara(m);
  const Grabacion recarga = graba([&] { m.CargaZerorivu(); });
  for (auto _ : state) {
    state.PauseTiming();
    prepara(m);
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQprepare(c, "toma", toma, 5, nullptr));
    PQclear(PQprepare(c, "paga", paga, 4, nullptr));
    PQclear(PQprepare(c, "inserta", inserta.constData(), 7, nullptr));
    PGresult* r = PQexec(c, lee);
    // the payments' numbers: the numbering lock and the highest number
    // taken once, then counted on (as the layer numbers them)
    PQclear(PQexec(c, "SELECT pg_advisory_xact_lock(hashtext('Entregas'))"));
    PGresult* mx = PQexec(c, kMax);
    long long lin = QByteArray(PQgetvalue(mx, 0, 0)).toLongLong();
    PQclear(mx);
    {
      // the writes pipelined, as the layer sends them: each take's answer
      // read (with those of the writes before it) before its payment is sent
      ColaPg cola(c);
      for (int i = 0; i < PQntuples(r); ++i) {
        const char* fac = PQgetvalue(r, i, 0);
        const char* serie = PQgetvalue(r, i, 1);
        const char* ejer = PQgetvalue(r, i, 2);
        const QByteArray imp = QByteArray::number(std::round(QByteArray(PQgetvalue(r, i, 3)).toDouble() * 100) / 100);
        const char* v0[5] = {fac, serie, ejer, PQgetvalue(r, i, 6), PQgetvalue(r, i, 7)};
        cola.envia("toma", 5, v0);
        if (!cola.espera() || cola.ultima() == 0) continue;
        const QByteArray numero = QByteArray::number(lin++);
        const char* v2[7] = {numero.constData(), PQgetvalue(r, i, 5), serie, ejer, fac, imp.constData(),
                             PQgetvalue(r, i, 4)};
        cola.envia("inserta", 7, v2);
        const char* v3[4] = {imp.constData(), fac, serie, ejer};
        cola.envia("paga", 4, v3);
      }
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    }
    PQclear(r);
    PQclear(PQexec(c, "DEALLOCATE ALL"));
    PQclear(PQexec(c, "COMMIT"));
    for (const Sentencia& x : recarga) {
      std::vector<QByteArray> textos;
      std::vector<const char*> v;
      textos.reserve(size_t(x.valores.size()));
      for (const QVariant& a : x.valores) {
        textos.push_back(textoValor(a));
        v.push_back(a.isNull() ? nullptr : textos.back().constData());
      }
      PGresult* l = PQexecParams(c, x.sql.constData(), int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
      if (PQresultStatus(l) != PGRES_COMMAND_OK && PQresultStatus(l) != PGRES_TUPLES_OK)
        state.SkipWithError(PQresultErrorMessage(l));
      for (int f = 0; f < PQntuples(l); ++f)
        for (int k = 0; k < PQnfields(l); ++k) benchmark::DoNotOptimize(PQgetvalue(l, f, k));
      PQclear(l);
    }
    state.PauseTiming();
    state.counters["cobradas"] = double(cobradas());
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
  const bool pg = Prepara(dir, "morvan_bench_cm");
  const auto ms = benchmark::kMillisecond;
  auto registra = [&](const char* nombre, void (*f)(benchmark::State&), int arg) {
    benchmark::RegisterBenchmark(nombre, f)->Arg(arg)->Unit(ms)->Iterations(3);
  };
  registra("Layer/Traspasa1000/sqlite", BM_LayerTraspasa, 0);
  registra("Direct/Traspasa1000/sqlite", BM_SqliteDirectTraspasa, 0);
  if (pg) {
    registra("Layer/Traspasa1000/postgres", BM_LayerTraspasa, 1);
    registra("Direct/Traspasa1000/postgres", BM_PgDirectTraspasa, 1);
  }
  Corre(argc, argv);
  return 0;
}
