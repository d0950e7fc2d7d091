#pragma once
// The totals panel the invoice window hosts below its lines: the nine total
// fields (Lblsbases, Lbldescuen, Lblbasiva, Lblcuoiva, Lbltrec, Lbltret,
// lblEntCta, Lbltot, lblTotal), the rate label lblIva and the rate grid
// Flexiva. DesgloseIva::MuestraTotales fills it; the window reads Lbltot and
// lblEntCta back after an edit of the payments on account.

#include "invoicing/routines/DesgloseIva.h"

#include <QWidget>

class QLabel;
class QTableWidget;

class TotalesPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TotalesPanel(QWidget* parent = nullptr);

  // Shows the panel's texts; each amount at its decimals (DesgloseIva::Decimales).
  void Muestra(const DesgloseIva::Panel& p);
  // Loads a format string of column headers ('>' right, '^' centre, '|' between
  // columns; a header's length sets its width) and clears the rows.
  void FormatoRejilla(const QString& formato);
  void AnadeFila(const QString& fila);

  // The values shown, as the window reads them back.
  double Lbltot() const { return total_; }
  double lblEntCta() const { return entregas_; }

  QTableWidget* Flexiva() const { return flexiva_; }
  QLabel* campo(const QString& nombre) const;

 private:
  QTableWidget* flexiva_;
  QList<Qt::Alignment> alineaciones_;
  double total_ = 0;
  double entregas_ = 0;
};
