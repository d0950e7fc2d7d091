#pragma once
// "Escriba la Referencia a Buscar": a one-field prompt for the reference the
// invoice window and the classic case-file window search for. Enter hands the
// text typed back, Esc an empty text (no search).

#include <QDialog>

namespace TnControl {
class txtLetras;
}

class frmBusRef : public QDialog {
  Q_OBJECT
 public:
  explicit frmBusRef(QWidget* parent = nullptr);
  TnControl::txtLetras* Txtref = nullptr;

  // Modal; the text typed, or empty after Esc or the title bar.
  static QString Pide();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};
