// The traffic side's two long runs, beside the raw engine doing the same
// writes through its own API in one transaction: the renumbering of 100,000
// rows of the employees' cash book (a shift of every code, then each row to
// its new number by key) and the import of a valuation catalogue of 50,000
// rows (from a source held in memory, so that only the writes are measured).
// Runs on the embedded database; also on PostgreSQL when MORVAN_TEST_PG holds
// a libpq conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/masters/MComVta.h"
#include "seam/MessageSeam.h"
#include "traffic/vehicledata/ImportaCatalogos.h"

#include <QCoreApplication>
#include <QMap>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kCaja = 100000;
constexpr int kCatalogo = 50000;

// ---- renumbering ---------------------------------------------------------------------

// The cash book with codes 3, 6, 9 ... in reverse agent order, so that every
// row changes and the new numbers meet the old ones.
void cajaDesordenada() {
  auto& c = MMain::ConexionBDEmpresa();
  c.execute("DELETE FROM Caja");
  db::Transaction t(c);
  auto ins = c.prepare("INSERT INTO Caja (Caj_cod, Caj_age, Caj_fecha) VALUES (?, ?, ?)");
  for (int i = 1; i <= kCaja; ++i) ins.run({i * 3, (kCaja - i) % 20, QDate(2021, 1, 1).addDays(i % 365)});
  t.commit();
}

long long correctos() {
  return MMain::ConexionBDEmpresa()
      .query("SELECT COUNT(*) FROM Caja WHERE Caj_cod BETWEEN 1 AND " + QString::number(kCaja))
      ->value(0)
      .toLongLong();
}

void BM_LayerRenumera(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  creaOficina(pg);
  abreConexiones();
  for (auto _ : state) {
    state.PauseTiming();
    cajaDesordenada();
    state.ResumeTiming();
    MComVta::RenumeraLineas();
    state.PauseTiming();
    state.counters["renumeradas"] = double(correctos());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCaja);
}

// The raw side: read the rows in order, shift them, give each its number.
struct FilaCaja {
  long long age;
  QByteArray fecha;
  long long cod;
};
void ordena(std::vector<FilaCaja>& f) {
  std::sort(f.begin(), f.end(), [](const FilaCaja& a, const FilaCaja& b) {
    if (a.age != b.age) return a.age < b.age;
    if (a.fecha != b.fecha) return a.fecha < b.fecha;
    return a.cod < b.cod;
  });
}

void BM_SqliteDirectRenumera(benchmark::State& state) {
  creaOficina(false);
  abreConexiones();
  for (auto _ : state) {
    state.PauseTiming();
    cajaDesordenada();
    MMain::ConexionBDEmpresa().close();
    db::clearPool();
    state.ResumeTiming();
    sqlite3* d = sqliteDirecto("tnemp1.db");
    exec(d, "BEGIN IMMEDIATE");
    sqlite3_stmt *lee, *nuevo;
    sqlite3_prepare_v2(d, "SELECT Caj_age, Caj_fecha, Caj_cod FROM Caja", -1, &lee, nullptr);
    std::vector<FilaCaja> filas;
    long long maximo = 0;
    while (sqlite3_step(lee) == SQLITE_ROW) {
      filas.push_back({sqlite3_column_int64(lee, 0), reinterpret_cast<const char*>(sqlite3_column_text(lee, 1)),
                       sqlite3_column_int64(lee, 2)});
      maximo = std::max(maximo, filas.back().cod);
    }
    sqlite3_finalize(lee);
    ordena(filas);
    const long long desp = maximo + 1;
    exec(d, ("UPDATE Caja SET Caj_cod = Caj_cod - " + QByteArray::number(desp)).constData());
    sqlite3_prepare_v2(d, "UPDATE Caja SET Caj_cod = ?1 WHERE Caj_cod = ?2", -1, &nuevo, nullptr);
    for (std::size_t i = 0; i < filas.size(); ++i) {
      sqlite3_bind_int64(nuevo, 1, (long long)(i) + 1);
      sqlite3_bind_int64(nuevo, 2, filas[i].cod - desp);
      sqlite3_step(nuevo);
      sqlite3_reset(nuevo);
    }
    sqlite3_finalize(nuevo);
    exec(d, "COMMIT");
    sqlite3_close(d);
    state.PauseTiming();
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    state.counters["renumeradas"] = double(correctos());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCaja);
}

void BM_PgDirectRenumera(benchmark::State& state) {
  creaOficina(true);
  abreConexiones();
  PGconn* c = pgDirecto("tnemp1");
  for (auto _ : state) {
    state.PauseTiming();
    cajaDesordenada();
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    PGresult* r = PQexec(c, "SELECT Caj_age, Caj_fecha, Caj_cod FROM Caja");
    std::vector<FilaCaja> filas;
    long long maximo = 0;
    for (int i = 0; i < PQntuples(r); ++i) {
      filas.push_back({QByteArray(PQgetvalue(r, i, 0)).toLongLong(), PQgetvalue(r, i, 1),
                       QByteArray(PQgetvalue(r, i, 2)).toLongLong()});
      maximo = std::max(maximo, filas.back().cod);
    }
    PQclear(r);
    ordena(filas);
    const long long desp = maximo + 1;
    PQclear(PQexec(c, ("UPDATE Caja SET Caj_cod = Caj_cod - " + QByteArray::number(desp)).constData()));
    PQclear(PQprepare(c, "nuevo", "UPDATE Caja SET Caj_cod = $1 WHERE Caj_cod = $2", 2, nullptr));
    for (std::size_t i = 0; i < filas.size(); ++i) {
      const QByteArray a = QByteArray::number((long long)(i) + 1), b = QByteArray::number(filas[i].cod - desp);
      const char* v[2] = {a.constData(), b.constData()};
      PQclear(PQexecPrepared(c, "nuevo", 2, v, nullptr, nullptr, 0));
    }
    PQclear(PQexec(c, "DEALLOCATE ALL"));
    PQclear(PQexec(c, "COMMIT"));
    state.PauseTiming();
    state.counters["renumeradas"] = double(correctos());
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kCaja);
}

// ---- catalogue import ----------------------------------------------------------------

class Memoria : public FuenteCatalogo {
 public:
  Tabla t;
  Memoria() {
    t.columnas = {"Veh_Cod", "Veh_Marca", "Veh_ModTipo", "Veh_CC", "Veh_Cilindros", "Veh_Caracter", "Veh_CVF",
                  "Veh_KW", "Veh_Comer", "Veh_Comb", "Veh_Valor", "Veh_CMar", "Veh_CNum", "Veh_Hda", "Veh_CO2"};
    for (int i = 1; i <= kCatalogo; ++i)
      t.filas.push_back({i, QString("MARCA%1").arg(i % 80), QString("MODELO %1 1.6 TDI").arg(i), 1600, 4,
                         "5P", 11.55, "85", "2015-2020", "G", 18250.5, "001", "0001", QString("HDA %1").arg(i), "120"});
  }
  bool Abre(const QString&) override { return true; }
  std::optional<Tabla> Lee(const QString& n) override {
    if (n.compare("Vehiculos", Qt::CaseInsensitive) == 0) return t;
    return std::nullopt;
  }
  std::optional<QStringList> Columnas(const QString& n) override {
    if (n.compare("Vehiculos", Qt::CaseInsensitive) == 0) return t.columnas;
    return std::nullopt;
  }
};

Memoria& fuente() {
  static Memoria m;
  return m;
}

long long importadas() {
  return MMain::ConexionPrincipal().query("SELECT COUNT(*) FROM Vehiculos")->value(0).toLongLong();
}

void BM_LayerImporta(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  creaOficina(pg);
  abreConexiones();
  MMain::ProvinciaEmpresa = "28";
  for (auto _ : state) {
    frmImporLogica l(MMain::ConexionPrincipal(), fuente());
    l.Actualiza("vehiculos.mdb");
    state.PauseTiming();
    state.counters["importadas"] = double(importadas());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCatalogo);
}

const char* kInsertaSqlite =
    "INSERT INTO Vehiculos (Veh_Cod, Veh_Marca, Veh_ModTipo, Veh_CC, Veh_Cilindros, Veh_Caracter, Veh_CVF, Veh_KW, "
    "Veh_Comer, Veh_Comb, Veh_Valor, Veh_CMar, Veh_CNum, Veh_Hda, Veh_CO2) VALUES "
    "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)";

void BM_SqliteDirectImporta(benchmark::State& state) {
  creaOficina(false);
  abreConexiones();
  const auto& filas = fuente().t.filas;
  for (auto _ : state) {
    state.PauseTiming();
    MMain::ConexionPrincipal().close();
    db::clearPool();
    state.ResumeTiming();
    sqlite3* d = sqliteDirecto("empresas.db");
    exec(d, "BEGIN IMMEDIATE");
    exec(d, "DELETE FROM Vehiculos");
    sqlite3_stmt* ins;
    sqlite3_prepare_v2(d, kInsertaSqlite, -1, &ins, nullptr);
    for (const auto& f : filas) {
      for (int i = 0; i < 15; ++i) {
        const QVariant& v = f[i];
        if (v.typeId() == QMetaType::QString) {
          const QByteArray b = v.toString().replace('\'', ' ').toUtf8();
          sqlite3_bind_text(ins, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Double) {
          sqlite3_bind_double(ins, i + 1, v.toDouble());
        } else {
          sqlite3_bind_int64(ins, i + 1, v.toLongLong());
        }
      }
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    exec(d, "COMMIT");
    sqlite3_close(d);
    state.PauseTiming();
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    state.counters["importadas"] = double(importadas());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCatalogo);
}

void BM_PgDirectImporta(benchmark::State& state) {
  creaOficina(true);
  abreConexiones();
  PGconn* c = pgDirecto("empresas");
  const auto& filas = fuente().t.filas;
  QByteArray sql = kInsertaSqlite;
  for (int i = 15; i >= 1; --i) sql.replace("?" + QByteArray::number(i), "$" + QByteArray::number(i));
  for (auto _ : state) {
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQexec(c, "DELETE FROM Vehiculos"));
    PQclear(PQprepare(c, "ins", sql.constData(), 15, nullptr));
    for (const auto& f : filas) {
      QByteArray b[15];
      const char* v[15];
      for (int i = 0; i < 15; ++i) {
        b[i] = f[i].typeId() == QMetaType::QString ? f[i].toString().replace('\'', ' ').toUtf8()
                                                   : f[i].toString().toUtf8();
        v[i] = b[i].constData();
      }
      PQclear(PQexecPrepared(c, "ins", 15, v, nullptr, nullptr, 0));
    }
    PQclear(PQexec(c, "DEALLOCATE ALL"));
    PQclear(PQexec(c, "COMMIT"));
    state.PauseTiming();
    state.counters["importadas"] = double(importadas());
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kCatalogo);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // every question answered Yes (the import's "replace the old rows?")
  seam::setPresenter([](const seam::Request&) {
    seam::Answer a;
    a.button = seam::Yes;
    return a;
  });
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_trafico");
  registraPar(pg, "Direct", "Renumera100000", BM_LayerRenumera, BM_SqliteDirectRenumera, BM_PgDirectRenumera, 3);
  registraPar(pg, "Direct", "Importa50000", BM_LayerImporta, BM_SqliteDirectImporta, BM_PgDirectImporta, 3);
  Corre(argc, argv);
  return 0;
}
