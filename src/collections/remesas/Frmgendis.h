#pragma once
// "Generar fichero" (Frmgendis): the remittance file window, modal, opened by
// the remittance review window's "Fichero". Its rules live in
// FrmgendisLogica; the widgets only show the Pantalla and pass events on.

#include "collections/remesas/FrmgendisLogica.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QFrame;

namespace TnControl {
class txtLetras;
class txtFec;
class TnMensa;
}  // namespace TnControl

namespace collections {

class Frmgendis : public QDialog {
  Q_OBJECT
 public:
  explicit Frmgendis(QWidget* parent = nullptr);
  FrmgendisLogica& Logica() { return logica_; }
  // Pantalla to widgets, and back.
  void Muestra();
  void Toma();
  void Aceptar();
  void Salir();

  QComboBox* CmbNorma = nullptr;
  QCheckBox *ChkConce = nullptr, *ChkDesglo = nullptr, *chkFinanciado = nullptr, *chkVencimiento = nullptr;
  TnControl::txtLetras *txtConce = nullptr, *Txtsuf = nullptr, *txtRuta = nullptr, *Txtfiche = nullptr,
                       *txtExt = nullptr, *Txtnompre = nullptr, *Txtnifpre = nullptr, *txtNomOrd = nullptr,
                       *txtNifOrd = nullptr;
  TnControl::txtFec *Txtfcon = nullptr, *Txtfeccar = nullptr;
  QLabel *LblConce = nullptr, *lblVenci = nullptr, *lblDatOrd = nullptr;
  QFrame* PicOrd = nullptr;
  QProgressBar* Progre = nullptr;
  QPushButton *Cmdaceptar = nullptr, *Cmdsalir = nullptr, *CmdRuta = nullptr;
  TnControl::TnMensa* TnAyu = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  FrmgendisLogica logica_;
  bool mostrando_ = false;
};

// Opens the window modally over `padre` (the remittance review's "Fichero").
void AbreFrmgendis(QWidget* padre);

}  // namespace collections
