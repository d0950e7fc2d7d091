#pragma once
// "Ficha ITV": the inspection data of every vehicle with an inspection card,
// listed into this workstation's card work table (frmRefer::TablaFicha) and
// previewed with the card report. Modeless, one instance.

#include <QDialog>

class QPushButton;

class frmFicITV : public QDialog {
  Q_OBJECT
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  explicit frmFicITV(QWidget* parent = nullptr);
  bool Desactiva = true;
  QPushButton *cmdListar = nullptr, *Cmdsalir = nullptr;

  // Fills the work table; true when the statement ran (the window then
  // closes and the report is previewed).
  bool Listar();
  // The work table filled anew (the error window shows a failing statement).
  static bool LlenaTabla();

  static frmFicITV* Abre();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};
