#pragma once
// Company 7 with what the case-file lines read: case file 100 of the traffic
// kind (procedure type 5, collaborator 30, paying client 20 with a 15 %
// withholding, series "A"), three case concepts, the procedure type's
// default concepts and the employee 1 (the script makes 0).

#include "casefiles/lines/DetExpLogica.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

namespace expediente_prueba {

struct Expediente : empresa_prueba::Empresa {
  Expediente() {
    cliente(20);
    bd().execute("UPDATE Clientes SET cli_Ret = 15 WHERE Cli_cod = 20");
    cliente(21);
    cliente(30, "1", 0, 1);
    bd().execute("UPDATE Clientes SET Cli_Tipo = 4 WHERE Cli_cod = 30");
    expediente(100, 0);
    concepto(1, "TRANSFERENCIA", 100, 50, 21);
    concepto(2, "GESTION DGT", 30, 0, 21);
    concepto(3, "SIN IMPORTE", 0, 0, 21);
    bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (5, 'TRANSFERENCIA', 1)");
    int lin = 0;
    for (int c : {1, 2, 3})
      bd().execute("INSERT INTO GestAux (Ges_cod, ges_lin, Ges_Doc, Ges_Conce) VALUES (5, ?, 'DOC', ?)", {++lin, c});
    bd().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (1, 'MARTA')");
    principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                        "(2021, 7, 'A', 'NORMAL', 0, 'N'), (2021, 7, 'B', 'SIN IVA', 0, 'B')");
  }
  void expediente(int numero, int estado, const QString& serie = "A", const QString& tipo = "G", int cliente = 20) {
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_est, Exp_TipoE, Exp_Serie, Exp_ges, Exp_age, Exp_cli, Exp_clic) "
                 "VALUES (?,?,?,?,5,30,?,?)",
                 {numero, estado, tipo, serie, cliente, cliente});
  }
  void concepto(int codigo, const QString& des, double imp, double tasa, double iva, const QString& fact = "S") {
    bd().execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des, CExp_Imp, CExp_Tasa, Cexp_Iva, Cexp_Fact) "
                 "VALUES (?,?,?,?,?,?)",
                 {codigo, des, imp, tasa, iva, fact});
  }
  // Procedure type 7 "CAMBIO DE TITULAR" listing concepts 5, 2 and 9 in that
  // order (5 "INFORME" not invoiced, 9 "SIN COSTE" without amount nor fee;
  // concept 2 is the fixture's).
  void gestionConConceptos() {
    concepto(5, "INFORME", 40.25, 0, 21, "N");
    concepto(9, "SIN COSTE", 0, 0, 21);
    bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (7, 'CAMBIO DE TITULAR', 1)");
    int lin = 0;
    for (int c : {5, 2, 9})
      bd().execute("INSERT INTO GestAux (Ges_cod, ges_lin, Ges_Doc, Ges_Conce) VALUES (7, ?, 'DOC', ?)", {++lin, c});
  }
  void linea(int exp, int lin, int con, double imp, const QString& est = "0", const QDate& fec = QDate(2021, 3, 1),
             double iva = 21, const QString& ret = "N", double tasa = 0) {
    bd().execute("INSERT INTO linexp (Exp_num, Lin_lin, Lin_lfec, Lin_lcon, Lin_ldes, Lin_limp, Lin_lfac, Lin_lest, "
                 "Lin_tasa, Lin_cage, Lin_ECta, lin_Tiempo, lin_Iva, lin_Ret) VALUES (?,?,?,?,'L',?,'S',?,?,0,'N',0,?,?)",
                 {exp, lin, fec, con, imp, est, tasa, iva, ret});
  }
  // Pickers that never open a list: the code typed when it is a number.
  static casefiles::GanchosDetExp ganchos() {
    casefiles::GanchosDetExp g;
    g.EligeConcepto = [](const QString& t) { return t; };
    g.EligeEmpleado = [](const QString& t, QString& nombre) {
      nombre = t == "1" ? "MARTA" : "CAJA EMPRESA";
      return t.isEmpty() ? QString("0") : t;
    };
    g.ValidaTipo = [](const QString&, bool) { return true; };
    g.InsConceptos = [](const QString&) { return QString(); };
    return g;
  }
};

}  // namespace expediente_prueba
