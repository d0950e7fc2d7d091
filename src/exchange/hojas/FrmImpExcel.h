#pragma once
// The workbook import window "Importación de datos" (modal, from the entry
// "Excel" of the invoice window's menu "Importar Clientes"); its logic is
// FrmImpExcelLogica.

#include "exchange/hojas/FrmImpExcelLogica.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace exchange::hojas {

class FrmImpExcel : public QDialog {
  Q_OBJECT
 public:
  explicit FrmImpExcel(QWidget* parent = nullptr);
  FrmImpExcelLogica& Logica() { return logica_; }
  // The toolbar's "Traspasar".
  void Traspasar();
  void EligeFichero();

  QLineEdit* txtEmp = nullptr;
  QPushButton *cmdEmp = nullptr, *cmdTraspasar = nullptr, *cmdSalir = nullptr;
  QCheckBox *ChkCli = nullptr, *ChkCodCli = nullptr, *ChkManCli = nullptr, *ChkConceptos = nullptr,
            *ChkManConceptos = nullptr, *ChkConceAsig = nullptr, *ChkManConAsig = nullptr;
  QLabel *LblDescarga = nullptr, *Lblmensa = nullptr;

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void recoge();
  FrmImpExcelLogica logica_;
};

}  // namespace exchange::hojas
