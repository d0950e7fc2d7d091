#pragma once
// The rows the vehicle-tax, fleet and listing tests build on: persons of the
// address register, clients, procedures, case files and their documents,
// vehicles and transport cards of company 7 (trafico_prueba::Trafico).

#include "TraficoPrueba.h"

#include <QDate>
#include <QDateTime>

namespace datos_vehiculo {

inline QVariant dia(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

struct Datos : trafico_prueba::Trafico {
  void persona(const QString& nif, int ndir, const QString& ape1, const QString& ape2, const QString& nom,
               const QString& pob = "VIGO", const QString& cpro = "36", const QString& nifRep = "") {
    principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, dir_num, "
        "Dir_pis, Dir_pue, Dir_esc, Dir_cpo, Dir_pob, Dir_pro, Dir_CPro, Dir_tel, Dir_NifRep) "
        "VALUES (?,?,?,?,?,'CL','MAYOR','12','2','A','1','32001',?,'OURENSE',?,'988000000',?)",
        {nif, ndir, ape1, ape2, nom, pob, cpro, nifRep});
  }
  void cliente(int cod, const QString& nif, int ndir = 0, int cola = 0, const QString& baja = "") {
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Cola, Cli_Baja) VALUES (?,?,?,?,?)",
                 {cod, nif, ndir, cola, baja});
  }
  void gestion(int cod, int tipo) {
    bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (?,?,?)",
                 {cod, QString("GESTION %1").arg(cod), tipo});
  }
  void expediente(int num, int cli, int ges, const QString& ref, const QDate& fpres = {}, int tipoDoc = 0,
                  int age = 0, const QDate& ini = {}) {
    bd().execute(
        "INSERT INTO Expedien (Exp_num, Exp_cli, Exp_ges, Exp_ref, Exp_FPres, Exp_TipoDoc, Exp_age, Exp_ini, Marca) "
        "VALUES (?,?,?,?,?,?,?,?,0)",
        {num, cli, ges, ref, dia(fpres), tipoDoc, age, dia(ini.isValid() ? ini : fpres)});
  }
  void matriculacion(int exp, const QString& ref, const QDate& fecha, const QDate& fpres, const QString& estado = "",
                     double tarTri = 0, int nTrim = 0) {
    bd().execute(
        "INSERT INTO DocMat (Mat_Exp, Mat_Ref, Mat_Fecha, Mat_FPres, Mat_Estado, Mat_NRC, Mat_TarTri, Mat_NTrim) "
        "VALUES (?,?,?,?,?,?,?,?)",
        {exp, ref, dia(fecha), dia(fpres), estado, QString("NRC%1").arg(exp), tarTri, nTrim});
  }
  void coche(const QString& ref, const QDate& mat = {}, const QDate& fcom = {}, const QString& cli = "") {
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_mat, Ref_fcom, Ref_Cli) VALUES (?,?,?,?,?,?)",
                 {ref, "MARCA " + ref, "MODELO " + ref, dia(mat), dia(fcom), cli});
  }
  void tarjeta(const QString& ref, const QString& numero, const QString& clase, const QString& ambito,
               const QDate& fcad = {}, const QDate& fbaja = {}, const QString& mbaja = "") {
    bd().execute(
        "INSERT INTO VehTarj (VTar_cod, VTar_Numero, VTar_Clase, VTar_Ambito, VTar_FCad, VTar_FBaja, VTar_MBaja) "
        "VALUES (?,?,?,?,?,?,?)",
        {ref, numero, clase, ambito, dia(fcad), dia(fbaja), mbaja});
  }
  void traspaso(int exp, const QString& ref, const QDate& fecha, const QDate& fpres = {}, const QString& jef = "") {
    bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_Fecha, Trans_FPres, Trans_Jef) VALUES (?,?,?,?,?)",
                 {exp, ref, dia(fecha), dia(fpres), jef});
  }
  void baja(int exp, const QString& ref, const QDate& fecha, const QString& jef = "") {
    bd().execute("INSERT INTO DocBaja (Baja_Exp, Baja_Ref, Baja_Fecha, Baja_Jef) VALUES (?,?,?,?)",
                 {exp, ref, dia(fecha), jef});
  }
};

}  // namespace datos_vehiculo
