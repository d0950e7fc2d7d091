#pragma once
// "Configuración del gestor de correo electrónico": the window over
// FrmConfMailLogica. The company window opens it (Abre) for its company.

#include "mail/ventanas/FrmConfMailLogica.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmConfMail : public QDialog {
  Q_OBJECT
 public:
  explicit FrmConfMail(std::int16_t codEmp, QWidget* parent = nullptr);

  // Runs the window modally for the company.
  static void Abre(std::int16_t codEmp, QWidget* parent = nullptr);

  FrmConfMailLogica logica;
  QComboBox* OpcMail = nullptr;
  QGroupBox* FOutlook = nullptr;
  QCheckBox* ChkVisMsg = nullptr;
  QGroupBox* FConfManual = nullptr;
  QLineEdit *TxtMail = nullptr, *TxtSmtp = nullptr, *TxtPto = nullptr, *Txtusu = nullptr, *TxtPass = nullptr;
  QCheckBox* ChkSsl = nullptr;
  QPushButton* Cmdaceptar = nullptr;
  QPushButton* Cmdsalir = nullptr;
  QLabel* TnAyu = nullptr;

  void Muestra();    // logic -> controls
  void Recoge();     // controls -> logic
  void Aceptar();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};
