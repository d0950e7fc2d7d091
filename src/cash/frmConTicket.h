#pragma once
// "Configuración de la Impresión de Tickets": the ticket settings of this
// workstation (section "Tickets" of Zerorivu.ini). Modeless; "&Aceptar"
// writes every key in order and closes, "&Cancelar" closes.

#include "cash/ConTicket.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmConTicket : public QDialog {
  Q_OBJECT
 public:
  explicit frmConTicket(QWidget* parent = nullptr);

  QCheckBox *chkTicket = nullptr, *chkIva = nullptr;
  QGroupBox* fraTicket = nullptr;
  QTabWidget* tabs = nullptr;
  QLineEdit *txtFDuderea = nullptr, *txtCom1 = nullptr, *txtCom2 = nullptr, *txtCom3 = nullptr,
            *txtPrnPredet = nullptr;
  QRadioButton* optImp[3] = {};
  QListWidget* lstImpresoras = nullptr;
  QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;

  // Fills the printer list and selects the stored printer (the first one
  // when it is no longer installed).
  void CargaImpresoras();
  void Aceptar();

  // The installed printers; replaceable in tests.
  static std::function<QStringList()>& Impresoras();
  // The company chooser's "Configuración &Tickets".
  static void Abre();

 private:
  void habilita();
};
