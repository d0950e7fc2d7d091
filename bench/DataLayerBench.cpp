// The data layer against each engine's own API: 100,000 rows inserted with
// bound parameters in one transaction, read back, and the next free code.
// Runs on the embedded database; also on PostgreSQL when MORVAN_TEST_PG holds
// a libpq conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/ModSQL.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kRows = 100000;

void freshCatalog(bool pg) {
  db::clearPool();
  rehaceCatalogos(pg, {"Bench"});
  db::Connection c(cadena(pg, "Bench"));
  c.execute("CREATE TABLE Filas (Cod NVARCHAR(10), Num INT, Nombre NVARCHAR(50), Importe FLOAT)");
}

void insertThroughLayer(bool pg) {
  db::Connection c(cadena(pg, "Bench"));
  db::Transaction t(c);
  auto batch = c.prepare("INSERT INTO Filas (Cod, Num, Nombre, Importe) VALUES (?, ?, ?, ?)");
  for (int i = 0; i < kRows; ++i)
    batch.run({QString::number(i).rightJustified(6, '0'), i, QStringLiteral("NOMBRE %1").arg(i), i * 1.5});
  t.commit();
}

void BM_LayerInsert(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    freshCatalog(pg);
    state.ResumeTiming();
    insertThroughLayer(pg);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_LayerRead(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  freshCatalog(pg);
  insertThroughLayer(pg);
  db::Connection c(cadena(pg, "Bench"));
  for (auto _ : state) {
    // every value of every row, as the raw readers below take them
    auto rs = c.query("SELECT Cod, Num, Nombre, Importe FROM Filas");
    double sum = 0;
    for (; !rs->eof(); rs->moveNext()) {
      benchmark::DoNotOptimize(rs->value(0).toString());
      benchmark::DoNotOptimize(rs->value(2).toString());
      sum += rs->value(3).toDouble() + rs->value(1).toInt();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_LayerNextCode(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  freshCatalog(pg);
  insertThroughLayer(pg);
  db::Connection c(cadena(pg, "Bench"));
  for (auto _ : state) benchmark::DoNotOptimize(ModSQL::SiguienteCodigo(c, "Filas", "Cod", ""));
}

// The next code of an indexed numeric key, alone and inside a transaction
// (with the numbering lock), as numbering routines take it.
void BM_LayerNextCodeIndexed(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  const bool inTransaction = state.range(1) == 1;
  freshCatalog(pg);
  insertThroughLayer(pg);
  db::Connection c(cadena(pg, "Bench"));
  c.execute("CREATE UNIQUE INDEX FilasNum ON Filas (Num)");
  for (auto _ : state) {
    if (inTransaction) {
      db::Transaction t(c);
      benchmark::DoNotOptimize(ModSQL::SiguienteCodigo(c, "Filas", "Num", ""));
    } else {
      benchmark::DoNotOptimize(ModSQL::SiguienteCodigo(c, "Filas", "Num", ""));
    }
  }
}

// Text keys: 1,000 lookups of an indexed text column by a bound value, and a
// join of the table with itself on that column (every text compared under the
// case-insensitive collation that ignores trailing blanks).
void BM_LayerTextKey(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  const bool join = state.range(1) == 1;
  freshCatalog(pg);
  insertThroughLayer(pg);
  db::Connection c(cadena(pg, "Bench"));
  c.execute("CREATE UNIQUE INDEX FilasCod ON Filas (Cod)");
  for (auto _ : state) {
    if (join) {
      benchmark::DoNotOptimize(c.query("SELECT COUNT(*) FROM Filas a JOIN Filas b ON a.Cod = b.Cod")->value(0));
      continue;
    }
    for (int i = 0; i < 1000; ++i) {
      const QString cod = QString::number((i * 7919) % kRows).rightJustified(6, '0');
      benchmark::DoNotOptimize(c.query("SELECT Num FROM Filas WHERE Cod = ?", {cod})->value(0));
    }
  }
}

void BM_SqliteDirectInsert(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    freshCatalog(false);
    sqlite3* d = sqliteDirecto("bench.db");
    state.ResumeTiming();
    sqlite3_exec(d, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d, "INSERT INTO Filas (Cod, Num, Nombre, Importe) VALUES (?, ?, ?, ?)", -1, &s, nullptr);
    for (int i = 0; i < kRows; ++i) {
      const QByteArray cod = QString::number(i).rightJustified(6, '0').toUtf8();
      const QByteArray nom = QStringLiteral("NOMBRE %1").arg(i).toUtf8();
      sqlite3_bind_text(s, 1, cod.constData(), int(cod.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(s, 2, i);
      sqlite3_bind_text(s, 3, nom.constData(), int(nom.size()), SQLITE_TRANSIENT);
      sqlite3_bind_double(s, 4, i * 1.5);
      sqlite3_step(s);
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(d);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// As the layer reads a result: every row stepped through and kept first (the
// connection opened as the layer opens its own), then each kept value made
// the same value the layer gives (a QVariant of the column's type) and taken
// as the reader above takes it.
void BM_SqliteDirectRead(benchmark::State& state) {
  freshCatalog(false);
  insertThroughLayer(false);
  sqlite3* d = sqliteComoLaCapa("bench.db");
  Guardadas filas;
  for (auto _ : state) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d, "SELECT Cod, Num, Nombre, Importe FROM Filas", -1, &s, nullptr);
    filas.clear();
    while (sqlite3_step(s) == SQLITE_ROW) guardaFila(s, 4, filas);
    sqlite3_finalize(s);
    const char* textos = filas.textos.data();
    double sum = 0;
    for (size_t f = 0; f + 4 <= filas.celdas.size(); f += 4) {
      const Guardadas::Celda* c = &filas.celdas[f];
      benchmark::DoNotOptimize(QVariant(QString::fromUtf8(textos + c[0].desde, c[0].bytes)).toString());
      benchmark::DoNotOptimize(QVariant(QString::fromUtf8(textos + c[2].desde, c[2].bytes)).toString());
      sum += QVariant(c[3].d).toDouble() + QVariant(int(c[1].i)).toInt();
    }
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_PgDirectInsert(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    freshCatalog(true);
    PGconn* c = pgDirecto("bench");
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQprepare(c, "ins", "INSERT INTO Filas (Cod, Num, Nombre, Importe) VALUES ($1, $2, $3, $4)", 4, nullptr));
    ColaPg cola(c);  // the inserts pipelined, as the layer sends them
    for (int i = 0; i < kRows; ++i) {
      const QByteArray cod = QString::number(i).rightJustified(6, '0').toUtf8();
      const QByteArray num = QByteArray::number(i);
      const QByteArray nom = QStringLiteral("NOMBRE %1").arg(i).toUtf8();
      const QByteArray imp = QByteArray::number(i * 1.5, 'g', 17);
      const char* v[4] = {cod.constData(), num.constData(), nom.constData(), imp.constData()};
      cola.envia("ins", 4, v);
    }
    if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    PQclear(PQexec(c, "COMMIT"));
    PQfinish(c);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The whole result taken, then each value made from its bytes the value the
// layer gives (a QVariant of the column's type) and taken as the reader above
// takes it.
void BM_PgDirectRead(benchmark::State& state) {
  freshCatalog(true);
  insertThroughLayer(true);
  PGconn* c = pgDirecto("bench");
  for (auto _ : state) {
    PGresult* r = PQexec(c, "SELECT Cod, Num, Nombre, Importe FROM Filas");
    double sum = 0;
    for (int i = 0; i < PQntuples(r); ++i) {
      benchmark::DoNotOptimize(QVariant(QString::fromUtf8(PQgetvalue(r, i, 0), PQgetlength(r, i, 0))).toString());
      benchmark::DoNotOptimize(QVariant(QString::fromUtf8(PQgetvalue(r, i, 2), PQgetlength(r, i, 2))).toString());
      sum += QVariant(QByteArrayView(PQgetvalue(r, i, 3), PQgetlength(r, i, 3)).toDouble()).toDouble() +
             QVariant(QByteArrayView(PQgetvalue(r, i, 1), PQgetlength(r, i, 1)).toInt()).toInt();
    }
    PQclear(r);
    benchmark::DoNotOptimize(sum);
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench");
  const auto ms = benchmark::kMillisecond;
  benchmark::RegisterBenchmark("Layer/Insert100k/sqlite", BM_LayerInsert)->Arg(0)->Unit(ms)->Iterations(3);
  benchmark::RegisterBenchmark("Direct/Insert100k/sqlite", BM_SqliteDirectInsert)->Unit(ms)->Iterations(3);
  benchmark::RegisterBenchmark("Layer/Read100k/sqlite", BM_LayerRead)->Arg(0)->Unit(ms)->Iterations(5);
  benchmark::RegisterBenchmark("Direct/Read100k/sqlite", BM_SqliteDirectRead)->Unit(ms)->Iterations(5);
  benchmark::RegisterBenchmark("Layer/SiguienteCodigo/sqlite", BM_LayerNextCode)->Arg(0)->Unit(ms);
  benchmark::RegisterBenchmark("Layer/SiguienteCodigoIndexed/sqlite", BM_LayerNextCodeIndexed)
      ->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Layer/TextKey/sqlite", BM_LayerTextKey)->Args({0, 0})->Args({0, 1})->Unit(ms);
  if (pg) {
    benchmark::RegisterBenchmark("Layer/TextKey/postgres", BM_LayerTextKey)->Args({1, 0})->Args({1, 1})->Unit(ms);
    benchmark::RegisterBenchmark("Layer/Insert100k/postgres", BM_LayerInsert)->Arg(1)->Unit(ms)->Iterations(2);
    benchmark::RegisterBenchmark("Direct/Insert100k/postgres", BM_PgDirectInsert)->Unit(ms)->Iterations(2);
    benchmark::RegisterBenchmark("Layer/Read100k/postgres", BM_LayerRead)->Arg(1)->Unit(ms)->Iterations(5);
    benchmark::RegisterBenchmark("Direct/Read100k/postgres", BM_PgDirectRead)->Unit(ms)->Iterations(5);
    benchmark::RegisterBenchmark("Layer/SiguienteCodigo/postgres", BM_LayerNextCode)->Arg(1)->Unit(ms);
    benchmark::RegisterBenchmark("Layer/SiguienteCodigoIndexed/postgres", BM_LayerNextCodeIndexed)
        ->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMicrosecond);
  }
  Corre(argc, argv);
  return 0;
}
