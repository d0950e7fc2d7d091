// The periodic invoice run over 10,000 clients, each with two monthly lines
// and one pending charge: 10,000 invoices of three lines, the charges marked,
// all in one transaction (GeneraPeriodicas::Genera). Beside it the raw engine
// writes the same rows through its own API in one transaction: the same
// 30,000 invoice lines, 10,000 charge marks and 10,000 headers (values taken
// from the layer's own run), without the selection, numbering, totals and
// stock reads that the program's run does on the way.
// Then the batch emission of those 10,000 invoices from the emission window's
// logic (FrmemifacLogica::Emite, layout F2, preview) through the emission
// driver into a recording report output: the invoice work table and the
// emission marks; beside it the raw engine running the same CREATE TABLE AS
// and the same mark update in one transaction.
// Runs on the embedded database; also on PostgreSQL when MORVAN_TEST_PG holds
// a libpq conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/emission/Emitir.h"
#include "invoicing/generation/FrmemifacLogica.h"
#include "invoicing/generation/GeneraPeriodicas.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kClientes = 10000;

void oficina(bool pg) {
  creaOficina(pg);
  MMain::DecimalesEmpresa = 2;
  MMain::TraspasoConta = true;
  MMain::TipoDuderea = "F2";
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
  // As the program opens the company: statements may take up to 300 seconds.
  MMain::ConexionBDEmpresa().setCommandTimeout(300);
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  auto& e = MMain::ConexionPrincipal();
  e.execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir, emp_nom) VALUES (1, 'B11111111', 1, 'EMPRESA')");
  e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 1, 'A', 'A', 0, 'N')");
  // The register entries of the company and of the clients (emission reads them).
  {
    db::Connection r(MMain::ConexionRakoval);
    db::Transaction tr(r);
    auto dir = r.prepare("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, "
                         "dir_num, Dir_cpo, Dir_pob, Dir_pro, dir_pais, Dir_Prin) VALUES (?,1,?,'GARCIA','ANA','C/',"
                         "'MAYOR','1','28001','MADRID','MADRID','ES','S')");
    dir.run({QString("B11111111"), QString("EMPRESA")});
    for (int i = 1; i <= kClientes; ++i)
      dir.run({QString("%1X").arg(i, 8, 10, QChar('0')), QString("CLIENTE %1").arg(i)});
    tr.commit();
  }
  auto& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  c.execute("INSERT INTO Conceptos (con_cod, con_des, Con_Per, con_imp1, con_imp2, Con_CtaCtb) VALUES "
            "(11, 'CUOTA UNO', 'N', 10, 10, '70511')");
  c.execute("INSERT INTO Conceptos (con_cod, con_des, Con_Per, con_imp1, con_imp2, Con_CtaCtb) VALUES "
            "(12, 'CUOTA DOS', 'N', 20, 20, '70512')");
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_TIVA, cli_ser, cli_tar, Cli_FacCola, "
                       "cli_pago, cli_aplaza, cli_rec, cli_ret, Age_cod, Cli_bemp, Cli_Baja) "
                       "VALUES (?,?,1,'1','A',1,'N',0,0,'N',0,0,0,'')");
  auto lin = c.prepare("INSERT INTO Lineas (Cli_cod, con_cod, Lin_des, Lin_bas, lin_dto, Lin_Iva, Lin_cuo, Lin_Rec, "
                       "Lin_per, Lin_fec, Lin_ret, Lin_sup, Lin_CEmp) VALUES (?,?,'LINEA',?,0,21,0,0,'M',?,0,'N',0)");
  auto car = c.prepare("INSERT INTO CargosCli (Car_lin, Car_Clicod, Car_CodCon, Car_DesCon, Car_Importe, Car_Dto, "
                       "Car_IVA, Car_Fecha, Car_Estado, Car_Sup, Car_Unid, CEmp) VALUES (?,?,30,'CARGO',5,0,21,?,'S','N',1,0)");
  for (int i = 1; i <= kClientes; ++i) {
    cli.run({i, QString("%1X").arg(i, 8, 10, QChar('0'))});
    lin.run({i, 11, 10.0 + i % 7, QDate(2020, 1, 5)});
    lin.run({i, 12, 0.0, QDate(2020, 1, 6)});
    car.run({i, i, QDate(2021, 3, 1)});
  }
  t.commit();
  if (pg) {
    c.execute("ANALYZE");
    db::Connection(MMain::ConexionRakoval).execute("ANALYZE");
  }
}

// The company as before a run: no invoice, every charge pending.
void reinicia() {
  auto& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  for (const char* s : {"DELETE FROM CabFac", "DELETE FROM LinFac", "DELETE FROM LinFacAux", "DELETE FROM Entregas",
                        "UPDATE CargosCli SET Car_Estado = 'S', Car_NFac = NULL, Car_SerFac = NULL"})
    c.execute(s);
  t.commit();
}

GeneraPeriodicas::Resultado genera() {
  bool vacia = true;
  return GeneraPeriodicas::Genera(GeneraPeriodicas::Condiciones{}, QDate(2021, 3, 1),
                                  GeneraPeriodicas::OpcionesEmpresa(), vacia);
}

void BM_Genera(benchmark::State& state) {
  oficina(state.range(0) == 1);
  int facturas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reinicia();
    state.ResumeTiming();
    facturas = genera().facturas;
  }
  state.counters["facturas"] = facturas;
  state.SetItemsProcessed(state.iterations() * kClientes);
}

QByteArray texto(const QVariant& v) {
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8();
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString("yyyy-MM-dd").toUtf8();
  if (v.typeId() == QMetaType::Double) return QByteArray::number(v.toDouble(), 'g', 17);
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? "1" : "0";
  return v.toString().toUtf8();
}

// The rows of a table as the layer wrote them, with the insert that writes
// them again.
struct Filas {
  QString inserta;
  std::vector<std::vector<QVariant>> filas;
};
Filas filasDe(const QString& tabla, bool pg) {
  auto rs = MMain::ConexionBDEmpresa().query("SELECT * FROM " + tabla);
  Filas f;
  QStringList cols, marcas;
  for (int i = 0; i < rs->fieldCount(); ++i) {
    cols << "\"" + rs->field(i).name.toLower() + "\"";
    marcas << (pg ? QString("$%1").arg(i + 1) : QString("?"));
  }
  f.inserta = "INSERT INTO " + tabla.toLower() + " (" + cols.join(',') + ") VALUES (" + marcas.join(',') + ")";
  for (long r = 0; r < rs->rowCount(); ++r) {
    std::vector<QVariant> v;
    for (int i = 0; i < rs->fieldCount(); ++i) v.push_back(rs->cell(r, i));
    f.filas.push_back(std::move(v));
  }
  return f;
}

struct Escrituras {
  Filas lineas, cabeceras;
  std::vector<std::vector<QVariant>> marcas;  // invoice number, series, charge
};

void bindSqlite(sqlite3_stmt* s, const std::vector<QVariant>& f) {
  for (size_t i = 0; i < f.size(); ++i) {
    const QVariant& v = f[i];
    const int n = int(i) + 1;
    if (v.isNull()) sqlite3_bind_null(s, n);
    else if (v.typeId() == QMetaType::Double) sqlite3_bind_double(s, n, v.toDouble());
    else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) sqlite3_bind_int64(s, n, v.toLongLong());
    else {
      const QByteArray b = texto(v);
      sqlite3_bind_text(s, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
  }
}

int directoSqlite(sqlite3* d, const Escrituras& w) {
  int fallos = 0;
  exec(d, "BEGIN IMMEDIATE");
  const auto inserta = [&](const Filas& f) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d, f.inserta.toUtf8().constData(), -1, &s, nullptr);
    for (const auto& fila : f.filas) {
      bindSqlite(s, fila);
      if (sqlite3_step(s) != SQLITE_DONE) ++fallos;
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
  };
  inserta(w.lineas);
  sqlite3_stmt* u = nullptr;
  sqlite3_prepare_v2(d, "UPDATE cargoscli SET car_estado = 'F', ejer = '2021', car_nfac = ?, car_serfac = ? "
                        "WHERE car_lin = ?", -1, &u, nullptr);
  for (const auto& m : w.marcas) {
    bindSqlite(u, m);
    if (sqlite3_step(u) != SQLITE_DONE) ++fallos;
    sqlite3_reset(u);
  }
  sqlite3_finalize(u);
  inserta(w.cabeceras);
  exec(d, "COMMIT");
  return fallos;
}

int directoPg(PGconn* c, const Escrituras& w) {
  int fallos = 0;
  PQclear(PQexec(c, "BEGIN"));
  const auto ejecuta = [&](const char* nombre, const QString& sql, const std::vector<std::vector<QVariant>>& filas) {
    if (filas.empty()) return;
    const int n = int(filas.front().size());
    PQclear(PQprepare(c, nombre, sql.toUtf8().constData(), n, nullptr));
    std::vector<QByteArray> textos(static_cast<size_t>(n));
    std::vector<const char*> v(static_cast<size_t>(n));
    for (const auto& f : filas) {
      for (int i = 0; i < n; ++i) {
        textos[size_t(i)] = texto(f[size_t(i)]);
        v[size_t(i)] = f[size_t(i)].isNull() ? nullptr : textos[size_t(i)].constData();
      }
      PGresult* r = PQexecPrepared(c, nombre, n, v.data(), nullptr, nullptr, 0);
      if (PQresultStatus(r) != PGRES_COMMAND_OK) ++fallos;
      PQclear(r);
    }
    PQclear(PQexec(c, (QString("DEALLOCATE ") + nombre).toUtf8().constData()));
  };
  ejecuta("lin", w.lineas.inserta, w.lineas.filas);
  ejecuta("car",
          "UPDATE cargoscli SET car_estado = 'F', ejer = '2021', car_nfac = $1, car_serfac = $2 WHERE car_lin = $3",
          w.marcas);
  ejecuta("cab", w.cabeceras.inserta, w.cabeceras.filas);
  PQclear(PQexec(c, "COMMIT"));
  return fallos;
}

void BM_GeneraDirecto(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  oficina(pg);
  genera();
  Escrituras w;
  w.lineas = filasDe("LinFac", pg);
  w.cabeceras = filasDe("CabFac", pg);
  auto rs = MMain::ConexionBDEmpresa().query("SELECT Car_NFac, Car_SerFac, Car_lin FROM CargosCli");
  for (; !rs->eof(); rs->moveNext()) w.marcas.push_back({rs->value(0), rs->value(1), rs->value(2)});
  sqlite3* d = nullptr;
  PGconn* k = nullptr;
  if (pg) k = pgDirecto("tnemp1");
  else d = sqliteDirecto("tnemp1.db");
  int fallos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reinicia();
    state.ResumeTiming();
    fallos += pg ? directoPg(k, w) : directoSqlite(d, w);
  }
  if (d) sqlite3_close(d);
  if (k) PQfinish(k);
  state.counters["fallos"] = fallos;
  state.counters["lineas"] = double(w.lineas.filas.size());
  state.SetItemsProcessed(state.iterations() * kClientes);
}

// ---- batch emission ------------------------------------------------------------

int informes = 0;

void preparaEmision(bool pg) {
  oficina(pg);
  genera();
  // The recording output: the report engine sees the request, shows nothing.
  Emitir::Ganchos().ImprimeInforme = [](const Emitir::Informe&) {
    ++informes;
    return true;
  };
  Emitir::Ganchos().Contabiliza = [](const QString&) {};
}

void BM_Emite(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  preparaEmision(pg);
  FrmemifacLogica l;
  l.G().EligeSerie = [](const QString& s) { return s; };
  l.Carga();
  for (auto _ : state) {
    state.PauseTiming();
    MMain::ConexionBDEmpresa().execute("UPDATE CabFac SET Fac_est = ''");
    l.P().Txtser = "A";
    l.P().Txtfac[0] = "1";
    l.P().Txtfac[1] = "999999";
    // Only the layout "F2" of the program: no report folder here, so it is
    // put in the list as the window would show it.
    l.P().Lstforma = {"F2  - Formato sin Logotipo."};
    l.P().LstformaSel = 0;
    state.ResumeTiming();
    l.Emite(1);
  }
  auto n = MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM CabFac WHERE COALESCE(Fac_est,'') <> ''");
  state.counters["marcadas"] = n->value(0).toDouble();
  state.counters["informes"] = informes;
  state.SetItemsProcessed(state.iterations() * kClientes);
  Emitir::RestableceGanchos();
}

void BM_EmiteDirecto(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  preparaEmision(pg);
  Emitir::Peticion p;
  p.formato = "F2";
  p.facturaDesde = "1";
  p.facturaHasta = "999999";
  p.serie = "A";
  p.fechaDesde = "01/01/2021";
  p.fechaHasta = "31/12/2021";
  p.clienteDesde = "1";
  p.clienteHasta = "999999";
  auto& c = MMain::ConexionBDEmpresa();
  const QString copia = pg ? "rawlisfac" : "RawLisfac";
  const QByteArray borra = ("DROP TABLE IF EXISTS " + copia).toUtf8();
  const QByteArray crea = c.translate(db::createTableAs(copia, Emitir::SelectListaZerorivu(p))).toUtf8();
  const QByteArray marca = c.translate("UPDATE CabFac SET Fac_est = 'DEBIDA' WHERE Serie = 'A' AND Ejer = 2021 AND "
                                       "Fac_cod BETWEEN 1 AND 999999").toUtf8();
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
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
    if (pg) {
      for (const char* s : {"BEGIN", borra.constData(), crea.constData(), marca.constData(), "COMMIT"})
        PQclear(PQexec(k, s));
    } else {
      for (const char* s : {"BEGIN IMMEDIATE", borra.constData(), crea.constData(), marca.constData(), "COMMIT"})
        exec(d, s);
    }
  }
  if (d) sqlite3_close(d);
  if (k) PQfinish(k);
  state.SetItemsProcessed(state.iterations() * kClientes);
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  Emitir::RestableceGanchos();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_genfac_bench");
  const auto ms = benchmark::kMillisecond;
  auto registra = [&](const char* motor, int arg) {
    const QString m = motor;
    benchmark::RegisterBenchmark(("Genera/10000x3/" + m).toUtf8().constData(), BM_Genera)->Arg(arg)->Unit(ms)->Iterations(2);
    benchmark::RegisterBenchmark(("Direct/Genera10000x3/" + m).toUtf8().constData(), BM_GeneraDirecto)
        ->Arg(arg)->Unit(ms)->Iterations(2);
    benchmark::RegisterBenchmark(("Emite/10000/" + m).toUtf8().constData(), BM_Emite)->Arg(arg)->Unit(ms)->Iterations(2);
    benchmark::RegisterBenchmark(("Direct/Emite10000/" + m).toUtf8().constData(), BM_EmiteDirecto)
        ->Arg(arg)->Unit(ms)->Iterations(2);
  };
  registra("sqlite", 0);
  if (pg) registra("postgres", 1);
  Corre(argc, argv);
  return 0;
}
