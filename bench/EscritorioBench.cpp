// The traffic desk's "Marcar todos" on company 1 of an empty office.
//
// MarcaTodos10000: 10,000 listed case files marked for this workstation and
// unmarked again, one pair per iteration. "Layer" is
// casefiles::EscritorioTrafico::MarcaTodos (one transaction, one UPDATE over
// the listed numbers, the workstation bound); "Raw" sends the same two
// UPDATE texts through the engine's API, each in one transaction.
//
// Embedded database; also PostgreSQL when MORVAN_TEST_PG holds a libpq
// conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "casefiles/desk/EscritorioTrafico.h"
#include "db/Database.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kExpedientes = 10000;

QList<long long> listados() {
  QList<long long> r;
  for (int n = 1; n <= kExpedientes; ++n) r << n;
  return r;
}

QString lista() {
  QStringList n;
  for (long long e : listados()) n << QString::number(e);
  return n.join(',');
}

void prepara(bool pg) {
  creaOficina(pg);
  abreConexiones();
  db::Connection& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  for (int n = 1; n <= kExpedientes; ++n)
    c.execute("INSERT INTO Expedien (Exp_num, Exp_ges, MarcaSiga, Usu) VALUES (?, 1, 0, '')", {n});
  t.commit();
}

void BM_Marca(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  casefiles::EscritorioTrafico e;
  e.Equipo = "PC01";
  const QList<long long> l = listados();
  for (auto _ : state) {
    e.MarcaTodos(MMain::ConexionBDEmpresa(), l, true);
    e.MarcaTodos(MMain::ConexionBDEmpresa(), l, false);
  }
  state.SetItemsProcessed(state.iterations() * kExpedientes);
  cierraConexiones();
}

QByteArray marca() { return ("UPDATE expedien SET marcasiga = -1, usu = 'PC01' WHERE exp_num IN (" + lista() + ")").toUtf8(); }
QByteArray desmarca() {
  return ("UPDATE expedien SET marcasiga = 0 WHERE marcasiga = -1 AND usu = 'PC01' AND exp_num IN (" + lista() + ")")
      .toUtf8();
}

void BM_MarcaSqlite(benchmark::State& state) {
  prepara(false);
  cierraConexiones();
  sqlite3* d = sqliteDirecto("tnemp1.db");
  const QByteArray m = marca(), u = desmarca();
  for (auto _ : state) {
    for (const QByteArray* s : {&m, &u}) {
      exec(d, "BEGIN IMMEDIATE");
      char* err = nullptr;
      if (sqlite3_exec(d, s->constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        state.SkipWithError(err);
        sqlite3_free(err);
      }
      exec(d, "COMMIT");
    }
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kExpedientes);
}

void BM_MarcaPg(benchmark::State& state) {
  prepara(true);
  cierraConexiones();
  PGconn* p = pgDirecto("tnemp1");
  const QByteArray m = marca(), u = desmarca();
  for (auto _ : state) {
    for (const QByteArray* s : {&m, &u}) {
      PQclear(PQexec(p, "BEGIN"));
      PGresult* r = PQexec(p, s->constData());
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
      PQclear(PQexec(p, "COMMIT"));
    }
  }
  PQfinish(p);
  state.SetItemsProcessed(state.iterations() * kExpedientes);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_escritorio");
  registraPar(pg, "Raw", "MarcaTodos10000", BM_Marca, BM_MarcaSqlite, BM_MarcaPg, 10);
  Corre(argc, argv);
  return 0;
}
