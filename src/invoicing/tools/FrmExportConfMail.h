#pragma once
// The settings of the PDF export of invoices and their sending by e-mail
// ("Configuración"): section "ExportaDuderea" of the workstation's
// Zerorivu.ini, the mail template per company ("<company>RutaPlantilla",
// falling back on "RutaPlantilla").
//
// The attachment password is kept in the workstation's secret store
// (secretos::Actual(), key "ExportaDuderea/Password"), never in the INI file:
// its "Password" key is written empty. A password an older version left
// there scrambled is moved to the store the first time it is read, and the
// key blanked.
//
// ExportaDuderea holds the reading and the saving (the readers of the
// export and the sending use it too); FrmExportConfMail is the window.

#include "mail/ExportaDuderea.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class TnTool;

class FrmExportConfMail : public QDialog {
  Q_OBJECT
 public:
  explicit FrmExportConfMail(QWidget* parent = nullptr);
  bool Outlook = false;  // set by the opener before Carga/exec

  // Fills the controls from the INI file (the window's load).
  void Carga();
  // Saves what the controls show; true when saved. The window stays open.
  bool Graba();
  ExportaDuderea::Opciones Opciones() const;

  QCheckBox* chkAcuse = nullptr;
  QCheckBox* chkPass = nullptr;
  QLineEdit* TxtPass = nullptr;
  QCheckBox* chkIncCif = nullptr;
  QCheckBox* chkGenNoMail = nullptr;
  QLineEdit* txtRutaPlantilla = nullptr;
  QLineEdit* txtArchivosCA = nullptr;
  TnTool* tool = nullptr;

  // Opens the window modally for the open company.
  static void Muestra(bool outlook, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buscaPlantilla();
  bool cargado_ = false;
};
