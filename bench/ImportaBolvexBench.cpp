// The Access database take-over of 20,000 source invoices of 3 lines each
// (their client first, then headers, lines and each invoice's totals) in one
// transaction, read from tables in memory, beside the raw engine writing the
// same headers, lines and totals through its own API in one transaction.
// Runs on the embedded database; also on PostgreSQL when MORVAN_TEST_PG holds
// a libpq conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "../tests/traffic/FuenteDoble.h"
#include "exchange/bolvex/ImportaBolvex.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kFacturas = 20000, kLineas = 3;
const double kPrecios[kLineas] = {10.005, 25.5, 3.25};

using Fuente = trafico_prueba::FuenteDoble;

// Office 1 with series 1 (21 %, 15 % withholding), one person and the invoices.
Fuente fuente() {
  Fuente f;
  f.tablas["despachos"] = {{"Des_id", "Des_Defecto", "Des_Fac_Serie_Defecto"}, {{1, true, 1}}};
  f.tablas["ZerorivuSeries"] = {{"Fas_ID", "ID_Despacho", "Fas_Etiqueta", "Fas_Descripcion", "Fas_Retencion",
                                 "Fas_Impuesto"},
                                {{1, 1, "", "SERIE 1", 15.0, 21.0}}};
  f.tablas["Municipios"] = {{"Mun_ID", "Mun_Municipio_nombre"}, {}};
  f.tablas["Personas"] = {
      {"per_nif", "per_sexo", "per_Nombre", "per_apellido_1", "per_apellido_2", "per_alias", "per_bco_entidad",
       "per_bco_oficina", "Per_bco_dc", "Per_bco_Cuenta", "Per_Conta_Cuenta", "per_campo_libre_01",
       "per_campo_libre_02", "per_campo_libre_03", "per_fecha_nacimiento", "per_rep_nif", "per_nif_anagrama",
       "per_autonomo", "per_Codigo_iae", "per_direccion_tipo", "per_direccion_calle", "Per_direccion_numero",
       "per_direccion_Piso", "per_direccion_puerta", "per_direccion_escalera", "per_codigo_postal", "Per_poblacion",
       "Per_pueblo", "Per_provincia", "per_telefono", "per_fax", "per_correo", "per_rep_concepto",
       "per_rep_doc_acreditativo"},
      {{"11111111H", "V", "ANA", "GARCIA", "LOPEZ", "", "", "", "", "", "", false, false, false, QVariant(), "", "",
        false, "", "CL", "MAYOR", "1", "", "", "", "28001", 0, "", "", "", "", "", "", ""}}};
  auto& z = f.tablas["Zerorivu"];
  z.columnas = {"Id_despacho", "fac_id", "fac_id_serie", "fac_serie_numero", "fac_fecha", "fac_nif_cliente",
                "fac_retencion", "fac_por_retencion", "fac_cobrada", "fac_total_pagado", "fac_Contabilizado"};
  auto& a = f.tablas["ZerorivuApuntes"];
  a.columnas = {"Id_despacho", "fap_id_duderea", "fap_id", "fap_fecha", "fap_cantidad", "fap_descripcion",
                "fap_precio", "fap_es_suplido", "fap_impuesto", "Fap_ID_Expediente"};
  const QDateTime d(QDate(2021, 3, 1), QTime());
  for (int n = 1; n <= kFacturas; ++n) {
    z.filas.push_back({1, n, 1, n, d, "11111111H", true, 15.0, false, 0.0, 0});
    for (int l = 0; l < kLineas; ++l)
      a.filas.push_back({1, n, n * kLineas + l, d, 2.0, "LINEA", kPrecios[l], false, true, 0});
  }
  return f;
}

long long facturas() {
  return MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM LinFac")->value(0).toLongLong() / kLineas;
}

void BM_Layer(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  creaOficina(pg);
  abreConexiones();
  Fuente f = fuente();
  bolvex::Opciones o;
  o.empresas = o.conceptos = o.expedientes = false;
  for (auto _ : state) {
    bolvex::ImportaBolvex imp(MMain::ConexionBDEmpresa(), f);
    if (!imp.Ejecuta(1, o)) state.SkipWithError("the import failed");
    state.PauseTiming();
    state.counters["facturas"] = double(facturas());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

// What one invoice writes: header, lines (taxed, 21 %, withholding 15 %) and
// its totals.
struct Importes {
  double tli[kLineas], cuo[kLineas], ret[kLineas], bas = 0, cuota = 0, reten = 0;
};
Importes importes() {
  Importes x;
  for (int l = 0; l < kLineas; ++l) {
    x.tli[l] = kPrecios[l] * 2;
    x.cuo[l] = x.tli[l] * 21 / 100;
    x.ret[l] = x.tli[l] * 15 / 100;
    x.bas += x.tli[l];
    x.cuota += x.cuo[l];
    x.reten += x.ret[l];
  }
  return x;
}

const char* kCab = "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_est) VALUES ('1', 2021, %1, 1, "
                   "'2021-03-01', 'DEBIDA')";
const char* kLin = "INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_lin, con_cod, Fac_dia, Fac_can, Fac_des, Fac_Bas, "
                   "Fac_iva, Fac_cuo, Fac_Ret, Fac_BIva, Fac_Tli) VALUES ('1', 2021, %1, %2, 0, '2021-03-01', 2, "
                   "'LINEA', %3, 21, %4, %5, %6, %6)";
const char* kTot = "UPDATE CabFac SET Fac_Bas = %1, Fac_Bas21 = %1, Fac_Cuo21 = %2, Fac_Ret = %3, Fac_Tot = %4 "
                   "WHERE Serie = '1' AND Ejer = 2021 AND Fac_cod = %5";

// The client's look-up and its withholding rate.
const char* kCliente = "SELECT Cli_cod FROM Clientes WHERE Cli_nif = ?";
const char* kRetencion = "UPDATE Clientes SET cli_ret = 15 WHERE Cli_cod = ?";

void vacia() {
  auto& c = MMain::ConexionBDEmpresa();
  c.execute("DELETE FROM LinFac");
  c.execute("DELETE FROM CabFac");
}

void BM_SqliteDirect(benchmark::State& state) {
  creaOficina(false);
  abreConexiones();
  const Importes x = importes();
  const QByteArray cab = QString(kCab).arg("?1").toUtf8();
  const QByteArray lin = QString(kLin).arg("?1", "?2", "?3", "?4", "?5", "?6").toUtf8();
  const QByteArray tot = QString(kTot).arg("?1", "?2", "?3", "?4", "?5").toUtf8();
  for (auto _ : state) {
    state.PauseTiming();
    vacia();
    MMain::ConexionBDEmpresa().close();
    db::clearPool();
    state.ResumeTiming();
    sqlite3* d = sqliteDirecto("tnemp1.db");
    exec(d, "BEGIN IMMEDIATE");
    sqlite3_stmt *c, *l, *t, *sp, *rel, *cli, *ret;
    sqlite3_prepare_v2(d, cab.constData(), -1, &c, nullptr);
    sqlite3_prepare_v2(d, lin.constData(), -1, &l, nullptr);
    sqlite3_prepare_v2(d, tot.constData(), -1, &t, nullptr);
    sqlite3_prepare_v2(d, "SAVEPOINT factura", -1, &sp, nullptr);
    sqlite3_prepare_v2(d, "RELEASE SAVEPOINT factura", -1, &rel, nullptr);
    sqlite3_prepare_v2(d, kCliente, -1, &cli, nullptr);
    sqlite3_prepare_v2(d, kRetencion, -1, &ret, nullptr);
    // the client of the one tax number, looked up and its rate written once
    sqlite3_bind_text(cli, 1, "11111111H", -1, SQLITE_STATIC);
    if (sqlite3_step(cli) == SQLITE_ROW) {
      sqlite3_bind_int(ret, 1, sqlite3_column_int(cli, 0));
      sqlite3_step(ret);
    }
    for (int n = 1; n <= kFacturas; ++n) {
      sqlite3_step(sp);
      sqlite3_reset(sp);
      sqlite3_bind_int(c, 1, n);
      sqlite3_step(c);
      sqlite3_reset(c);
      for (int i = 0; i < kLineas; ++i) {
        sqlite3_bind_int(l, 1, n);
        sqlite3_bind_int(l, 2, i + 1);
        sqlite3_bind_double(l, 3, kPrecios[i]);
        sqlite3_bind_double(l, 4, x.cuo[i]);
        sqlite3_bind_double(l, 5, x.ret[i]);
        sqlite3_bind_double(l, 6, x.tli[i]);
        sqlite3_step(l);
        sqlite3_reset(l);
      }
      sqlite3_bind_double(t, 1, x.bas);
      sqlite3_bind_double(t, 2, x.cuota);
      sqlite3_bind_double(t, 3, x.reten);
      sqlite3_bind_double(t, 4, x.bas + x.cuota - x.reten);
      sqlite3_bind_int(t, 5, n);
      sqlite3_step(t);
      sqlite3_reset(t);
      sqlite3_step(rel);
      sqlite3_reset(rel);
    }
    for (sqlite3_stmt* s : {c, l, t, sp, rel, cli, ret}) sqlite3_finalize(s);
    exec(d, "COMMIT");
    sqlite3_close(d);
    state.PauseTiming();
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    state.counters["facturas"] = double(facturas());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

void BM_PgDirect(benchmark::State& state) {
  creaOficina(true);
  abreConexiones();
  const Importes x = importes();
  PGconn* c = pgDirecto("tnemp1");
  const QByteArray cab = QString(kCab).arg("$1").toUtf8();
  const QByteArray lin = QString(kLin).arg("$1", "$2", "$3", "$4", "$5", "$6").toUtf8();
  const QByteArray tot = QString(kTot).arg("$1", "$2", "$3", "$4", "$5").toUtf8();
  auto num = [](double v) { return QByteArray::number(v, 'g', 17); };
  for (auto _ : state) {
    state.PauseTiming();
    vacia();
    state.ResumeTiming();
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQprepare(c, "cab", cab.constData(), 1, nullptr));
    PQclear(PQprepare(c, "lin", lin.constData(), 6, nullptr));
    PQclear(PQprepare(c, "tot", tot.constData(), 5, nullptr));
    {
      // the client of the one tax number, looked up and its rate written once
      const char* nif[1] = {"11111111H"};
      PGresult* r = PQexecParams(c, QByteArray(kCliente).replace("?", "$1").constData(), 1, nullptr, nif, nullptr,
                                 nullptr, 0);
      if (PQntuples(r) > 0) {
        const char* cod[1] = {PQgetvalue(r, 0, 0)};
        PQclear(PQexecParams(c, QByteArray(kRetencion).replace("?", "$1").constData(), 1, nullptr, cod, nullptr,
                             nullptr, 0));
      }
      PQclear(r);
    }
    {
      // every invoice's writes pipelined, its savepoint and release with them
      ColaPg cola(c);
      for (int n = 1; n <= kFacturas; ++n) {
        cola.enviaTexto("SAVEPOINT factura", 0, nullptr);
        const QByteArray fac = QByteArray::number(n);
        const char* v1[1] = {fac.constData()};
        cola.envia("cab", 1, v1);
        for (int i = 0; i < kLineas; ++i) {
          const QByteArray li = QByteArray::number(i + 1), p = num(kPrecios[i]), cu = num(x.cuo[i]), r = num(x.ret[i]),
                           tl = num(x.tli[i]);
          const char* v2[6] = {fac.constData(), li.constData(), p.constData(), cu.constData(), r.constData(),
                               tl.constData()};
          cola.envia("lin", 6, v2);
        }
        const QByteArray b = num(x.bas), cu = num(x.cuota), r = num(x.reten), to = num(x.bas + x.cuota - x.reten);
        const char* v3[5] = {b.constData(), cu.constData(), r.constData(), to.constData(), fac.constData()};
        cola.envia("tot", 5, v3);
        cola.enviaTexto("RELEASE SAVEPOINT factura", 0, nullptr);
      }
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    }
    PQclear(PQexec(c, "DEALLOCATE ALL"));
    PQclear(PQexec(c, "COMMIT"));
    state.PauseTiming();
    state.counters["facturas"] = double(facturas());
    state.ResumeTiming();
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  seam::setPresenter([](const seam::Request&) { return seam::Answer{}; });
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_bolvex");
  registraPar(pg, "Direct", "ImportaBolvex20000x3", BM_Layer, BM_SqliteDirect, BM_PgDirect, 1);
  Corre(argc, argv);
  return 0;
}
