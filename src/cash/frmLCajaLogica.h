#pragma once
// The logic of the cash listing window frmLCaja ("Listado de Caja"), without
// widgets: the period and employee range with their checks, the filling of
// this workstation's ImpCaja from up to five sources (the employees' cash
// book, the company cash book, case-file fees, cash-desk payments and
// case-file payments, gated by the company settings and the close-only
// switch) and the report "LEImpCajaSql.rpt" over it.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <functional>

class QWidget;

class frmLCajaLogica {
 public:
  explicit frmLCajaLogica(db::Connection& c) : c_(c) {}

  QDate txtFInicio, txtFFin;
  QString txtEmpIni, txtEmpFin, txtSoloCierre = QStringLiteral("N");
  QString Foco;  // the field that takes the focus after a refused check

  // The current month of the working year and the switch "N".
  void ValoresIniciales();
  // Field 0 the dates, 1 the first employee, 2 the last; `todos` every check.
  bool ValidaCampos(int campo, bool todos);
  // This workstation's ImpCaja.
  static QString TablaImpCaja();
  bool CargaImpCaja();
  // The listing on screen (preview) or on the printer, or into `pdf` when one
  // is given; the fields are reset but the employees. `padre`: the window
  // whose flag the preview clears while it is open.
  bool ImprimeListado(bool preview, const QString& pdf = {}, QWidget* padre = nullptr);

  // The employee picker, replaceable in tests ("" none).
  std::function<QString(const QString& typed)> EligeEmpleado;

 private:
  db::Connection& c_;
};
