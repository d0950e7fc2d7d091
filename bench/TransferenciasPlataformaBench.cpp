// The platform's transfer file of company 1 on an empty office.
//
// Exporta2000: 2,000 marked transfers (each with its seller, the seller's
// representative, the buyer, the vehicle and a limitation) exported once per
// iteration. The case files stay in state 1, so each run exports them all
// again. "Layer" is MExpGestTrans::ExportaTransferencias over the desk's
// selection: the file, and the stamps and marks in one transaction; "Raw"
// sends the same reads (selection, transfer document, parties, their
// representatives and client data, street-type, province and municipality
// keys, presenter, vehicle and its type) and the same two updates per
// transfer through the engine's API in one transaction, without writing a
// file.
//
// Embedded database; also PostgreSQL when MORVAN_TEST_PG holds a libpq
// conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "ini/Ficini.h"
#include "seam/MessageSeam.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/MExpGestTransXml.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace {

using namespace bench;

constexpr int kTransferencias = 2000;

QVariant dia(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }
QString nifVendedor(int i) { return QString("%1V").arg(10000000 + i); }
QString nifComprador(int i) { return QString("%1C").arg(20000000 + i); }
QString placa(int i) { return QString("%1BCD").arg(i, 4, 10, QChar('0')); }

void prepara(bool pg) {
  creaOficina(pg);
  rehaceCatalogos(pg, {"COMUN"});
  MMain::ConexionCOMUN = cadena(pg, "COMUN");
  ejecutaScript(MMain::ConexionCOMUN, "data/catalogs/comun.sql");
  abreConexiones();
  MMain::CifEmpresa = "B36000000";
  {
    db::Connection& c = db::pooled(MMain::ConexionCOMUN);
    c.execute("INSERT INTO Provincias (Cod, Des, Cla) VALUES ('36', 'PONTEVEDRA', 'PO'), ('32', 'OURENSE', 'OR')");
    c.execute("INSERT INTO Siglas (Cod, Cla, Des) VALUES ('CL', 'CL', 'CALLE'), ('AV', 'AV', 'AVENIDA')");
  }
  db::Connection& p = MMain::ConexionPrincipal();
  p.execute("INSERT INTO Municipios (Mun_Cod, Mun_Clave, Mun_Des) VALUES ('36', '57', 'Vigo')");
  p.execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Clave) VALUES (1, 'TURISMO', '40')");
  p.execute("INSERT INTO Repres (rep_emp, Rep_cif, REP_NOM, REP_SIG, REP_DIR, REP_NUM, Rep_CPos, Rep_Mun, REP_CPRO, "
            "REP_TEL) VALUES (1, '33333333P', 'PEREZ GOMEZ, ANA', 'CL', 'PRINCIPE', '25', '36201', 'VIGO', '36', "
            "'986000000')");
  db::Connection r(MMain::ConexionRakoval);
  db::Transaction tr(r);
  auto dir = r.prepare(
      "INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_FNac, Dir_Sexo, Dir_sig, Dir_dom, "
      "dir_num, Dir_cpo, Dir_pob, Dir_CPro, Dir_CMun, Dir_tel, Dir_NifRep, Dir_NDirRep, Dir_ConRep) "
      "VALUES (?, 0, ?, 'LOPEZ', 'JUAN', ?, 'V', 'CL', 'MAYOR', '12', '36201', 'VIGO', '36', '36057', '986111111', "
      "?, 0, '')");
  dir.run({"55555555K", "REPRESENTANTE", dia(1970, 1, 1), ""});
  for (int i = 1; i <= kTransferencias; ++i) {
    dir.run({nifVendedor(i), "VENDEDOR", dia(1960 + i % 50, 1 + i % 12, 1 + i % 28), "55555555K"});
    dir.run({nifComprador(i), "COMPRADOR", dia(1950 + i % 60, 1 + i % 12, 1 + i % 28), ""});
  }
  tr.commit();
  db::Connection& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Autonomo, Cli_Epi) VALUES (?, ?, 0, 'S', "
                       "'651')");
  auto expe = c.prepare("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_ges, Exp_ref, Exp_est, Marca, MarcaSiga, Usu) "
                       "VALUES (?, ?, 30, ?, 1, 1, -1, 'PC01')");
  auto doc = c.prepare(
      "INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_TipoTrans, Trans_FPres, Trans_Tasa, Trans_CPro, "
      "Trans_NVend, Trans_NDirV, Trans_TAdj, Trans_Ser, Trans_MITV, Trans_TpLim, Trans_NumRLim, Trans_FinLim, "
      "Trans_CETrans, Trans_NFra, Trans_ModItp, Trans_CET, Ref_uso, Trans_TTrans) "
      "VALUES (?, ?, '0', ?, '1234567890', '36', ?, 0, '0', '0', 'P', 'R', '12345', 'FINANCIERA', '12345', 'F-1', "
      "'0', '36ABC', '0', '0')");
  auto veh = c.prepare(
      "INSERT INTO Referen (Ref_cod, Ref_mat, Ref_fcom, Ref_CProMatri, Ref_Dom, Ref_Sig, Ref_Num, Ref_Pob, Ref_CP, "
      "Ref_mar, Ref_ModTipo, Ref_bas, Ref_Clasif, Ref_cilin, Ref_pot, Ref_com, Ref_cil, Ref_pma, Ref_Tar, Ref_Pla, "
      "Ref_TVeh, Ref_UltITV, Ref_EstItv, Ref_CodEstITV, Ref_ItvPro, Ref_itv) "
      "VALUES (?, ?, ?, '36', 'MAYOR', 'CL', '12', 'VIGO', '36201', 'SEAT', 'IBIZA 1.6 TDI', 'VSSZZZ6JZFR000001', "
      "'0300', 1598.25, 77.5, '0', '4', '1550', '1100', '5', 1, ?, 'ITV VIGO', '4601', '36', ?)");
  for (int i = 1; i <= kTransferencias; ++i) {
    cli.run({i, nifComprador(i)});
    expe.run({i, i, placa(i)});
    doc.run({i, placa(i), dia(2021, 3, 1 + i % 28), nifVendedor(i)});
    veh.run({placa(i), dia(2015, 1 + i % 12, 1), dia(2015, 1 + i % 12, 1), dia(2020, 1, 10), dia(2021, 2, 15)});
  }
  t.commit();
}

void BM_Exporta(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  QTemporaryDir salida;
  const QString ini = salida.filePath("IniTor.ini");
  Ficini::GrabarValorIni("Plataforma", "NifDesarrollador", "A11111111", ini);
  MExpGest::PonFicheroAjustes(ini);
  const Mod620::Consulta consulta = Mod620::SeleccionaTransferencias(0, 0, {}, {}, true);
  for (auto _ : state) {
    auto sel = MMain::ConexionBDEmpresa().query(consulta.sql, consulta.parametros);
    QString mensaje;
    if (MExpGestTrans::ExportaTransferencias(*sel, mensaje, "33333333P", "GESTORES", "123", "36", "PONTEVEDRA",
                                             salida.filePath("EnlaceSiga"))
            .isEmpty())
      state.SkipWithError("la exportación falló");
  }
  MExpGest::PonFicheroAjustes({});
  state.SetItemsProcessed(state.iterations() * kTransferencias);
  cierraConexiones();
}

// ---- the raw engine ----------------------------------------------------------------
// One statement with its text parameters ($1, $2… on both engines); `filas`
// gets each row's first column.
using Ejecuta = std::function<void(const char* sql, const std::vector<QByteArray>& p,
                                   std::vector<QByteArray>* filas)>;

const char* const kSeleccion =
    "SELECT expedien.exp_num, clientes.cli_nif, trans_nvend, trans_n2vend, trans_ncvta, trans_n2comp, "
    "referen.ref_cod, trans_nifcond, trans_nifarrendador, trans_nifrenting, trans_cambser, trans_tplim, "
    "referen.ref_itv, docTrans.ref_uso FROM expedien INNER JOIN doctrans ON expedien.exp_num = doctrans.trans_exp "
    "INNER JOIN clientes ON expedien.exp_cli = clientes.cli_cod INNER JOIN referen ON expedien.exp_ref = "
    "referen.ref_cod WHERE expedien.marca = 1 AND expedien.marcasiga = -1 AND expedien.usu = $1";

// The reads and the two updates of one transfer, as the writers run them.
void unaTransferencia(const Ejecuta& x, const QByteArray& n, const QByteArray& comprador, const QByteArray& placa) {
  std::vector<QByteArray> f;
  x("SELECT trans_observa, trans_tasa, trans_fpres, trans_tipotrans, trans_tcmbser, trans_notprevia FROM doctrans "
    "WHERE trans_exp = $1", {n}, nullptr);
  x("SELECT trans_cpro FROM doctrans WHERE trans_exp = $1", {n}, nullptr);
  x("SELECT cla FROM comun.provincias WHERE cod = $1", {"36"}, nullptr);
  x("SELECT dir_cpo, dir_pob FROM empresas.empresas INNER JOIN rakoval.dircon ON empresas.emp_cif = dircon.dir_nif "
    "AND empresas.emp_ndir = dircon.dir_ndir WHERE emp_cod = $1", {"1"}, nullptr);
  x("SELECT fic_grupo, fic_tipo FROM fictasas WHERE fic_tasa = $1", {"1234567890"}, nullptr);
  // The seller, its client data, address keys and its representative.
  x("SELECT dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_fnac, dir_sexo, dir_sig, dir_dom, dir_num, dir_pis, "
    "dir_pue, dir_esc, dir_cpo, dir_pob, dir_cpro, dir_pro, dir_cmun, dir_pueblo, dir_tel, dir_email, dir_nifrep, "
    "dir_ndirrep, dir_nomrep, dir_docrep, dir_conrep, dir_fax, dir_tiponum FROM doctrans INNER JOIN rakoval.dircon "
    "ON dircon.dir_nif = doctrans.trans_nvend AND dircon.dir_ndir = doctrans.trans_ndirv WHERE trans_exp = $1",
    {n}, &f);
  const QByteArray vendedor = f.empty() ? QByteArray() : f.front();
  x("SELECT autonomo, cli_iae, cli_epi, cli_let FROM clientes WHERE cli_nif = $1 AND cli_ndircli = 0 ORDER BY "
    "cli_cod", {vendedor}, nullptr);
  auto direccion = [&] {
    x("SELECT cla FROM comun.siglas WHERE cod = $1", {"CL"}, nullptr);
    x("SELECT mun_des FROM empresas.municipios WHERE mun_cod = $1 AND mun_clave = $2 AND UPPER(mun_des) = $3",
      {"36", "57", "VIGO"}, nullptr);
    x("SELECT cla FROM comun.provincias WHERE cod = $1", {"36"}, nullptr);
  };
  direccion();
  const char* persona =
      "SELECT dir_nif, dir_ape1, dir_ape2, dir_nom, dir_fnac, dir_sexo, dir_sig, dir_dom, dir_num, dir_pis, dir_pue, "
      "dir_esc, dir_cpo, dir_pob, dir_cpro, dir_pro, dir_cmun, dir_pueblo, dir_tel, dir_email, dir_nifrep, "
      "dir_ndirrep, dir_nomrep, dir_docrep, dir_conrep, dir_tiponum FROM rakoval.dircon WHERE dir_nif = $1 AND "
      "dir_ndir = $2";
  x(persona, {"55555555K", "0"}, nullptr);
  direccion();
  // The buyer, its client data, address keys and (absent) representative.
  x("SELECT dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_fnac, dir_sexo, dir_sig, dir_dom, dir_num, dir_pis, "
    "dir_pue, dir_esc, dir_cpo, dir_pob, dir_cpro, dir_pro, dir_cmun, dir_pueblo, dir_tel, dir_email, dir_nifrep, "
    "dir_ndirrep, dir_nomrep, dir_docrep, dir_conrep, dir_fax, dir_tiponum FROM expedien INNER JOIN clientes ON "
    "expedien.exp_cli = clientes.cli_cod INNER JOIN rakoval.dircon ON clientes.cli_nif = dircon.dir_nif AND "
    "clientes.cli_ndircli = dircon.dir_ndir WHERE expedien.exp_num = $1", {n}, nullptr);
  x("SELECT autonomo, cli_iae, cli_epi, cli_let FROM clientes WHERE cli_nif = $1 AND cli_ndircli = 0 ORDER BY "
    "cli_cod", {comprador}, nullptr);
  direccion();
  x(persona, {"", "0"}, nullptr);
  // The presenter.
  x("SELECT rep_cif, rep_nom, rep_sig, rep_dir, rep_num, rep_pis, rep_esc, rep_pue, rep_cpos, rep_mun, rep_cpro, "
    "rep_tel, rep_del, rep_perr, rep_carg FROM empresas.repres WHERE rep_emp = $1", {"1"}, nullptr);
  x("SELECT cla FROM comun.siglas WHERE cod = $1", {"CL"}, nullptr);
  x("SELECT cla FROM comun.provincias WHERE cod = $1", {"36"}, nullptr);
  // The vehicle and its keys, the tax block's transfer document.
  x("SELECT * FROM referen WHERE ref_cod = $1", {placa}, nullptr);
  x("SELECT cla FROM comun.siglas WHERE cod = $1", {"CL"}, nullptr);
  for (int i = 0; i < 3; ++i) x("SELECT cla FROM comun.provincias WHERE cod = $1", {"36"}, nullptr);
  x("SELECT veht_clave FROM empresas.vehtipo WHERE veht_cod = $1", {"1"}, nullptr);
  x("SELECT * FROM doctrans WHERE trans_exp = $1", {n}, nullptr);
  x("SELECT cla FROM comun.provincias WHERE cod = $1", {"36"}, nullptr);
  x("UPDATE doctrans SET trans_estado = 'E' WHERE trans_exp = $1 AND trans_ref = $2", {n, placa}, nullptr);
  x("UPDATE expedien SET exp_est = 6, exp_fpres = $1, marca = 0 WHERE exp_num = $2 AND (exp_est = 0 OR exp_est = 3 "
    "OR exp_est = 4)", {"2021-03-05 00:00:00", n}, nullptr);
}

void corre(const Ejecuta& x) {
  std::vector<QByteArray> filas;
  x(kSeleccion, {"PC01"}, &filas);
  for (int i = 1; i <= kTransferencias; ++i) {
    const QByteArray n = QByteArray::number(i);
    unaTransferencia(x, n, nifComprador(i).toUtf8(), placa(i).toUtf8());
  }
}

void BM_ExportaSqlite(benchmark::State& state) {
  prepara(false);
  cierraConexiones();
  sqlite3* d = sqliteDirecto("tnemp1.db");
  for (const char* c : {"rakoval", "empresas", "comun"})
    exec(d, QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %2").arg(tmp->path(), c).toUtf8().constData());
  Ejecuta x = [&](const char* sql, const std::vector<QByteArray>& p, std::vector<QByteArray>* filas) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(d, sql, -1, &s, nullptr) != SQLITE_OK) {
      state.SkipWithError(sqlite3_errmsg(d));
      return;
    }
    for (size_t i = 0; i < p.size(); ++i) sqlite3_bind_text(s, int(i + 1), p[i].constData(), int(p[i].size()), SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
      if (filas) filas->push_back(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
    sqlite3_finalize(s);
  };
  for (auto _ : state) {
    exec(d, "BEGIN IMMEDIATE");
    corre(x);
    exec(d, "COMMIT");
  }
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kTransferencias);
}

void BM_ExportaPg(benchmark::State& state) {
  prepara(true);
  cierraConexiones();
  PGconn* c = pgDirecto("tnemp1");
  Ejecuta x = [&](const char* sql, const std::vector<QByteArray>& p, std::vector<QByteArray>* filas) {
    std::vector<const char*> v;
    for (const QByteArray& b : p) v.push_back(b.constData());
    PGresult* r = PQexecParams(c, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    const ExecStatusType e = PQresultStatus(r);
    if (e != PGRES_TUPLES_OK && e != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
    if (filas && e == PGRES_TUPLES_OK)
      for (int i = 0; i < PQntuples(r); ++i) filas->push_back(QByteArray(PQgetvalue(r, i, 0)));
    PQclear(r);
  };
  for (auto _ : state) {
    PQclear(PQexec(c, "BEGIN"));
    corre(x);
    PQclear(PQexec(c, "COMMIT"));
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kTransferencias);
}

}  // namespace

int main(int argc, char** argv) {
  // The run shows its progress window: offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  seam::setPresenter([](const seam::Request&) { return seam::Answer{}; });
  const bool pg = Prepara(dir, "morvan_bench_transferencias");
  registraPar(pg, "Raw", "Exporta2000", BM_Exporta, BM_ExportaSqlite, BM_ExportaPg, 3);
  Corre(argc, argv);
  return 0;
}
