// Invoice emission over 5,000 invoices of four lines: the invoice work table
// (lisfac, one statement on the engine) and the receipt table (lisrec, read
// and written row by row), beside the raw engine doing the same work through
// its own API in one transaction: for lisfac the same CREATE TABLE AS, for
// lisrec the same query (the values the receipt fill reads, read as it reads
// them) and the same 5,000 inserts.
// Runs on the embedded database; also on PostgreSQL when MORVAN_TEST_PG holds
// a libpq conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "db/SqlFunctions.h"
#include "foundation/Estado.h"
#include "invoicing/emission/Emitir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kFacturas = 5000;
constexpr int kLineas = 4;

// One company with 50 clients and 5,000 invoices of four lines of 2021.
void oficina(bool pg) {
  creaOficina(pg);
  abreConexiones();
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

// The rows the layer wrote (the values the direct side inserts).
std::vector<std::vector<QVariant>> filasDe(const QString& tabla) {
  auto rs = MMain::ConexionBDEmpresa().query("SELECT * FROM " + tabla);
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

// The values the receipt fill reads, and when: the header's on the first row
// of each invoice, the line's (and the invoice's key) on every row.
const char* const kCabecera[] = {
    "Cli_Nom", "Cli_Raz", "Cli_Sig", "Cli_Dom", "cli_num", "cli_pis", "cli_pue", "Cli_esc", "Cli_cpo", "Cli_pob",
    "Cli_pro", "ban_Nom", "ban_Ofi", "FPago", "FormaPago", "CCC", "Cli_ban", "Cli_cta", "fac_bas21", "fac_bas18",
    "fac_bas16", "fac_bas10", "fac_bas8", "fac_bas7", "fac_bas4", "fac_bas0", "fac_cuo21", "fac_cuo18", "fac_cuo16",
    "fac_cuo10", "fac_cuo8", "fac_cuo7", "fac_cuo4", "TotFac", "PorIva", "cli_cod", "Cli_ret", "TotRet", "FecFac",
    "fac_ven", "TipSerie", "BasRet", "Cli_Nif", "PCon"};
const char* const kClave[] = {"Fac_cod", "Serie", "Ejer"};
const char* const kLinea[] = {"Fac_can", "Fac_des", "Totlin"};
const char* const kFechas[] = {"FecFac", "fac_ven"};

// Where each of those columns is in a result whose column names `nombre` gives.
struct Columnas {
  std::vector<int> cabecera, clave, linea;
  std::vector<bool> fecha;  // by result column
  template <typename Nombre>
  Columnas(int nc, Nombre nombre) : fecha(size_t(nc), false) {
    auto indice = [&](const char* n) {
      for (int i = 0; i < nc; ++i)
        if (QString::fromUtf8(nombre(i)).compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return i;
      return -1;
    };
    for (const char* n : kCabecera) cabecera.push_back(indice(n));
    for (const char* n : kClave) clave.push_back(indice(n));
    for (const char* n : kLinea) linea.push_back(indice(n));
    for (const char* n : kFechas)
      if (const int i = indice(n); i >= 0) fecha[size_t(i)] = true;
  }
};

// Reads a result as the receipt fill does: the same values as Qt values, the
// header's once per invoice. `valor(i)` gives column i of the current row.
template <typename Valor>
void leeComoRecibos(const Columnas& k, std::vector<QVariant>& clave, std::vector<QVariant>& leidos, Valor valor) {
  std::vector<QVariant> esta;
  for (int i : k.clave) esta.push_back(i < 0 ? QVariant() : valor(i));
  if (esta != clave) {
    clave = esta;
    for (int i : k.cabecera) leidos.push_back(i < 0 ? QVariant() : valor(i));
  }
  for (int i : k.linea) leidos.push_back(i < 0 ? QVariant() : valor(i));
}

QVariant valorSqlite(sqlite3_stmt* q, int i, bool fecha) {
  switch (sqlite3_column_type(q, i)) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(q, i));
    case SQLITE_FLOAT: return sqlite3_column_double(q, i);
    case SQLITE_NULL: return {};
    default: {
      const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, i)), sqlite3_column_bytes(q, i));
      return fecha ? QVariant(QDateTime::fromString(t, Qt::ISODate)) : QVariant(t);
    }
  }
}

QVariant valorPg(PGresult* r, int f, int i, bool fecha) {
  if (PQgetisnull(r, f, i)) return {};
  const QByteArray v = QByteArray::fromRawData(PQgetvalue(r, f, i), PQgetlength(r, f, i));
  switch (PQftype(r, i)) {
    case 20: case 21: case 23: return v.toLongLong();
    case 700: case 701: case 1700: return v.toDouble();
    default: break;
  }
  const QString t = QString::fromUtf8(v);
  return fecha ? QVariant(QDateTime::fromString(t, Qt::ISODate)) : QVariant(t);
}

// What the layer runs for one emission, as the engine's own text: the
// invoice query (for lisfac, the CREATE TABLE AS around it) and, for lisrec,
// the table made afresh and its inserts.
struct Trabajo {
  QString borra;     // DROP TABLE of the copy
  QString consulta;  // lisfac: CREATE TABLE copy AS <query>; lisrec: the query
  QString crea;      // lisrec: CREATE TABLE of the copy
  QString inserta;   // lisrec: INSERT INTO copy VALUES (...)
  std::vector<std::vector<QVariant>> filas;
};

// The raw engine: one transaction that runs the same query (reading, as Qt
// values, the values the receipt fill reads) and the same inserts.
void directoSqlite(sqlite3* d, const Trabajo& w) {
  exec(d, "BEGIN IMMEDIATE");
  exec(d, w.borra.toUtf8().constData());
  if (w.filas.empty()) {
    exec(d, w.consulta.toUtf8().constData());
  } else {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(d, w.consulta.toUtf8().constData(), -1, &q, nullptr);
    const Columnas k(sqlite3_column_count(q), [&](int i) { return sqlite3_column_name(q, i); });
    std::vector<QVariant> leidos, clave;
    while (sqlite3_step(q) == SQLITE_ROW)
      leeComoRecibos(k, clave, leidos, [&](int i) { return valorSqlite(q, i, k.fecha[size_t(i)]); });
    sqlite3_finalize(q);
    benchmark::DoNotOptimize(leidos.data());
    exec(d, w.crea.toUtf8().constData());
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d, w.inserta.toUtf8().constData(), -1, &s, nullptr);
    const int n = int(w.filas.front().size());
    for (const auto& f : w.filas) {
      for (int i = 0; i < n; ++i) {
        const QVariant& v = f[size_t(i)];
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
  }
  exec(d, "COMMIT");
}

void directoPg(PGconn* c, const Trabajo& w) {
  PQclear(PQexec(c, "BEGIN"));
  PQclear(PQexec(c, w.borra.toUtf8().constData()));
  if (w.filas.empty()) {
    PQclear(PQexec(c, w.consulta.toUtf8().constData()));
  } else {
    PGresult* r = PQexec(c, w.consulta.toUtf8().constData());
    const Columnas k(PQnfields(r), [&](int i) { return PQfname(r, i); });
    std::vector<QVariant> leidos, clave;
    for (int f = 0; f < PQntuples(r); ++f)
      leeComoRecibos(k, clave, leidos, [&](int i) { return valorPg(r, f, i, k.fecha[size_t(i)]); });
    PQclear(r);
    benchmark::DoNotOptimize(leidos.data());
    PQclear(PQexec(c, w.crea.toUtf8().constData()));
    const int n = int(w.filas.front().size());
    PQclear(PQprepare(c, "ins", w.inserta.toUtf8().constData(), n, nullptr));
    std::vector<QByteArray> textos(static_cast<size_t>(n));
    std::vector<const char*> v(static_cast<size_t>(n));
    ColaPg cola(c);  // the inserts pipelined, as the layer sends them
    for (const auto& f : w.filas) {
      for (int i = 0; i < n; ++i) {
        textos[size_t(i)] = texto(f[size_t(i)]);
        v[size_t(i)] = f[size_t(i)].isNull() ? nullptr : textos[size_t(i)].constData();
      }
      cola.envia("ins", n, v.data());
    }
    if (!cola.espera()) std::fprintf(stderr, "%s\n", cola.error().c_str());
    PQclear(PQexec(c, "DEALLOCATE ins"));
  }
  PQclear(PQexec(c, "COMMIT"));
}

void BM_Directo(benchmark::State& state, const char* base, const char* formato) {
  const bool pg = state.range(0) == 1;
  oficina(pg);
  const bool recibos = QString(formato).startsWith('R');
  const Emitir::Peticion p = peticion(formato);
  if (recibos) Emitir::LlenaRecibos(p);
  else Emitir::ConstruyeTablaFacturas(p);
  auto& c = MMain::ConexionBDEmpresa();
  const QString tabla = Emitir::Tabla(base);
  const QString copia = pg ? "raw" + QString(base) : "Raw" + QString(base);
  Trabajo w;
  w.borra = "DROP TABLE IF EXISTS " + copia;
  if (recibos) {
    w.consulta = c.translate(Emitir::SelectListaZerorivu(p));
    w.filas = filasDe(tabla);
    // the copy as the layer makes lisrec (its declared types)
    if (c.tableExists(copia)) c.execute("DROP TABLE " + copia);
    c.execute(db::createTableAs(copia, "SELECT * FROM " + tabla + " WHERE 1 = 0"));
    QStringList marcas;
    for (size_t i = 0; i < w.filas.front().size(); ++i) marcas << (pg ? QString("$%1").arg(i + 1) : QString("?"));
    w.crea = c.translate(db::createTableAs(copia, "SELECT * FROM " + tabla + " WHERE 1 = 0"));
    w.inserta = "INSERT INTO " + copia + " VALUES (" + marcas.join(',') + ")";
  } else {
    w.consulta = c.translate(db::createTableAs(copia, Emitir::SelectListaZerorivu(p)));
  }
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
  // The raw connection, open for the whole run as the layer's is; on the
  // embedded engine with the catalogs and the functions the statements name.
  sqlite3* d = nullptr;
  PGconn* k = nullptr;
  if (pg) {
    k = pgDirecto("tnemp1");
  } else {
    d = sqliteDirecto("tnemp1.db");
    for (const char* a : {"empresas", "rakoval"})
      exec(d, QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %2").arg(tmp->path(), a).toUtf8().constData());
  }
  for (auto _ : state) {
    if (pg) directoPg(k, w);
    else directoSqlite(d, w);
  }
  if (d) sqlite3_close(d);
  if (k) PQfinish(k);
  state.SetItemsProcessed(state.iterations() * (recibos ? kFacturas : kFacturas * kLineas));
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
    benchmark::RegisterBenchmark(("Direct/lisfac5000x4/" + m).toUtf8().constData(),
                                 [](benchmark::State& s) { BM_Directo(s, "lisfac", "F2"); })
        ->Arg(arg)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark(("Emision/lisrec5000/" + m).toUtf8().constData(), BM_Lisrec)->Arg(arg)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark(("Direct/lisrec5000/" + m).toUtf8().constData(),
                                 [](benchmark::State& s) { BM_Directo(s, "lisrec", "R3"); })
        ->Arg(arg)->Unit(ms)->Iterations(3);
  };
  registra("sqlite", 0);
  if (pg) {
    registra("postgres", 1);
  }
  Corre(argc, argv);
  return 0;
}
