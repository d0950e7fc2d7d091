#pragma once
// "Cobro Albarán.": the counter collection of a delivery note. The caller
// sets `importe` (through Abre) and shows it modally; unless Tag is "ESC" it
// reads Imprimir, FPago, ImpCob and the employee code of txtCli. The logic
// lives in frmCobroAlbLogica.

#include "cash/CobroAlb.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
namespace TnControl {
class txtLetras;
class txtNum;
}

class frmCobroAlb : public QDialog {
  Q_OBJECT
 public:
  explicit frmCobroAlb(QWidget* parent = nullptr);

  frmCobroAlbLogica& logica() { return logica_; }
  void Abre(double importe);

  QLabel *lblTotal = nullptr, *lblADev = nullptr, *lblDevolver = nullptr, *lblNomCli = nullptr;
  TnControl::txtNum* txtCobrar = nullptr;
  TnControl::txtLetras* txtCli = nullptr;
  QComboBox* cmbFPago = nullptr;
  QPushButton *cmdCobrar = nullptr, *cmdImprimir = nullptr;

  void CalculaDevolver();
  void Cobrar(bool imprimir);
  // Enter in the employee box: false when no employee resulted.
  bool ValidaEmpleado();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void leeCampos();
  frmCobroAlbLogica logica_;
};
