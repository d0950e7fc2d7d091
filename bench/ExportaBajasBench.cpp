// The platform's de-registration file for 2,000 case files (the export
// desk's "&Enviar" with its de-registration selection,
// MExpGestBaja::ExportaBajas: per case file the document, the client with
// his representative, the acquirer, the vehicle and the code lookups read,
// the BAJA element written and the case file marked as presented, all marks
// in one transaction) against the engine's own API running the same reads
// and the same 2,000 marking updates in one transaction and writing the same
// file's bytes with plain code (bench/PlataformaCrudo.h).
// Embedded database; also PostgreSQL when MORVAN_TEST_PG holds a libpq
// conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "PlataformaCrudo.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/MExpGestBaja.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace bench;

constexpr int kBajas = 2000;

// The office with 2,000 de-registrations: every client in the register (half
// of them companies, a third with a representative), half of the documents
// with an acquirer, every plate with its vehicle record.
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
  db::Transaction tp(p);
  auto persona = p.prepare(
      "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_FNac, Dir_Sexo, Dir_sig, "
      "Dir_dom, dir_num, Dir_pis, Dir_pue, Dir_esc, Dir_cpo, Dir_pob, Dir_CPro, Dir_CMun, Dir_NifRep, Dir_NDirRep, "
      "Dir_nomRep, Dir_ConRep, Dir_DocRep) VALUES (?,?,?,?,?,?,'M',?,?,?,'2','A','1','36201','VIGO','36','36057',?,?,?,"
      "?,?)");
  for (int i = 1; i <= kBajas; ++i) {
    const QString nif = (i % 2 ? QStringLiteral("%1H") : QStringLiteral("B%1")).arg(i, 8, 10, QLatin1Char('0'));
    const bool rep = i % 3 == 0;
    persona.run({nif, 0, QString("APELLIDO%1").arg(i), "SEGUNDO", "NOMBRE", QDateTime(QDate(1970, 1, 1), QTime()),
                 i % 2 ? "CL" : "AV", QString("CALLE %1").arg(i), QString::number(i % 200), rep ? "R0000001" : "",
                 rep ? 1 : 0, rep ? "REPRESENTANTE, UNO" : "", "ADMINISTRADOR", "ESCRITURA"});
  }
  persona.run({"R0000001", 1, "REPRESENTANTE", "", "UNO", QVariant(), "CL", "PLAZA", "1", "", 0, "", "", ""});
  persona.run({"22222222J", 0, "COMPRADOR", "DOS", "TRES", QDateTime(QDate(1980, 1, 1), QTime()), "CL", "RUA", "",
               "", 0, "", "", ""});
  tp.commit();
  db::Transaction te(e);
  auto cli = e.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (?,?,0)");
  auto exp = e.prepare("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_ges, Exp_ref, Exp_est, Marca) VALUES (?,?,30,?,3,1)");
  auto doc = e.prepare(
      "INSERT INTO DocBaja (Baja_Exp, Baja_Ref, Baja_Fecha, Baja_Temp, Baja_TMotivos, Baja_Def, Baja_DMotivos, "
      "Baja_CPais, Baja_DocPC, Baja_DocJDS, Baja_Tasa, Baja_TActuacion, Baja_Ser, Baja_CPro, Baja_NifA, Baja_NDirA) "
      "VALUES (?,?,?,?,?,?,?,'MA',1,1,'T100','0','24','36',?,0)");
  auto veh = e.prepare(
      "INSERT INTO Referen (Ref_cod, Ref_mat, Ref_Sig, Ref_Dom, Ref_Num, Ref_Piso, Ref_Letra, Ref_Pob, Ref_CP, Ref_bas) "
      "VALUES (?,?,'CL',?,'12','3','B','VIGO','36201','VF1AAAAA000000001')");
  for (int i = 1; i <= kBajas; ++i) {
    const QString nif = (i % 2 ? QStringLiteral("%1H") : QStringLiteral("B%1")).arg(i, 8, 10, QLatin1Char('0'));
    const QString placa = QStringLiteral("%1BCD").arg(i, 4, 10, QLatin1Char('0'));
    cli.run({i, nif});
    exp.run({i, i, placa});
    doc.run({i, placa, QDateTime(QDate(2021, 3, 1), QTime()), i % 2, QString::number(i % 4), 1 - i % 2,
             QString::number(i % 4), i % 2 ? QVariant("22222222J") : QVariant()});
    veh.run({placa, QDateTime(QDate(2015, 6, 1), QTime()), i % 4 ? QVariant(QString("RUA %1").arg(i)) : QVariant()});
  }
  e.execute("INSERT INTO FicTasas (Fic_Tasa, Fic_Grupo, Fic_Tipo) VALUES ('T100', 1, '2')");
  te.commit();
}

void marcasDeNuevo() { MMain::ConexionBDEmpresa().execute("UPDATE Expedien SET Exp_est = 3, Marca = 1"); }

long long marcados() {
  return MMain::ConexionBDEmpresa()
      .query("SELECT COUNT(*) FROM Expedien WHERE Exp_est = 6 AND Marca = 0")
      ->value(0)
      .toLongLong();
}

// The desk's run: the file written.
QString exporta() {
  auto sel = MMain::ConexionBDEmpresa().query(
      "SELECT Expedien.Exp_num AS NExp, DocBaja.Baja_Fecha AS FPresen, Expedien.Exp_ref AS Matricula, "
      "DocBaja.Baja_Tasa, DocBaja.Baja_TActuacion, DocBaja.Baja_Ser, DocBaja.Baja_CEMAgri, Expedien.Exp_TomaEnv AS TomaSel FROM Expedien "
      "INNER JOIN DocBaja ON DocBaja.Baja_Exp = Expedien.Exp_num WHERE Expedien.Marca = 1 ORDER BY Expedien.Exp_num");
  QString resultado;
  return MExpGestBaja::ExportaBajas(*sel, resultado, "33333333P", "GESTORES", "123", "36", "PONTEVEDRA",
                                    "C:\\EnlaceSiga");
}

void BM_LayerBajas(benchmark::State& state) {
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
  state.SetItemsProcessed(state.iterations() * kBajas);
}

// The raw side's statements: the selection, then per case file the reads the
// writer makes and its marking update.
const char* const kLecturas[] = {
    "SELECT Baja_Temp, Baja_TMotivos, Baja_Def, Baja_DMotivos, Baja_tasa, Baja_Observa, Baja_docpc, Baja_DocTITV, "
    "Baja_DocBIM, Baja_DocJDS, Baja_DocPdad, Baja_DocPIM, Baja_CEMAgri, Baja_CPais FROM DocBaja WHERE Baja_Exp = $1",
    "SELECT Baja_CPro FROM DocBaja WHERE Baja_Exp = $1",
    "SELECT DirCon.Dir_Nif, DirCon.Dir_Ape1, DirCon.Dir_Ape2, DirCon.dir_Nom, DirCon.Dir_FNac, DirCon.Dir_Sexo, "
    "DirCon.Dir_sig, DirCon.Dir_dom, DirCon.Dir_num, DirCon.Dir_pis, DirCon.Dir_pue, DirCon.Dir_esc, DirCon.Dir_cpo, "
    "DirCon.Dir_pob, DirCon.Dir_CPro, DirCon.Dir_CMun, DirCon.Dir_Pueblo, DirCon.Dir_NifRep, DirCon.Dir_NDirRep, "
    "DirCon.Dir_nomRep, DirCon.Dir_ConRep, DirCon.Dir_DocRep, DirCon.dir_pais, clientes.Cli_Let, clientes.autonomo, "
    "clientes.Cli_IAE FROM expedien INNER JOIN clientes ON "
    "expedien.Exp_cli = clientes.Cli_cod INNER JOIN rakoval.DirCon DirCon ON clientes.Cli_Nif = DirCon.dir_nif AND "
    "clientes.Cli_NDirCli = DirCon.dir_ndir WHERE expedien.Exp_num = $1",
    "SELECT DirCon.Dir_Nif, DirCon.Dir_Ape1, DirCon.Dir_Ape2, DirCon.dir_Nom, DirCon.Dir_FNac, DirCon.Dir_Sexo, "
    "DirCon.Dir_sig, DirCon.Dir_dom, DirCon.Dir_num, DirCon.Dir_pis, DirCon.Dir_pue, DirCon.Dir_esc, DirCon.Dir_cpo, "
    "DirCon.Dir_pob, DirCon.Dir_CPro, DirCon.Dir_CMun, DirCon.Dir_Pueblo, DirCon.Dir_NifRep, DirCon.Dir_NDirRep, "
    "DirCon.Dir_nomRep, DirCon.Dir_ConRep, DirCon.Dir_DocRep, DirCon.dir_pais, DirCon.dir_NDir, DirCon.Dir_Fax "
    "FROM DocBaja INNER JOIN rakoval.DirCon DirCon ON DocBaja.Baja_NifA = DirCon.Dir_Nif AND "
    "DocBaja.Baja_NDIRA = DirCon.Dir_NDir WHERE DocBaja.Baja_Exp = $1",
    "SELECT r.Dir_Nif, r.Dir_Ape1, r.Dir_Ape2, r.dir_Nom, r.Dir_FNac, r.Dir_Sexo, r.Dir_sig, r.Dir_dom, r.Dir_num, "
    "r.Dir_pis, r.Dir_pue, r.Dir_esc, r.Dir_cpo, r.Dir_pob, r.Dir_CPro, r.Dir_pro, r.Dir_CMun, r.Dir_Pueblo, r.Dir_tel, "
    "r.Dir_email, r.dir_nifrep, r.dir_nomrep, r.dir_docrep, r.dir_conrep, r.dir_tiponum FROM expedien INNER JOIN "
    "clientes ON expedien.Exp_cli = clientes.Cli_cod INNER JOIN rakoval.DirCon c ON clientes.Cli_Nif = c.dir_nif AND "
    "clientes.Cli_NDirCli = c.dir_ndir INNER JOIN rakoval.DirCon r ON r.Dir_Nif = c.Dir_NifRep AND "
    "r.Dir_NDir = c.Dir_NDirRep WHERE expedien.Exp_num = $1",
    "SELECT Ref_mat, Ref_Sig, Ref_Dom, Ref_Num, Ref_Esc, Ref_Piso, Ref_Letra, Ref_Pob, Ref_CP, Ref_bas, "
    "Ref_Historico FROM Referen WHERE Ref_cod = (SELECT Exp_ref FROM Expedien WHERE Exp_num = $1)",
    "UPDATE Expedien SET Exp_est = 6, Exp_FPres = '2021-03-15', Marca = 0 WHERE Exp_num = $1 AND "
    "(Exp_est = 0 OR Exp_est = 3 OR Exp_est = 4)",
};
// Once per run: the code tables the writer keeps for its run (the fee, the
// street-type and province keys and the municipality).
const char* const kClaves[] = {
    "SELECT Fic_Grupo, Fic_Tipo FROM FicTasas WHERE Fic_tasa = 'T100'",
    "SELECT Cla FROM comun.Provincias WHERE Cod = '36'",
    "SELECT Cla FROM comun.Siglas WHERE Cod = 'CL'",
    "SELECT Cla FROM comun.Siglas WHERE Cod = 'AV'",
    "SELECT Mun_Des FROM empresas.Municipios WHERE Mun_Cod = '36' AND Mun_Clave = '57' AND UPPER(Mun_Des) = 'VIGO'",
};

const Crudo kCrudo = {"SELECT Exp_num FROM Expedien INNER JOIN DocBaja ON Baja_Exp = Exp_num WHERE Marca = 1 ORDER BY Exp_num",
                      {std::begin(kLecturas), std::end(kLecturas)},
                      {},
                      {std::begin(kClaves), std::end(kClaves)},
                      kBajas,
                      oficina,
                      marcasDeNuevo,
                      marcados,
                      exporta,
                      "BAJA"};

void BM_SqliteDirectBajas(benchmark::State& state) { sqliteCrudo(state, kCrudo); }
void BM_PgDirectBajas(benchmark::State& state) { pgCrudo(state, kCrudo); }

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
  MMain::CifEmpresa = "B36000000";
  const bool pg = Prepara(dir, "morvan_bench_bajas");
  registraPar(pg, "Direct", "Bajas2000", BM_LayerBajas, BM_SqliteDirectBajas, BM_PgDirectBajas, 3);
  Corre(argc, argv);
  return 0;
}
