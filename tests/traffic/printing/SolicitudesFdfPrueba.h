#pragma once
// Company 7 with the case files of the request forms:
//   persons 30000000A (client 1, ANA GARCIA LOPEZ), B31000000 (client 2, the
//   company TRANSPORTES NORTE SL, represented by 32000000C "ADMINISTRADOR"),
//   40000000E (seller), B41000000 (a dealer, company), 42000000G (acquirer,
//   represented "patria potestad" in lower case), 43000000H (driver).
//   vehicles 1234BCD (with its own address) and 5678FGH (no street, no plate
//   date, NIVE).
//   101 transfer to a dealer buyer with a service change (client 1); 102
//   transfer from the dealer (client 2, 5678FGH, no presentation date); 103
//   registration (client 2, historic, habitual driver); 104 definitive
//   de-registration for export (client 1); 105 temporary de-registration for
//   a transfer to 42000000G (client 1, 5678FGH); 106 a case file whose vehicle
//   and client are missing; 107 client 1 without documents; 108 a transfer
//   whose seller is not in the register.
// The company's address (MONFORTE, province LUGO) is B99000000; the forms'
// "today" is 9 July 2021; the templates are in the program folder.

#include "output/Fdf.h"
#include "support/EmpresaPrueba.h"
#include "traffic/printing/ModImpGestionesFDF.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace solicitudes_prueba {

struct Solicitudes : empresa_prueba::Empresa {
  Solicitudes() {
    MMain::RutaPrograma = raiz.filePath("TNFAC21");
    QDir().mkpath(MMain::RutaPrograma + "/plantillas");
    for (const QString& f : QDir(testing_support::sourceDir() + "/data/plantillas").entryList({"*.pdf"}))
      QFile::copy(testing_support::sourceDir() + "/data/plantillas/" + f, MMain::RutaPrograma + "/plantillas/" + f);
    abre_ = ModRutPdf::AbreDocumento();
    ModRutPdf::AbreDocumento() = [this](const QString& r) { abiertos << r; };
    ModImpGestionesFDF::Hoy() = [] { return QDate(2021, 7, 9); };
    persona("30000000A", "GARCIA", "LOPEZ", "ANA", fecha(1980, 5, 12), "CL", "MAYOR", "12", "2", "B", "1", "27001",
            "SAN ROQUE", "982000001", "ana@correo.es");
    persona("B31000000", "TRANSPORTES NORTE SL", "", "", QVariant(), "AV", "DA CORUÑA", "7", "", "", "", "27002",
            "LUGO", "982000002", "norte@correo.es", "32000000C", "ADMINISTRADOR");
    persona("32000000C", "PEREZ", "DIAZ", "LUIS", fecha(1970, 1, 2), "CL", "REAL", "1", "", "", "", "27003", "LUGO",
            "982000003", "luis@correo.es");
    persona("40000000E", "VENDEDOR", "UNO", "EVA");
    persona("B41000000", "AUTOS SUR SA", "", "");
    persona("42000000G", "ADQUIRENTE", "DOS", "GEMA", fecha(1990, 9, 9), "CL", "SOL", "9", "1", "A", "", "27005",
            "LUGO", "982000042", "gema@correo.es", "32000000C", "patria potestad");
    persona("43000000H", "CONDUCTOR", "TRES", "HUGO");
    persona("B99000000", "GESTORIA", "", "", QVariant(), "CL", "CARDENAL", "1", "", "", "", "27400", "MONFORTE");
    principal().execute("UPDATE Rakoval.dbo.DirCon SET Dir_Pob = 'MONFORTE' WHERE Dir_Nif = 'B99000000'");
    principal().execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir, emp_nom) VALUES (7, 'B99000000', 0, 'GESTORIA')");
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_IAE, Cli_Epi, Cli_RepNif) VALUES "
                 "(1, '30000000A', 0, '6151', 'COMERCIO', ''), (2, 'B31000000', 0, '', '', '32000000C')");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_bas, Ref_nive, Ref_mat, Ref_sig, Ref_dom, Ref_num, Ref_esc, "
                 "Ref_piso, Ref_letra, Ref_pob, Ref_pro, Ref_cp, Ref_pueblo) VALUES "
                 "('1234BCD', 'VSS0001', '', ?, 'RU', 'NOVA', '5', '', '3', 'C', 'OURENSE', 'OURENSE', '32001', "
                 "'VILAVERDE'), ('5678FGH', 'WF0002', 'NIVE5678', NULL, '', '', '', '', '', '', '', '', '', '')",
                 {fecha(2015, 4, 2)});
    bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (1, 'TRANSFERENCIA DE VEHICULO', 1), "
                 "(3, 'MATRICULACION', 3)");
    expediente(101, 1, "1234BCD", fecha(2021, 3, 5));
    expediente(102, 2, "5678FGH", QVariant());
    expediente(103, 2, "1234BCD", fecha(2021, 2, 1), 3);
    expediente(104, 1, "1234BCD", fecha(2021, 12, 24));
    expediente(105, 1, "5678FGH", fecha(2021, 11, 30));
    expediente(106, 9, "NOEXISTE", QVariant());
    expediente(107, 1, "1234BCD", QVariant());
    expediente(108, 1, "1234BCD", QVariant());
    bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_NVend, Trans_NDirV, Trans_NCVta, Trans_NDirCV, Trans_EsCVta, "
                 "Trans_CambSer, Trans_Ser, Trans_SerNue, Trans_TCmbSer, Trans_CETrans, Trans_CEMAgri, Ref_uso) VALUES "
                 "(101, '40000000E', 0, '0', 0, '1', '1', '0', '2', '12,50', 'CET123', 'CEMA1', '0'), "
                 "(102, '0', 0, 'B41000000', 0, 'N', 'N', '6', '', '', '', 'AGR2', '1'), "
                 "(108, '49999999X', 0, '0', 0, '', '', '0', '', '', '', '', '0')");
    bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Ser, Mat_TMatri, Mat_CEMat, Mat_CEMAgri, Mat_NifCond, Mat_NDirCond) "
                 "VALUES (103, '24', '5', 'CEM1', '', '43000000H', 0)");
    bd().execute("INSERT INTO DocBaja (Baja_Exp, Baja_Temp, Baja_TMotivos, Baja_DMotivos, Baja_Tasa, Baja_MTrans, "
                 "Baja_TActuacion, Baja_NifA, Baja_NDirA, Baja_Ser, Baja_CEMAgri) VALUES "
                 "(104, 0, '', '1', '8,67', '', '0', '', 0, '', ''), "
                 "(105, 1, '3', '', '', '4', '1', '42000000G', 0, '7', 'CM5')");
  }
  ~Solicitudes() {
    ModRutPdf::AbreDocumento() = abre_;
    ModImpGestionesFDF::Hoy() = [] { return QDate::currentDate(); };
    MMain::RutaPrograma.clear();
  }

  static QVariant fecha(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }
  void persona(const QString& nif, const QString& ape1, const QString& ape2, const QString& nom,
               const QVariant& fnac = {}, const QString& sig = "", const QString& dom = "", const QString& num = "",
               const QString& pis = "", const QString& pue = "", const QString& esc = "", const QString& cpo = "",
               const QString& pueblo = "", const QString& tel = "", const QString& email = "",
               const QString& nifRep = "", const QString& conRep = "") {
    principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_FNac, Dir_Sig, Dir_Dom, "
        "Dir_Num, Dir_Pis, Dir_Pue, Dir_Esc, Dir_Blq, Dir_Portal, Dir_Cpo, Dir_Pob, Dir_Pro, Dir_Pueblo, Dir_Tel, "
        "Dir_Email, Dir_NifRep, Dir_NDirRep, Dir_ConRep) VALUES (?,0,?,?,?,?,?,?,?,?,?,?,'','',?,'LUGO','LUGO',?,?,?,?,0,?)",
        {nif, ape1, ape2, nom, fnac, sig, dom, num, pis, pue, esc, cpo, pueblo, tel, email, nifRep, conRep});
  }
  void expediente(int num, int cli, const QString& ref, const QVariant& fpres, int ges = 1) {
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_ref, Exp_TipoE, Exp_FPres, Exp_ges, Exp_ini) "
                 "VALUES (?,?,?,'G',?,?,?)",
                 {num, cli, ref, fpres, ges, fecha(2021, 3, 1)});
  }
  QString carpeta() const { return paths::local("c:\\tornalw\\Formularios"); }
  QString fdf(const QString& plantilla) const { return QDir(carpeta()).filePath(plantilla + ".fdf"); }
  QStringList abiertos;

 private:
  std::function<void(const QString&)> abre_;
};

}  // namespace solicitudes_prueba
