// The data grid against each engine's own API: a list of 100,000 rows opened
// in the grid until its first rows are painted, and the same list narrowed by
// a value typed in the filter bar; beside them the raw engine runs the very
// statements the grid ran (as the data layer hands them to the engine) and
// reads what the grid reads: every row counted, the rows in view read. Runs on the embedded database; also on PostgreSQL when
// MORVAN_TEST_PG holds a libpq conninfo of a server where databases may be
// created.

#include "BenchComun.h"
#include "db/Database.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace bench;

constexpr int kRows = 100000;
const QString kLista =
    "SELECT F.Cod, F.Nombre AS [NOMBRE], F.Importe AS IMPORTE FROM Filas F WHERE F.Baja = 0 ORDER BY F.Cod";
// The same list with a date column.
const QString kListaFecha =
    "SELECT F.Cod, F.Nombre AS [NOMBRE], F.Importe AS IMPORTE, F.Alta FROM Filas F WHERE F.Baja = 0 ORDER BY F.Cod";
const QString& lista(const benchmark::State& state) { return state.range(1) ? kListaFecha : kLista; }
const QString kTecleado = "NOMBRE 1234";
QString filtradas[2];  // the statement the grid ran for the typed value, per engine

QString cadena(bool pg) { return bench::cadena(pg, "GridBench"); }

void prepara(bool pg) {
  db::clearPool();
  db::Connection server(bench::cadena(pg, ""));
  if (server.catalogExists("GridBench")) return;
  server.createCatalog("GridBench");
  db::Connection c(cadena(pg));
  c.execute("CREATE TABLE Filas (Cod INT, Nombre NVARCHAR(50), Importe FLOAT, Alta DATETIME, Baja INT)");
  db::Transaction t(c);
  auto lote = c.prepare("INSERT INTO Filas (Cod, Nombre, Importe, Alta, Baja) VALUES (?, ?, ?, ?, 0)");
  for (int i = 0; i < kRows; ++i)
    lote.run({i, QStringLiteral("NOMBRE %1").arg(i), i * 1.5, QDate(2021, 1, 1).addDays(i % 365)});
  t.commit();
}

// A window with the grid, shown on the offscreen screen.
struct Ventana {
  QWidget w;
  ui::grid::TnGrid* grid;
  explicit Ventana(bool pg) {
    w.resize(800, 600);
    grid = new ui::grid::TnGrid(&w);
    grid->resize(800, 600);
    grid->setCadena(cadena(pg));
    w.show();
    QApplication::processEvents();
  }
  // paints the rows in view, as the screen would
  void pinta() { benchmark::DoNotOptimize(grid->vista()->viewport()->grab()); }
};

// The statement the grid runs for the typed value; taken from a shown grid
// the first time a case needs it, so each case runs in any order.
const QString& filtrada(bool pg) {
  QString& sql = filtradas[pg ? 1 : 0];
  if (sql.isEmpty()) {
    Ventana v(pg);
    v.grid->Abrir(kLista);
    v.grid->setFilterText(1, kTecleado);
    v.grid->FiltrarGrid();
    sql = v.grid->RecordSource();
  }
  return sql;
}

void BM_GridOpen(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  Ventana v(pg);
  for (auto _ : state) {
    v.grid->Abrir(lista(state));
    v.pinta();
    state.PauseTiming();
    QApplication::processEvents();  // the list shown before is freed here
    state.ResumeTiming();
  }
  state.counters["rows"] = v.grid->filas();
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_LayerOpen(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  for (auto _ : state) benchmark::DoNotOptimize(db::pooled(cadena(pg)).query(lista(state)));
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_GridFilter(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  Ventana v(pg);
  v.grid->Abrir(kLista);
  for (auto _ : state) {
    v.grid->setFilterText(1, kTecleado);
    v.grid->FiltrarGrid();
    v.pinta();
    state.PauseTiming();
    filtradas[pg ? 1 : 0] = v.grid->RecordSource();
    v.grid->setFilterText(1, QString());
    v.grid->FiltrarGrid();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  v.grid->setFilterText(1, kTecleado);
  v.grid->FiltrarGrid();
  state.counters["rows"] = v.grid->filas();
}

void BM_GridScroll(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  Ventana v(pg);
  v.grid->Abrir(kLista);
  int fila = 0;
  for (auto _ : state) {
    fila = (fila + 7919) % kRows;
    v.grid->setRow(fila);
    v.pinta();
  }
}

// ---- the raw engines, reading what the grid reads ----------------------------
// The grid runs the statement to its end (it shows how many rows there are)
// and reads the values of the rows in view; the raw engine does the same: every
// row stepped through, counted and kept, the values of the first screenful
// read, turned into the texts the grid shows and painted as the grid's view
// paints them, each cell through the application's style, onto an image of
// the size of the grid's rows' area (bench/BenchComun.h).

constexpr int kEnVista = 40;

// Where the grid paints its rows, taken once from a shown grid with the same
// list (with `conFiltro`, narrowed by the typed value as the grid's filter run
// leaves it: with fewer rows the view has no scroll bar and is wider).
const Geometria& geometria(bool pg, const QString& sql, bool conFiltro = false) {
  static std::map<std::tuple<bool, QString, bool>, Geometria> hechas;
  auto it = hechas.find({pg, sql, conFiltro});
  if (it != hechas.end()) return it->second;
  Ventana v(pg);
  v.grid->Abrir(sql);
  if (conFiltro) {
    v.grid->setFilterText(1, kTecleado);
    v.grid->FiltrarGrid();
  }
  QApplication::processEvents();
  return hechas.emplace(std::tuple{pg, sql, conFiltro}, geometriaDe(v.grid->vista())).first->second;
}

sqlite3* sqliteAbierta = nullptr;
PGconn* pgAbierta = nullptr;

void leeSqlite(const QString& sql, const Geometria& g) {
  const QByteArray texto = db::pooled(cadena(false)).translate(sql).toUtf8();
  if (!sqliteAbierta) sqliteAbierta = sqliteComoLaCapa("gridbench.db");
  sqlite3* d = sqliteAbierta;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(d, texto.constData(), -1, &s, nullptr);
  std::vector<std::vector<QVariant>> filas;
  const int n = sqlite3_column_count(s);
  long total = 0;
  // its memory kept for the next run, as the layer keeps the blocks of a
  // freed result
  static Guardadas guardadas;
  guardadas.clear();
  std::vector<FilaPintada> textos;
  while (sqlite3_step(s) == SQLITE_ROW) {
    guardaFila(s, n, guardadas);
    if (total++ >= kEnVista) continue;
    std::vector<QVariant> f(static_cast<size_t>(n), QVariant());
    f[0] = sqlite3_column_int(s, 0);
    f[1] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    f[2] = sqlite3_column_double(s, 2);
    if (n > 3) f[3] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
    auto& t = textos.emplace_back();
    t.emplace_back(QString::number(f[0].toInt()), true);
    t.emplace_back(f[1].toString(), false);
    t.emplace_back(importeVista(f[2].toDouble()), true);
    if (n > 3) t.emplace_back(fechaVista(reinterpret_cast<const char*>(sqlite3_column_text(s, 3))), false);
    filas.push_back(std::move(f));
  }
  sqlite3_finalize(s);
  pintaFilas(g, textos);
  benchmark::DoNotOptimize(filas);
  benchmark::DoNotOptimize(total);
  benchmark::DoNotOptimize(guardadas);
}

void leePg(const QString& sql, const Geometria& g) {
  const QByteArray texto = db::pooled(cadena(true)).translate(sql).toUtf8();
  if (!pgAbierta) pgAbierta = pgDirecto("gridbench");
  PGconn* p = pgAbierta;
  PGresult* r = PQexec(p, texto.constData());
  std::vector<std::vector<QVariant>> filas;
  const int n = PQnfields(r);
  const long total = PQntuples(r);
  std::vector<FilaPintada> textos;
  for (int i = 0; i < total && i < kEnVista; ++i) {
    std::vector<QVariant> f(static_cast<size_t>(n), QVariant());
    f[0] = QByteArray(PQgetvalue(r, i, 0)).toInt();
    f[1] = QString::fromUtf8(PQgetvalue(r, i, 1));
    f[2] = QByteArray(PQgetvalue(r, i, 2)).toDouble();
    auto& t = textos.emplace_back();
    t.emplace_back(QString::number(f[0].toInt()), true);
    t.emplace_back(f[1].toString(), false);
    t.emplace_back(importeVista(f[2].toDouble()), true);
    if (n > 3) t.emplace_back(fechaVista(PQgetvalue(r, i, 3)), false);
    filas.push_back(std::move(f));
  }
  PQclear(r);
  pintaFilas(g, textos);
  benchmark::DoNotOptimize(filas);
  benchmark::DoNotOptimize(total);
}

void BM_RawOpen(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  const Geometria& g = geometria(pg, lista(state));
  for (auto _ : state) pg ? leePg(lista(state), g) : leeSqlite(lista(state), g);
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawFilter(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  const QString sql = filtrada(pg);
  const Geometria& g = geometria(pg, kLista, true);
  for (auto _ : state) pg ? leePg(sql, g) : leeSqlite(sql, g);
}

void BM_LayerFilter(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  const QString sql = filtrada(pg);
  for (auto _ : state) benchmark::DoNotOptimize(db::pooled(cadena(pg)).query(sql));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_gridbench");
  const auto ms = benchmark::kMillisecond;
  auto registra = [&](const char* motor, int arg) {
    const std::string m = motor;
    for (int fecha : {0, 1}) {
      const std::string sufijo = (fecha ? "WithDate/" : "/") + m;
      benchmark::RegisterBenchmark(("Grid/Open100k" + sufijo).c_str(), BM_GridOpen)->Args({arg, fecha})->Unit(ms)->Iterations(5);
      benchmark::RegisterBenchmark(("Raw/Open100k" + sufijo).c_str(), BM_RawOpen)->Args({arg, fecha})->Unit(ms)->Iterations(5);
      benchmark::RegisterBenchmark(("Layer/Open100k" + sufijo).c_str(), BM_LayerOpen)->Args({arg, fecha})->Unit(ms)->Iterations(5);
    }
    benchmark::RegisterBenchmark(("Grid/Filter100k/" + m).c_str(), BM_GridFilter)->Args({arg, 0})->Unit(ms)->Iterations(5);
    benchmark::RegisterBenchmark(("Raw/Filter100k/" + m).c_str(), BM_RawFilter)->Args({arg, 0})->Unit(ms)->Iterations(5);
    benchmark::RegisterBenchmark(("Layer/Filter100k/" + m).c_str(), BM_LayerFilter)->Args({arg, 0})->Unit(ms)->Iterations(5);
    benchmark::RegisterBenchmark(("Grid/ScrollAndPaint/" + m).c_str(), BM_GridScroll)->Args({arg, 0})->Unit(ms)->Iterations(50);
  };
  registra("sqlite", 0);
  if (pg) {
    registra("postgres", 1);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (sqliteAbierta) sqlite3_close(sqliteAbierta);
  if (pgAbierta) PQfinish(pgAbierta);
  Termina();
  return 0;
}
