#pragma once
// "Nota de Entregas": the transport note for a range of client delivery
// notes, previewed ("&Pantalla") or printed ("&Impresora"). The delivery-note
// window opens it modeless.

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmNotTran : public QDialog {
  Q_OBJECT
 public:
  explicit FrmNotTran(QWidget* parent = nullptr);
  void PreparaCampos();
  // Builds the workstation's list and hands it to the report.
  bool ImprimeNotaTransporte(bool preliminar);

  QLineEdit* txtAlb[2] = {};
  QDateEdit* Txtfec[2] = {};
  QPushButton *CmdAceptar = nullptr, *cmdImprime = nullptr, *Cmdsalir = nullptr;
  QLabel* Lblmensa = nullptr;
};
