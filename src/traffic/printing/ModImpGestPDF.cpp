#include "traffic/printing/ModImpGestPDF.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/Mutilidades.h"
#include "foundation/TorRCom.h"
#include "output/MICrystal.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/printing/ModImpGestionesFDF.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace ModImpGestPDF {

namespace {

const QString kDirCon = QStringLiteral("Rakoval.dbo.DirCon");

using Columnas = std::vector<std::pair<QString, QString>>;  // (name, expression)

QString lista(const Columnas& c) {
  QStringList r;
  for (const auto& [n, e] : c) r << e + " AS " + n;
  return r.join(", ");
}
QString nombres(const Columnas& c) {
  QStringList r;
  for (const auto& [n, e] : c) r << n;
  return r.join(", ");
}
QString rango(const QString& columna, std::int32_t primero, std::int32_t ultimo) {
  return columna + " >= " + QString::number(primero) + " AND " + columna + " <= " + QString::number(ultimo);
}
// "x" in the column whose position matches the stored code, `vacio` in the others.
void marcas(Columnas& c, const QString& codigo, std::initializer_list<const char*> columnas, const QString& vacio) {
  int i = 0;
  for (const char* n : columnas)
    c.emplace_back(QString::fromLatin1(n), "CASE WHEN " + codigo + " = '" + QString::number(i++) + "' THEN 'x' ELSE " +
                                               vacio + " END");
}
// The first registration date, or the plate's when it is missing.
QString fechaPrimera(const QString& ref) {
  return "CASE WHEN " + ref + ".Ref_fcom IS NULL OR " + ref + ".Ref_fcom < " + db::dateLiteral(QDate(1901, 1, 1)) +
         " THEN " + ref + ".Ref_mat ELSE " + ref + ".Ref_fcom END";
}

// The 51 columns of TblSolMat. `cli` is the holder's tax number column, `exp`
// the case file's, `veh` the vehicle's alias.
Columnas columnasMatricula(const QString& exp, const QString& nif) {
  Columnas c = {{"NumExp", exp},
                {"FechaMat", "DocMat.Mat_Fecha"},
                {"NifCom", nif},
                {"FNacCom", "DirCon.Dir_FNac"},
                {"APE1Com", "DirCon.Dir_Ape1"},
                {"APE2Com", "DirCon.Dir_Ape2"},
                {"NomCom", "DirCon.Dir_Nom"},
                {"SexoCom", "DirCon.Dir_Sexo"},
                {"SigCom", "DirCon.Dir_Sig"},
                {"DomCom", "DirCon.Dir_Dom"},
                {"NumCom", "DirCon.Dir_Num"},
                {"PisCom", "DirCon.Dir_Pis"},
                {"PueCom", "DirCon.Dir_Pue"},
                {"EscCom", "DirCon.Dir_Esc"},
                {"CpoCom", "DirCon.Dir_Cpo"},
                {"PobCom", "DirCon.Dir_Pob"},
                {"ProCom", "DirCon.Dir_Pro"},
                {"DocRCom", "DirCon.Dir_DocRep"},
                {"SigVeh", "Referen.Ref_Sig"},
                {"DomVeh", "Referen.Ref_Dom"},
                {"NumVeh", "Referen.Ref_Num"},
                {"EscVeh", "Referen.Ref_Esc"},
                {"PisoVeh", "Referen.Ref_Piso"},
                {"LetraVeh", "Referen.Ref_Letra"},
                {"PobVeh", "Referen.Ref_Pob"},
                {"ProVeh", "Referen.Ref_Pro"},
                {"CPVeh", "Referen.Ref_CP"},
                {"Matricula", "Referen.Ref_cod"},
                {"Bastidor", "Referen.Ref_bas"},
                {"FCadITV", "DocMat.Mat_FCadITV"},
                {"Marca", "Referen.Ref_mar"},
                {"Modelo", "Referen.Ref_ModTipo"}};
  marcas(c, "DocMat.Mat_Proc", {"ProcEEE", "ProcFN", "ProcI", "ProcS"}, "' '");
  marcas(c, "DocMat.Mat_Ser",
         {"Particular", "Publico", "AutoTaxi", "AlqCCond", "AlqSCond", "AutoEscuela", "Agricola", "ObySer",
          "TrEscolar", "MPeligrosas"},
         "' '");
  c.insert(c.end(), {{"NifRep", "DirCon.Dir_NifRep"},
                     {"NomRep", "DirCon.Dir_NomRep"},
                     {"ConRRep", "DirCon.Dir_ConRep"},
                     {"CliPueblo", "DirCon.Dir_Pueblo"},
                     {"VehPueblo", "Referen.Ref_Pueblo"}});
  return c;
}

// The holder's name (name first) and address of the newer form.
QString nombreTitular(const QString& d) {
  return db::concat({d + ".Dir_Nom", "' '", d + ".Dir_Ape1", "' '", d + ".Dir_Ape2"});
}
QString domicilioTitular(const QString& d, bool dosBlancos) {
  return db::concat({d + ".Dir_Sig", "' '", d + ".Dir_Dom", "', '", d + ".Dir_Num", "' '", d + ".Dir_Pis", "' '",
                     d + ".Dir_Pue", "' '", d + ".Dir_Esc", dosBlancos ? "'  '" : "' '", d + ".Dir_Cpo", "' '",
                     d + ".Dir_Pob", "' '", d + ".Dir_Pro"});
}

// The applicant block of the duplicate, extension and miscellaneous forms.
Columnas solicitante(bool lugarNacimiento) {
  Columnas c = {{"NifCli", "Clientes.Cli_Nif"},
                {"Ape1", "DirCon.Dir_Ape1"},
                {"Ape2", "DirCon.Dir_Ape2"},
                {"NomCli", "DirCon.Dir_Nom"},
                {"Sexo", "CASE WHEN DirCon.Dir_Sexo = 'x' THEN 'SOCIEDAD' WHEN DirCon.Dir_Sexo = 'V' THEN 'VARON' "
                         "ELSE 'MUJER' END"},
                {"FecNac", "CASE WHEN DirCon.Dir_Sexo = 'x' THEN " + db::dateLiteral(QDate(1900, 1, 1)) +
                               " ELSE DirCon.Dir_FNac END"}};
  if (lugarNacimiento) c.emplace_back("LgNac", "CASE WHEN DirCon.Dir_Sexo = 'x' THEN ' ' ELSE Clientes.Cli_LgNac END");
  c.insert(c.end(), {{"DomCli", db::concat({"DirCon.Dir_Sig", "' '", "DirCon.Dir_Dom"})},
                     {"NumCli", "DirCon.Dir_Num"},
                     {"PisCli", "DirCon.Dir_Pis"},
                     {"PueCli", "DirCon.Dir_Pue"},
                     {"EscCli", "DirCon.Dir_Esc"},
                     {"PobCli", "DirCon.Dir_Pob"},
                     {"ProCli", "DirCon.Dir_Pro"},
                     {"CPCli", "DirCon.Dir_Cpo"},
                     {"NifRep", "DirCon.Dir_NifRep"},
                     {"NomRep", "DirCon.Dir_NomRep"},
                     {"ConRep", "DirCon.Dir_ConRep"},
                     {"DocRep", "DirCon.Dir_DocRep"}});
  return c;
}

const QString kClienteRegistro = "Clientes INNER JOIN " + kDirCon +
                                 " DirCon ON Clientes.Cli_Nif = DirCon.Dir_Nif AND Clientes.Cli_NDirCli = DirCon.Dir_NDir "
                                 "INNER JOIN Expedien ON Expedien.Exp_cli = Clientes.Cli_cod";

}  // namespace

QString TablaTrabajo(std::int16_t tipo) {
  const char* base = nullptr;
  switch (tipo) {
    case 3: base = "TblSolMat"; break;
    case 6: base = "TblSolDup"; break;
    case 7: base = "TblSolPro"; break;
    case 12: base = "TblCanPer"; break;
    case 13: base = "TblSLicCC"; break;
    case 14: base = "TblSolVar"; break;
    case 15: base = "TblSolMatN"; break;
    default: return {};
  }
  return db::workTable(MMain::NomEquipoLimpio, QString::fromLatin1(base));
}

QString InformeSolicitud(std::int16_t tipo) {
  switch (tipo) {
    case 3: return QStringLiteral("DocSolMatSQL.rpt");
    case 6: return QStringLiteral("DocSolDupSQL.rpt");
    case 7: return QStringLiteral("DocSolProSQL.rpt");
    case 12: return QStringLiteral("DocSolCanPCon.rpt");
    case 13: return QStringLiteral("DocSolCodCiclo.rpt");
    case 14: return QStringLiteral("DocSolCVar.rpt");
    case 15: return QStringLiteral("DocSolMatSQLNu1.rpt");
    default: return {};
  }
}

QString ConsultaSolicitudMatriculacion(std::int32_t primero, std::int32_t ultimo, const QString& tabla) {
  return db::createTableAs(
      tabla, "SELECT " + lista(columnasMatricula("Expedien.Exp_num", "Clientes.Cli_Nif")) +
                 " FROM Expedien INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod LEFT JOIN " + kDirCon +
                 " DirCon ON Clientes.Cli_Nif = DirCon.Dir_Nif AND Clientes.Cli_NDirCli = DirCon.Dir_NDir "
                 "INNER JOIN Referen ON Expedien.Exp_ref = Referen.Ref_cod "
                 "INNER JOIN DocMat ON Expedien.Exp_num = DocMat.Mat_Exp WHERE " +
                 rango("Expedien.Exp_num", primero, ultimo) + " ORDER BY Expedien.Exp_num");
}

QString ConsultaCotitular(std::int32_t expediente, bool segundo) {
  const QString n = segundo ? "2" : "3";
  return "SELECT " + lista(columnasMatricula("DocMat.Mat_Exp", "DirCon.Dir_Nif")) +
         " FROM DocMat INNER JOIN Referen ON DocMat.Mat_Ref = Referen.Ref_cod INNER JOIN " + kDirCon +
         " DirCon ON DocMat.Mat_NDir" + n + "T = DirCon.Dir_NDir AND DocMat.Mat_NIF" + n +
         "T = DirCon.Dir_Nif WHERE DocMat.Mat_Exp = " + QString::number(expediente);
}

void AnadeFilasCotitulares(std::int32_t primero, std::int32_t ultimo, const QString& tabla) {
  auto& bd = MMain::ConexionBDEmpresa();
  auto rs = bd.query("SELECT Mat_Exp, Mat_NIF2T, Mat_NDir2T, Mat_NIF3T, Mat_NDir3T FROM DocMat WHERE " +
                     rango("Mat_Exp", primero, ultimo) + " AND (Mat_NIF2T <> '0' OR Mat_NIF3T <> '0')");
  const QString cabeza =
      "INSERT INTO " + tabla + " (" + nombres(columnasMatricula("Expedien.Exp_num", "Clientes.Cli_Nif")) + ") ";
  // A Null tax number adds no row; "0" marks a holder that is not there.
  auto presente = [](const QVariant& v) { return !v.isNull() && v.toString() != QLatin1String("0"); };
  for (; !rs->eof(); rs->moveNext()) {
    const std::int32_t exp = TorRCom::NumeroNoNulo(rs->value("Mat_Exp")).toInt();
    if (presente(rs->value("Mat_NIF2T"))) bd.execute(cabeza + ConsultaCotitular(exp, true));
    if (presente(rs->value("Mat_NIF3T"))) bd.execute(cabeza + ConsultaCotitular(exp, false));
  }
}

QString ConsultaSolicitudMatriculacionNueva(std::int32_t primero, std::int32_t ultimo, const QString& tabla) {
  const QString ciclomotor = "SUBSTR(Referen.Ref_Clasif, 1, 2) = '03'";
  auto titularSecundario = [&](const QString& n) {
    const QString d = "D" + n;
    return "(SELECT DocMat.Mat_Exp AS Exp" + n + ", " + d + ".Dir_Nif AS Nif" + n + "Tit, " + nombreTitular(d) +
           " AS Nom" + n + "Tit, " + domicilioTitular(d, n == "2") + " AS Dir" + n + "Tit, " + d + ".Dir_FNac AS FNac" +
           n + "Tit, " + d + ".Dir_Sexo AS Sexo" + n + "Tit FROM DocMat LEFT JOIN " + kDirCon + " " + d +
           " ON DocMat.Mat_NIF" + n + "T = " + d + ".Dir_Nif AND DocMat.Mat_NDir" + n + "T = " + d +
           ".Dir_NDir WHERE " + rango("DocMat.Mat_Exp", primero, ultimo) + ") T" + n;
  };
  const QString titulares =
      "(SELECT Expedien.Exp_num AS NumExp, Clientes.Cli_Nif AS NifTit, " + nombreTitular("DirCon") + " AS NomTit, " +
      domicilioTitular("DirCon", false) +
      " AS DirTit, DirCon.Dir_FNac AS FNacTit, DirCon.Dir_Sexo AS SexoTit, CASE WHEN DirCon.Dir_ConRep = "
      "'TUTELA O PATRIA P ' THEN 'S' ELSE 'N' END AS TutelaTit FROM Expedien INNER JOIN Clientes ON "
      "Expedien.Exp_cli = Clientes.Cli_cod LEFT JOIN " + kDirCon +
      " DirCon ON Clientes.Cli_Nif = DirCon.Dir_Nif AND Clientes.Cli_NDirCli = DirCon.Dir_NDir WHERE " +
      rango("Expedien.Exp_num", primero, ultimo) + ") T";
  const QString vehiculo =
      "(SELECT Expedien.Exp_num AS ExpV, Referen.Ref_cod AS Mat, Referen.Ref_bas AS Bastidor, Referen.Ref_mar AS "
      "Marca, Referen.Ref_ModTipo AS Modelo, '   - INDEFINIDO' AS Color, CASE Referen.Ref_com WHEN '0' THEN "
      "'GO - GASOIL' WHEN '1' THEN 'GA - GASOLINA' WHEN '2' THEN 'EL - ELECTRICO' WHEN '3' THEN 'BU - BUTANO' WHEN "
      "'4' THEN 'SO - SOLAR' WHEN '5' THEN 'OT - OTROS MEDIOS' ELSE '   - SIN TRACCION' END AS Carburante, "
      "Referen.Ref_Pot AS PotFis, Referen.Ref_ITVPotNM AS PotReal, Referen.Ref_Cilin AS Cilindrada, CASE WHEN " +
      ciclomotor + " THEN 0.0 ELSE Referen.Ref_PotPeso END AS PotPeso, Referen.Ref_Pma AS MMA, CASE WHEN " +
      ciclomotor + " THEN '0' ELSE Referen.Ref_MTMA END AS MTMA, Referen.Ref_CITV AS CodItv, Referen.Ref_ITVTipo AS "
      "ItvTipo, Referen.Ref_ItvVariante AS ItvVariante, Referen.Ref_ItvHomologacion AS ItvHomologacion, "
      "Referen.Ref_ItvVersion AS ItvVersion, " + fechaPrimera("Referen") +
      " AS FecMatri, Referen.Ref_Pla AS Plazas, Referen.Ref_ITVPlaPie AS PlaPie, " +
      db::concat({"TV.TV_Cod", "' - '", "TV.TV_Des"}) + " AS TipVehiculo, CASE WHEN " + ciclomotor +
      " THEN '0' ELSE Referen.Ref_Tar END AS Tara FROM Expedien INNER JOIN Referen ON Expedien.Exp_ref = "
      "Referen.Ref_cod INNER JOIN empresas.dbo.VehTipo VT ON Referen.Ref_TVeh = VT.VehT_Cod INNER JOIN "
      "empresas.dbo.Tipveh TV ON VT.VehT_Clave = TV.TV_Cod WHERE " +
      rango("Expedien.Exp_num", primero, ultimo) + ") V";
  QStringList servicios;
  const char* const kServicios[25] = {"0 - PARTICULAR",
                                      "1 - PUBLICO",
                                      "2 - AUTOTAXI",
                                      "3 - ALQUILER CON CONDUCTOR O GRAN TURISMO",
                                      "4 - ALQUILER SIN CONDUCTOR",
                                      "5 - ESCUELA DE CONDUCTORES",
                                      "6 - AGRICOLA",
                                      "7 - OBRAS Y SERVICIOS",
                                      "8 - TRANSPORTE ESCOLAR",
                                      "9 - MERCANCIAS PELIGROSAS",
                                      "10 - AMBULANCIA",
                                      "11 - FUNERARIO",
                                      "12 - BASURERO",
                                      "13 - POLICIA FUERZAS Y CUERPOS DE SEGURIDAD",
                                      "14 - BOMBEROS",
                                      "15 - PROTECCION CIVIL Y SALVAMENTO",
                                      "16 - DEFENSA",
                                      "17 - VIVIEND",
                                      "18 - PUBLICO -Actividad económica",
                                      "19 - PARTICULAR -Actividad económica",
                                      "20 - RECREATIVO",
                                      "21 - MERCANCIAS PERECEDERAS",
                                      "22 - VEHICULO PARA FERIAS",
                                      "23 - AUXILIO EN CARRETERA",
                                      "A09 - OBRAS PÚBLICAS"};
  for (int i = 0; i < 25; ++i)
    servicios << "WHEN '" + QString::number(i) + "' THEN " + db::quote(QString::fromUtf8(kServicios[i]));
  const QString documento =
      "(SELECT Expedien.Exp_num AS ExpD, DocMat.Mat_Tasa AS Tasa, DocMat.Mat_CEMat AS JusAEATm, DocMat.Mat_NTrim * "
      "DocMat.Mat_TarTri AS IVTM, DocMat.Mat_FPres AS FPres, CASE DocMat.Mat_Proc WHEN '0' THEN "
      "'3 - IMPORTACION PAISES DE LA UE' WHEN '1' THEN '0 - FABRICACION NACIONAL' WHEN '2' THEN "
      "'1 - IMPORTACION PAISES FUERA DE LA UE' ELSE '2 - SUBASTA' END AS Procedencia, CASE DocMat.Mat_Ser " +
      servicios.join(' ') +
      " ELSE NULL END AS Servicio, DocMat.Mat_ClaveF AS Exencion, DocMat.Mat_FCadITV AS FecITV FROM Expedien "
      "INNER JOIN DocMat ON Expedien.Exp_num = DocMat.Mat_Exp WHERE " +
      rango("Expedien.Exp_num", primero, ultimo) + ") D";
  return db::createTableAs(
      tabla,
      "SELECT T.NumExp, T.NifTit, T.NomTit, T.DirTit, T.FNacTit, T.SexoTit, T.TutelaTit, T2.Nif2Tit, T2.Nom2Tit, "
      "T2.Dir2Tit, T2.FNac2Tit, T2.Sexo2Tit, T3.Nif3Tit, T3.Nom3Tit, T3.Dir3Tit, T3.FNac3Tit, T3.Sexo3Tit, V.Mat, "
      "V.Bastidor, V.Marca, V.Modelo, V.Color, V.Carburante, V.PotFis, V.PotReal, V.Cilindrada, V.PotPeso, V.MMA, "
      "V.MTMA, V.CodItv, V.ItvTipo, V.ItvVariante, V.ItvHomologacion, V.ItvVersion, V.FecMatri, V.Plazas, "
      "V.PlaPie, V.TipVehiculo, D.Tasa, D.JusAEATm, D.IVTM, D.FPres, D.Procedencia, D.Servicio, D.Exencion, "
      "D.FecITV, V.Tara FROM " +
          titulares + " LEFT JOIN " + titularSecundario("2") + " ON T.NumExp = T2.Exp2 LEFT JOIN " +
          titularSecundario("3") + " ON T.NumExp = T3.Exp3 INNER JOIN " + vehiculo + " ON T.NumExp = V.ExpV INNER JOIN " +
          documento + " ON T.NumExp = D.ExpD");
}

QString ConsultaSolicitudDuplicado(std::int32_t primero, std::int32_t ultimo, const QString& tabla) {
  Columnas c = {{"NumExp", "Expedien.Exp_num"}};
  const Columnas s = solicitante(false);
  c.insert(c.end(), s.begin(), s.end());
  // The vehicle's address, or the applicant's when the vehicle has no street.
  const QString sinCalle = "(Referen.Ref_Dom = '')";
  auto dom = [&](const char* n, const QString& veh, const QString& cli) {
    c.emplace_back(QString::fromLatin1(n), "CASE WHEN " + sinCalle + " THEN " + cli + " ELSE " + veh + " END");
  };
  c.emplace_back("Matri", "Referen.Ref_cod");
  c.emplace_back("FMat", fechaPrimera("Referen"));
  dom("DomVeh", db::concat({"Referen.Ref_Sig", "' '", "Referen.Ref_Dom"}), db::concat({"DirCon.Dir_Sig", "' '", "DirCon.Dir_Dom"}));
  dom("NumVeh", "Referen.Ref_Num", "DirCon.Dir_Num");
  dom("EscVeh", "Referen.Ref_Esc", "DirCon.Dir_Esc");
  dom("PisoVeh", "Referen.Ref_Piso", "DirCon.Dir_Pis");
  dom("LetraVeh", "Referen.Ref_Letra", "DirCon.Dir_Pue");
  dom("PobVeh", "Referen.Ref_Pob", "DirCon.Dir_Pob");
  dom("ProVeh", "Referen.Ref_Pro", "DirCon.Dir_Pro");
  dom("CPVeh", "Referen.Ref_CP", "DirCon.Dir_Cpo");
  marcas(c, "DocDupli.Dup_Tipo", {"PerCon", "LicCon", "PerCir", "LicCir"}, "''");
  c.emplace_back("SacaVeh", "CASE WHEN DocDupli.Dup_Tipo IN ('0', '1') THEN 0 ELSE 1 END");
  marcas(c, "DocDupli.Dup_Motivos", {"MotExt", "MotDet", "Motsus", "MotCam", "MotVar", "MotOtr"}, "''");
  c.emplace_back("FPres", "DocDupli.Dup_Fecha");
  return db::createTableAs(tabla, "SELECT " + lista(c) + " FROM " + kClienteRegistro +
                                      " INNER JOIN Referen ON Referen.Ref_cod = Expedien.Exp_ref "
                                      "INNER JOIN DocDupli ON DocDupli.Dup_Exp = Expedien.Exp_num WHERE " +
                                      rango("Expedien.Exp_num", primero, ultimo) + " ORDER BY Expedien.Exp_num");
}

QString ConsultaSolicitudProrroga(std::int32_t primero, std::int32_t ultimo, const QString& tabla) {
  Columnas s = solicitante(true);
  Columnas c = {{"NumExp", "Expedien.Exp_num"}, s[0], {"CRec", "DocPro.Pro_CRecon"}};
  c.insert(c.end(), s.begin() + 1, s.end());
  c.emplace_back("FPres", "DocPro.Pro_Fecha");
  return db::createTableAs(tabla, "SELECT " + lista(c) + " FROM " + kClienteRegistro +
                                      " INNER JOIN DocPro ON Expedien.Exp_num = DocPro.Pro_Exp WHERE " +
                                      rango("Expedien.Exp_num", primero, ultimo) + " ORDER BY Expedien.Exp_num");
}

QString ConsultaSolicitudVarios(std::int32_t primero, std::int32_t ultimo, const QString& tabla, std::uint8_t tipo) {
  Columnas c = {{"NumExp", "Expedien.Exp_num"}};
  const Columnas s = solicitante(true);
  c.insert(c.end(), s.begin(), s.end());
  c.emplace_back("FPres", "DocVar.Var_FPres");
  if (tipo == 12) marcas(c, "DocVar.Var_Dato1", {"PaiEu", "Militar", "OtrPai", "Poli"}, "' '");
  if (tipo == 13) marcas(c, "DocVar.Var_Dato1", {"SEstPrim", "ESO", "Bachiller", "TitMed", "TitSup"}, "' '");
  c.insert(c.end(), {{"CenR", "DocVar.Var_NumCenR"},
                     {"Var_dato2", "DocVar.Var_Dato2"},
                     {"Var_Dato3", "DocVar.Var_Dato3"},
                     {"Var_Dato4", "DocVar.Var_Dato4"},
                     {"Var_Dato5", "DocVar.Var_Dato5"},
                     {"Var_Fecha", "DocVar.Var_Fecha"},
                     {"Var_DatoL1", "DocVar.Var_DatoL1"},
                     {"DatSol", db::concat({"DocVar.Var_DatoL1", "DocVar.Var_DatoL2", "DocVar.Var_DatoL3",
                                            "DocVar.Var_DatoL4", "DocVar.Var_DatoL5", "DocVar.Var_DatoL6",
                                            "DocVar.Var_DatoL7"})}});
  return db::createTableAs(tabla, "SELECT " + lista(c) + " FROM " + kClienteRegistro +
                                      " INNER JOIN DocVar ON Expedien.Exp_num = DocVar.Var_NExp WHERE "
                                      "DocVar.Var_TipDoc = " + QString::number(tipo) + " AND " +
                                      rango("Expedien.Exp_num", primero, ultimo) + " ORDER BY Expedien.Exp_num");
}

QString FormulaSociedad(const QString& repCif, const QString& repNom) {
  const QString primero = repCif.left(1);
  if (!primero.isEmpty() && ((primero.at(0) >= QLatin1Char('0') && primero.at(0) <= QLatin1Char('9')) || Mutilidades::EsNifExtranjero(primero))) return {};
  return repNom + " (" + repCif + ")";
}

void ImprimeInformeSolicitud(std::int16_t tipo, QWidget* ventana, const QString& tabla, bool vista) {
  const QString informe = InformeSolicitud(tipo);
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  if (tipo == 15) {
    db::RecordsetPtr rs = MExpGest::LeePresentador(MMain::CodEmpresa);
    if (!rs || rs->eof()) {
      ModMsgBox::MuestraMensaje("Debe cubrir los datos del Gestor", 64, MMain::TituloAplicacion);
      return;
    }
    auto anade = [](const char* nombre, const QString& valor) {
      TorRCom::AnadeAVector(MICrystal::NombresFormulas, QString::fromLatin1(nombre));
      TorRCom::AnadeAVector(MICrystal::ValoresFormulas, valor);
    };
    anade("NifGestor", TorRCom::TextoNoNulo(rs->value("Rep_NifProf")));
    anade("NumGestor", TorRCom::TextoNoNulo(rs->value("rep_NProf")));
    anade("NomGestor", TorRCom::TextoNoNulo(rs->value("Rep_NomProf")));
    anade("Sociedad", FormulaSociedad(TorRCom::TextoNoNulo(rs->value("Rep_cif")), TorRCom::TextoNoNulo(rs->value("Rep_Nom"))));
  }
  MICrystal::ImprimeInforme(tabla, MMain::ConexionBDEmpresa(), informe, vista, ventana, {}, false, {}, {}, {}, 1);
}

}  // namespace ModImpGestPDF

namespace MxmL {

void ImprimeDocumentoTrafico(std::int16_t tipo, std::int32_t primero, std::int32_t ultimo, QWidget* ventana,
                             bool vista, bool /*soloDatos*/) {
  using namespace ModImpGestPDF;
  try {
    const QString tabla = TablaTrabajo(tipo);
    if (tabla.isEmpty()) return;
    QString sql;
    switch (tipo) {
      case 3: sql = ConsultaSolicitudMatriculacion(primero, ultimo, tabla); break;
      case 6: sql = ConsultaSolicitudDuplicado(primero, ultimo, tabla); break;
      case 7: sql = ConsultaSolicitudProrroga(primero, ultimo, tabla); break;
      case 15: sql = ConsultaSolicitudMatriculacionNueva(primero, ultimo, tabla); break;
      default: sql = ConsultaSolicitudVarios(primero, ultimo, tabla, std::uint8_t(tipo)); break;
    }
    auto& bd = MMain::ConexionBDEmpresa();
    if (bd.tableExists(tabla)) bd.execute("DROP TABLE " + tabla);
    bd.execute(sql);
    if (tipo == 3) AnadeFilasCotitulares(primero, ultimo, tabla);
    ImprimeInformeSolicitud(tipo, ventana, tabla, vista);
  } catch (const std::exception& e) {
    ModImpGestionesFDF::MuestraError(e);
  }
}

}  // namespace MxmL
