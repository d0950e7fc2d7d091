#pragma once
// A small company for the contract and mandate tests: a transfer with a
// second buyer, a sale through a dealer (seller "0"), a de-registration with
// an acquirer and a registration with two more holders; the presenter row.

#include "mandates/ModComVta.h"
#include "traffic/DatosVehiculoPrueba.h"

namespace contratos_prueba {

inline const QDate kDia(2021, 3, 5);

struct Contratos : datos_vehiculo::Datos {
  Contratos() {
    persona("11111111H", 0, "PEREZ", "GIL", "ANA");
    persona("22222222J", 0, "LOPEZ", "RIO", "LUIS");
    persona("33333333P", 0, "SOTO", "MAR", "EVA");
    persona("0", 0, "SIN", "", "VENDEDOR");
    persona("B12345678", 1, "AUTOS NORTE SL", "", "", "LUGO", "27", "44444444A");
    principal().execute("UPDATE Rakoval.dbo.DirCon SET Dir_NomRep = 'RUIZ PAZ JOSE' WHERE Dir_Nif = 'B12345678'");
    persona("Y1234567X", 0, "O'NEILL", "", "MARY");
    persona("Z7654321B", 0, "ZETA", "", "ZOE");
    cliente(1, "11111111H");
    cliente(2, "Y1234567X");
    gestion(30, 2);
    for (int n : {20, 21, 22}) {
      const QString ref = QString("T%1").arg(n);
      expediente(n, n == 22 ? 2 : 1, 30, ref, kDia, 2);
      coche(ref, QDate(2018, 6, 1));
    }
    bd().execute("UPDATE Expedien SET Exp_des = 'TRANSFERENCIA'");
    bd().execute(
        "INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_Fecha, Trans_NVend, Trans_NDirV, Trans_N2Comp, "
        "Trans_NDir2C, Trans_N2Vend, Trans_NCVta, Trans_VTasa) VALUES (20, 'T20', ?, '22222222J', 0, '33333333P', 0, "
        "'0', '', 4500.5)",
        {datos_vehiculo::dia(kDia)});
    bd().execute(
        "INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_Fecha, Trans_NVend, Trans_NDirV, Trans_N2Comp, "
        "Trans_N2Vend, Trans_NCVta, Trans_NDirCV, Trans_VTasa) VALUES (21, 'T21', ?, '0', 0, '0', '0', 'B12345678', 1, "
        "1200.25)",
        {datos_vehiculo::dia(kDia)});
    // 22: a temporary de-registration, motive 3, sale date of 1900; client 2
    // sells to the acquirer; the registration names two more holders.
    bd().execute(
        "INSERT INTO DocBaja (Baja_Exp, Baja_Ref, Baja_Fecha, Baja_FVenta, Baja_NifA, Baja_NDIRA, Baja_VVenta, "
        "Baja_Temp, Baja_TMotivos) VALUES (22, 'T22', ?, ?, '11111111H', 0, 300.75, 1, 3)",
        {datos_vehiculo::dia(QDate(2021, 2, 1)), datos_vehiculo::dia(QDate(1900, 1, 1))});
    bd().execute(
        "INSERT INTO DocMat (Mat_Exp, Mat_Ref, Mat_NIF2T, Mat_NDIR2T, Mat_NIF3T, Mat_NDIR3T) "
        "VALUES (22, 'T22', 'Z7654321B', 0, '33333333P', 0)");
    MMain::CodEmpresa = 7;
    principal().execute(
        "INSERT INTO Repres (rep_emp, rep_NProf, Rep_NomProf, rep_ProvProf, Rep_Mun, REP_SIG, REP_DIR, REP_NUM, "
        "Rep_CPos, Rep_cif, Rep_DespachoProf) VALUES (7, '123', 'GESTOR PRO', 'OURENSE', 'OURENSE', 'CL', 'PAZ', ' 4 ', "
        "'32001', '', 'DESPACHO')");
  }
  ~Contratos() { MMain::OpcionRaverad = false; }
  QString filas() {
    auto rs = bd().query("SELECT Exp_num, Tipo, Cli_nif, Cli_nom, NifVend, NomVend, DniRepVend, FecTrans, ValVenta FROM " +
                         ModComVta::Tabla() + " ORDER BY Tipo, Exp_num");
    QString r;
    for (; !rs->eof(); rs->moveNext())
      r += QString("%1 %2|%3|%4|%5|%6|%7|%8|%9\n")
               .arg(rs->value(0).toInt())
               .arg(rs->value(1).toString(), rs->value(2).toString().trimmed(), rs->value(3).toString().trimmed(),
                    rs->value(4).toString().trimmed(), rs->value(5).toString().trimmed(),
                    rs->value(6).toString().trimmed(), rs->value(7).toDateTime().date().toString("dd/MM/yyyy"))
               .arg(rs->value(8).toDouble(), 0, 'f', 2);
    return r;
  }
};

}  // namespace contratos_prueba
