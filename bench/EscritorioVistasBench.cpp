// The traffic desk's views loaded over 10,000 case files of company 1: each
// clients' case file with its own client (a person of the address register),
// a collaborator, a vehicle whose record names the client, and a transfer
// document.
//
// Per view (1 case files with collaborator and vehicle, 2 procedures, 3
// persons, 4 the transfers' consultation with collaborator and vehicle, 5
// every vehicle): "Grid" is what the desk does, the statement of
// casefiles::EscritorioTrafico::SentenciaVista opened in the desk's grid
// until its first rows are painted; "Layer" runs that statement through the
// data layer; "Raw" sends the same statement, as the layer hands it to the
// engine, through the engine's own API and does what the grid does: every
// row stepped through and kept, the first screenful's values turned into
// the texts the grid shows and painted as the grid's view paints them, each
// cell through the application's style (bench/BenchComun.h, as the grid
// benchmark's raw side paints).
//
// The engines' statistics are taken once the rows are in. Embedded
// database; also PostgreSQL when MORVAN_TEST_PG holds a libpq
// conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "casefiles/desk/EscritorioTrafico.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace bench;

constexpr int kExpedientes = 10000;
constexpr int kEnVista = 40;

constexpr int kVistas[] = {1, 2, 3, 4, 5};
int preparado = -1;  // the engine the office was last laid out on
QString sentencias[2][6];

void prepara(bool pg) {
  if (preparado == int(pg)) return;
  creaOficina(pg);
  abreConexiones();
  db::Connection& p = MMain::ConexionPrincipal();
  db::Connection& c = MMain::ConexionBDEmpresa();
  {
    db::Transaction t(p);
    auto persona = p.prepare(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_pob, Dir_pro, Dir_cpo) "
        "VALUES (?, 0, ?, ?, ?, 'OURENSE', 'OURENSE', '32001')");
    for (int n = 0; n <= kExpedientes; ++n)
      persona.run({QStringLiteral("%1X").arg(n, 8, 10, QChar('0')), QStringLiteral("APELLIDO%1").arg(n % 977),
                   QStringLiteral("SEGUNDO%1").arg(n % 113), QStringLiteral("NOMBRE %1").arg(n)});
    t.commit();
  }
  db::Transaction t(c);
  c.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (1, 'TRANSFERENCIA', 1), "
            "(2, 'MATRICULACION', 3), (3, 'BAJA', 4)");
  auto cliente = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Cola) VALUES (?, ?, 0, ?)");
  auto expediente = c.prepare(
      "INSERT INTO Expedien (Exp_num, Exp_des, Exp_est, Exp_cli, Exp_clic, Exp_age, Exp_ges, Exp_ini, Exp_ref, "
      "Exp_estadomandato, MarcaSiga, Usu) VALUES (?, ?, ?, ?, ?, 0, 1, ?, ?, 0, 0, '')");
  auto vehiculo = c.prepare("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_cli, Ref_mat) VALUES (?, ?, ?, ?, ?)");
  auto documento = c.prepare("INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_Tasa, Trans_CET, Trans_CETrans) "
                             "VALUES (?, ?, ?, '32', ?)");
  cliente.run({0, QStringLiteral("00000000X"), 1});  // the collaborator
  for (int n = 1; n <= kExpedientes; ++n) {
    const QString matricula = QStringLiteral("%1BCD").arg(n, 5, 10, QChar('0'));
    const QDateTime dia(QDate(2021, 1, 1).addDays(n % 365), QTime(0, 0));
    cliente.run({n, QStringLiteral("%1X").arg(n, 8, 10, QChar('0')), 0});
    expediente.run({n, QStringLiteral("EXPEDIENTE %1").arg(n), n % 9, n, n, dia, matricula});
    vehiculo.run({matricula, QStringLiteral("MARCA%1").arg(n % 31), QStringLiteral("MODELO %1").arg(n % 211),
                  QString::number(n), dia});
    documento.run({n, matricula, QStringLiteral("%1").arg(n, 12, 10, QChar('0')), QStringLiteral("C%1").arg(n)});
  }
  t.commit();
  // The engine's statistics, as an office in use has them (the server's
  // own background analysis would take them a moment later).
  if (pg) {
    PGconn* k = pgDirecto("tnemp1");
    PQclear(PQexec(k, "ANALYZE"));
    PQfinish(k);
  } else {
    for (const char* f : {"tnemp1.db", "rakoval.db"}) {
      sqlite3* d = sqliteDirecto(f);
      exec(d, "ANALYZE");
      sqlite3_close(d);
    }
  }
  // The statements of the views as the desk builds them: everything listed
  // (no period), collaborator and vehicle shown.
  casefiles::EscritorioTrafico e;
  e.Equipo = "PC01";
  for (int v : kVistas) {
    e.MuestraVista(v);
    e.VistaActual = v;
    e.Periodo = 5;
    e.VerColaborador = e.VerVehiculo = true;
    e.Todos = e.TodosP = true;
    sentencias[pg ? 1 : 0][v] = e.SentenciaVista(v);
  }
  preparado = int(pg);
}

int vista(const benchmark::State& s) { return int(s.range(1)); }

// The desk's grid in a window of the desk's size, shown on the offscreen screen.
struct Ventana {
  QWidget w;
  ui::grid::TnGrid* grid;
  Ventana() {
    w.resize(1200, 700);
    grid = new ui::grid::TnGrid(&w);
    grid->resize(1200, 700);
    grid->setCadena(MMain::ConexionEmpresa);
    w.show();
    QApplication::processEvents();
  }
};

void BM_Grid(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  Ventana v;
  const QString& sql = sentencias[pg ? 1 : 0][vista(state)];
  // Opened once untimed, as the desk's grid has been by the time a user
  // changes views (and as the raw side's geometry is taken): the first
  // painting of a new widget is not the view's cost.
  v.grid->Abrir(sql);
  QApplication::processEvents();
  for (auto _ : state) {
    v.grid->Abrir(sql);
    benchmark::DoNotOptimize(v.grid->vista()->viewport()->grab());
    state.PauseTiming();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rows"] = v.grid->filas();
}

void BM_Layer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  const QString& sql = sentencias[pg ? 1 : 0][vista(state)];
  long filas = 0;
  for (auto _ : state) {
    auto rs = db::pooled(MMain::ConexionEmpresa).query(sql);
    filas = 0;
    for (; !rs->eof(); rs->moveNext())
      if (filas++ < kEnVista)
        for (int i = 0; i < rs->fieldCount(); ++i) benchmark::DoNotOptimize(rs->value(i));
  }
  state.counters["rows"] = double(filas);
}

// Where the desk's grid paints the view's first rows (taken once, untimed,
// from a shown grid that opened the same statement).
Geometria geometria(const QString& sql) {
  Ventana v;
  v.grid->Abrir(sql);
  QApplication::processEvents();
  return geometriaDe(v.grid->vista());
}

void BM_Raw(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  const QString& sql = sentencias[pg ? 1 : 0][vista(state)];
  const QByteArray texto = db::pooled(MMain::ConexionEmpresa).translate(sql).toUtf8();
  const Geometria g = geometria(sql);
  long filas = 0;
  if (pg) {
    PGconn* p = pgDirecto("tnemp1");
    for (auto _ : state) {
      PGresult* r = PQexec(p, texto.constData());
      if (PQresultStatus(r) != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(r));
      filas = PQntuples(r);
      std::vector<FilaPintada> vistas;
      for (int i = 0; i < filas && i < kEnVista; ++i) vistas.push_back(filaPg(r, i));
      pintaFilas(g, vistas);
      PQclear(r);
    }
    PQfinish(p);
  } else {
    sqlite3* d = sqliteComoLaCapa("tnemp1.db");
    for (const char* a : {"empresas", "rakoval"})
      exec(d, QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %2").arg(tmp->path(), a).toUtf8().constData());
    for (auto _ : state) {
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v2(d, texto.constData(), -1, &s, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(d));
        break;
      }
      const int n = sqlite3_column_count(s);
      std::vector<int> clases = clasesSqlite(s);
      bool sinClase = std::find(clases.begin(), clases.end(), -1) != clases.end();
      std::vector<FilaPintada> vistas;
      // its memory kept for the next run, as the layer keeps the blocks of a
      // freed result
      static Guardadas guardadas;
      guardadas.clear();
      filas = 0;
      while (sqlite3_step(s) == SQLITE_ROW) {
        guardaFila(s, n, guardadas);
        if (sinClase) sinClase = tipaSqlite(s, clases);
        if (filas++ < kEnVista) vistas.push_back(filaSqlite(s, clases));
      }
      sqlite3_finalize(s);
      pintaFilas(g, vistas);
      benchmark::DoNotOptimize(guardadas);
    }
    sqlite3_close(d);
  }
  state.counters["rows"] = double(filas);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_escritorio_vistas");
  auto registra = [&](const char* motor, int arg) {
    for (int v : kVistas)
      for (auto [lado, f] : {std::pair<const char*, void (*)(benchmark::State&)>{"Grid", BM_Grid},
                             {"Layer", BM_Layer},
                             {"Raw", BM_Raw}})
        benchmark::RegisterBenchmark((QStringLiteral("%1/DeskView%2_10000/%3").arg(lado).arg(v).arg(motor)).toUtf8().constData(), f)
            ->Args({arg, v})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
  };
  registra("sqlite", 0);
  if (pg) registra("postgres", 1);
  Corre(argc, argv);
  return 0;
}
