#pragma once
// The delivery-note import window "Importación de Albaranes": in mode "C"
// the timed import's folder, minutes and switch; in mode "I" one workbook
// imported by hand. Modal; the logic lives in FrmImportaAlbLogica.

#include "exchange/workbooks/FrmImportaAlbLogica.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace exchange::workbooks {

class frmImportaAlb : public QDialog {
  Q_OBJECT
 public:
  explicit frmImportaAlb(const QString& tipo, QWidget* parent = nullptr);

  FrmImportaAlbLogica& logica() { return logica_; }
  QFrame *picConf = nullptr, *picImpor = nullptr;
  QLineEdit *txtRuta = nullptr, *txtRFic = nullptr, *txtNomHoja = nullptr;
  QSpinBox* txtTiempo = nullptr;
  QCheckBox* chkActivar = nullptr;
  QDateEdit *txtFecImp = nullptr, *txtFecAlb = nullptr;
  QLabel *LblTitulo = nullptr, *Lblmensa = nullptr, *TnAyu = nullptr;
  QPushButton *cmdGuardar = nullptr, *cmdImportar = nullptr, *cmdSalir = nullptr, *cmdRuta = nullptr,
              *cmdRFic = nullptr;

  void Guardar();
  void Importar();
  void Salir();
  // Esc and the exit button: Tag "ESC", nothing saved.
  void reject() override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void aLogica();
  void desdeLogica();
  void enfoca();
  FrmImportaAlbLogica logica_;
};

}  // namespace exchange::workbooks
