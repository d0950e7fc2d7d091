#pragma once
// The case files of the listings in company 7 (working year 2021), each with
// what it is there to show:
//   collaborators 30 (ANA) and 31 (BEA); clients 20 CARLOS, 21 DORA,
//   22 the company "TALLERES OURENSE SL", 23 without a principal address,
//   24 without a register entry, 5 CINCO and 9 NUEVE;
//   procedures 1 TRANSFERENCIA and 2 MATRICULACION; plates 1234ABC, 5678DEF.
//   1 UNO     state 1, client 20, agent 30, proc. 1, 01/03/2021, three lines
//   2 DOS     state 0, client 21, agent 30, proc. 1, 02/03/2021, one line
//   3 TRES    state 6, client 20, agent 31, proc. 2, 03/03/2021
//   4 CUATRO  state 2, client 22, agent 31, proc. 2, 04/03/2021, ended 30/06, one line
//   5 CINCO   state 3, client 23, agent 30, proc. 1, 05/03/2021, plate not in Referen
//   6 SEIS    state 8, client 24, agent 30, proc. 1, 06/03/2021
//   7 SIETE   state 5, client 5 paid by 9, agent 30, proc. 2, 01/04/2021, ended 15/01/2022
//   8 OCHO    state 1, client 21, agent 31, proc. 1, 31/12/2020
// Payments on account: 1 gets 50.25 and one without amount, 7 gets 30.00.
// Employees 1 MARTA and 2 LUIS record the lines' time.

#include "invoicing/listings/InformePdf.h"
#include "support/EmpresaPrueba.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace listados_prueba {

inline const QStringList kInformesExpedientes{
    "lEntregaDocu", "LEstGesSql",  "LEstDGesSql",    "LExpEstSql",     "LExpEstSqlOrd", "lTExpSQL",
    "lTExpAgeSQL",  "lTExpCliSQL", "lTExpConSQL",    "lTExpAgeConSQL", "lTExpCliConSQL", "sqlCtrTmpCli"};

struct Expedientes : empresa_prueba::Empresa {
  Expedientes() {
    MMain::TipoExpediente = "G";
    persona("30000000A", "AGENTE", "TREINTA", "ANA");
    persona("31000000B", "AGENTE", "TREINTAYUNO", "BEA");
    persona("20000000C", "CLIENTE", "VEINTE", "CARLOS");
    persona("21000000D", "CLIENTE", "VEINTIUNO", "DORA");
    persona("B32000000", "TALLERES OURENSE SL", "", "");
    persona("23000000E", "SIN", "PRINCIPAL", "EVA", "N");
    persona("05000000F", "CLIENTE", "CINCO", "FINA");
    persona("09000000G", "PAGADOR", "NUEVE", "GIL");
    alta(30, "30000000A", 1);
    alta(31, "31000000B", 1);
    alta(20, "20000000C", 0);
    alta(21, "21000000D", 0);
    alta(22, "B32000000", 0);
    alta(23, "23000000E", 0);
    alta(24, "24000000X", 0);
    alta(5, "05000000F", 0);
    alta(9, "09000000G", 0);
    bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (1, 'TRANSFERENCIA', 1), "
                 "(2, 'MATRICULACION', 3)");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo) VALUES ('1234ABC', 'SEAT', 'IBIZA'), "
                 "('5678DEF', 'RENAULT', 'CLIO')");
    bd().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (1, 'MARTA'), (2, 'LUIS')");
    const QVariant nada;
    expediente(1, "UNO", 1, 20, 20, 30, 1, QDate(2021, 3, 1), nada, "1234ABC", QDate(2021, 3, 5), "15");
    expediente(2, "DOS", 0, 21, 21, 30, 1, QDate(2021, 3, 2), nada, "5678DEF");
    expediente(3, "TRES", 6, 20, 20, 31, 2, QDate(2021, 3, 3), nada, "1234ABC");
    expediente(4, "CUATRO", 2, 22, 22, 31, 2, QDate(2021, 3, 4), QDate(2021, 6, 30), "5678DEF");
    expediente(5, "CINCO", 3, 23, 23, 30, 1, QDate(2021, 3, 5), QDate(1900, 1, 1), "NOEXISTE");
    expediente(6, "SEIS", 8, 24, 24, 30, 1, QDate(2021, 3, 6), nada, "1234ABC");
    expediente(7, "SIETE", 5, 5, 9, 30, 2, QDate(2021, 4, 1), QDate(2022, 1, 15), "1234ABC");
    expediente(8, "OCHO", 1, 21, 21, 31, 1, QDate(2020, 12, 31), nada, "1234ABC");
    linea(1, 1, 1, 100.50, 50.15, 1.5, 1, QDate(2021, 3, 1));
    linea(1, 2, 2, 20.25, 0, 0, 2, QDate(2021, 3, 10));
    linea(1, 3, 1, 10.00, 0, 2.25, 1, QDate(2021, 5, 1));
    linea(2, 1, 1, 40.00, 10.00, 0.5, 1, QDate(2021, 3, 2));
    linea(4, 1, 2, 60.00, 5.50, 3, 2, QDate(2021, 3, 4));
    bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Exp, Ent_Importe) VALUES (20, 1, 1, 50.25), "
                 "(20, 2, 1, NULL), (9, 3, 7, 30.00)");
    bd().execute("INSERT INTO Notas (Exp_num, Not_tex) VALUES (1, 'Primera nota')");
  }
  void persona(const QString& nif, const QString& ape1, const QString& ape2, const QString& nom,
               const QString& principal = "S") {
    principal_().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, dir_num, "
        "Dir_pis, Dir_pue, Dir_esc, Dir_cpo, Dir_pob, Dir_pro, Dir_Prin) "
        "VALUES (?,0,?,?,?,'CL','MAYOR','12','2','A','1','32001','OURENSE','OURENSE',?)",
        {nif, ape1, ape2, nom, principal});
  }
  db::Connection& principal_() { return principal(); }
  void alta(int cod, const QString& nif, int cola) {
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Cola) VALUES (?,?,0,?)", {cod, nif, cola});
  }
  void expediente(int num, const QString& des, int est, int cli, int clic, int age, int ges, const QDate& ini,
                  const QVariant& fin, const QString& ref, const QVariant& fpres = {}, const QString& nfac = {}) {
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_des, Exp_est, Exp_TipoE, Exp_cli, Exp_clic, Exp_age, Exp_ges, "
                 "Exp_ini, Exp_fin, Exp_ref, Exp_FPres, Exp_Serie, Exp_nfac) VALUES (?,?,?,'G',?,?,?,?,?,?,?,?,'A',?)",
                 {num, des, est, cli, clic, age, ges, ini, fin, ref, fpres, nfac.isEmpty() ? QVariant() : nfac});
  }
  void linea(int exp, int lin, int con, double imp, double tasa, double tiempo, int emp, const QDate& fec) {
    bd().execute("INSERT INTO linexp (Exp_num, Lin_lin, Lin_lfec, Lin_lcon, Lin_ldes, Lin_limp, Lin_tasa, Lin_cage, "
                 "lin_Tiempo) VALUES (?,?,?,?,?,?,?,?,?)",
                 {exp, lin, fec, con, "LINEA " + QString::number(exp) + "." + QString::number(lin), imp, tasa, emp,
                  tiempo});
  }
  // The values of one column of a table, in the order given.
  QStringList columna(const QString& sql) {
    QStringList r;
    for (auto rs = bd().query(sql); !rs->eof(); rs->moveNext()) r << rs->value(0).toString().trimmed();
    return r;
  }
};

// The listings print to a PDF with the shipped definitions.
struct ConInformes : Expedientes {
  ConInformes() : informes(dir.path(), kInformesExpedientes) {}
  QTemporaryDir dir;
  InformePdf informes;
};

}  // namespace listados_prueba
