#pragma once
// "Actualización de Precios": the prompts of the price update of the clients'
// periodic concepts (ActPvPLineas), shown modally from the invoice menu.

#include "invoicing/charges/frmActPvPLogica.h"

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace TnControl {
class txtNum;
}

class frmActPvP : public QDialog {
  Q_OBJECT
 public:
  explicit frmActPvP(QWidget* parent = nullptr);
  static void Abre(QWidget* parent = nullptr);

  // Bound 0 first client, 1 last client, 2 first concept, 3 last concept;
  // `todos` checks the four in order and stops at the first failure.
  bool ValidaRangos(int campo, bool todos);
  void CmdAceptar_Click();

  QLineEdit* txtCli[2] = {};
  QLineEdit* txtCon[2] = {};
  TnControl::txtNum* txtPor = nullptr;
  QLineEdit *txtDec = nullptr, *Txtalta = nullptr, *txtTarAct = nullptr;
  QCheckBox* chkMultiplo = nullptr;
  QListWidget* Lstper = nullptr;
  QLabel* lblTarAct = nullptr;
  QPushButton *CmdAceptar = nullptr, *Cmdsalir = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
