#pragma once
// "Listado de Vencimientos" without its widgets: the invoices due in a date
// range, with their state, client and way of collection ("BANCO" or
// "CONTADO"), optionally by agent, in this workstation's "LVencim".

#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <QStringList>

namespace listados {

struct PantallaVencim {
  QDate txtFInicio, txtFFin;  // a null date is the empty field
  QString txtFPago;
  int Cmbestado = 0;
  bool chkAgrAgente = false;
  int foco = -1;  // 1 when the check left the focus on the last date
};

class frmLVencimLogica {
 public:
  explicit frmLVencimLogica(const QDate& hoy = QDate::currentDate());
  PantallaVencim& P() { return p_; }
  static const QStringList& Estados();

  void PonValoresIniciales();
  bool ValidaFechas();
  // Fills the table with the window's values; true when it holds a row.
  bool LlenaTablaListado();
  bool ImprimeListado(bool preliminar, QWidget* padre = nullptr);
  QString Tabla() const { return TablaTrabajo(QStringLiteral("LVencim")); }

 private:
  PantallaVencim p_;
  QDate hoy_;
};

}  // namespace listados
