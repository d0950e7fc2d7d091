#pragma once
// "Listado de totales por secciones." without its widgets: this
// workstation's "seccion" with the bases, quotas and totals of the invoices
// of a range per client section, printed through "LSecSql.rpt".

#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <array>

namespace listados {

struct PantallaSec {
  std::array<QString, 2> txtSec, Txtfac;
  std::array<QDate, 2> Txtfec;
};

class FrmlsecLogica {
 public:
  FrmlsecLogica() { PonValoresIniciales(); }
  PantallaSec& P() { return p_; }
  // Sections 1 to 999, invoices 1 to 999999, the whole working year.
  void PonValoresIniciales();
  // The section of a client as a number: its stored text read as a whole
  // number, 0 when it is empty or not one ("01" and "1" are one section).
  static QString SeccionSql(const QString& columna);
  // Fills the table and prints it; the opening values come back after the
  // run (also when nothing was printed or a range was refused).
  bool ImprimeListado(bool preliminar, QWidget* padre = nullptr);
  QString Tabla() const { return TablaTrabajo(QStringLiteral("seccion")); }

 private:
  PantallaSec p_;
};

}  // namespace listados
