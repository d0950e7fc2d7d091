// The accounting link over 10,000 invoices of one company: the journal file
// written entry by entry (client, sales and VAT records, 873 bytes each) to a
// temporary name, then every invoice marked as posted and its client
// collected in one transaction, the file put in place (the window's journal
// run, frmExpFacContaLogica::ExportaDiario) against the engine's own API
// and plain code writing the same bytes and running the same statements in
// the same shape. Embedded database; also PostgreSQL when MORVAN_TEST_PG holds a
// libpq conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "accounting/exchange/frmExpFacContaLogica.h"
#include "db/Database.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace bench;

constexpr int kFacturas = 10000;

void empresa(bool pg) {
  db::clearPool();
  db::Connection server(cadena(pg, ""));
  if (server.catalogExists("TnEmp1")) server.dropCatalog("TnEmp1");
  server.createCatalog("TnEmp1");
  db::Connection c(cadena(pg, "TnEmp1"));
  QFile f(raiz() + "/data/scripsF/TablasEmpFac.sql");
  f.open(QIODevice::ReadOnly);
  static const QRegularExpression fin(";[ \\t]*(\\r?\\n|$)");
  for (const QString& trozo : QString::fromUtf8(f.readAll()).split(fin)) {
    QStringList lineas;
    for (const QString& l : trozo.split('\n'))
      if (!l.trimmed().isEmpty() && !l.trimmed().startsWith("--")) lineas << l;
    if (!lineas.isEmpty()) c.execute(lineas.join('\n'));
  }
  db::Transaction t(c);
  for (int i = 1; i <= 100; ++i)
    c.execute("INSERT INTO Clientes (Cli_cod, Cli_ccta, Cli_Ret) VALUES (?, ?, 0)",
              {i, QStringLiteral("430%1").arg(i, 5, 10, QLatin1Char('0'))});
  for (int i = 1; i <= kFacturas; ++i)
    c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_EstCon, fac_bas21, fac_cuo21, Fac_Bas) "
              "VALUES ('A', 2021, ?, ?, ?, 'N', 100, 21, 100)",
              {i, 1 + i % 100, QDate(2021, 1, 1).addDays(i % 365)});
  t.commit();
}

// The journal as the layer wrote it last, to hold the raw file against.
QByteArray& diarioCapa() {
  static QByteArray b;
  return b;
}

void BM_Enlace(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  empresa(pg);
  MMain::Ejercicio = "2021";
  MMain::NomEquipoLimpio = "PC01";
  MMain::ConexionEmpresa = cadena(pg, "TnEmp1");
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  db::Connection& c = MMain::ConexionBDEmpresa();
  frmExpFacContaLogica l;
  l.ParametrosPorDefecto();
  QTemporaryDir carpeta;
  for (auto _ : state) {
    state.PauseTiming();
    c.execute("UPDATE CabFac SET Fac_EstCon = 'N'");
    l.CreaTablaClientes();
    auto rs = c.query("SELECT CabFac.*, clientes.Cli_ccta, clientes.Cli_Ret FROM CabFac INNER JOIN clientes ON "
                      "CabFac.Cli_cod = clientes.Cli_cod ORDER BY CabFac.Serie, CabFac.fac_fec, CabFac.Fac_cod");
    l.TotalZerorivuRango = kFacturas;
    state.ResumeTiming();
    l.ExportaDiario(*rs, false, false, carpeta.path(), 0);
  }
  QFile f(carpeta.path() + "/XDiario.txt");
  f.open(QIODevice::ReadOnly);
  diarioCapa() = f.readAll();
  if (diarioCapa().size() != qint64(kFacturas) * 3 * 873) state.SkipWithError("journal file of the wrong size");
  MMain::ConexionBDEmpresa().close();
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

// One invoice of the run, as read before the clock starts (the layer's
// recordset is read there too).
struct Fila {
  QByteArray serie, numero, fecha, cuenta, recti;
  int ejer = 0;
  double bas21 = 0, cuo21 = 0, bas = 0;
};

const char* kFilasSql = "SELECT CabFac.Serie, CabFac.Ejer, CabFac.Fac_cod, CabFac.fac_fec, clientes.Cli_ccta, "
                        "CabFac.fac_bas21, CabFac.fac_cuo21, CabFac.Fac_Bas, CabFac.Fac_NumRecti FROM CabFac "
                        "INNER JOIN clientes ON CabFac.Cli_cod = clientes.Cli_cod "
                        "ORDER BY CabFac.Serie, CabFac.fac_fec, CabFac.Fac_cod";

QByteArray recortado(const char* t) { return QByteArray(t ? t : "").trimmed(); }

// Text fitted to its width, left aligned; numbers right aligned.
void texto(std::string& r, const QByteArray& v, std::size_t ancho) {
  const std::size_t n = std::min<std::size_t>(std::size_t(v.size()), ancho);
  r.append(v.constData(), n);
  r.append(ancho - n, ' ');
}
void derecha(std::string& r, const std::string& v, std::size_t ancho) {
  if (v.size() >= ancho) r.append(v, v.size() - ancho, ancho);
  else r.append(ancho - v.size(), ' ').append(v);
}
std::string importe(double v) {
  const long long c = std::llround(std::fabs(v) * 100.0);
  char b[40];
  std::snprintf(b, sizeof b, "%s%lld.%02lld", v < 0 && c ? "-" : "", c / 100, c % 100);
  return b;
}

// The journal records of one invoice (client, sales, VAT at 21), 871
// characters and CR LF each, as the layer writes them for these invoices.
void asiento(std::string& f, int n, const Fila& x) {
  const QByteArray doc = x.serie + '/' + x.numero;
  const QByteArray concepto = "N/FRA.- " + doc;
  const double base = std::round(x.bas21 * 100) / 100, cuota = std::round(x.cuo21 * 100) / 100;
  const auto registro = [&](const QByteArray& sub, const QByteArray& contra, double debe, double haber, bool iva) {
    derecha(f, std::to_string(n), 6);
    texto(f, x.fecha, 8);
    texto(f, sub, 12);
    texto(f, contra, 12);
    f.append(16, ' ');
    texto(f, concepto, 25);
    f.append(16, ' ');
    texto(f, iva ? doc : QByteArray(), 8);
    f.append(16, ' ');
    derecha(f, iva ? importe(21) : std::string(), 5);
    derecha(f, iva ? importe(0) : std::string(), 5);
    f.append(109, ' ');
    derecha(f, importe(debe), 16);
    derecha(f, importe(haber), 16);
    derecha(f, iva ? importe(x.bas21) : std::string(), 16);
    f.append(12, ' ');
    texto(f, iva ? x.recti : QByteArray(), 8);
    f.append(71, ' ');
    texto(f, iva ? x.fecha : QByteArray(), 8);
    f.append(247, ' ');
    f.append(1, ' ');
    f.append(238, ' ');
    f.append("\r\n");
  };
  registro(x.cuenta, "70000000", cuota + base, 0, false);
  registro("70000000", x.cuenta, 0, base, false);
  registro("47700000", "70000000", 0, cuota, true);
}

// The journal written to a temporary name record by record, then the marks
// and the clients met in one transaction, the file put in place before the
// commit: the layer's shape.
template <class Marca, class Cliente>
void corrida(const std::vector<Fila>& filas, const QString& carpeta, Marca marca, Cliente cliente) {
  const QByteArray ruta = QFile::encodeName(carpeta + "/XDiario.txt"), tmp = ruta + ".tmp";
  std::FILE* f = std::fopen(tmp.constData(), "wb");
  std::vector<QByteArray> cuentas;
  std::string r;
  int n = 0;
  for (const Fila& x : filas) {
    r.clear();
    asiento(r, ++n, x);
    std::fwrite(r.data(), 1, r.size(), f);
    if (std::find(cuentas.begin(), cuentas.end(), x.cuenta) == cuentas.end()) cuentas.push_back(x.cuenta);
  }
  // Flushed to disk before it replaces the previous one, as the layer's
  // file is.
  std::fflush(f);
  ::fsync(fileno(f));
  std::fclose(f);
  for (const Fila& x : filas) marca(x);
  for (const QByteArray& c : cuentas) cliente(c);
  std::rename(tmp.constData(), ruta.constData());
}

void compara(benchmark::State& state, const QString& carpeta) {
  QFile f(carpeta + "/XDiario.txt");
  f.open(QIODevice::ReadOnly);
  const QByteArray b = f.readAll();
  if (b.size() != qint64(kFacturas) * 3 * 873) state.SkipWithError("journal file of the wrong size");
  else if (!diarioCapa().isEmpty() && b != diarioCapa()) state.SkipWithError("journal file differs from the layer's");
}

QString tablaClientes() { return db::workTable("PC01", "CodCliTmp"); }

void BM_SqliteDirect(benchmark::State& state) {
  empresa(false);
  db::clearPool();
  sqlite3* d = sqliteDirecto("tnemp1.db");
  const QByteArray tabla = tablaClientes().toUtf8();
  sqlite3_stmt *sf, *sm, *sc;
  sqlite3_prepare_v2(d, kFilasSql, -1, &sf, nullptr);
  sqlite3_prepare_v2(d, "UPDATE CabFac SET Fac_EstCon = 'C' WHERE fac_cod = ? AND Serie = ? AND Ejer = ?", -1, &sm,
                     nullptr);
  QTemporaryDir carpeta;
  for (auto _ : state) {
    state.PauseTiming();
    exec(d, "UPDATE CabFac SET Fac_EstCon = 'N'");
    exec(d, ("DROP TABLE IF EXISTS " + tabla).constData());
    exec(d, ("CREATE TABLE " + tabla + " (Cli_Cod NVARCHAR(12) NULL, PorIva FLOAT NULL)").constData());
    sqlite3_prepare_v2(d, ("INSERT INTO " + tabla + " (Cli_Cod, PorIva) VALUES (?, 21)").constData(), -1, &sc, nullptr);
    std::vector<Fila> filas;
    while (sqlite3_step(sf) == SQLITE_ROW) {
      const auto t = [&](int i) { return recortado(reinterpret_cast<const char*>(sqlite3_column_text(sf, i))); };
      filas.push_back({t(0), t(2), t(3).left(10).replace("-", ""), t(4), t(8), sqlite3_column_int(sf, 1),
                       sqlite3_column_double(sf, 5), sqlite3_column_double(sf, 6), sqlite3_column_double(sf, 7)});
    }
    sqlite3_reset(sf);
    state.ResumeTiming();
    exec(d, "BEGIN IMMEDIATE");
    corrida(
        filas, carpeta.path(),
        [&](const Fila& x) {
          sqlite3_bind_int(sm, 1, x.numero.toInt());
          sqlite3_bind_text(sm, 2, x.serie.constData(), int(x.serie.size()), SQLITE_STATIC);
          sqlite3_bind_int(sm, 3, x.ejer);
          sqlite3_step(sm);
          sqlite3_reset(sm);
        },
        [&](const QByteArray& c) {
          sqlite3_bind_text(sc, 1, c.constData(), int(c.size()), SQLITE_STATIC);
          sqlite3_step(sc);
          sqlite3_reset(sc);
        });
    exec(d, "COMMIT");
    state.PauseTiming();
    sqlite3_finalize(sc);
    state.ResumeTiming();
  }
  compara(state, carpeta.path());
  sqlite3_finalize(sf);
  sqlite3_finalize(sm);
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

void BM_PgDirect(benchmark::State& state) {
  empresa(true);
  PGconn* c = pgDirecto("tnemp1");
  const QByteArray tabla = tablaClientes().toUtf8();
  QTemporaryDir carpeta;
  for (auto _ : state) {
    state.PauseTiming();
    PQclear(PQexec(c, "UPDATE CabFac SET Fac_EstCon = 'N'"));
    PQclear(PQexec(c, ("DROP TABLE IF EXISTS " + tabla).constData()));
    PQclear(PQexec(c, ("CREATE TABLE " + tabla + " (Cli_Cod VARCHAR(12) NULL, PorIva FLOAT NULL)").constData()));
    PQclear(PQexec(c, "DEALLOCATE ALL"));
    PQclear(PQprepare(c, "marca",
                      "UPDATE CabFac SET Fac_EstCon = 'C' WHERE fac_cod = $1::int AND Serie = $2 AND Ejer = $3::int", 3,
                      nullptr));
    PQclear(PQprepare(c, "cli", ("INSERT INTO " + tabla + " (Cli_Cod, PorIva) VALUES ($1, 21)").constData(), 1, nullptr));
    std::vector<Fila> filas;
    PGresult* r = PQexec(c, kFilasSql);
    for (int i = 0; i < PQntuples(r); ++i) {
      const auto t = [&](int k) { return recortado(PQgetvalue(r, i, k)); };
      filas.push_back({t(0), t(2), t(3).left(10).replace("-", ""), t(4), t(8), t(1).toInt(), t(5).toDouble(),
                       t(6).toDouble(), t(7).toDouble()});
    }
    PQclear(r);
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    {
      ColaPg cola(c);  // the writes pipelined, as the layer sends them
      corrida(
          filas, carpeta.path(),
          [&](const Fila& x) {
            const QByteArray ejer = QByteArray::number(x.ejer);
            const char* v[] = {x.numero.constData(), x.serie.constData(), ejer.constData()};
            cola.envia("marca", 3, v);
          },
          [&](const QByteArray& k) {
            const char* v[] = {k.constData()};
            cola.envia("cli", 1, v);
          });
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    }
    PQclear(PQexec(c, "COMMIT"));
  }
  compara(state, carpeta.path());
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_enlace");
  const auto ms = benchmark::kMillisecond;
  benchmark::RegisterBenchmark("Layer/Enlace10000/sqlite", BM_Enlace)->Arg(0)->Unit(ms)->Iterations(3);
  benchmark::RegisterBenchmark("Direct/Marcas10000/sqlite", BM_SqliteDirect)->Unit(ms)->Iterations(3);
  if (pg) {
    benchmark::RegisterBenchmark("Layer/Enlace10000/postgres", BM_Enlace)->Arg(1)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("Direct/Marcas10000/postgres", BM_PgDirect)->Unit(ms)->Iterations(3);
  }
  Corre(argc, argv);
  return 0;
}
