#pragma once
// The employees' cash book's company: employees, lines of Caja and of the
// company cash book, payments on account, a case file with its fees, and a
// day with a row of every origin (DiaCompleto).

#include "CajaPrueba.h"

#include "foundation/TorRCom.h"

#include <QDate>
#include <QStringList>
#include <algorithm>

namespace caja_prueba {

struct Agentes : Caja {
  Agentes() {
    MMain::TasasACaja = false;
    empleado(0, "CAJA EMPRESA", "570");
    empleado(1, "ANA AGENTE", "4300001");
    empleado(2, "LUIS CAJERO", "5720002");
  }
  ~Agentes() { MMain::TasasACaja = false; }

  void empleado(int cod, const QString& nom, const QString& cta) {
    bd().execute("DELETE FROM Empleados WHERE Emp_Cod = ?", {cod});
    bd().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom, Emp_Cta) VALUES (?,?,?)", {cod, nom, cta});
  }
  void linea(int cod, const QDate& f, int age, const QString& des, double debe, double haber,
             const QString& et = "E", const QString& oper = {}, const QDate& cierre = {}) {
    bd().execute("INSERT INTO Caja (Caj_cod, Caj_fecha, Caj_age, Caj_des, Caj_debe, Caj_haber, Caj_Exp, Caj_ET, "
                 "Caj_Conta, Caj_CtaCtb, Caj_Estado, Caj_Oper, FCierre) VALUES (?,?,?,?,?,?,0,?,'N','0',0,?,?)",
                 {cod, f, age, des, debe, haber, et, oper.isEmpty() ? QVariant() : QVariant(oper),
                  cierre.isValid() ? QVariant(cierre) : QVariant()});
  }
  void lineaEmpresa(int cod, const QDate& f, int emp, const QString& des, double debe, double haber,
                    const QString& facPag = "") {
    bd().execute("INSERT INTO CajaEmp (CEm_cod, CEm_fecha, CEm_Oper, CEm_Fac, CEm_Exp, CEm_des, CEm_CodCli, "
                 "CEm_CodEm, CEm_Nombre, CEm_debe, CEm_haber, CEm_ET, CEm_Conta, CEm_Estado, CEm_CtaCtb, Cem_facpag) "
                 "VALUES (?,?,' ',0,0,?,0,?,'X',?,?,'E','N',0,'0',?)",
                 {cod, f, des, emp, debe, haber, facPag});
  }
  void pago(int lin, const QDate& f, int emp, double importe, const QString& et, const QString& caja,
            int exp = 0, int fac = 0, const QString& ope = "", int cli = 12) {
    bd().execute("INSERT INTO Entregas (Ent_Lin, Ent_Cli, Ent_Exp, Ent_FacSer, Ent_FacEjer, Ent_Fac, Ent_NAlb, "
                 "Ent_Importe, Ent_Fecha, Ent_ET, Ent_Caja, Ent_CtaCtb, Ent_CEmp, Lin_car, Ent_Ope) "
                 "VALUES (?,?,?,'A',2021,?,0,?,?,?,?,'0',?,0,?)",
                 {lin, cli, exp, fac, importe, f, et, caja, emp, ope});
  }
  void tasa(int exp, int lin, const QDate& f, int emp, double importe) {
    bd().execute("INSERT INTO LinExp (Exp_num, Lin_lin, Lin_lfec, Lin_cage, Lin_ldes, Lin_tasa) VALUES (?,?,?,?,?,?)",
                 {exp, lin, f, emp, QStringLiteral("TASA %1").arg(lin), importe});
  }

  // One row of every origin on the day, employees 0, 1 and 2.
  static QDate Dia() { return QDate(2021, 3, 5); }
  void DiaCompleto() {
    const QDate d = Dia();
    linea(1, d, 1, "LINEA CAJA", 10, 0);
    linea(2, d, 0, "LINEA CERO", 4, 0);
    lineaEmpresa(1, d, 1, "COMPRA", 0, 5);
    lineaEmpresa(2, d, 1, "PAGO PROV", 0, 7, "F-9");
    expediente(50, 0, 12, 12);
    bd().execute("UPDATE expedien SET Exp_ref = '1234ABC' WHERE Exp_num = 50");
    pago(1, d, 1, 20, "E", "S", 0, 100);      // collection of an invoice
    pago(2, d, 1, 3, "B", "S");               // by bank
    pago(3, d, 1, 6, "E", "S", 50, 0, "E");   // of a case file
    pago(4, d, 1, 2, "E", "N");               // not taken to the cash desk
    tasa(50, 1, d, 1, 30);
    tasa(50, 2, d, 2, 8);                     // employee of a cash account
  }
};

// The rows of a statement as "description|letter", sorted.
inline QStringList Filas(db::Connection& c, const QString& sql) {
  QStringList r;
  for (auto rs = c.query(sql); !rs->eof(); rs->moveNext())
    r << TorRCom::TextoNoNulo(rs->value("Caj_des")) + "|" + TorRCom::TextoNoNulo(rs->value("Ent_Ope")).trimmed();
  r.sort();
  return r;
}

}  // namespace caja_prueba
