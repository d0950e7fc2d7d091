#pragma once
// "Desglose de Zerorivu por Iva" without its widgets: every invoice of a range
// broken down into one row per VAT rate that carries a quota, one for the
// exempt base and one for the outlays, in this workstation's "EmiFacDes",
// printed through "LFacDesIva.rpt".

#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <array>

namespace listados {

struct PantallaEmiDes {
  Rangos r;
};

class FrmLEmiDesLogica {
 public:
  explicit FrmLEmiDesLogica(const QDate& hoy = QDate::currentDate());
  PantallaEmiDes& P() { return p_; }
  void PonValoresIniciales();
  // Enter in field 0 or 1 (clients), 2 (first series) or 3 (last series).
  bool ValidaCampo(int n);
  // Fills the table; true when it holds a row.
  bool LlenaTabla();
  bool ImprimeListado(bool preliminar, QWidget* padre = nullptr);
  QString Tabla() const { return TablaTrabajo(QStringLiteral("EmiFacDes")); }

 private:
  PantallaEmiDes p_;
  QDate hoy_;
};

}  // namespace listados
