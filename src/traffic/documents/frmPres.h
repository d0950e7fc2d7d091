#pragma once
// "Presentador y Colegiado.": the presenter and professional data of the open
// company (table Repres of "empresas"). Modal; the opener sets nothing and
// reads nothing back: the result is the company's row. The logic lives in
// frmPresLogica; this window only shows it.

#include "traffic/documents/Presentador.h"

#include <QDialog>
#include <array>

class QPushButton;
namespace TnControl {
class txtLetras;
}

class frmPres : public QDialog {
  Q_OBJECT
 public:
  explicit frmPres(QWidget* parent = nullptr);

  frmPresLogica& logica() { return logica_; }
  std::array<TnControl::txtLetras*, frmPresLogica::kCampos> Txtrep{};
  TnControl::txtLetras* TxtNifDesarrollador = nullptr;
  QPushButton *cmdAceptar = nullptr, *Cmdsalir = nullptr;

  // Enter in field i (the copies and checks of the logic, the province of the
  // association through its picker; the last field saves).
  void EnterCampo(int i);
  // Saves the company's row and closes.
  void Aceptar();

  // The menus' opener, and the one other windows use when they find the
  // professional's data missing.
  static void Abre();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void leeCampos();
  void ponCampos();
  frmPresLogica logica_;
};
