#pragma once
// "Cambio Porcentaje Retención": every client of the open company with one
// withholding percentage gets another. Opened modeless by "&Clientes" of the
// invoice window, which sets Clitab.

#include <QDialog>

class QLineEdit;
class QPushButton;

class Frmcret : public QDialog {
  Q_OBJECT
 public:
  explicit Frmcret(QWidget* parent = nullptr);
  // The invoice window's opening: one window, modeless, released on close.
  static void Abre(bool clitab);

  bool Clitab = false;
  QLineEdit *Txtini = nullptr, *Txtfin = nullptr;
  QPushButton *Cmdcamb = nullptr, *Cmdsalir = nullptr;

  // Cmdcamb: the change, its message, and the window closes. A percentage
  // that is not a number, or a failing update, is told and changes nothing.
  void Cambia();

};
