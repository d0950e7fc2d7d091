// The periodic concepts of clients on one company of 10,000 clients: the range
// assignment of one concept line to every client (half of them holding it
// already, so half are created and every one is rewritten) and the price
// update of 10,000 lines (one per client) (bases, VAT, surcharge and withholding), each
// through the program's routine (the data layer, one transaction) against the
// engine's own API doing the same writes in one transaction. Embedded
// database; also PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/charges/FrmasigLogica.h"
#include "invoicing/charges/frmActPvPLogica.h"
#include "startup/CreaBDemp.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

using namespace bench;

constexpr int kClientes = 10000;
constexpr int kConcepto = 7;

void empresa(bool pg) {
  db::clearPool();
  MMain::ConexionBDEmpresa().close();
  rehaceCatalogos(pg, {"TnEmp7"});
  db::Connection c(cadena(pg, "TnEmp7"));
  CreaBDemp::EjecutarScript(raiz() + "/data/scripsF/TablasEmpFac.sql", c);
  db::Transaction t(c);
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_sec, Cli_Ret, Cli_rec, Cli_TVenta, "
                       "Cli_Baja, Cli_TarAct) VALUES (?, ?, 0, '0', ?, ?, ?, '', 0)");
  for (int i = 1; i <= kClientes; ++i)
    cli.run({i, QString("N%1").arg(i), i % 3 == 0 ? 15.0 : 0.0, i % 2 ? "S" : "N", i % 50 == 0 ? "E" : ""});
  t.commit();
  MMain::ConexionBDEmpresa().open(cadena(pg, "TnEmp7"));
}

// Half of the clients hold the concept before each run.
void reinicia(db::Connection& c) {
  c.execute("DELETE FROM Lineas");
  c.execute("INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_bas, lin_dto, lin_iva, lin_per, lin_ret) "
            "SELECT Cli_cod, 7, 'VIEJA', 10.23, 0, 21, 'M', 1 FROM Clientes WHERE Cli_cod % 2 = 0");
}

LineaAsig linea() {
  LineaAsig l;
  l.con = kConcepto;
  l.des = "CUOTA MENSUAL";
  l.per = "M";
  l.ini = QDate(2021, 1, 1);
  l.bas = 100;
  l.dto = 12.5;
  l.iva = 21;
  return l;
}

void BM_AsignaLayer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresa(pg);
  auto& c = MMain::ConexionBDEmpresa();
  FrmasigLogica l;
  l.decimales = 2;
  l.ModoRangos = true;
  for (auto _ : state) {
    state.PauseTiming();
    reinicia(c);
    state.ResumeTiming();
    if (l.AsignaRangoSinPreguntas(RangoAsig{1, kClientes, 0, 0}, linea(), true, true) != kClientes)
      state.SkipWithError("range assignment wrote a different number of clients");
  }
  state.SetItemsProcessed(state.iterations() * kClientes);
}

// The statements the raw runs share: the range's clients, those holding the
// concept, the creation and the rewrite of one line.
const char* kClientesSql = "SELECT cli_cod, cli_ret, cli_rec, Cli_TVenta, cli_sec, Cli_Baja, Cli_RegId FROM clientes "
                           "WHERE cli_cod >= 1 AND cli_cod <= 10000 ORDER BY cli_cod";
const char* kTienenSql = "SELECT cli_cod FROM lineas WHERE con_cod = 7 AND cli_cod >= 1 AND cli_cod <= 10000";
constexpr std::size_t kTramo = 500;

// The hold of n clients between two bounds and the read of each one's
// identity under it: on the server one statement that locks them as a write
// that keeps the key locks them; on SQLite each rewritten to itself (the
// file's write lock), then read (`lectura`; cheaper than the same update
// with RETURNING).
QByteArray retieneSql(std::size_t n, bool pg, bool lectura = false) {
  const QByteArray en = pg ? "cli_cod >= $1::int AND cli_cod <= $2::int AND cli_cod IN ("
                           : "cli_cod >= ? AND cli_cod <= ? AND cli_cod IN (";
  QByteArray s = pg || lectura ? "SELECT cli_cod, Cli_RegId FROM Clientes WHERE " + en
                               : "UPDATE Clientes SET cli_cod = cli_cod WHERE " + en;
  for (std::size_t i = 0; i < n; ++i) {
    if (i) s += ',';
    s += pg ? "$" + QByteArray::number(qulonglong(i + 3)) + "::int" : QByteArray("?");
  }
  return s + (pg ? ") FOR NO KEY UPDATE" : ")");
}

// The creation of n missing lines and the write of n lines of the same rates.
QByteArray insercionSql(std::size_t n, bool pg) {
  QByteArray s = "INSERT INTO Lineas (cli_cod,con_cod) VALUES ";
  for (std::size_t i = 0; i < n; ++i) {
    if (i) s += ',';
    s += pg ? "($" + QByteArray::number(qulonglong(2 * i + 1)) + "::int,$" + QByteArray::number(qulonglong(2 * i + 2)) +
                  "::int)"
            : QByteArray("(?,?)");
  }
  return s;
}
QByteArray escrituraSql(std::size_t n, bool pg) {
  QByteArray s = pg ? "UPDATE Lineas SET lin_des=$1, lin_per=$2, lin_fec=$3::timestamp, lin_bas=$4::float8, "
                      "lin_dto=$5::float8, Lin_CEmp=$6::int, Lin_Sup=$7, lin_fin=$8::timestamp, lin_iva=$9::float8, "
                      "lin_cuo=$10::float8, lin_ret=$11::float8, lin_rec=$12::float8 WHERE con_cod=$13::int AND cli_cod IN ("
                    : "UPDATE Lineas SET lin_des=?, lin_per=?, lin_fec=?, lin_bas=?, lin_dto=?, Lin_CEmp=?, Lin_Sup=?, "
                      "lin_fin=?, lin_iva=?, lin_cuo=?, lin_ret=?, lin_rec=? WHERE con_cod=? AND cli_cod IN (";
  for (std::size_t i = 0; i < n; ++i) {
    if (i) s += ',';
    s += pg ? "$" + QByteArray::number(qulonglong(14 + i)) + "::int" : QByteArray("?");
  }
  return s + ')';
}

void BM_AsignaSqlite(benchmark::State& state) {
  empresa(false);
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  sqlite3* d = sqliteCiego("tnemp7.db");
  sqlite3_stmt *sc, *st;
  sqlite3_prepare_v2(d, kClientesSql, -1, &sc, nullptr);
  sqlite3_prepare_v2(d, kTienenSql, -1, &st, nullptr);
  // Each text prepared once, as the layer keeps its statements.
  std::map<QByteArray, sqlite3_stmt*> preparadas;
  const auto preparada = [&](const QByteArray& sql) {
    sqlite3_stmt*& s = preparadas[sql];
    if (!s) sqlite3_prepare_v2(d, sql.constData(), int(sql.size()), &s, nullptr);
    return s;
  };
  for (auto _ : state) {
    state.PauseTiming();
    exec(d, "DELETE FROM Lineas");
    exec(d, "INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_bas, lin_dto, lin_iva, lin_per, lin_ret) "
            "SELECT Cli_cod, 7, 'VIEJA', 10.23, 0, 21, 'M', 1 FROM Clientes WHERE Cli_cod % 2 = 0");
    state.ResumeTiming();
    exec(d, "BEGIN IMMEDIATE");
    struct Cli {
      int cod;
      double ret;
      bool rec, normal;
      QByteArray id;
    };
    std::vector<Cli> clis;
    // Each client read as the routine reads it: the texts trimmed, the
    // section (a text) taken as a number and checked against the range.
    while (sqlite3_step(sc) == SQLITE_ROW) {
      const auto texto = [&](int col) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sc, col)),
                                 sqlite3_column_bytes(sc, col))
            .trimmed();
      };
      if (texto(5).compare("S", Qt::CaseInsensitive) == 0) continue;
      if (sqlite3_column_type(sc, 4) == SQLITE_NULL) continue;
      bool ok = true;
      const QString sec = texto(4);
      if ((sec.isEmpty() ? 0 : sec.toInt(&ok)) != 0 || !ok) continue;
      clis.push_back({sqlite3_column_int(sc, 0), sqlite3_column_double(sc, 1),
                      texto(2).compare("S", Qt::CaseInsensitive) == 0, texto(3).isEmpty(),
                      QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(sc, 6)), sqlite3_column_bytes(sc, 6))});
    }
    sqlite3_reset(sc);
    // The clients held, 500 a statement, each one's identity read under the
    // hold and compared with the one read (those gone or replaced left
    // out), then those holding the concept.
    std::vector<char> idos(kClientes + 1, 0);
    for (std::size_t i = 0; i < clis.size(); i += kTramo) {
      const std::size_t hasta = std::min(clis.size(), i + kTramo);
      const auto liga = [&](sqlite3_stmt* x) {
        sqlite3_bind_int(x, 1, clis[i].cod);
        sqlite3_bind_int(x, 2, clis[hasta - 1].cod);
        for (std::size_t j = i; j < hasta; ++j) sqlite3_bind_int(x, int(j - i + 3), clis[j].cod);
        return x;
      };
      sqlite3_stmt* sh = liga(preparada(retieneSql(hasta - i, false)));
      sqlite3_step(sh);
      sqlite3_reset(sh);
      sqlite3_stmt* sl = liga(preparada(retieneSql(hasta - i, false, true)));
      std::map<int, QByteArray> quedan;
      while (sqlite3_step(sl) == SQLITE_ROW)
        quedan[sqlite3_column_int(sl, 0)] =
            QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(sl, 1)), sqlite3_column_bytes(sl, 1));
      sqlite3_reset(sl);
      for (std::size_t j = i; j < hasta; ++j) {
        const auto q = quedan.find(clis[j].cod);
        if (q == quedan.end() || q->second != clis[j].id) idos[std::size_t(clis[j].cod)] = 1;
      }
    }
    std::erase_if(clis, [&](const Cli& k) { return idos[std::size_t(k.cod)] != 0; });
    std::vector<char> tiene(kClientes + 1, 0);
    while (sqlite3_step(st) == SQLITE_ROW) tiene[std::size_t(sqlite3_column_int(st, 0))] = 1;
    sqlite3_reset(st);
    // The missing lines created, then every line written, clients with the
    // same rates together, 500 a statement, as the routine does.
    const double N = 87.5, cuota = 18.375, rec = 4.55;
    std::vector<int> nuevos;
    std::map<std::array<double, 4>, std::vector<int>> porTipos;
    for (const Cli& k : clis) {
      if (!tiene[std::size_t(k.cod)]) nuevos.push_back(k.cod);
      const bool normal = k.normal;
      porTipos[{normal ? 21 : 0.0, normal ? cuota : 0, normal ? N * k.ret / 100 : 0, normal && k.rec ? rec : 0}]
          .push_back(k.cod);
    }
    for (std::size_t i = 0; i < nuevos.size(); i += kTramo) {
      const std::size_t hasta = std::min(nuevos.size(), i + kTramo);
      sqlite3_stmt* s = preparada(insercionSql(hasta - i, false));
      for (std::size_t j = i; j < hasta; ++j) {
        sqlite3_bind_int(s, int(2 * (j - i) + 1), nuevos[j]);
        sqlite3_bind_int(s, int(2 * (j - i) + 2), 7);
      }
      sqlite3_step(s);
      sqlite3_reset(s);
    }
    for (const auto& [tipos, cods] : porTipos)
      for (std::size_t i = 0; i < cods.size(); i += kTramo) {
        const std::size_t hasta = std::min(cods.size(), i + kTramo);
        sqlite3_stmt* su = preparada(escrituraSql(hasta - i, false));
        sqlite3_bind_text(su, 1, "CUOTA MENSUAL", -1, SQLITE_STATIC);
        sqlite3_bind_text(su, 2, "M", -1, SQLITE_STATIC);
        sqlite3_bind_text(su, 3, "2021-01-01", -1, SQLITE_STATIC);
        sqlite3_bind_double(su, 4, 100);
        sqlite3_bind_double(su, 5, 12.5);
        sqlite3_bind_int(su, 6, 0);
        sqlite3_bind_text(su, 7, "N", -1, SQLITE_STATIC);
        sqlite3_bind_text(su, 8, "1900-01-01", -1, SQLITE_STATIC);
        for (int t = 0; t < 4; ++t) sqlite3_bind_double(su, 9 + t, tipos[size_t(t)]);
        sqlite3_bind_int(su, 13, 7);
        for (std::size_t j = i; j < hasta; ++j) sqlite3_bind_int(su, int(14 + j - i), cods[j]);
        sqlite3_step(su);
        sqlite3_reset(su);
      }
    exec(d, "COMMIT");
  }
  for (sqlite3_stmt* s : {sc, st}) sqlite3_finalize(s);
  for (auto& [t, s] : preparadas) sqlite3_finalize(s);
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

void BM_AsignaPg(benchmark::State& state) {
  empresa(true);
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  PGconn* c = pgDirecto("tnemp7");
  // Each text prepared once, as the layer keeps its statements.
  std::map<QByteArray, QByteArray> preparadas;
  const auto preparada = [&](const QByteArray& sql, int n) {
    QByteArray& nombre = preparadas[sql];
    if (nombre.isEmpty()) {
      nombre = "s" + QByteArray::number(qulonglong(preparadas.size()));
      PQclear(PQprepare(c, nombre.constData(), sql.constData(), n, nullptr));
    }
    return nombre;
  };
  for (auto _ : state) {
    state.PauseTiming();
    PQclear(PQexec(c, "DELETE FROM Lineas"));
    PQclear(PQexec(c, "INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_bas, lin_dto, lin_iva, lin_per, lin_ret) "
                      "SELECT Cli_cod, 7, 'VIEJA', 10.23, 0, 21, 'M', 1 FROM Clientes WHERE Cli_cod % 2 = 0"));
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    PGresult* r = PQexec(c, kClientesSql);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(r));
    std::vector<int> filas;
    // Each client read as the routine reads it (see the SQLite run).
    for (int i = 0; i < PQntuples(r); ++i) {
      if (QString::fromUtf8(PQgetvalue(r, i, 5)).trimmed().compare("S", Qt::CaseInsensitive) == 0) continue;
      if (PQgetisnull(r, i, 4)) continue;
      bool ok = true;
      const QString sec = QString::fromUtf8(PQgetvalue(r, i, 4)).trimmed();
      if ((sec.isEmpty() ? 0 : sec.toInt(&ok)) != 0 || !ok) continue;
      filas.push_back(i);
    }
    // The clients held, 500 a statement, each one's identity read under the
    // hold and compared with the one read (those gone or replaced left
    // out), then those holding the concept.
    std::vector<char> idos(kClientes + 1, 0);
    for (std::size_t i = 0; i < filas.size(); i += kTramo) {
      const std::size_t hasta = std::min(filas.size(), i + kTramo);
      std::vector<const char*> v{PQgetvalue(r, filas[i], 0), PQgetvalue(r, filas[hasta - 1], 0)};
      for (std::size_t j = i; j < hasta; ++j) v.push_back(PQgetvalue(r, filas[j], 0));
      const QByteArray s = preparada(retieneSql(hasta - i, true), int(v.size()));
      PGresult* h = PQexecPrepared(c, s.constData(), int(v.size()), v.data(), nullptr, nullptr, 0);
      if (PQresultStatus(h) != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(h));
      std::map<int, std::string> quedan;
      for (int k = 0; k < PQntuples(h); ++k) quedan[atoi(PQgetvalue(h, k, 0))] = PQgetvalue(h, k, 1);
      PQclear(h);
      for (std::size_t j = i; j < hasta; ++j) {
        const int cod = atoi(PQgetvalue(r, filas[j], 0));
        const auto q = quedan.find(cod);
        if (q == quedan.end() || q->second != PQgetvalue(r, filas[j], 6)) idos[std::size_t(cod)] = 1;
      }
    }
    std::erase_if(filas, [&](int i) { return idos[std::size_t(atoi(PQgetvalue(r, i, 0)))] != 0; });
    std::vector<char> tiene(kClientes + 1, 0);
    PGresult* t = PQexec(c, kTienenSql);
    for (int i = 0; i < PQntuples(t); ++i) tiene[std::size_t(atoi(PQgetvalue(t, i, 0)))] = 1;
    PQclear(t);
    // The missing lines created, then every line written, clients with the
    // same rates together, 500 a statement, as the routine does.
    std::vector<QByteArray> nuevos;
    std::map<std::array<QByteArray, 4>, std::vector<QByteArray>> porTipos;
    for (const int i : filas) {
      const QByteArray cod = PQgetvalue(r, i, 0);
      if (!tiene[std::size_t(cod.toInt())]) nuevos.push_back(cod);
      const bool normal = QString::fromUtf8(PQgetvalue(r, i, 3)).trimmed().isEmpty();
      const QByteArray ret = QByteArray::number(normal ? 87.5 * atof(PQgetvalue(r, i, 1)) / 100 : 0);
      const bool conRec = QString::fromUtf8(PQgetvalue(r, i, 2)).trimmed().compare("S", Qt::CaseInsensitive) == 0;
      porTipos[{normal ? "21" : "0", normal ? "18.375" : "0", ret, normal && conRec ? "4.55" : "0"}].push_back(cod);
    }
    for (std::size_t i = 0; i < nuevos.size(); i += kTramo) {
      const std::size_t hasta = std::min(nuevos.size(), i + kTramo);
      std::vector<const char*> v;
      for (std::size_t j = i; j < hasta; ++j) {
        v.push_back(nuevos[j].constData());
        v.push_back("7");
      }
      const QByteArray s = preparada(insercionSql(hasta - i, true), int(v.size()));
      PQclear(PQexecPrepared(c, s.constData(), int(v.size()), v.data(), nullptr, nullptr, 0));
    }
    for (const auto& [tipos, cods] : porTipos)
      for (std::size_t i = 0; i < cods.size(); i += kTramo) {
        const std::size_t hasta = std::min(cods.size(), i + kTramo);
        std::vector<const char*> v{"CUOTA MENSUAL", "M", "2021-01-01", "100", "12.5", "0", "N", "1900-01-01",
                                   tipos[0].constData(), tipos[1].constData(), tipos[2].constData(),
                                   tipos[3].constData(), "7"};
        for (std::size_t j = i; j < hasta; ++j) v.push_back(cods[j].constData());
        const QByteArray s = preparada(escrituraSql(hasta - i, true), int(v.size()));
        PGresult* ru = PQexecPrepared(c, s.constData(), int(v.size()), v.data(), nullptr, nullptr, 0);
        if (PQresultStatus(ru) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(ru));
        PQclear(ru);
      }
    PQclear(r);
    PQclear(PQexec(c, "COMMIT"));
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

// ---- price update ------------------------------------------------------------------

void BM_PreciosLayer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresa(pg);
  auto& c = MMain::ConexionBDEmpresa();
  reinicia(c);
  c.execute("INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_bas, lin_dto, lin_iva, lin_per, lin_ret) "
            "SELECT Cli_cod, 8, 'OTRA', 20.5, 5, 10, 'T', 0 FROM Clientes WHERE Cli_cod % 2 = 1");
  ActPvPLineas::Datos d;
  d.porcentaje = 0;  // rounds and recomputes the same rows every run
  d.multiplo = true;
  for (auto _ : state) ActPvPLineas::Actualiza(d, true);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

QStringList preciosDirectos(bool pg) {
  const QString r2 = pg ? "round((%1)::numeric, 2)::float8" : "round(%1, 2)";
  const QString neto = "(Lin_bas - " + r2.arg("Lin_bas * Lin_dto / 100") + ")";
  const QString rec = "(CASE WHEN Lin_iva = 4 THEN 0.5 WHEN Lin_iva = 7 OR Lin_iva = 8 THEN 1 WHEN Lin_iva = 10 THEN "
                      "1.4 WHEN Lin_iva = 16 OR Lin_iva = 18 THEN 4 WHEN Lin_iva = 21 THEN 5.2 ELSE 0 END)";
  return {"UPDATE lineas SET Lin_bas = " + r2.arg("(lin_bas + lin_bas * 0) / 5") +
              " * 5 WHERE Cli_cod IN (SELECT Cli_cod FROM clientes WHERE coalesce(Cli_TarAct,0) = 0 AND Cli_cod >= 1 "
              "AND Cli_cod <= 999999) AND con_cod >= 1 AND con_cod <= 9999",
          "UPDATE lineas SET Lin_cuo = " + r2.arg(neto + " * Lin_iva / 100"),
          "UPDATE lineas SET Lin_Rec = " + r2.arg(neto + " * " + rec + " / 100") +
              " WHERE Cli_cod IN (SELECT Cli_cod FROM clientes WHERE coalesce(Cli_Rec,'') = 'S' AND Cli_cod >= 1 AND "
              "Cli_cod <= 999999)",
          "UPDATE lineas SET Lin_ret = " +
              r2.arg(neto + " * (SELECT coalesce(clientes.Cli_ret,0) FROM clientes WHERE clientes.Cli_cod = "
                            "lineas.Cli_cod) / 100") +
              " WHERE Cli_cod IN (SELECT Cli_cod FROM clientes WHERE coalesce(Cli_TarAct,0) = 0 AND Cli_cod >= 1 AND "
              "Cli_cod <= 999999)"};
}

void BM_PreciosSqlite(benchmark::State& state) {
  empresa(false);
  reinicia(MMain::ConexionBDEmpresa());
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_bas, lin_dto, lin_iva, lin_per, lin_ret) "
      "SELECT Cli_cod, 8, 'OTRA', 20.5, 5, 10, 'T', 0 FROM Clientes WHERE Cli_cod % 2 = 1");
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  sqlite3* d = sqliteCiego("tnemp7.db");
  const auto s = preciosDirectos(false);
  for (auto _ : state) {
    exec(d, "BEGIN IMMEDIATE");
    for (const auto& x : s) {
      char* err = nullptr;
      if (sqlite3_exec(d, x.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        state.SkipWithError(err);
        sqlite3_free(err);
      }
    }
    exec(d, "COMMIT");
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

void BM_PreciosPg(benchmark::State& state) {
  empresa(true);
  reinicia(MMain::ConexionBDEmpresa());
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_bas, lin_dto, lin_iva, lin_per, lin_ret) "
      "SELECT Cli_cod, 8, 'OTRA', 20.5, 5, 10, 'T', 0 FROM Clientes WHERE Cli_cod % 2 = 1");
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  PGconn* c = pgDirecto("tnemp7");
  const auto s = preciosDirectos(true);
  for (auto _ : state) {
    PQclear(PQexec(c, "BEGIN"));
    for (const auto& x : s) {
      PGresult* r = PQexec(c, x.toUtf8().constData());
      if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kClientes);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_cargos");
  const auto ms = benchmark::kMillisecond;
  benchmark::RegisterBenchmark("Layer/AsignaRango10000/sqlite", BM_AsignaLayer)->Arg(0)->Unit(ms);
  benchmark::RegisterBenchmark("Raw/AsignaRango10000/sqlite", BM_AsignaSqlite)->Unit(ms);
  benchmark::RegisterBenchmark("Layer/ActPvP10000/sqlite", BM_PreciosLayer)->Arg(0)->Unit(ms);
  benchmark::RegisterBenchmark("Raw/ActPvP10000/sqlite", BM_PreciosSqlite)->Unit(ms);
  if (pg) {
    benchmark::RegisterBenchmark("Layer/AsignaRango10000/postgres", BM_AsignaLayer)->Arg(1)->Unit(ms);
    benchmark::RegisterBenchmark("Raw/AsignaRango10000/postgres", BM_AsignaPg)->Unit(ms);
    benchmark::RegisterBenchmark("Layer/ActPvP10000/postgres", BM_PreciosLayer)->Arg(1)->Unit(ms);
    benchmark::RegisterBenchmark("Raw/ActPvP10000/postgres", BM_PreciosPg)->Unit(ms);
  }
  Corre(argc, argv);
  return 0;
}
