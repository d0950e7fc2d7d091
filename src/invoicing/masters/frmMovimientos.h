#pragma once
// "Registro Entradas/Salidas Conceptos": the stock articles with movements,
// their entries and exits in a period, stock, limits, quantity to order and the
// mark of those at or under their minimum (ClsControlStock::DameMovimientos).
// Filters: period, and "T" every article, "*" those at or under the minimum, or
// a concept code. Rows of negative stock are drawn in the style "Negativo".

#include "ui/controls/TnControl.h"

#include <QDate>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui::grid {
class TnGrid;
}

class frmMovimientos : public QDialog {
  Q_OBJECT
 public:
  explicit frmMovimientos(QWidget* parent = nullptr);

  QString Codcon = QStringLiteral("T");  // set by the opener

  // Reloads the grid from the three filters; false (after a message) for a
  // filter that is not "T", "*" nor a concept code, or a date that is no date.
  bool CargaMovimientos();
  // The breakdown of the current concept's movements in the period
  // (frmDesgloseMov); nothing without a current row.
  void Desglose();
  // "Borrar línea": the current concept's movements of the working year, after the question.
  void BorraLinea();
  // The print of the grid with the period in its header.
  bool Imprime(bool preliminar);
  // "Normal" or "Negativo" by the row's stock.
  static QString EstiloFila(const QVariant& stock);

  TnControl::txtFec *txtFIni, *txtFFin;
  QLineEdit* Txtcon;
  ui::grid::TnGrid* GCon;
  QLabel* TnAyu;
  QPushButton* cmdImp;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QString alEntrar_;
  bool cargado_ = false;
};
