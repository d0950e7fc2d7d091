// The platform's registration file for 2,000 case files (the export desk's
// "&Enviar" with its registration selection,
// MExpGestMat::ExportaMatriculaciones: per case file the document, the
// holder with his representative, the presenter, the vehicle card and the
// code lookups read, the MATRICULACION element written, the document set to
// "E" and the case file marked as presented, all in one transaction) against
// the engine's own API running the same reads and the same 4,000 updates in
// one transaction and writing the same file's bytes with plain code
// (bench/PlataformaCrudo.h). Embedded database; also PostgreSQL
// when MORVAN_TEST_PG holds a libpq conninfo of a server where databases may
// be created.

#include "BenchComun.h"
#include "PlataformaCrudo.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/MExpGestMatExporta.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kMatriculas = 2000;

QString nifDe(int i) { return (i % 2 ? QStringLiteral("%1H") : QStringLiteral("B%1")).arg(i, 8, 10, QLatin1Char('0')); }

// The office with 2,000 registrations: every client in the register (half of
// them companies, a third with a representative), a fourth with a second
// holder, every plate with its vehicle card, the company and its presenter.
void oficina(bool pg) {
  creaOficina(pg);
  {
    db::Connection server(cadena(pg, ""));
    if (server.catalogExists("COMUN")) server.dropCatalog("COMUN");
    server.createCatalog("COMUN");
  }
  MMain::ConexionCOMUN = cadena(pg, "COMUN");
  ejecutaScript(MMain::ConexionCOMUN, "data/catalogs/comun.sql");
  abreConexiones();
  db::Connection comun(MMain::ConexionCOMUN);
  comun.execute("INSERT INTO Provincias (Cod, Des, Cla) VALUES ('15', 'A CORUNA', 'C'), ('36', 'PONTEVEDRA', 'PO')");
  comun.execute("INSERT INTO Siglas (Cod, Cla, Des) VALUES ('CL', 'CL', 'CALLE'), ('AV', 'AV', 'AVENIDA')");
  auto& p = MMain::ConexionPrincipal();
  auto& e = MMain::ConexionBDEmpresa();
  p.execute("INSERT INTO Municipios (Mun_Cod, Mun_Clave, Mun_Des) VALUES ('36', '57', 'Vigo')");
  p.execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Clave) VALUES (40, 'TURISMO', '40')");
  p.execute("INSERT INTO Empresas (emp_cod, emp_nom, emp_cif, emp_ndir) VALUES (1, 'GESTORIA', 'B15000000', 0)");
  p.execute("INSERT INTO Repres (rep_emp, Rep_cif, REP_NOM, REP_SIG, REP_DIR, REP_NUM, REP_CPOS, Rep_Mun, REP_CPRO) "
            "VALUES (1, '11111111H', 'GARCIA PEREZ, ANA', 'CL', 'RUA DO FRANCO', '1', '15705', 'SANTIAGO', '15')");
  db::Transaction tp(p);
  auto persona = p.prepare(
      "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_FNac, Dir_Sexo, Dir_sig, "
      "Dir_dom, dir_num, Dir_pis, Dir_pue, Dir_esc, Dir_cpo, Dir_pob, Dir_CPro, Dir_CMun, Dir_NifRep, Dir_NDirRep) "
      "VALUES (?,?,?,?,?,?,'M',?,?,?,'2','A','1','36201','VIGO','36','36057',?,?)");
  for (int i = 1; i <= kMatriculas; ++i) {
    const bool rep = i % 3 == 0;
    persona.run({nifDe(i), 0, QString("APELLIDO%1").arg(i), "SEGUNDO", "NOMBRE", QDateTime(QDate(1970, 1, 1), QTime()),
                 i % 2 ? "CL" : "AV", QString("CALLE %1").arg(i), QString::number(i % 200), rep ? "R0000001" : "",
                 rep ? 1 : 0});
  }
  persona.run({"R0000001", 1, "REPRESENTANTE", "", "UNO", QVariant(), "CL", "PLAZA", "1", "", 0});
  persona.run({"22222222J", 0, "COTITULAR", "DOS", "TRES", QDateTime(QDate(1980, 1, 1), QTime()), "CL", "RUA", "", "",
               0});
  persona.run({"B15000000", 0, "GESTORIA", "", "", QVariant(), "CL", "RUA", "1", "", 0});
  tp.commit();
  db::Transaction te(e);
  auto cli = e.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (?,?,0)");
  auto exp = e.prepare("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_ges, Exp_ref, Exp_est, Marca) VALUES (?,?,20,?,3,1)");
  auto doc = e.prepare(
      "INSERT INTO DocMat (Mat_Exp, Mat_Ref, Mat_Fecha, Mat_FPres, Mat_FCadITV, Mat_Tasa, Mat_CPro, Mat_Ser, Mat_Proc, "
      "Mat_Exento, Mat_NSujeto, Mat_CEMat, Mat_ClaveF, Mat_NIF2T, Mat_NDir2T, Mat_TMatri) "
      "VALUES (?,?,?,?,?,'T100','36','1','0',?,0,'CEM12345',?,?,0,'1')");
  auto veh = e.prepare(
      "INSERT INTO Referen (Ref_cod, Ref_fcom, Ref_Sig, Ref_Dom, Ref_Num, Ref_Pob, Ref_CP, Ref_bas, Ref_mar, "
      "Ref_ModTipo, Ref_Clasif, Ref_pot, Ref_cilin, Ref_pla, Ref_tar, Ref_pma, Ref_MTMA, Ref_TVeh, Ref_com, Ref_CO2, "
      "Ref_CITV, Ref_Carroceria) VALUES (?,?,'CL',?,'12','VIGO','36201','VF1AAAAA000000001','SEAT','LEON','1000', "
      "12.5, 1598, '5', '1250', '1800', '2000', 40, '0', 120.5, '123456789', 'AA01')");
  for (int i = 1; i <= kMatriculas; ++i) {
    const QString placa = QStringLiteral("%1BCD").arg(i, 4, 10, QLatin1Char('0'));
    const QDateTime f(QDate(2021, 3, 1), QTime());
    cli.run({i, nifDe(i)});
    exp.run({i, i, placa});
    doc.run({i, placa, f, f, f.addYears(1), i % 5 == 0 ? 1 : 0, i % 2 ? "NS5" : "NS3",
             i % 4 == 0 ? QVariant("22222222J") : QVariant()});
    veh.run({placa, i % 2 ? QVariant(f.addYears(-2)) : QVariant(), i % 4 ? QVariant(QString("RUA %1").arg(i)) : QVariant()});
  }
  e.execute("INSERT INTO FicTasas (Fic_Tasa, Fic_Grupo, Fic_Tipo) VALUES ('T100', 1, '1')");
  te.commit();
}

void marcasDeNuevo() {
  MMain::ConexionBDEmpresa().execute("UPDATE Expedien SET Exp_est = 3, Marca = 1");
  MMain::ConexionBDEmpresa().execute("UPDATE DocMat SET Mat_Estado = NULL");
}

long long marcados() {
  return MMain::ConexionBDEmpresa()
      .query("SELECT COUNT(*) FROM Expedien INNER JOIN DocMat ON Mat_Exp = Exp_num WHERE Exp_est = 6 AND Marca = 0 "
             "AND Mat_Estado = 'E'")
      ->value(0)
      .toLongLong();
}

const char* const kSeleccion =
    "SELECT Expedien.Exp_num AS NExp, Expedien.Exp_ref AS Matricula, DocMat.Mat_Fecha AS FMat, DocMat.Mat_FPres AS "
    "FPres, DocMat.Mat_FCadITV AS FITV, DocMat.Mat_Ser AS Servicio, DocMat.Mat_Proc AS Procedencia, DocMat.Mat_VNuevo, "
    "Referen.Ref_ExcPeso, DocMat.Mat_Exento, DocMat.Mat_NSujeto, DocMat.Mat_CEMat, DocMat.Mat_CEMAgri, "
    "DocMat.Mat_ClaveF, DocMat.Mat_ClExen, DocMat.Mat_Tasa, DocMat.Mat_NIF2T, DocMat.Mat_NIF3T, DocMat.Mat_TMatri, "
    "DocMat.Mat_CambDom AS mat_cambdom, DocMat.Mat_NifRenting, DocMat.Mat_NDirRenting AS mat_ndirrenting, "
    "DocMat.Mat_FIniRenting AS mat_finirenting, DocMat.Mat_FFinRenting AS mat_ffinrenting, DocMat.Mat_NifCond AS "
    "mat_nifcond, DocMat.Mat_NDirCond AS mat_ndircond, DocMat.Mat_FIniCond AS mat_finicond, DocMat.Mat_FFinCond AS "
    "mat_ffincond, Expedien.Exp_TomaEnv AS TomaSel FROM Expedien INNER JOIN DocMat ON DocMat.Mat_Exp = Expedien.Exp_num AND DocMat.Mat_Ref = "
    "Expedien.Exp_ref INNER JOIN Referen ON Referen.Ref_cod = Expedien.Exp_ref WHERE Expedien.Marca = 1 "
    "ORDER BY Expedien.Exp_num";

// The desk's run: the file written.
QString exporta() {
  auto sel = MMain::ConexionBDEmpresa().query(kSeleccion);
  QString resultado;
  return MExpGestMat::ExportaMatriculaciones(*sel, resultado, "33333333P", "GESTORES", "123", "36", "PONTEVEDRA",
                                             "C:\\EnlaceSiga");
}

void BM_LayerMatriculas(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  oficina(pg);
  for (auto _ : state) {
    state.PauseTiming();
    marcasDeNuevo();
    state.ResumeTiming();
    const QString ruta = exporta();
    state.PauseTiming();
    state.counters["marcados"] = double(marcados());
    QFile::remove(ruta);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kMatriculas);
}

// The raw side's statements: per case file the reads the writers make and
// the two updates.
const char* const kLecturas[] = {
    "SELECT Mat_Observa, Mat_Tasa, mat_fpres FROM DocMat WHERE Mat_Exp = $1",
    "SELECT Mat_CPro FROM DocMat WHERE Mat_Exp = $1",
    "SELECT DirCon.Dir_Nif, clientes.Cli_Let, DirCon.Dir_Ape1, DirCon.Dir_Ape2, DirCon.dir_Nom, DirCon.Dir_FNac, "
    "DirCon.Dir_Sexo, DirCon.Dir_sig, DirCon.Dir_dom, DirCon.Dir_num, DirCon.Dir_pis, DirCon.Dir_pue, DirCon.Dir_esc, "
    "DirCon.Dir_cpo, DirCon.Dir_pob, DirCon.Dir_CPro, DirCon.Dir_pro, DirCon.Dir_CMun, DirCon.Dir_Pueblo, "
    "DirCon.Dir_tel, DirCon.Dir_email, DirCon.Dir_NifRep, DirCon.Dir_NDirRep, DirCon.dir_nomrep, DirCon.dir_docrep, "
    "DirCon.dir_conrep, DirCon.dir_tiponum, clientes.autonomo, clientes.Cli_IAE FROM expedien INNER JOIN clientes ON "
    "expedien.Exp_cli = clientes.Cli_cod INNER JOIN rakoval.DirCon DirCon ON clientes.Cli_Nif = DirCon.dir_nif AND "
    "clientes.Cli_NDirCli = DirCon.dir_ndir WHERE expedien.Exp_num = $1",
    "SELECT r.Dir_Nif, r.Dir_Ape1, r.Dir_Ape2, r.dir_Nom, r.Dir_FNac, r.Dir_Sexo, r.Dir_sig, r.Dir_dom, "
    "r.Dir_num, r.Dir_pis, r.Dir_pue, r.Dir_esc, r.Dir_cpo, r.Dir_pob, r.Dir_CPro, r.Dir_pro, r.Dir_CMun, "
    "r.Dir_Pueblo, r.Dir_tel, r.Dir_email, r.Dir_NifRep, r.Dir_NDirRep, r.dir_nomrep, r.dir_docrep, r.dir_conrep, "
    "r.dir_tiponum FROM expedien "
    "INNER JOIN clientes ON expedien.Exp_cli = clientes.Cli_cod INNER JOIN rakoval.DirCon c ON clientes.Cli_Nif = "
    "c.dir_nif AND clientes.Cli_NDirCli = c.dir_ndir INNER JOIN rakoval.DirCon r ON r.Dir_Nif = c.Dir_NifRep AND "
    "r.Dir_NDir = c.Dir_NDirRep WHERE expedien.Exp_num = $1",
    "SELECT DirCon.Dir_Nif, DirCon.Dir_Ape1, DirCon.Dir_Ape2, DirCon.dir_Nom, DirCon.Dir_FNac, DirCon.Dir_Sexo, "
    "DirCon.Dir_sig, DirCon.Dir_dom, DirCon.Dir_num, DirCon.Dir_pis, DirCon.Dir_pue, DirCon.Dir_esc, "
    "DirCon.Dir_cpo, DirCon.Dir_pob, DirCon.Dir_CPro, DirCon.Dir_pro, DirCon.Dir_CMun, DirCon.Dir_Pueblo, "
    "DirCon.Dir_tel, DirCon.Dir_email, DirCon.Dir_NifRep, DirCon.Dir_NDirRep, DirCon.dir_nomrep, "
    "DirCon.dir_docrep, DirCon.dir_conrep, DirCon.dir_tiponum "
    "FROM DocMat INNER JOIN rakoval.DirCon DirCon ON DocMat.Mat_Nif2T = DirCon.Dir_Nif AND DocMat.Mat_NDir2T = "
    "DirCon.Dir_NDir WHERE DocMat.Mat_Exp = $1",
    "SELECT Ref_fcom, Ref_Dom, Ref_Sig, Ref_Num, Ref_Esc, Ref_Piso, Ref_Letra, Ref_Pob, Ref_CP, Ref_FicITVNue, "
    "Ref_CITV, Ref_ITVTipo, Ref_ITVVariante, Ref_ITVVersion, Ref_ITVHomologacion, Ref_mar, Ref_ModTipo, Ref_bas, "
    "Ref_Color, Ref_pot, Ref_ITVPotNM, Ref_Clasif, Ref_com, Ref_cilin, Ref_pla, Ref_ITVPlaPie, Ref_MOM, Ref_tar, "
    "Ref_pma, Ref_MTMA, Ref_PotPeso, Ref_TVeh, Ref_ClaDirec, Ref_Epigrafe, Ref_Kilom, Ref_NSerITV, Ref_ClaITV, "
    "Ref_Obser, Ref_Nive, Ref_Fabricante, Ref_Fabricacion, Ref_Carroceria, Ref_TPAlimentacion, Ref_NivEmision, "
    "Ref_Consumo, Ref_CO2, Ref_CatEle, Ref_AutEle, Ref_Ruedas, Ref_DistEjes, Ref_VAnt, Ref_VPos, Ref_FUTrans, "
    "Ref_MarBase, Ref_FabBase, Ref_TipBase, Ref_VarBase, Ref_VerBase, Ref_NumHBase, Ref_MaSerBase, Ref_FicEle "
    "FROM Referen WHERE Ref_cod = (SELECT Exp_ref FROM Expedien WHERE Exp_num = $1)",
    "SELECT mat_exento, Mat_NSujeto, Mat_ClaveF, Mat_ClExen, Mat_IVTMSat FROM DocMat WHERE Mat_Exp = $1",
    "UPDATE DocMat SET Mat_Estado = 'E' WHERE Mat_Exp = $1 AND Mat_ref = (SELECT Exp_ref FROM Expedien WHERE "
    "Exp_num = $1)",
    "UPDATE Expedien SET Exp_est = 6, Exp_FPres = '2021-03-15', Marca = 0 WHERE Exp_num = $1 AND "
    "(Exp_est = 0 OR Exp_est = 3 OR Exp_est = 4)",
};
// Once per case file as well: the presenter.
const char* const kPorCaso[] = {
    "SELECT rep_cif, REP_NOM, REP_SIG, REP_DIR, REP_NUM, REP_PIS, REP_ESC, REP_PUE, REP_CPOS, REP_MUN, REP_CPRO, "
    "REP_TEL, REP_DEL, REP_PerR, REP_CARG FROM empresas.Repres WHERE Rep_Emp = 1",
};
// Once per run: the code tables the writer keeps for its run (the company's
// town, the fee, the vehicle type, the street-type, province and
// municipality keys).
const char* const kClaves[] = {
    "SELECT dir_cpo, dir_pob FROM empresas.empresas INNER JOIN rakoval.DirCon DirCon ON empresas.emp_cif = "
    "DirCon.Dir_nif AND empresas.emp_ndir = DirCon.dir_Ndir WHERE emp_cod = 1",
    "SELECT Fic_Grupo, Fic_Tipo FROM FicTasas WHERE Fic_tasa = 'T100'",
    "SELECT VehT_Clave, VehT_des FROM empresas.VehTipo WHERE VehT_Cod = 40",
    "SELECT Cla FROM comun.Provincias WHERE Cod = '36'",
    "SELECT Cla FROM comun.Provincias WHERE Cod = '15'",
    "SELECT Cla FROM comun.Siglas WHERE Cod = 'CL'",
    "SELECT Cla FROM comun.Siglas WHERE Cod = 'AV'",
    "SELECT Mun_Des FROM empresas.Municipios WHERE Mun_Cod = '36' AND Mun_Clave = '57' AND UPPER(Mun_Des) = 'VIGO'",
};
const Crudo kCrudo = {"SELECT Exp_num FROM Expedien INNER JOIN DocMat ON Mat_Exp = Exp_num WHERE Marca = 1 ORDER BY Exp_num",
                      {std::begin(kLecturas), std::end(kLecturas)},
                      {std::begin(kPorCaso), std::end(kPorCaso)},
                      {std::begin(kClaves), std::end(kClaves)},
                      kMatriculas,
                      oficina,
                      marcasDeNuevo,
                      marcados,
                      exporta,
                      "MATRICULACION"};

void BM_SqliteDirectMatriculas(benchmark::State& state) { sqliteCrudo(state, kCrudo); }
void BM_PgDirectMatriculas(benchmark::State& state) { pgCrudo(state, kCrudo); }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  seam::setPresenter([](const seam::Request&) { return seam::Answer{}; });
  QTemporaryDir dir;
  paths::setRoot(dir.path());
  const QString ini = dir.path() + "/IniTor.ini";
  Ficini::GrabarValorIni("Plataforma", "NifDesarrollador", "A11111111", ini);
  MExpGest::PonFicheroAjustes(ini);
  MMain::CifEmpresa = "B15000000";
  const bool pg = Prepara(dir, "morvan_bench_matriculas");
  registraPar(pg, "Direct", "Matriculas2000", BM_LayerMatriculas, BM_SqliteDirectMatriculas, BM_PgDirectMatriculas, 3);
  Corre(argc, argv);
  return 0;
}
