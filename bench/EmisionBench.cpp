// Invoice emission over 5,000 invoices of four lines: the invoice work table
// (lisfac, one statement on the engine) and the receipt table (lisrec, read
// and written row by row), beside the raw engine inserting the same rows
// (20,000 of lisfac, 5,000 of lisrec) in one transaction through its own API.
// Runs on the embedded database; also on PostgreSQL when MORVAN_TEST_PG holds
// a libpq conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/emission/Emitir.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kFacturas = 5000;
constexpr int kLineas = 4;

void script(const QString& cad, const QString& fichero) {
  QFile f(raiz() + "/" + fichero);
  f.open(QIODevice::ReadOnly);
  db::Connection c(cad);
  db::Transaction t(c);
  c.executeScript(QString::fromUtf8(f.readAll()));
  t.commit();
}

// One company with 50 clients and 5,000 invoices of four lines of 2021.
void oficina(bool pg) {
  db::clearPool();
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::Connection server(cadena(pg, ""));
  for (const char* c : {"empresas", "Rakoval", "TnEmp1"}) {
    if (server.catalogExists(c)) server.dropCatalog(c);
    server.createCatalog(c);
  }
  MMain::ConexionEmpresas = cadena(pg, "empresas");
  MMain::ConexionRakoval = cadena(pg, "Rakoval");
  MMain::ConexionEmpresa = cadena(pg, "TnEmp1");
  script(MMain::ConexionEmpresas, "data/catalogs/empresas.sql");
  script(MMain::ConexionRakoval, "data/catalogs/rakoval.sql");
  script(MMain::ConexionEmpresa, "data/scripsF/TablasEmpFac.sql");
  MMain::CodEmpresa = 1;
  MMain::NomEquipoLimpio = "PC01";
  MMain::Ejercicio = "2021";
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  auto& e = MMain::ConexionPrincipal();
  e.execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir) VALUES (1, 'B11111111', 1)");
  e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo) VALUES (2021, 1, 'A', 'SERIE A', 'A')");
  e.execute("INSERT INTO Bancos (Ban_cod, Ban_Nom, Ban_Ofi) VALUES ('0049', 'SANTANDER', 'OF SOL')");
  db::Connection r(MMain::ConexionRakoval);
  db::Transaction tr(r);
  auto dir = r.prepare("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, "
                       "dir_num, Dir_cpo, Dir_pob, Dir_pro, dir_pais, Dir_Prin) VALUES (?,1,?,'GARCIA','ANA','C/',"
                       "'MAYOR','1','28001','MADRID','MADRID','ES','S')");
  for (int i = 0; i <= 50; ++i) dir.run({QString("%1X").arg(i, 8, 10, QChar('0')), QString("CLIENTE %1").arg(i)});
  tr.commit();
  auto& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban, Cli_cta, Cli_pago, Cli_bemp) "
                       "VALUES (?,?,1,'0049','1234567890',1,1)");
  for (int i = 1; i <= 50; ++i) cli.run({i, QString("%1X").arg(i, 8, 10, QChar('0'))});
  auto cab = c.prepare("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_ven, Fac_tot, Fac_Ent, "
                       "Fac_ban, Fac_Bas, Fac_dto, Fac_Rec, Fac_Ret, fac_bas21, fac_cuo21) VALUES "
                       "('A',2021,?,?,?,?,484,0,1,400,0,0,0,400,84)");
  auto lin = c.prepare("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des, fac_iva, Fac_cuo, "
                       "Fac_dia, Fac_can, Fac_bas, Fac_dto, Fac_rec, Fac_cdto, Fac_tli, Fac_sup) VALUES "
                       "('A',2021,?,?,1,?,21,21,?,1,100,0,0,0,100,0)");
  for (int n = 1; n <= kFacturas; ++n) {
    const QDate f = QDate(2021, 1, 1).addDays(n % 360);
    cab.run({n, 1 + n % 50, f, f.addDays(30)});
    for (int l = 1; l <= kLineas; ++l) lin.run({n, l, QString("CONCEPTO %1 DE LA DUDEREA %2").arg(l).arg(n), f});
  }
  t.commit();
  // A company database in use has its statistics; a freshly loaded one gets them here.
  if (pg) {
    c.execute("ANALYZE");
    db::Connection(MMain::ConexionRakoval).execute("ANALYZE");
  }
}

Emitir::Peticion peticion(const QString& formato) {
  Emitir::Peticion p;
  p.formato = formato;
  p.facturaDesde = "1";
  p.facturaHasta = QString::number(kFacturas);
  p.serie = "A";
  p.fechaDesde = "01/01/2021";
  p.fechaHasta = "31/12/2021";
  return p;
}

void BM_Lisfac(benchmark::State& state) {
  oficina(state.range(0) == 1);
  for (auto _ : state) Emitir::ConstruyeTablaFacturas(peticion("F2"));
  state.SetItemsProcessed(state.iterations() * kFacturas * kLineas);
}

void BM_Lisrec(benchmark::State& state) {
  oficina(state.range(0) == 1);
  for (auto _ : state) benchmark::DoNotOptimize(Emitir::LlenaRecibos(peticion("R3")));
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

// The rows the layer produced, and an empty copy of their table to insert into.
std::vector<std::vector<QVariant>> preparaCopia(const QString& tabla, const QString& copia) {
  auto& c = MMain::ConexionBDEmpresa();
  auto rs = c.query("SELECT * FROM " + tabla);
  if (c.tableExists(copia)) c.execute("DROP TABLE " + copia);
  c.execute(db::createTableAs(copia, "SELECT * FROM " + tabla + " WHERE 1 = 0"));
  std::vector<std::vector<QVariant>> filas(size_t(rs->rowCount()));
  for (long r = 0; r < rs->rowCount(); ++r)
    for (int f = 0; f < rs->fieldCount(); ++f) filas[size_t(r)].push_back(rs->cell(r, f));
  return filas;
}

QByteArray texto(const QVariant& v) {
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8();
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString("yyyy-MM-dd").toUtf8();
  if (v.typeId() == QMetaType::Double) return QByteArray::number(v.toDouble(), 'g', 17);
  return v.toString().toUtf8();
}

void insertaSqlite(const QString& copia, const std::vector<std::vector<QVariant>>& filas) {
  sqlite3* d = sqliteDirecto("tnemp1.db");
  const int n = int(filas.front().size());
  QStringList marcas;
  for (int i = 0; i < n; ++i) marcas << "?";
  sqlite3_exec(d, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(d, ("INSERT INTO " + copia + " VALUES (" + marcas.join(',') + ")").toUtf8().constData(), -1, &s,
                     nullptr);
  for (const auto& f : filas) {
    for (int i = 0; i < n; ++i) {
      const QVariant& v = f[i];
      if (v.isNull()) sqlite3_bind_null(s, i + 1);
      else if (v.typeId() == QMetaType::Double) sqlite3_bind_double(s, i + 1, v.toDouble());
      else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) sqlite3_bind_int64(s, i + 1, v.toLongLong());
      else {
        const QByteArray b = texto(v);
        sqlite3_bind_text(s, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
      }
    }
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(d);
}

void insertaPg(const QString& copia, const std::vector<std::vector<QVariant>>& filas) {
  PGconn* c = pgDirecto("tnemp1");
  const int n = int(filas.front().size());
  QStringList marcas;
  for (int i = 0; i < n; ++i) marcas << QString("$%1").arg(i + 1);
  PQclear(PQexec(c, "BEGIN"));
  PQclear(PQprepare(c, "ins", ("INSERT INTO " + copia.toLower() + " VALUES (" + marcas.join(',') + ")").toUtf8().constData(),
                    n, nullptr));
  std::vector<QByteArray> textos(n);
  std::vector<const char*> v(n);
  for (const auto& f : filas) {
    for (int i = 0; i < n; ++i) {
      textos[i] = texto(f[i]);
      v[i] = f[i].isNull() ? nullptr : textos[i].constData();
    }
    PQclear(PQexecPrepared(c, "ins", n, v.data(), nullptr, nullptr, 0));
  }
  PQclear(PQexec(c, "COMMIT"));
  PQfinish(c);
}

void BM_Directo(benchmark::State& state, const char* base, const char* formato) {
  const bool pg = state.range(0) == 1;
  oficina(pg);
  if (QString(formato).startsWith('R')) Emitir::LlenaRecibos(peticion(formato));
  else Emitir::ConstruyeTablaFacturas(peticion(formato));
  const QString copia = "Raw" + QString(base);
  const auto filas = preparaCopia(Emitir::Tabla(base), copia);
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
  for (auto _ : state) {
    state.PauseTiming();
    {
      db::Connection c(MMain::ConexionEmpresa);
      c.execute("DELETE FROM " + copia);
    }
    state.ResumeTiming();
    if (pg) insertaPg(copia, filas);
    else insertaSqlite(copia, filas);
  }
  state.SetItemsProcessed(state.iterations() * long(filas.size()));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_emision_bench");
  const auto ms = benchmark::kMillisecond;
  auto registra = [&](const char* motor, int arg) {
    const QString m = motor;
    benchmark::RegisterBenchmark(("Emision/lisfac5000x4/" + m).toUtf8().constData(), BM_Lisfac)->Arg(arg)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark(("Direct/lisfac20000rows/" + m).toUtf8().constData(),
                                 [](benchmark::State& s) { BM_Directo(s, "lisfac", "F2"); })
        ->Arg(arg)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark(("Emision/lisrec5000/" + m).toUtf8().constData(), BM_Lisrec)->Arg(arg)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark(("Direct/lisrec5000rows/" + m).toUtf8().constData(),
                                 [](benchmark::State& s) { BM_Directo(s, "lisrec", "R3"); })
        ->Arg(arg)->Unit(ms)->Iterations(3);
  };
  registra("sqlite", 0);
  if (pg) {
    registra("postgres", 1);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  Termina();
  return 0;
}
