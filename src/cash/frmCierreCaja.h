#pragma once
// "Cierre de Caja.": closes one day of the employees' cash book. The caller
// sets FecCierre on the logic, calls Carga and shows it modally. The logic
// lives in frmCierreCajaLogica.

#include "cash/frmCierreCajaLogica.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
}  // namespace TnControl
namespace TnControl1 {
class Tntool;
}

class frmCierreCaja : public QDialog {
  Q_OBJECT
 public:
  explicit frmCierreCaja(QWidget* parent = nullptr);

  frmCierreCajaLogica& logica() { return logica_; }
  void Carga();

  TnControl::txtFec *Txtfec = nullptr, *txtFecAper = nullptr;
  TnControl::txtLetras* txtEmp = nullptr;
  TnControl::txtNum *txtTraTal = nullptr, *txtTraEfec = nullptr;
  QLabel* lblNomCli = nullptr;
  QLineEdit *txtTotTalon = nullptr, *txtTotEfec = nullptr, *txtTotTar = nullptr, *txtTotBanco = nullptr,
            *txtSaldoT = nullptr, *txtSaldoE = nullptr, *txtTotS = nullptr;
  QCheckBox* chkApertura = nullptr;
  TnControl1::Tntool* ToolExp = nullptr;

  // Button 1 (Cerrar) and button 5 (Salir).
  void PulsaBoton(int indice);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  void leeCampos();
  frmCierreCajaLogica logica_;
};
