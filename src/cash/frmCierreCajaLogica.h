#pragma once
// The logic of the cash close window frmCierreCaja ("Cierre de Caja."),
// without widgets: the day's net totals by form of payment (from the
// employees' cash book statement in single-day mode), the transfers out of
// the desk, the balances, the next working day for the opening, and the close
// itself: transfer, closing and opening rows of Caja and the close date on the
// day's rows, all in one transaction with the codes taken inside it. The
// close reads the day again inside that transaction, under the cash book's
// lock: it writes what the day holds then, and refuses a day that another
// workstation closed after the window read it.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <functional>

class frmCierreCajaLogica {
 public:
  explicit frmCierreCajaLogica(db::Connection& c) : c_(c) {}

  QDate FecCierre;

  // Fields.
  QDate Txtfec;
  QString txtEmp, lblNomCli;
  double txtTotTalon = 0, txtTotEfec = 0, txtTotTar = 0, txtTotBanco = 0;
  double txtTraTal = 0, txtTraEfec = 0;
  double txtSaldoT = 0, txtSaldoE = 0, txtTotS = 0;
  bool chkApertura = true;
  QDate txtFecAper;
  QString Foco;  // the field that takes the focus after a refused check

  // Load: the fields, then the totals.
  void Carga();
  void InicializaCampos();
  void CalculaTotales();
  void CalculaSaldos();
  // Enter in the close date: totals and opening date for the new day.
  void EnterFecha();
  bool ValidaCampos(int campo, bool todos);
  // Writes the close; true when anything was written.
  bool GrabaCierre();
  // The close with its message; true when the window closes.
  bool RealizaCierre();
  // The day after; Saturday and Sunday move on to Monday.
  static QDate SiguienteDiaLaborable(const QDate& fecha);

  // The employee picker, replaceable in tests: the code ("" none), its name.
  std::function<QString(const QString& typed, QString& nombre)> EligeEmpleado;

 private:
  struct Totales {
    double efectivo = 0, talon = 0, tarjeta = 0, banco = 0;
    long long cierres = 0;  // transfer and closing rows of the day
  };
  Totales LeeTotales() const;

  db::Connection& c_;
  long long cierresLeidos_ = 0;  // as the totals were read
  bool refusadoConAviso_ = false;  // the last close was refused with its own message
};
