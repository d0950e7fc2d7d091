// Three repairs of the repair utilities window beside the raw engine doing
// the same writes through its own API in one transaction: the invoices'
// agents (option 4) over 100,000 invoices of 10,000 clients, one UPDATE per
// client; the surcharge (option 9) over 100,000 invoice lines of 10,000
// invoices, each line's surcharge and each invoice's totals written again;
// and the renumbering of 5,000 long client codes (option 13), the same 23
// UPDATEs per client. Runs on the embedded database; also on PostgreSQL when
// MORVAN_TEST_PG holds a libpq conninfo of a server where databases may be
// created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "maintenance/Reparaciones.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <vector>

namespace {

using namespace bench;

constexpr int kClientes = 10000;
constexpr int kFacturas = 100000;
constexpr int kLargos = 5000;

void agentes(bool pg) {
  creaOficina(pg);
  abreConexiones();
  auto& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Age_cod) VALUES (?, ?)");
  for (int i = 1; i <= kClientes; ++i) cli.run({i, i % 50 + 1});
  auto fac = c.prepare("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_Colab) VALUES ('A', 2021, ?, ?, 0)");
  for (int i = 1; i <= kFacturas; ++i) fac.run({i, (i - 1) % kClientes + 1});
  t.commit();
}

// The clients with their agents, as both sides read them.
const char* kLeeAgentes = "SELECT Cli_cod, Age_cod FROM Clientes WHERE Age_cod IS NOT NULL";

void BM_LayerAgentes(benchmark::State& state) {
  agentes(state.range(0) == 1);
  for (auto _ : state) {
    frmUtilesLogica l(MMain::ConexionBDEmpresa(), MMain::ConexionPrincipal());
    l.Ejecuta(4);
  }
  state.SetItemsProcessed(state.iterations() * kClientes);
}

void BM_SqliteDirectAgentes(benchmark::State& state) {
  agentes(false);
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
  for (auto _ : state) {
    sqlite3* d = sqliteDirecto("tnemp1.db");
    exec(d, "BEGIN IMMEDIATE");
    std::vector<std::pair<int, int>> filas;
    sqlite3_stmt* lee;
    sqlite3_prepare_v2(d, kLeeAgentes, -1, &lee, nullptr);
    while (sqlite3_step(lee) == SQLITE_ROW) filas.emplace_back(sqlite3_column_int(lee, 0), sqlite3_column_int(lee, 1));
    sqlite3_finalize(lee);
    sqlite3_stmt* up;
    sqlite3_prepare_v2(d, "UPDATE CabFac SET Fac_colab = ?1 WHERE Cli_cod = ?2", -1, &up, nullptr);
    for (auto [cli, age] : filas) {
      sqlite3_bind_int(up, 1, age);
      sqlite3_bind_int(up, 2, cli);
      sqlite3_step(up);
      sqlite3_reset(up);
    }
    sqlite3_finalize(up);
    exec(d, "COMMIT");
    sqlite3_close(d);
  }
  state.SetItemsProcessed(state.iterations() * kClientes);
}

void BM_PgDirectAgentes(benchmark::State& state) {
  agentes(true);
  PGconn* c = pgDirecto("tnemp1");
  for (auto _ : state) {
    PQclear(PQexec(c, "BEGIN"));
    PGresult* r = PQexec(c, kLeeAgentes);
    std::vector<std::pair<QByteArray, QByteArray>> filas;
    for (int i = 0; i < PQntuples(r); ++i) filas.emplace_back(PQgetvalue(r, i, 0), PQgetvalue(r, i, 1));
    PQclear(r);
    PQclear(PQprepare(c, "agente", "UPDATE CabFac SET Fac_colab = $1 WHERE Cli_cod = $2", 2, nullptr));
    {
      ColaPg cola(c);  // the updates pipelined, as the layer sends them
      for (const auto& [cli, age] : filas) {
        const char* v[2] = {age.constData(), cli.constData()};
        cola.envia("agente", 2, v);
      }
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    }
    PQclear(PQexec(c, "DEALLOCATE ALL"));
    PQclear(PQexec(c, "COMMIT"));
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

// ---- surcharge ---------------------------------------------------------------------------

constexpr int kFacturasRecargo = 10000;
constexpr int kLineasFactura = 10;

void recargos(bool pg) {
  creaOficina(pg);
  abreConexiones();
  MMain::DecimalesEmpresa = 2;
  auto& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  c.execute("INSERT INTO Clientes (Cli_cod, Cli_rec) VALUES (1, 's')");
  auto cab = c.prepare("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_EstCon) VALUES ('A', 2021, ?, 1, 'N')");
  auto lin = c.prepare("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Fac_can, Fac_Bas, Fac_dto, Fac_iva, Fac_rec, "
                       "Fac_des, fac_deslin) VALUES ('A', 2021, ?, ?, 2, 10.05, 10, 21, 0, 'LINEA', 0)");
  for (int f = 1; f <= kFacturasRecargo; ++f) {
    cab.run({f});
    for (int l = 1; l <= kLineasFactura; ++l) lin.run({f, l});
  }
  t.commit();
}
void quitaRecargos() { MMain::ConexionBDEmpresa().execute("UPDATE LinFac SET Fac_rec = 0"); }

// The lines the repair reads, as both sides read them.
const char* kLeeLineas =
    "SELECT l.Serie, l.Fac_cod, l.Fac_lin, l.Fac_can, l.Fac_Bas, l.Fac_dto, l.Fac_iva FROM LinFac l "
    "INNER JOIN CabFac c ON l.Fac_cod = c.Fac_cod AND l.Serie = c.Serie AND l.Ejer = c.Ejer "
    "INNER JOIN Clientes k ON c.Cli_cod = k.Cli_cod WHERE c.Ejer = 2021 AND l.Fac_can <> 0 "
    "AND COALESCE(l.Fac_rec, 0) = 0 AND UPPER(k.Cli_rec) = 'S' ORDER BY l.Serie, l.Fac_cod, l.Fac_lin";
// The raw side's header: the invoice's bases, quotas, surcharges and total
// from its lines, in one statement per invoice.
const char* kTotales =
    "UPDATE CabFac SET Fac_tot = (SELECT SUM(Fac_can * Fac_Bas * (1 - Fac_dto / 100.0) * (1 + Fac_iva / 100.0) "
    "+ Fac_rec) FROM LinFac WHERE LinFac.Serie = CabFac.Serie AND LinFac.Fac_cod = CabFac.Fac_cod AND "
    "LinFac.Ejer = CabFac.Ejer), Fac_est = '', Fac_EstCon = 'N' WHERE Serie = 'A' AND Ejer = 2021 AND Fac_cod = ";

void BM_LayerRecargo(benchmark::State& state) {
  recargos(state.range(0) == 1);
  for (auto _ : state) {
    frmUtilesLogica l(MMain::ConexionBDEmpresa(), MMain::ConexionPrincipal());
    l.Ejecuta(9);
    state.PauseTiming();
    quitaRecargos();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFacturasRecargo * kLineasFactura);
}

void BM_SqliteDirectRecargo(benchmark::State& state) {
  recargos(false);
  for (auto _ : state) {
    state.PauseTiming();
    MMain::ConexionBDEmpresa().close();
    db::clearPool();
    state.ResumeTiming();
    sqlite3* d = sqliteDirecto("tnemp1.db");
    exec(d, "BEGIN IMMEDIATE");
    sqlite3_stmt *lee, *up;
    sqlite3_prepare_v2(d, kLeeLineas, -1, &lee, nullptr);
    sqlite3_prepare_v2(d, "UPDATE LinFac SET Fac_rec = ?1 WHERE Ejer = 2021 AND Serie = ?2 AND Fac_cod = ?3 AND Fac_lin = ?4",
                       -1, &up, nullptr);
    int actual = 0;
    auto totales = [&](int f) { exec(d, (QByteArray(kTotales) + QByteArray::number(f)).constData()); };
    while (sqlite3_step(lee) == SQLITE_ROW) {
      const int f = sqlite3_column_int(lee, 1);
      if (actual && f != actual) totales(actual);
      actual = f;
      const double can = sqlite3_column_double(lee, 3), bas = sqlite3_column_double(lee, 4),
                   dto = sqlite3_column_double(lee, 5), iva = sqlite3_column_double(lee, 6);
      sqlite3_bind_double(up, 1, frmUtilesLogica::Recargo(can, bas, dto, iva, 2));
      sqlite3_bind_text(up, 2, reinterpret_cast<const char*>(sqlite3_column_text(lee, 0)), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(up, 3, f);
      sqlite3_bind_int(up, 4, sqlite3_column_int(lee, 2));
      sqlite3_step(up);
      sqlite3_reset(up);
    }
    if (actual) totales(actual);
    sqlite3_finalize(lee);
    sqlite3_finalize(up);
    exec(d, "COMMIT");
    sqlite3_close(d);
    state.PauseTiming();
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    quitaRecargos();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFacturasRecargo * kLineasFactura);
}

void BM_PgDirectRecargo(benchmark::State& state) {
  recargos(true);
  PGconn* c = pgDirecto("tnemp1");
  for (auto _ : state) {
    PQclear(PQexec(c, "BEGIN"));
    PGresult* r = PQexec(c, kLeeLineas);
    PQclear(PQprepare(c, "rec", "UPDATE LinFac SET Fac_rec = $1 WHERE Ejer = 2021 AND Serie = $2 AND Fac_cod = $3 "
                                "AND Fac_lin = $4", 4, nullptr));
    QByteArray actual;
    ColaPg cola(c);  // the updates pipelined, as the layer sends them
    auto totales = [&](const QByteArray& f) { cola.enviaTexto((QByteArray(kTotales) + f).constData(), 0, nullptr); };
    for (int i = 0; i < PQntuples(r); ++i) {
      const QByteArray f = PQgetvalue(r, i, 1);
      if (!actual.isEmpty() && f != actual) totales(actual);
      actual = f;
      const QByteArray rec = QByteArray::number(
          frmUtilesLogica::Recargo(atof(PQgetvalue(r, i, 3)), atof(PQgetvalue(r, i, 4)), atof(PQgetvalue(r, i, 5)),
                                   atof(PQgetvalue(r, i, 6)), 2));
      const char* v[4] = {rec.constData(), PQgetvalue(r, i, 0), f.constData(), PQgetvalue(r, i, 2)};
      cola.envia("rec", 4, v);
    }
    if (!actual.isEmpty()) totales(actual);
    if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    PQclear(r);
    PQclear(PQexec(c, "DEALLOCATE ALL"));
    PQclear(PQexec(c, "COMMIT"));
    state.PauseTiming();
    quitaRecargos();
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kFacturasRecargo * kLineasFactura);
}

// ---- client codes ----------------------------------------------------------------------

// The tables and columns that name a client, as the renumbering rewrites them.
const char* const kColumnas[][2] = {
    {"Clientes", "Cli_cod"},     {"NotCli", "Cli_cod"},         {"Clientes", "Age_cod"},
    {"Clientes", "Cli_CodAnt"},  {"CargosCli", "Car_Clicod"},   {"CargosCliHist", "Car_Clicod"},
    {"Lineas", "Cli_cod"},       {"Entregas", "Ent_Cli"},       {"CabFac", "Cli_cod"},
    {"CabFac", "Fac_Colab"},     {"Expedien", "Exp_cli"},       {"Expedien", "Exp_age"},
    {"Expedien", "Exp_clic"},    {"CabAlb", "Cli_Cod"},         {"CliAux", "Cli_cod"},
    {"LinAux", "Cli_cod"},       {"TarifaFac", "Cli_Cod"},      {"MandatoDoc", "CodCli"},
    {"Soporte", "Sop_CodCli"},   {"SoporteHist", "Sop_CodCli"}, {"CajaEmp", "CEm_CodCli"}};

// 5,000 long codes with an invoice each; a run brings them back first.
void largos(bool pg) {
  creaOficina(pg, true);
  abreConexiones();
  auto& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  c.execute("INSERT INTO Clientes (Cli_cod) VALUES (999999)");
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod) VALUES (?)");
  auto fac = c.prepare("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod) VALUES ('A', 2021, ?, ?)");
  for (int i = 1; i <= kLargos; ++i) {
    cli.run({10000000 + i});
    fac.run({i, 10000000 + i});
  }
  t.commit();
}
// Gives the renumbered clients (1000000, 1000001, ...) their long codes back
// (10000001, 10000002, ...), so that every iteration renumbers the same 5,000
// codes and none is moved onto a code still taken.
void deshaz() {
  auto& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  c.execute("UPDATE Clientes SET Cli_cod = Cli_cod - 1000000 + 10000001 WHERE Cli_cod >= 1000000");
  c.execute("UPDATE CabFac SET Cli_cod = Cli_cod - 1000000 + 10000001 WHERE Cli_cod >= 1000000");
  t.commit();
}
std::vector<std::int32_t> codigosLargos() {
  std::vector<std::int32_t> v;
  for (int i = 1; i <= kLargos; ++i) v.push_back(10000000 + i);
  return v;
}

void BM_LayerRenumera(benchmark::State& state) {
  largos(state.range(0) == 1);
  const auto v = codigosLargos();
  for (auto _ : state) {
    frmUtilesLogica l(MMain::ConexionBDEmpresa(), MMain::ConexionPrincipal());
    db::Transaction t(MMain::ConexionBDEmpresa());
    std::int32_t primero = 1000000, primerLargo = v.front();
    l.RenumeraClientes(primero, primerLargo);
    t.commit();
    state.PauseTiming();
    deshaz();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLargos);
}

void BM_SqliteDirectRenumera(benchmark::State& state) {
  largos(false);
  const auto v = codigosLargos();
  for (auto _ : state) {
    state.PauseTiming();
    MMain::ConexionBDEmpresa().close();
    db::clearPool();
    state.ResumeTiming();
    sqlite3* d = sqliteDirecto("tnemp1.db");
    exec(d, "BEGIN IMMEDIATE");
    std::vector<sqlite3_stmt*> st;
    for (const auto& col : kColumnas) {
      sqlite3_stmt* s;
      const QByteArray sql = QString("UPDATE %1 SET %2 = ?1 WHERE %2 = ?2").arg(col[0], col[1]).toUtf8();
      sqlite3_prepare_v2(d, sql.constData(), -1, &s, nullptr);
      st.push_back(s);
    }
    sqlite3_stmt* ref;
    sqlite3_prepare_v2(d, "UPDATE Referen SET Ref_Cli = ?1 WHERE Ref_Cli = ?2", -1, &ref, nullptr);
    std::int32_t nuevo = 1000000;
    for (std::int32_t viejo : v) {
      for (sqlite3_stmt* s : st) {
        sqlite3_bind_int(s, 1, nuevo);
        sqlite3_bind_int(s, 2, viejo);
        sqlite3_step(s);
        sqlite3_reset(s);
      }
      const QByteArray n = QByteArray::number(nuevo), o = QByteArray::number(viejo);
      sqlite3_bind_text(ref, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(ref, 2, o.constData(), int(o.size()), SQLITE_TRANSIENT);
      sqlite3_step(ref);
      sqlite3_reset(ref);
      ++nuevo;
    }
    for (sqlite3_stmt* s : st) sqlite3_finalize(s);
    sqlite3_finalize(ref);
    exec(d, "COMMIT");
    sqlite3_close(d);
    state.PauseTiming();
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    deshaz();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLargos);
}

void BM_PgDirectRenumera(benchmark::State& state) {
  largos(true);
  const auto v = codigosLargos();
  PGconn* c = pgDirecto("tnemp1");
  for (auto _ : state) {
    PQclear(PQexec(c, "BEGIN"));
    int n = 0;
    for (const auto& col : kColumnas) {
      const QByteArray sql = QString("UPDATE %1 SET %2 = $1 WHERE %2 = $2").arg(col[0], col[1]).toUtf8();
      PQclear(PQprepare(c, ("c" + QByteArray::number(n++)).constData(), sql.constData(), 2, nullptr));
    }
    PQclear(PQprepare(c, "ref", "UPDATE Referen SET Ref_Cli = $1 WHERE Ref_Cli = $2", 2, nullptr));
    std::int32_t nuevo = 1000000;
    {
      ColaPg cola(c);  // the updates pipelined, as the layer sends them
      for (std::int32_t viejo : v) {
        const QByteArray a = QByteArray::number(nuevo), b = QByteArray::number(viejo);
        const char* val[2] = {a.constData(), b.constData()};
        for (int i = 0; i < n; ++i) cola.envia(("c" + QByteArray::number(i)).constData(), 2, val);
        cola.envia("ref", 2, val);
        ++nuevo;
      }
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    }
    PQclear(PQexec(c, "DEALLOCATE ALL"));
    PQclear(PQexec(c, "COMMIT"));
    state.PauseTiming();
    deshaz();
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kLargos);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  seam::setPresenter([](const seam::Request&) {
    seam::Answer a;
    a.button = seam::Yes;
    return a;
  });
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_reparaciones");
  registraPar(pg, "Direct", "Agentes100000", BM_LayerAgentes, BM_SqliteDirectAgentes, BM_PgDirectAgentes, 3);
  registraPar(pg, "Direct", "Recargo100000", BM_LayerRecargo, BM_SqliteDirectRecargo, BM_PgDirectRecargo, 3);
  registraPar(pg, "Direct", "Renumera5000", BM_LayerRenumera, BM_SqliteDirectRenumera, BM_PgDirectRenumera, 3);
  Corre(argc, argv);
  return 0;
}
