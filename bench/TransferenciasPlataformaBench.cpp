// The platform's transfer file of company 1 on an empty office.
//
// Exporta2000: 2,000 marked transfers (each with its seller, the seller's
// representative, the buyer, the vehicle and a limitation) exported once per
// iteration. The case files stay in state 1, so each run exports them all
// again. "Layer" is MExpGestTrans::ExportaTransferencias over the desk's
// selection: the file, and the stamps and marks in one transaction; "Raw"
// replays the statements of one run of the layer and writes the same file
// with plain code (bench/PlataformaGrabada.h).
//
// Embedded database; also PostgreSQL when MORVAN_TEST_PG holds a libpq
// conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "PlataformaGrabada.h"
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

// The developer's tax number the writer asks of the settings.
void ajustes(const QTemporaryDir& salida) {
  const QString ini = salida.filePath("IniTor.ini");
  Ficini::GrabarValorIni("Plataforma", "NifDesarrollador", "A11111111", ini);
  MExpGest::PonFicheroAjustes(ini);
}

// The desk's run over its selection: the file written.
QString exporta(const Mod620::Consulta& consulta, const QTemporaryDir& salida) {
  auto sel = MMain::ConexionBDEmpresa().query(consulta.sql, consulta.parametros);
  QString mensaje;
  return MExpGestTrans::ExportaTransferencias(*sel, mensaje, "33333333P", "GESTORES", "123", "36", "PONTEVEDRA",
                                              salida.filePath("EnlaceSiga"));
}

void BM_Exporta(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  prepara(pg);
  QTemporaryDir salida;
  ajustes(salida);
  const Mod620::Consulta consulta = Mod620::SeleccionaTransferencias(0, 0, {}, {}, true);
  for (auto _ : state) {
    const QString ruta = exporta(consulta, salida);
    if (ruta.isEmpty()) state.SkipWithError("la exportación falló");
    state.PauseTiming();
    QFile::remove(ruta);
    state.ResumeTiming();
  }
  MExpGest::PonFicheroAjustes({});
  state.SetItemsProcessed(state.iterations() * kTransferencias);
  cierraConexiones();
}

// ---- the raw engine ----------------------------------------------------------------
// The layer's run recorded once (bench/PlataformaGrabada.h) and replayed.
CorridaGrabada grabacion(bool pg) {
  prepara(pg);
  QTemporaryDir salida;
  ajustes(salida);
  const Mod620::Consulta consulta = Mod620::SeleccionaTransferencias(0, 0, {}, {}, true);
  CorridaGrabada c = grabaCorrida([&] { return exporta(consulta, salida); }, "TRANSMISION");
  MExpGest::PonFicheroAjustes({});
  cierraConexiones();
  return c;
}

void BM_ExportaSqlite(benchmark::State& state) {
  const CorridaGrabada c = grabacion(false);
  CatalogosSqlite catalogos({"tnemp1", "rakoval", "empresas", "comun"});
  {
    ReproduceSqlite r([&catalogos](const QString& n) { return catalogos(n); });
    for (auto _ : state) reproduceCorrida(state, r, c);
  }
  state.SetItemsProcessed(state.iterations() * kTransferencias);
}

void BM_ExportaPg(benchmark::State& state) {
  const CorridaGrabada c = grabacion(true);
  CatalogosPg catalogos;
  {
    ReproducePg r([&catalogos](const QString& n) { return catalogos(n); });
    for (auto _ : state) reproduceCorrida(state, r, c);
  }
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
