#pragma once
// "Exportación a PDF": the window over FrmExportPDFLogica. The invoice
// emission and the delivery-note printing open it (Muestra) after filling
// this workstation's export table; windows of higher areas come in through
// Aperturas (the e-mail settings and the help of the export).

#include "mail/ventanas/FrmExportPDFLogica.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmExportPDF : public QDialog {
  Q_OBJECT
 public:
  explicit frmExportPDF(QWidget* parent = nullptr);

  struct Aperturas {
    std::function<void(bool outlook)> Configuracion;  // FrmExportConfMail
    std::function<void()> Ayuda;                      // the export's help file
  };
  static Aperturas& Ganchos();

  // Sets the properties, runs the window modally and answers its Tag.
  static QString Muestra(const QString& origen, const QString& tabla, const QString& informe, const QString& orden,
                         bool envioMail, QWidget* parent = nullptr);

  // Call after setting the logic's properties (the window's load).
  void Carga();
  void Generar();

  FrmExportPDFLogica logica;
  QGroupBox* FrmMarco = nullptr;
  QGroupBox* FraCorreo = nullptr;
  QLineEdit* txtRutafic = nullptr;
  QPushButton* CmdCarpeta = nullptr;
  QComboBox* cmbTipSal = nullptr;
  QCheckBox* ChkEnvMail = nullptr;
  QLineEdit* TxtAsunMail = nullptr;
  QPlainTextEdit* TxtConteMail = nullptr;
  QLabel* Lblmensa = nullptr;
  QPushButton *CmdGenerar = nullptr, *CmdSalir = nullptr, *CmdConfigurar = nullptr, *CmdAyuda = nullptr,
              *CmdHistorico = nullptr;

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // Every way of leaving without exporting (the title bar's close button,
  // Esc, the exit button) leaves the result "ESC".
  void closeEvent(QCloseEvent* e) override;
 public:
  void reject() override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  void recoge();
};
