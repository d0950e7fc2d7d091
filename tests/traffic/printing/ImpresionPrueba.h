#pragma once
// Company 7 with the case files of every document code of the printing
// window:
//   persons 20000000C (client 20, representative 11111111H), 21000000D
//   (client 21), 40000000E (seller), 41000000F (buyer-seller), 42000000G
//   (acquirer); client 22 has no register row.
//   vehicles 1234BCD (type 1 "TURISMO", petrol, tare "1200", mass "1700",
//   load "1,5"), 5678FGH (type 9, unknown), O'BRIEN1 (type 1).
//   transfers 1 to 4 (exempt / not subject: 1 yes-no, 2 no-no, 3 no-yes,
//   4 yes-yes; 2 of client 22; 3 with seller "0"; 1 with a buyer-seller).
//   registrations 11 (exempt), 12 (large family, taxed, paid by debit, two
//   quarters of 10), 13 (deduction above the quota, no quarters).
//   duplicates 21 (driving licence), 22 (registration certificate);
//   extension 23; de-registrations 31 (definitive, motive 3), 32 (temporary,
//   motive 3, 15/03/2021), 33 (temporary, motive 1).

#include "support/EmpresaPrueba.h"

#include <QDateTime>

namespace impresion_prueba {

struct Impresion : empresa_prueba::Empresa {
  Impresion() {
    persona("20000000C", "CLIENTE", "VEINTE", "CARLOS", "11111111H");
    persona("21000000D", "CLIENTE", "VEINTIUNO", "DORA");
    persona("40000000E", "VENDEDOR", "CUARENTA", "EVA");
    persona("41000000F", "MEDIADOR", "CUARENTAYUNO", "FELIX");
    persona("42000000G", "ADQUIRENTE", "CUARENTAYDOS", "GEMA");
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Nom, Cli_RepNif, Cli_NDirRep) VALUES "
                 "(20, '20000000C', 0, 'CARLOS CLIENTE', '11111111H', 0), (21, '21000000D', 0, 'DORA CLIENTE', '', 0), "
                 "(22, '22000000E', 0, 'SIN REGISTRO', '', 0)");
    bd().execute("INSERT INTO NotCli (Cli_Cod, Notas) VALUES (20, 'NOTA DEL VEINTE')");
    principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des) VALUES (1, 'TURISMO')");
    bd().execute(
        "INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_bas, Ref_TVeh, Ref_com, Ref_Tar, Ref_pma, Ref_carga, "
        "Ref_cilin, Ref_pot, Ref_Pla, Ref_Dom, Ref_Pob, Ref_CP, Ref_mat) VALUES "
        "('1234BCD', 'SEAT', 'IBIZA', 'VSS0001', 1, '1', '1200', '1700', '1,5', 1598.4, 11.5, '5', 'RUA NOVA', "
        "'OURENSE', '32001', ?), ('5678FGH', 'FORD', 'FIESTA', 'WF0002', 9, '0', '', '', '', 1200, 9, '5', '', '', '', ?), "
        "('O''BRIEN1', 'OPEL', 'CORSA', 'W0L0003', 1, '0', NULL, '1500', '700', 1300, 10, '5', '', '', '', ?)",
        {fecha(2015, 4, 2), fecha(2016, 5, 3), fecha(2017, 6, 4)});
    bd().execute("INSERT INTO VehTarj (VTar_cod, VTar_Numero, VTar_VMes) VALUES ('1234BCD', 'T-1', 6)");
    // Transfers.
    expediente(1, "TRANSFERENCIA UNO", 20, "1234BCD");
    expediente(2, "TRANSFERENCIA DOS", 22, "1234BCD");
    expediente(3, "TRANSFERENCIA TRES", 20, "1234BCD");
    expediente(4, "TRANSFERENCIA CUATRO", 20, "5678FGH");
    transferencia(1, "40000000E", "41000000F", "1", "0", 100.25, "0");
    transferencia(2, "40000000E", "", "0", "0", 237.5, "1");
    transferencia(3, "0", "", "0", "1", 50.75, "2");
    transferencia(4, "40000000E", "", "1", "1", 80.5, "4");
    // Registrations.
    expediente(11, "MATRICULA ONCE", 20, "1234BCD");
    expediente(12, "MATRICULA DOCE", 21, "1234BCD");
    expediente(13, "MATRICULA TRECE", 20, "1234BCD");
    bd().execute(
        "INSERT INTO DocMat (Mat_Exp, Mat_Exento, Mat_NSujeto, Mat_BImpo, Mat_Gravamen, Mat_FNum, Mat_Deduc, "
        "Mat_PagoCta, Mat_NTrim, Mat_TarTri, Mat_Proc, Mat_Ser, Mat_MedioTrans, Mat_Fecha) VALUES "
        "(11, 1, 0, 9000.5, 4.75, 0, 0, '0', 1, 10.5, '0', '0', '0', ?), "
        "(12, 0, 0, 10000.1, 4.75, 1, 100, '1', 2, 10, '1', '1', '1', ?), "
        "(13, 0, 0, 1000.5, 4, 0, 1000, '0', 0, 12.25, '4', '2', '2', ?)",
        {fecha(2021, 1, 11), fecha(2021, 2, 12), fecha(2021, 3, 13)});
    // Duplicates and extensions.
    expediente(21, "DUPLICADO PERMISO", 20, "1234BCD");
    expediente(22, "DUPLICADO CIRCULACION", 20, "1234BCD");
    expediente(23, "PRORROGA", 20, "1234BCD");
    bd().execute("INSERT INTO DocDupli (Dup_Exp, Dup_Tipo, Dup_Motivos, Dup_DDNI, Dup_DFoto, Dup_DPer, Dup_DOtro1, "
                 "Dup_DOtro2, Dup_Jef) VALUES (21, '0', '1', 1, 0, 1, 'FOTOCOPIA', '', 'OURENSE'), "
                 "(22, '2', '0', 0, 1, 0, '', NULL, 'OURENSE')");
    bd().execute("INSERT INTO DocPro (Pro_Exp, Pro_Jef, Pro_DDNI, Pro_Psico) VALUES (23, 'OURENSE', 1, 1)");
    // De-registrations.
    expediente(31, "BAJA DEFINITIVA", 20, "1234BCD");
    expediente(32, "BAJA TEMPORAL VENTA", 20, "1234BCD");
    expediente(33, "BAJA TEMPORAL OTRA", 20, "1234BCD");
    bd().execute("INSERT INTO DocBaja (Baja_Exp, Baja_Temp, Baja_TMotivos, Baja_Def, Baja_DMotivos, Baja_NifA, "
                 "Baja_NDirA, Baja_VVenta, Baja_DocPC, Baja_Fecha) VALUES "
                 "(31, 0, '3', 1, '3', '42000000G', 0, 0, 1, ?), (32, 1, '3', 0, '', '42000000G', 0, 1500.5, 0, ?), "
                 "(33, 1, '1', 0, '', '42000000G', 0, 900.25, 0, ?)",
                 {fecha(2021, 1, 20), fecha(2021, 3, 15), fecha(2021, 5, 30)});
  }

  static QDateTime fecha(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }
  void persona(const QString& nif, const QString& ape1, const QString& ape2, const QString& nom,
               const QString& nifRep = "") {
    principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, dir_num, "
        "Dir_cpo, Dir_pob, Dir_pro, Dir_tel, Dir_NifRep, Dir_nomRep, Dir_Pueblo) "
        "VALUES (?,0,?,?,?,'CL',?,'12','32001','OURENSE','OURENSE','988000000',?,?,?)",
        {nif, ape1, ape2, nom, "CALLE " + ape2, nifRep, nifRep.isEmpty() ? "" : "REPRESENTANTE", "PUEBLO " + ape2});
  }
  void expediente(int num, const QString& des, int cli, const QString& ref) {
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_des, Exp_cli, Exp_ref, Exp_TipoE) VALUES (?,?,?,?,'G')",
                 {num, des, cli, ref});
  }
  void transferencia(int exp, const QString& vendedor, const QString& compraventa, const QString& exento,
                     const QString& noSujeto, double cuota, const QString& adjudicacion) {
    bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_NVend, Trans_NDirV, Trans_NCVta, Trans_NDirCV, Trans_Exento, "
                 "Trans_NSujeto, Trans_Cuota, Trans_VTasa, Trans_Gravamen, Trans_TAdj, Trans_TTrans, Trans_Ser, "
                 "Trans_Fecha) VALUES (?,?,0,?,0,?,?,?,5000.5,4,?,?,'0',?)",
                 {exp, vendedor, compraventa.isEmpty() ? QString("0") : compraventa, exento, noSujeto, cuota,
                  adjudicacion, adjudicacion, fecha(2021, 6, exp)});
  }
};

}  // namespace impresion_prueba
