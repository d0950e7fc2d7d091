#pragma once
// "Desglose de Movimientos": the stock movements of one concept in a date
// range, one row per date and document with its entries and exits,
// read-only. Opened modal by the stock movements window.

#include <QDate>
#include <QDialog>
#include <QVariant>

class QLabel;
class QTableWidget;

class frmDesgloseMov : public QDialog {
  Q_OBJECT
 public:
  // The style of a row: "Entradas" when it has entries, else "Salidas" when
  // it has exits, else "Normal" (nulls count as 0).
  static QString EstiloFila(const QVariant& ent, const QVariant& sal);

  frmDesgloseMov(const QString& Codcon, const QString& Descripcion, const QDate& Fini, const QDate& FFin,
                 QWidget* parent = nullptr);
  void CargaMovimientos();

  QString Codcon, Descripcion;
  QDate Fini, FFin;
  QLabel* Lbltit = nullptr;
  QTableWidget* GCon = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};
