#pragma once
// The login window "Inicio de Sesión": the user picked from the list and the
// password typed; three attempts per showing. Its logic lives in
// FrmPClaveLogica. The caller sets Copias, shows it modally (exec), reads
// Correcto and deletes it; PideLogin does all of that.

#include "startup/FrmPClaveLogica.h"

#include <QDialog>

class QComboBox;
namespace TnControl {
class TnBoton;
class txtLetras;
}  // namespace TnControl

class FrmPClave : public QDialog {
  Q_OBJECT
 public:
  explicit FrmPClave(QWidget* parent = nullptr);

  bool Copias = false;                  // in: the login is for a copy operation
  bool Correcto() const { return logica_.Correcto; }

  // The login at start: true when a user was accepted. Without a screen
  // nobody can log in: the refusal is told and the answer is false.
  static bool PideLogin(bool copias);

  // Loads the user list (done by the first show).
  void Cargar();
  // The Aceptar and Salir buttons.
  void CmdaceptarClick();
  void CmdsalClick();

  QComboBox* Cmb() const { return cmb_; }
  TnControl::txtLetras* TxtPass() const { return txtPass_; }
  TnControl::TnBoton* Cmdaceptar() const { return cmdaceptar_; }
  TnControl::TnBoton* Cmdsal() const { return cmdsal_; }
  FrmPClaveLogica& Logica() { return logica_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  FrmPClaveLogica logica_;
  QComboBox* cmb_;
  TnControl::txtLetras* txtPass_;
  TnControl::TnBoton* cmdaceptar_;
  TnControl::TnBoton* cmdsal_;
  bool cargado_ = false;
};
