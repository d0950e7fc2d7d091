// The note of a delivery of documentation appended to 10,000 marked case
// files (half of them with notes already, so half are rewritten and half
// created): the program's routine (EntregaDocuLogica::AnadeNotaEntrega, the
// data layer, one transaction) against the engine's own API running the same
// statements in one transaction (the case files held, the notes' lock on the
// server, the notes rewritten, the missing ones created). Embedded database;
// also PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo.

#include "BenchComun.h"
#include "casefiles/listings/EntregaDocuLogica.h"
#include "db/Database.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

using namespace bench;

constexpr int kExpedientes = 10000;
const QString kLinea = QString::fromUtf8("*** Documentación entregada el día 15/03/2021 a PEPE con Dni 12345678Z\r\n");

void oficina(bool pg) {
  creaOficina(pg);
  abreConexiones();
  auto& c = MMain::ConexionBDEmpresa();
  const QString t = casefiles::entrega::Tabla();
  c.execute("CREATE TABLE " + t +
            " (NExp INT, Descripcion NVARCHAR(100), Matricula NVARCHAR(100), Fecha DATETIME, Marca INT, "
            "NIF NVARCHAR(15), Cliente NVARCHAR(160), RegId NVARCHAR(32))");
  db::Transaction tr(c);
  // The listed case files exist as the list read them, each with the
  // identity given at its creation: a note is written only under the case
  // file listed.
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (?, ?, 0)");
  auto exp = c.prepare(
      "INSERT INTO Expedien (Exp_num, Exp_ges, MarcaSiga, Usu, Exp_cli, Exp_ini) VALUES (?, 1, 0, '', ?, ?)");
  for (int i = 1; i <= kExpedientes; ++i) {
    cli.run({i, QString("N%1").arg(i)});
    exp.run({i, i, QDate(2021, 3, 1 + i % 28)});
  }
  c.execute("INSERT INTO " + t + " (NExp, Fecha, Marca, NIF, RegId) SELECT E.Exp_num, E.Exp_ini, "
            "CASE WHEN E.Exp_num % 2 = 1 THEN 1 ELSE -1 END, K.Cli_Nif, E.Exp_RegId FROM Expedien E "
            "INNER JOIN Clientes K ON K.Cli_cod = E.Exp_cli");
  tr.commit();
}

// Half of the case files hold a note before each run.
const char* kReinicia[] = {"DELETE FROM Notas",
                           "INSERT INTO Notas (Exp_num, Not_tex) SELECT NExp, 'Primera nota' FROM %1 WHERE NExp % 2 = 0"};

void reinicia(db::Connection& c) {
  for (const char* s : kReinicia) c.execute(QString::fromLatin1(s).replace("%1", casefiles::entrega::Tabla()));
}

// The statements the raw runs share, as the routine writes them: the marked
// case files held, their notes rewritten, the missing notes created, both
// only under case files still the ones listed (their identity).
QStringList notasDirectas() {
  const QString t = casefiles::entrega::Tabla();
  const QString marcadas = "SELECT " + t + ".NExp FROM " + t + " WHERE " + t + ".Marca <> 0";
  const QString listadas = marcadas +
                           " AND EXISTS (SELECT 1 FROM Expedien E WHERE E.Exp_num = " + t + ".NExp AND E.Exp_RegId = " +
                           t + ".RegId)";
  return {"UPDATE Expedien SET Exp_num = Exp_num WHERE Exp_num IN (" + marcadas + ")",
          "UPDATE Notas SET Not_tex = COALESCE(Not_tex, '') || " + db::quote("\r\n" + kLinea) +
              " WHERE Exp_num IN (" + listadas + ")",
          "INSERT INTO Notas (Exp_num, Not_tex) SELECT m.NExp, " + db::quote(kLinea) + " FROM (" + listadas +
              ") m WHERE NOT EXISTS (SELECT 1 FROM Notas WHERE Notas.Exp_num = m.NExp)"};
}

void BM_NotasLayer(benchmark::State& state) {
  oficina(state.range(0) == 1);
  auto& c = MMain::ConexionBDEmpresa();
  casefiles::entrega::EntregaDocuLogica l(QDate(2021, 3, 31));
  for (auto _ : state) {
    state.PauseTiming();
    reinicia(c);
    state.ResumeTiming();
    if (l.AnadeNotaEntrega("12345678Z", "PEPE", QDate(2021, 3, 15), false) != kExpedientes)
      state.SkipWithError("the notes of a different number of case files were written");
  }
  state.SetItemsProcessed(state.iterations() * kExpedientes);
}

void BM_NotasSqlite(benchmark::State& state) {
  oficina(false);
  const QStringList s = notasDirectas();
  const QString t = casefiles::entrega::Tabla();
  cierraConexiones();
  sqlite3* d = sqliteCiego("tnemp1.db");
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* r : kReinicia) exec(d, QString::fromLatin1(r).replace("%1", t).toUtf8().constData());
    state.ResumeTiming();
    exec(d, "BEGIN IMMEDIATE");
    int notas = 0;
    for (int i = 0; i < s.size(); ++i) {
      if (sqlite3_exec(d, s[i].toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        state.SkipWithError(sqlite3_errmsg(d));
      if (i > 0) notas += sqlite3_changes(d);
    }
    exec(d, "COMMIT");
    if (notas != kExpedientes) state.SkipWithError("the notes of a different number of case files were written");
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kExpedientes);
}

void BM_NotasPg(benchmark::State& state) {
  oficina(true);
  const QStringList s = notasDirectas();
  const QString t = casefiles::entrega::Tabla();
  cierraConexiones();
  PGconn* c = pgDirecto("tnemp1");
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* r : kReinicia) PQclear(PQexec(c, QString::fromLatin1(r).replace("%1", t).toUtf8().constData()));
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    // The notes' lock, as the layer takes it on the server.
    PQclear(PQexec(c, "SELECT pg_advisory_xact_lock(hashtext('tnemp1.notas'))"));
    int notas = 0;
    for (int i = 0; i < s.size(); ++i) {
      PGresult* r = PQexec(c, s[i].toUtf8().constData());
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      if (i > 0) notas += std::atoi(PQcmdTuples(r));
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
    if (notas != kExpedientes) state.SkipWithError("the notes of a different number of case files were written");
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kExpedientes);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_entrega");
  registraPar(pg, "Raw", "NotasEntrega10000", BM_NotasLayer, BM_NotasSqlite, BM_NotasPg);
  Corre(argc, argv);
  return 0;
}
