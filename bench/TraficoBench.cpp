// The traffic side's two long runs, beside the raw engine doing the same
// writes through its own API in one transaction: the renumbering of 100,000
// rows of the employees' cash book (a shift of every code, then each row to
// its new number by key) and the import of a valuation catalogue of 50,000
// rows (from a source held in memory, so that only the writes are measured),
// the import of the traffic authority's type-approval code file of 100,000
// lines and of a fee file of 5,000 fees (both read from disk, converted and
// written in one transaction), and the import of a municipality file of
// 10,000 lines (read line by line, the table replaced in one transaction), and
// the model 576 files in lots of 10,000 registrations (each one's rows read,
// its record built, the batch and cover files written, all marked in one
// transaction) beside the raw engine doing the same reads, writing the same
// bytes with plain code and marking the same 10,000 rows in one
// transaction. Runs on the embedded database; also on
// PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo of a server where
// databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/masters/MComVta.h"
#include "seam/MessageSeam.h"
#include "ini/Ansi.h"
#include "paths/Paths.h"
#include "traffic/registration/Mod576.h"
#include "traffic/transfers/Municipios.h"
#include "traffic/vehicledata/ImportaCatalogos.h"
#include "traffic/vehicledata/ImportaCodigos.h"
#include "traffic/vehicledata/ImportaTasas.h"
#include "db/StatementObserver.h"

#include <QCoreApplication>
#include <QMap>
#include <QTemporaryDir>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

using namespace bench;

constexpr int kCaja = 100000;
constexpr int kCatalogo = 50000;
constexpr int kCodigos = 100000;
constexpr int kTasas = 5000;
constexpr int kMunicipios = 10000;
constexpr int kMatriculas = 10000;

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
    {
      ColaPg cola(c);  // the updates pipelined, as the layer sends them
      for (std::size_t i = 0; i < filas.size(); ++i) {
        const QByteArray a = QByteArray::number((long long)(i) + 1), b = QByteArray::number(filas[i].cod - desp);
        const char* v[2] = {a.constData(), b.constData()};
        cola.envia("nuevo", 2, v);
      }
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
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

// The raw server side of an import that replaces a table's rows: in one
// transaction the table emptied and each row inserted through one prepared
// statement of n parameters, `valor(row, i)` giving each as text; the inserts
// pipelined, as the layer sends them.
template <class Filas, class Valor>
void pgReemplaza(PGconn* c, const char* tabla, const QByteArray& sql, int n, const Filas& filas, Valor valor) {
  PQclear(PQexec(c, "BEGIN"));
  PQclear(PQexec(c, (QByteArray("DELETE FROM ") + tabla).constData()));
  PQclear(PQprepare(c, "ins", sql.constData(), n, nullptr));
  ColaPg cola(c);
  std::vector<QByteArray> b(static_cast<std::size_t>(n));
  std::vector<const char*> v(static_cast<std::size_t>(n));
  for (const auto& f : filas) {
    for (int i = 0; i < n; ++i) {
      b[std::size_t(i)] = valor(f, i);
      v[std::size_t(i)] = b[std::size_t(i)].constData();
    }
    cola.envia("ins", n, v.data());
  }
  if (!cola.espera()) std::fprintf(stderr, "%s\n", cola.error().c_str());
  PQclear(PQexec(c, "DEALLOCATE ALL"));
  PQclear(PQexec(c, "COMMIT"));
}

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
  for (auto _ : state) {
    state.PauseTiming();
    MMain::ConexionPrincipal().close();
    db::clearPool();
    state.ResumeTiming();
    // the source's rows read as the layer reads them
    const auto tabla = fuente().Lee("Vehiculos");
    const auto& filas = tabla->filas;
    sqlite3* d = sqliteDirecto("empresas.db");
    exec(d, "BEGIN IMMEDIATE");
    exec(d, "DELETE FROM Vehiculos");
    sqlite3_stmt* ins;
    sqlite3_prepare_v2(d, kInsertaSqlite, -1, &ins, nullptr);
    // each text kept until its row is written and bound terminated, as the
    // layer binds it
    QByteArray textos[15];
    for (const auto& f : filas) {
      for (int i = 0; i < 15; ++i) {
        const QVariant& v = f[i];
        if (v.typeId() == QMetaType::QString) {
          textos[i] = v.toString().replace('\'', ' ').toUtf8();
          sqlite3_bind_text(ins, i + 1, textos[i].constData(), -1, SQLITE_STATIC);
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
  QByteArray sql = kInsertaSqlite;
  for (int i = 15; i >= 1; --i) sql.replace("?" + QByteArray::number(i), "$" + QByteArray::number(i));
  for (auto _ : state) {
    // the source's rows read as the layer reads them
    const auto tabla = fuente().Lee("Vehiculos");
    const auto& filas = tabla->filas;
    pgReemplaza(c, "Vehiculos", sql, 15, filas, [](const auto& f, int i) {
      return f[i].typeId() == QMetaType::QString ? f[i].toString().replace('\'', ' ').toUtf8()
                                                 : f[i].toString().toUtf8();
    });
    state.PauseTiming();
    state.counters["importadas"] = double(importadas());
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kCatalogo);
}

// ---- type-approval codes ------------------------------------------------------------

// The code file: `lineas` lines of 405 characters, every field filled.
QString ficheroCodigos(int lineas = kCodigos) {
  static QMap<int, QString> rutas;
  if (rutas.contains(lineas)) return rutas[lineas];
  const QString ruta = tmp->filePath(QString("codigositv%1.txt").arg(lineas));
  rutas[lineas] = ruta;
  QFile f(ruta);
  f.open(QIODevice::WriteOnly);
  for (int i = 1; i <= lineas; ++i) {
    QString l;
    l += QString("E%1").arg(i, 8, 10, QChar('0'));
    l += QString("BAST%1").arg(i % 1000, 7, 10, QChar('0'));
    l += "0001" "0002";
    l += QString("MARCA %1").arg(i % 90).leftJustified(30);
    l += QString("MODELO %1 1.6 TDI").arg(i).leftJustified(30);
    l += "001250" "001800" "005" "GAS" "01598" "08100" "01250" "000120";
    l += QString("FABRICANTE %1 S.A.").arg(i % 40).leftJustified(70);
    l += "HOMO" "AC  " "0055" "2600" "1500" "1490" "D" "N" "0000" "          " "EURO6   ";
    l += QString("e9*2007/46*%1").arg(i).leftJustified(50);
    l += QString("TIPO%1").arg(i % 30).leftJustified(25) + QString("VAR%1").arg(i % 7).leftJustified(25) +
         QString("VERSION %1").arg(i % 11).leftJustified(35);
    l += "001850" "001300" "0000065" "000" "ESP";
    f.write(ansi::encode(l) + "\r\n");
  }
  return ruta;
}

// The peak resident memory of the process (VmHWM), in MB; `reinicia` sets
// it back to what the process holds now.
double picoMemoria(bool reinicia = false) {
  if (reinicia) {
    QFile c("/proc/self/clear_refs");
    if (c.open(QIODevice::WriteOnly)) c.write("5");
  }
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

long long codigos() {
  return MMain::ConexionPrincipal().query("SELECT COUNT(*) FROM CodITV")->value(0).toLongLong();
}

void BM_LayerCodigos(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  creaOficina(pg);
  abreConexiones();
  const QString ruta = ficheroCodigos();
  for (auto _ : state) {
    frmImpITVLogica l(MMain::ConexionPrincipal());
    l.ImportaCodigos(ruta);
    state.PauseTiming();
    state.counters["importadas"] = double(codigos());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCodigos);
}

// The peak memory of the import of a 50 MB code file (123,000 lines of 405
// characters and CR LF): the process's peak is set back to its holding
// just before the run, then read after it.
constexpr int kCodigos50MB = 123000;
void BM_MemoriaCodigos50MB(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  creaOficina(pg);
  abreConexiones();
  const QString ruta = ficheroCodigos(kCodigos50MB);
  for (auto _ : state) {
    state.PauseTiming();
    const double antes = picoMemoria(true);
    state.ResumeTiming();
    frmImpITVLogica l(MMain::ConexionPrincipal());
    l.ImportaCodigos(ruta);
    state.PauseTiming();
    state.counters["fichero_MB"] = double(QFileInfo(ruta).size()) / 1e6;
    state.counters["antes_MB"] = antes;
    state.counters["pico_MB"] = picoMemoria();
    state.counters["importadas"] = double(codigos());
    state.ResumeTiming();
  }
}

// The raw side reads the same file and cuts the same fields (text trimmed,
// numbers by conversion), deletes the old rows and inserts the new ones.
constexpr int kAnchos[35] = {9, 11, 4, 4, 30, 30, 6, 6, 3, 3, 5, 5, 5, 6, 70, 4, 4, 4,
                             4, 4, 4, 1, 1, 4, 10, 8, 50, 25, 25, 35, 6, 6, 7, 3, 3};
// 0 text, 1 whole number, 2 hundredths, 3 thousandths
constexpr int kTipos[35] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 2, 2, 3, 0, 0, 0, 1,
                            1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0};

std::vector<QStringList> leeCrudo(const QString& ruta) {
  QFile f(ruta);
  f.open(QIODevice::ReadOnly);
  std::vector<QStringList> filas;
  for (QString l : ansi::decode(f.readAll()).split('\n')) {
    if (l.endsWith('\r')) l.chop(1);
    if (l.isEmpty()) continue;
    QStringList campos;
    int desde = 0;
    for (int i = 0; i < 35; ++i) {
      campos << l.mid(desde, kAnchos[i]);
      desde += kAnchos[i];
    }
    filas.push_back(campos);
  }
  return filas;
}

QByteArray sqlCodigos(bool pg) {
  QStringList m;
  for (int i = 1; i <= 35; ++i) m << (pg ? "$" : "?") + QString::number(i);
  return ("INSERT INTO CodITV (" + codigositv::Columnas().join(',') + ") VALUES (" + m.join(',') + ")").toUtf8();
}

QByteArray valorCrudo(const QString& campo, int tipo) {
  switch (tipo) {
    case 1: return QByteArray::number(campo.trimmed().toLongLong());
    case 2: return QByteArray::number(campo.trimmed().toDouble() / 100.0);
    case 3: return QByteArray::number(campo.trimmed().toDouble() / 1000.0);
    default: return campo.trimmed().remove('\'').toUtf8();
  }
}

void BM_SqliteDirectCodigos(benchmark::State& state) {
  creaOficina(false);
  abreConexiones();
  const QString ruta = ficheroCodigos();
  const QByteArray sql = sqlCodigos(false);
  for (auto _ : state) {
    state.PauseTiming();
    MMain::ConexionPrincipal().close();
    db::clearPool();
    state.ResumeTiming();
    const auto filas = leeCrudo(ruta);
    sqlite3* d = sqliteDirecto("empresas.db");
    exec(d, "BEGIN IMMEDIATE");
    exec(d, "DELETE FROM CodITV");
    sqlite3_stmt* ins;
    sqlite3_prepare_v2(d, sql.constData(), -1, &ins, nullptr);
    for (const auto& f : filas) {
      for (int i = 0; i < 35; ++i) {
        const QString t = f[i].trimmed();
        if (kTipos[i] == 1) {
          sqlite3_bind_int64(ins, i + 1, t.toLongLong());
        } else if (kTipos[i] > 1) {
          sqlite3_bind_double(ins, i + 1, t.toDouble() / (kTipos[i] == 2 ? 100.0 : 1000.0));
        } else {
          const QByteArray b = QString(t).remove('\'').toUtf8();
          sqlite3_bind_text(ins, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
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
    state.counters["importadas"] = double(codigos());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCodigos);
}

void BM_PgDirectCodigos(benchmark::State& state) {
  creaOficina(true);
  abreConexiones();
  const QString ruta = ficheroCodigos();
  const QByteArray sql = sqlCodigos(true);
  PGconn* c = pgDirecto("empresas");
  for (auto _ : state) {
    const auto filas = leeCrudo(ruta);
    pgReemplaza(c, "CodITV", sql, 35, filas, [](const QStringList& f, int i) { return valorCrudo(f[i], kTipos[i]); });
    state.PauseTiming();
    state.counters["importadas"] = double(codigos());
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kCodigos);
}

// ---- traffic fees ---------------------------------------------------------------------

// A fee file: one header and 5,000 fee lines.
QString ficheroTasas() {
  static QString ruta;
  if (!ruta.isEmpty()) return ruta;
  ruta = tmp->filePath("tasas.txt");
  QFile f(ruta);
  f.open(QIODevice::WriteOnly);
  f.write("123456789012" "20261219" "                   " "003\r\n");
  for (int i = 1; i <= kTasas; ++i)
    f.write(QString("T%1").arg(i, 11, 10, QChar('0')).toLatin1() + "01AB02CD000010.50\r\n");
  return ruta;
}

long long tasas() { return MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM FicTasas")->value(0).toLongLong(); }

void BM_LayerTasas(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  creaOficina(pg);
  abreConexiones();
  const QString ruta = ficheroTasas();
  for (auto _ : state) {
    state.PauseTiming();
    MMain::ConexionBDEmpresa().execute("DELETE FROM FicTasas");
    state.ResumeTiming();
    frmImpTasasLogica l(MMain::ConexionBDEmpresa());
    l.ImportaTxt(ruta);
    state.PauseTiming();
    state.counters["importadas"] = double(tasas());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kTasas);
}

// The raw side: the file read, the self-assessment looked for, then each
// fee looked for and inserted under its line number, in one transaction.
struct Tasa {
  QByteArray numero, tipo, tipoA, importe;
  int grupo, grupoA;
};
std::vector<Tasa> leeTasas(const QString& ruta, QByteArray& autoli) {
  QFile f(ruta);
  f.open(QIODevice::ReadOnly);
  std::vector<Tasa> r;
  for (QByteArray l : f.readAll().split('\n')) {
    if (l.endsWith('\r')) l.chop(1);
    if (l.isEmpty()) continue;
    if (l.size() == 42) {
      autoli = l.left(12);
      continue;
    }
    r.push_back({l.left(12).trimmed(), l.mid(14, 2).trimmed(), l.mid(18, 2).trimmed(), l.mid(20, 9).trimmed(),
                 l.mid(12, 2).trimmed().toInt(), l.mid(16, 2).trimmed().toInt()});
  }
  return r;
}

void BM_SqliteDirectTasas(benchmark::State& state) {
  creaOficina(false);
  abreConexiones();
  const QString ruta = ficheroTasas();
  for (auto _ : state) {
    state.PauseTiming();
    MMain::ConexionBDEmpresa().execute("DELETE FROM FicTasas");
    MMain::ConexionBDEmpresa().close();
    db::clearPool();
    state.ResumeTiming();
    QByteArray autoli;
    const auto filas = leeTasas(ruta, autoli);
    sqlite3* d = sqliteCiego("tnemp1.db");
    exec(d, "BEGIN IMMEDIATE");
    sqlite3_stmt *hay, *tasa, *ins;
    sqlite3_prepare_v2(d, "SELECT Fic_Autoli FROM FicTasas WHERE Fic_Autoli = ?1", -1, &hay, nullptr);
    sqlite3_bind_text(hay, 1, autoli.constData(), int(autoli.size()), SQLITE_TRANSIENT);
    sqlite3_step(hay);
    sqlite3_finalize(hay);
    sqlite3_prepare_v2(d, "SELECT Fic_Tasa FROM FicTasas WHERE Fic_Tasa = ?1", -1, &tasa, nullptr);
    sqlite3_prepare_v2(d,
                       "INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, "
                       "Fic_GrupoA, Fic_TipoA, Fic_Importe, Fic_Expe) VALUES (?1,?2,'2026-12-19',?3,?4,?5,?6,?7,?8,0)",
                       -1, &ins, nullptr);
    int lin = 0;
    for (const Tasa& t : filas) {
      sqlite3_bind_text(tasa, 1, t.numero.constData(), int(t.numero.size()), SQLITE_TRANSIENT);
      const bool existe = sqlite3_step(tasa) == SQLITE_ROW;
      sqlite3_reset(tasa);
      ++lin;
      if (existe) continue;
      sqlite3_bind_text(ins, 1, autoli.constData(), int(autoli.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(ins, 2, lin);
      sqlite3_bind_text(ins, 3, t.numero.constData(), int(t.numero.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(ins, 4, t.grupo);
      sqlite3_bind_text(ins, 5, t.tipo.constData(), int(t.tipo.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(ins, 6, t.grupoA);
      sqlite3_bind_text(ins, 7, t.tipoA.constData(), int(t.tipoA.size()), SQLITE_TRANSIENT);
      sqlite3_bind_double(ins, 8, t.importe.toDouble());
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
    sqlite3_finalize(tasa);
    sqlite3_finalize(ins);
    exec(d, "COMMIT");
    sqlite3_close(d);
    state.PauseTiming();
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    state.counters["importadas"] = double(tasas());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kTasas);
}

void BM_PgDirectTasas(benchmark::State& state) {
  creaOficina(true);
  abreConexiones();
  const QString ruta = ficheroTasas();
  PGconn* c = pgDirecto("tnemp1");
  for (auto _ : state) {
    state.PauseTiming();
    MMain::ConexionBDEmpresa().execute("DELETE FROM FicTasas");
    state.ResumeTiming();
    QByteArray autoli;
    const auto filas = leeTasas(ruta, autoli);
    PQclear(PQexec(c, "BEGIN"));
    const char* a[1] = {autoli.constData()};
    PQclear(PQexecParams(c, "SELECT Fic_Autoli FROM FicTasas WHERE Fic_Autoli = $1", 1, nullptr, a, nullptr, nullptr, 0));
    PQclear(PQprepare(c, "tasa", "SELECT Fic_Tasa FROM FicTasas WHERE Fic_Tasa = $1", 1, nullptr));
    PQclear(PQprepare(c, "ins",
                      "INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_GrupoA, "
                      "Fic_TipoA, Fic_Importe, Fic_Expe) VALUES ($1,$2,'2026-12-19',$3,$4,$5,$6,$7,$8,0)",
                      8, nullptr));
    int lin = 0;
    // the inserts pipelined, as the layer sends them: their answers read
    // before the next fee's look-up
    ColaPg cola(c);
    for (const Tasa& t : filas) {
      const char* n[1] = {t.numero.constData()};
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
      PGresult* r = PQexecPrepared(c, "tasa", 1, n, nullptr, nullptr, 0);
      const bool existe = PQntuples(r) > 0;
      PQclear(r);
      ++lin;
      if (existe) continue;
      const QByteArray l = QByteArray::number(lin), g = QByteArray::number(t.grupo), ga = QByteArray::number(t.grupoA);
      const char* v[8] = {autoli.constData(), l.constData(),       t.numero.constData(), g.constData(),
                          t.tipo.constData(), ga.constData(),      t.tipoA.constData(),  t.importe.constData()};
      cola.envia("ins", 8, v);
    }
    if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    PQclear(PQexec(c, "DEALLOCATE ALL"));
    PQclear(PQexec(c, "COMMIT"));
    state.PauseTiming();
    state.counters["importadas"] = double(tasas());
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kTasas);
}

// ---- municipalities -------------------------------------------------------------------

QString ficheroMunicipios() {
  static QString ruta;
  if (!ruta.isEmpty()) return ruta;
  ruta = tmp->filePath("municipios.txt");
  QFile f(ruta);
  f.open(QIODevice::WriteOnly);
  for (int i = 1; i <= kMunicipios; ++i)
    f.write(ansi::encode(QString::fromUtf8("%1;MUNICIPIO D'ÁVILA %2;%3;%4\r\n")
                             .arg(i % 52 + 1)
                             .arg(i)
                             .arg(i % 1000)
                             .arg(i % 7 ? QString() : QString::number(i % 999))));
  return ruta;
}

long long municipios() {
  return MMain::ConexionPrincipal().query("SELECT COUNT(*) FROM Municipios")->value(0).toLongLong();
}

void BM_LayerMunicipios(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  creaOficina(pg);
  abreConexiones();
  const QString ruta = ficheroMunicipios();
  for (auto _ : state) {
    FrmManMuniLogica l(MMain::ConexionPrincipal());
    l.ImportaFichero(ruta);
    state.PauseTiming();
    state.counters["importadas"] = double(municipios());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kMunicipios);
}

// The raw side reads the same file line by line, converts and cuts the same
// fields (an empty key "0", apostrophes to blanks), deletes the old rows and
// inserts the new ones numbered by line, in one transaction.
template <class Fila>
void leeMunicipios(const QString& ruta, Fila fila) {
  QFile f(ruta);
  f.open(QIODevice::ReadOnly);
  int n = 0;
  while (!f.atEnd()) {
    QByteArray b = f.readLine(4097);
    while (b.endsWith('\n') || b.endsWith('\r')) b.chop(1);
    if (b.isEmpty()) break;
    const QStringList c = (ansi::decode(b) + ';').split(';');
    fila(QStringList{c[0], QString(c[1]).replace('\'', ' '), c[2].isEmpty() ? "0" : c[2], QString::number(++n), c[3]});
  }
}

void BM_SqliteDirectMunicipios(benchmark::State& state) {
  creaOficina(false);
  abreConexiones();
  const QString ruta = ficheroMunicipios();
  for (auto _ : state) {
    state.PauseTiming();
    MMain::ConexionPrincipal().close();
    db::clearPool();
    state.ResumeTiming();
    sqlite3* d = sqliteDirecto("empresas.db");
    exec(d, "BEGIN IMMEDIATE");
    exec(d, "DELETE FROM Municipios");
    sqlite3_stmt* ins;
    sqlite3_prepare_v2(d, "INSERT INTO Municipios (mun_cod, mun_des, mun_clave, mun_lin, mun_clave2) VALUES (?,?,?,?,?)",
                       -1, &ins, nullptr);
    leeMunicipios(ruta, [&](const QStringList& f) {
      for (int i = 0; i < 5; ++i) {
        if (i == 3) {
          sqlite3_bind_int(ins, 4, f[3].toInt());
          continue;
        }
        const QByteArray b = f[i].toUtf8();
        sqlite3_bind_text(ins, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
      }
      sqlite3_step(ins);
      sqlite3_reset(ins);
    });
    sqlite3_finalize(ins);
    exec(d, "COMMIT");
    sqlite3_close(d);
    state.PauseTiming();
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    state.counters["importadas"] = double(municipios());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kMunicipios);
}

void BM_PgDirectMunicipios(benchmark::State& state) {
  creaOficina(true);
  abreConexiones();
  const QString ruta = ficheroMunicipios();
  PGconn* c = pgDirecto("empresas");
  for (auto _ : state) {
    std::vector<QStringList> filas;
    leeMunicipios(ruta, [&](const QStringList& f) { filas.push_back(f); });
    pgReemplaza(c, "Municipios",
                "INSERT INTO Municipios (mun_cod, mun_des, mun_clave, mun_lin, mun_clave2) VALUES ($1,$2,$3,$4,$5)", 5,
                filas, [](const QStringList& f, int i) { return f[i].toUtf8(); });
    state.PauseTiming();
    state.counters["importadas"] = double(municipios());
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kMunicipios);
}

// ---- model 576 files -------------------------------------------------------------------

// 10,000 payable registrations of 100 clients, each with its vehicle.
std::vector<Mod576::Marcado> matriculaciones() {
  auto& p = MMain::ConexionPrincipal();
  auto& c = MMain::ConexionBDEmpresa();
  p.execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Clave) VALUES (1, 'TURISMO', '40')");
  std::vector<Mod576::Marcado> filas;
  db::Transaction tp(p);
  for (int k = 1; k <= 100; ++k)
    p.execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES (?, 0, ?, "
              "'GIL', 'ANA')",
              {QString("%1").arg(k, 8, 10, QChar('0')) + "T", QString("CLIENTE %1").arg(k)});
  tp.commit();
  db::Transaction t(c);
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Let) VALUES (?, ?, 0, 'ABCD')");
  for (int k = 1; k <= 100; ++k) cli.run({k, QString("%1").arg(k, 8, 10, QChar('0')) + "T"});
  auto veh = c.prepare("INSERT INTO Referen (Ref_cod, Ref_TVeh, Ref_mar, Ref_ModTipo, Ref_bas, Ref_com, Ref_cilin, "
                       "Ref_CO2) VALUES (?, 1, 'SEAT', 'IBIZA 1.6 TDI', ?, '0', 1598, 120)");
  auto mat = c.prepare("INSERT INTO DocMat (Mat_Exp, Mat_Ref, Mat_BImpo, Mat_Gravamen, Mat_Deduc, Mat_VNuevo, "
                       "Mat_NRC, Mat_PagoCta, Mat_CAdmon) VALUES (?, ?, 15000.50, 4.75, 0, '1', ?, '0', '36001')");
  for (int i = 1; i <= kMatriculas; ++i) {
    const QString placa = QString("%1BCD").arg(i, 5, 10, QChar('0'));
    veh.run({placa, QString("VSSZZZ6JZ9R%1").arg(i, 6, 10, QChar('0'))});
    mat.run({i, placa, QString("NRC%1").arg(i, 19, 10, QChar('0'))});
    filas.push_back({i, placa, 1 + i % 100});
  }
  t.commit();
  return filas;
}

long long enviadas() {
  return MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM DocMat WHERE Mat_Estado = 'E'")->value(0).toLongLong();
}
void desmarca() { MMain::ConexionBDEmpresa().execute("UPDATE DocMat SET Mat_Estado = NULL"); }

void BM_LayerSoporte576(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  creaOficina(pg);
  abreConexiones();
  paths::setRoot(tmp->path());
  const auto filas = matriculaciones();
  Mod576::GanchosSoporte().MuestraLista = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    desmarca();
    state.ResumeTiming();
    Mod576::GeneraSoporte576(MMain::ConexionBDEmpresa(), MMain::ConexionPrincipal(), filas, 2, QString(), 0,
                             "C:\\AEAT\\576");
    state.PauseTiming();
    state.counters["enviadas"] = double(enviadas());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kMatriculas);
}

// ---- the model 576 raw side ------------------------------------------------------------
// The raw side of the model 576 lots does the layer's work with plain code:
// the same three reads per registration (registration document and vehicle
// with its type; each client once) outside any transaction, the same records
// and payment lines put together from the texts read, the batch file and the
// cover file written whole (a temporary file renamed), the same marks in one
// transaction and the list of the files written. The reads are the layer's
// own statements as it sends them (taken once from a run of the layer, which
// also gives the files the raw side's must equal byte for byte).

// The engine texts of the layer's reads and the files that layer run wrote.
struct Muestra576 {
  QByteArray docMat, cliente, vehiculo;
  QByteArray lote, caratula;
};

QString carpeta576() { return paths::local(QStringLiteral("C:\\AEAT\\576")); }

QByteArray leeBytes(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Muestra576 muestra576(const std::vector<Mod576::Marcado>& filas) {
  Muestra576 m;
  db::setStatementObserver([&](const QString&, const QString& sql, const db::Params&) {
    if (sql.contains(QLatin1String("FROM DocMat"), Qt::CaseInsensitive) && m.docMat.isEmpty()) m.docMat = sql.toUtf8();
    else if (sql.contains(QLatin1String("FROM Clientes"), Qt::CaseInsensitive) && m.cliente.isEmpty())
      m.cliente = sql.toUtf8();
    else if (sql.contains(QLatin1String("FROM Referen"), Qt::CaseInsensitive) && m.vehiculo.isEmpty())
      m.vehiculo = sql.toUtf8();
  });
  Mod576::GanchosSoporte().MuestraLista = nullptr;
  Mod576::GeneraSoporte576(MMain::ConexionBDEmpresa(), MMain::ConexionPrincipal(), filas, 2, QString(), 0,
                           "C:\\AEAT\\576");
  db::setStatementObserver({});
  m.lote = leeBytes(carpeta576() + "/576_LOTES.txt");
  m.caratula = leeBytes(carpeta576() + "/576_Caratula.txt");
  return m;
}

using Columnas = std::vector<std::string>;  // one row, each column as text ("" for NULL)

// A text field: blanks trimmed and runs of blanks made one, upper case, cut
// or filled with blanks to its width.
void texto(std::string& s, const std::string& v, std::size_t ancho) {
  std::string t;
  for (char ch : v) {
    if (ch == ' ' && (t.empty() || t.back() == ' ')) continue;
    t += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  while (!t.empty() && t.back() == ' ') t.pop_back();
  t.resize(ancho, ' ');
  s += t;
}
void blancos(std::string& s, std::size_t n) { s.append(n, ' '); }
void ceros(std::string& s, long long v, int ancho) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*lld", ancho, v);
  s += b;
}
// An amount in cents: `enteros` digits and two decimals.
void importe(std::string& s, double v, int enteros) { ceros(s, std::llround(v * 100), enteros + 2); }
double real(const std::string& v) { return v.empty() ? 0 : std::strtod(v.c_str(), nullptr); }
double dosDecimales(double v) { return std::round(v * 100) / 100; }
// A tax number: one that starts with a digit filled with zeros on the left.
void nif(std::string& s, const std::string& v, std::size_t ancho) {
  if (!v.empty() && std::isdigit(static_cast<unsigned char>(v[0])))
    s += (std::string(ancho, '0') + v).substr(v.size());
  else
    s += (std::string(ancho, ' ') + v).substr(v.size());
}

// The record (with its tags) and the payment line of one registration, from
// the columns of the three reads in the order the layer's statements give
// them. The bench's rows: a new vehicle, no family, exemption or seller,
// payment form "0".
void registro576(const Mod576::Marcado& sel, const Columnas& m, const Columnas& cl, const Columnas& v,
                 std::string& lote, std::string& pagos) {
  const double base = dosDecimales(real(m[6])), tipo = real(m[7]), deducciones = dosDecimales(real(m[8]));
  const double cuota = dosDecimales(tipo * base / 100);
  const double resultado = std::max(0.0, cuota - deducciones);
  std::string s;
  s.reserve(1520);
  s += "<T57601>576";
  s += resultado > 0 ? 'I' : 'N';
  blancos(s, 9);
  s += "2021";
  blancos(s, 4);
  s += "0AV";
  nif(s, cl[0], 9);
  texto(s, cl[1], 40);
  blancos(s, 115 + 164);
  s += v[7].empty() ? '1' : '2';
  texto(s, m[11], 1);
  blancos(s, 1);
  s += "00000000";
  texto(s, v[1], 40);
  texto(s, v[2], 80);
  texto(s, v[3], 22);
  texto(s, v[8], 4);
  texto(s, v[9], 2);
  blancos(s, 8);
  ceros(s, static_cast<long long>(real(v[11])), 5);
  texto(s, v[12], 2);
  ceros(s, static_cast<long long>(real(v[13])), 6);
  texto(s, v[14], 12);
  texto(s, v[15], 1);
  s += v[5].empty() || real(v[5]) == 0 ? '2' : real(v[5]) == 1 ? '1' : '3';
  ceros(s, static_cast<long long>(real(v[6])), 5);
  blancos(s, 142);
  s += "00000";
  blancos(s, 142);
  s += std::string(14, '0');
  texto(s, v[10], 9);
  blancos(s, 223);
  importe(s, base, 11);
  importe(s, 0, 11);
  importe(s, tipo, 3);
  importe(s, cuota, 11);
  importe(s, deducciones, 11);
  importe(s, resultado, 11);
  importe(s, 0, 11);
  importe(s, resultado, 11);
  s += std::string(13, '0');
  blancos(s, 30);
  texto(s, std::to_string(sel.NExp) + ' ' + sel.Matricula.toStdString(), 30);
  blancos(s, 76);
  texto(s, m[23], 1);
  blancos(s, 8 + 49 + 84);
  texto(s, v[16], 2);
  blancos(s, 2 + 23);
  s += "</T57601>";
  lote += s;
  if (resultado <= 0) return;
  std::string p = "576210AEI";
  nif(p, cl[0], 9);
  texto(p, cl[5], 4);
  ceros(p, std::atoll(m[13].c_str()), 5);
  importe(p, resultado, 10);
  importe(p, resultado, 10);
  p += '0';
  p += std::string(20, '0');
  importe(p, resultado, 10);
  p += "18991230";
  texto(p, m[15], 22);
  texto(p, m[18], 2);
  texto(p, m[17], 2);
  texto(p, v[3], 22);
  blancos(p, 1);
  pagos += p + "\r\n";
}

// A file written whole: a temporary file, synced to the disk (as the
// layer's save does), renamed over it.
void escribeEntero(const std::string& ruta, const std::string& datos) {
  const std::string t = ruta + ".tmp";
  std::FILE* f = std::fopen(t.c_str(), "wb");
  std::fwrite(datos.data(), 1, datos.size(), f);
  std::fflush(f);
  ::fsync(::fileno(f));
  std::fclose(f);
  std::rename(t.c_str(), ruta.c_str());
}

// What the run does around its reads and marks: the earlier payment files
// removed, the batch and cover files written and the list of the files.
struct Soporte576Crudo {
  std::string dir = carpeta576().toStdString(), lista = Mod576::FicheroLista().toStdString();
  bool habiaLista = false;
  std::string lote, pagos;
  void empieza() {
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      std::string n = e.path().filename().string();
      for (char& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (n == "nrc.txt" || n == "576_caratula.txt") std::filesystem::remove(e.path());
    }
    habiaLista = std::filesystem::exists(lista);
    if (habiaLista) std::filesystem::remove(lista);
    lote.clear();
    pagos.clear();
    lote.reserve(16u << 20);
  }
  void escribe() {
    if (!pagos.empty()) escribeEntero(dir + "/576_Caratula.txt", pagos);
    escribeEntero(dir + "/576_LOTES.txt", lote);
  }
  void escribeLista() {
    std::string t;
    if (habiaLista) {
      char fecha[32];
      const std::time_t ahora = std::time(nullptr);
      std::strftime(fecha, sizeof fecha, "%d/%m/%Y  %H:%M", std::localtime(&ahora));
      const std::string raya(70, '-');
      t = "\r\n\r\n\r\n" + raya + "\r\n          LISTADO DE FICHEROS GENERADOS. " + fecha + "\r\n" + raya + "\r\n\r\n";
    }
    t += dir + "/576_LOTES.txt\r\n";
    escribeEntero(lista, t);
  }
  bool igual(const Muestra576& m) const {
    return leeBytes(QString::fromStdString(dir + "/576_LOTES.txt")) == m.lote &&
           leeBytes(QString::fromStdString(dir + "/576_Caratula.txt")) == m.caratula;
  }
};

void BM_SqliteDirectSoporte576(benchmark::State& state) {
  creaOficina(false);
  abreConexiones();
  paths::setRoot(tmp->path());
  const auto filas = matriculaciones();
  const Muestra576 muestra = muestra576(filas);
  Soporte576Crudo run;
  for (auto _ : state) {
    state.PauseTiming();
    desmarca();
    MMain::ConexionBDEmpresa().close();
    MMain::ConexionPrincipal().close();
    db::clearPool();
    state.ResumeTiming();
    sqlite3* d = sqliteDirecto("tnemp1.db");
    for (const char* cat : {"rakoval", "empresas"})
      exec(d, ("ATTACH DATABASE '" + tmp->path().toUtf8() + "/" + cat + ".db' AS " + cat).constData());
    run.empieza();
    sqlite3_stmt *mat, *cli, *veh;
    sqlite3_prepare_v2(d, muestra.docMat.constData(), -1, &mat, nullptr);
    sqlite3_prepare_v2(d, muestra.cliente.constData(), -1, &cli, nullptr);
    sqlite3_prepare_v2(d, muestra.vehiculo.constData(), -1, &veh, nullptr);
    auto fila = [](sqlite3_stmt* s) {
      Columnas c;
      if (sqlite3_step(s) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
          const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
          c.emplace_back(t ? t : "");
        }
      sqlite3_reset(s);
      return c;
    };
    std::unordered_map<int, Columnas> clientes;
    for (const auto& f : filas) {
      const QByteArray placa = f.Matricula.toUtf8();
      sqlite3_bind_int(mat, 1, f.NExp);
      sqlite3_bind_text(mat, 2, placa.constData(), int(placa.size()), SQLITE_TRANSIENT);
      const Columnas m = fila(mat);
      auto c = clientes.find(f.Cliente);
      if (c == clientes.end()) {
        sqlite3_bind_int(cli, 1, f.Cliente);
        c = clientes.emplace(f.Cliente, fila(cli)).first;
      }
      sqlite3_bind_text(veh, 1, placa.constData(), int(placa.size()), SQLITE_TRANSIENT);
      registro576(f, m, c->second, fila(veh), run.lote, run.pagos);
    }
    for (sqlite3_stmt* s : {mat, cli, veh}) sqlite3_finalize(s);
    run.escribe();
    exec(d, "BEGIN IMMEDIATE");
    sqlite3_stmt* up;
    sqlite3_prepare_v2(d, "UPDATE DocMat SET Mat_Estado = 'E' WHERE Mat_Exp = ?1 AND Mat_Ref = ?2", -1, &up, nullptr);
    for (const auto& f : filas) {
      const QByteArray placa = f.Matricula.toUtf8();
      sqlite3_bind_int(up, 1, f.NExp);
      sqlite3_bind_text(up, 2, placa.constData(), int(placa.size()), SQLITE_TRANSIENT);
      sqlite3_step(up);
      sqlite3_reset(up);
    }
    sqlite3_finalize(up);
    exec(d, "COMMIT");
    sqlite3_close(d);
    run.escribeLista();
    state.PauseTiming();
    if (!run.igual(muestra)) state.SkipWithError("los ficheros no son los de la aplicación");
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    state.counters["enviadas"] = double(enviadas());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kMatriculas);
}

void BM_PgDirectSoporte576(benchmark::State& state) {
  creaOficina(true);
  abreConexiones();
  paths::setRoot(tmp->path());
  const auto filas = matriculaciones();
  const Muestra576 muestra = muestra576(filas);
  Soporte576Crudo run;
  PGconn* c = pgDirecto("tnemp1");
  auto fila = [&](const char* nombre, int n, const char* const* v) {
    PGresult* r = PQexecPrepared(c, nombre, n, v, nullptr, nullptr, 0);
    Columnas f;
    if (PQresultStatus(r) != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(r));
    else if (PQntuples(r) > 0)
      for (int i = 0; i < PQnfields(r); ++i) f.emplace_back(PQgetvalue(r, 0, i));
    PQclear(r);
    return f;
  };
  for (auto _ : state) {
    state.PauseTiming();
    desmarca();
    state.ResumeTiming();
    run.empieza();
    PQclear(PQprepare(c, "mat", muestra.docMat.constData(), 0, nullptr));
    PQclear(PQprepare(c, "cli", muestra.cliente.constData(), 0, nullptr));
    PQclear(PQprepare(c, "veh", muestra.vehiculo.constData(), 0, nullptr));
    std::unordered_map<int, Columnas> clientes;
    for (const auto& f : filas) {
      const QByteArray n = QByteArray::number(f.NExp), placa = f.Matricula.toUtf8();
      const char* v[2] = {n.constData(), placa.constData()};
      const Columnas m = fila("mat", 2, v);
      auto k = clientes.find(f.Cliente);
      if (k == clientes.end()) {
        const QByteArray cod = QByteArray::number(f.Cliente);
        const char* vc[1] = {cod.constData()};
        k = clientes.emplace(f.Cliente, fila("cli", 1, vc)).first;
      }
      registro576(f, m, k->second, fila("veh", 1, v + 1), run.lote, run.pagos);
    }
    run.escribe();
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQprepare(c, "up", "UPDATE DocMat SET Mat_Estado = 'E' WHERE Mat_Exp = $1 AND Mat_Ref = $2", 2, nullptr));
    {
      ColaPg cola(c);  // the marks pipelined, as the layer sends them
      for (const auto& f : filas) {
        const QByteArray n = QByteArray::number(f.NExp), placa = f.Matricula.toUtf8();
        const char* v[2] = {n.constData(), placa.constData()};
        cola.envia("up", 2, v);
      }
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    }
    PQclear(PQexec(c, "COMMIT"));
    PQclear(PQexec(c, "DEALLOCATE ALL"));
    run.escribeLista();
    state.PauseTiming();
    if (!run.igual(muestra)) state.SkipWithError("los ficheros no son los de la aplicación");
    state.counters["enviadas"] = double(enviadas());
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kMatriculas);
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
  registraPar(pg, "Direct", "Codigos100000", BM_LayerCodigos, BM_SqliteDirectCodigos, BM_PgDirectCodigos, 3);
  for (int motor : pg ? std::vector<int>{0, 1} : std::vector<int>{0})
    benchmark::RegisterBenchmark(motor ? "Memoria/Codigos50MB/postgres" : "Memoria/Codigos50MB/sqlite",
                                 BM_MemoriaCodigos50MB)
        ->Arg(motor)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  registraPar(pg, "Direct", "Tasas5000", BM_LayerTasas, BM_SqliteDirectTasas, BM_PgDirectTasas, 3);
  registraPar(pg, "Direct", "Municipios10000", BM_LayerMunicipios, BM_SqliteDirectMunicipios, BM_PgDirectMunicipios, 3);
  registraPar(pg, "Direct", "Soporte576Lotes10000", BM_LayerSoporte576, BM_SqliteDirectSoporte576,
              BM_PgDirectSoporte576, 3);
  Corre(argc, argv);
  return 0;
}
