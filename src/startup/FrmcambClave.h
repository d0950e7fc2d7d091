#pragma once
// "Asignación / Cambio de Clave": a user's first password, or the renewal of
// an expired one. The password is typed twice; saving it sets its expiry two
// years ahead. The caller sets CodU and Nombre, shows it modally (exec) and
// reads MPass: the password saved, or empty text when the user left.

#include <QDialog>

class QLabel;
namespace TnControl {
class TnBoton;
class txtLetras;
}  // namespace TnControl

class FrmcambClave : public QDialog {
  Q_OBJECT
 public:
  explicit FrmcambClave(QWidget* parent = nullptr);

  QString CodU;    // in: the user's code
  QString Nombre;  // in: the user's name, shown in the heading
  QString MPass;   // out: the password saved; empty when none was

  void CmdgraClick();
  void CmdsalClick();

  QLabel* Lbltit() const { return lbltit_; }
  TnControl::txtLetras* TxtPass1() const { return txtPass1_; }
  TnControl::txtLetras* TxtPass2() const { return txtPass2_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override;

 private:
  void vacia();
  QLabel* lbltit_;
  TnControl::txtLetras* txtPass1_;
  TnControl::txtLetras* txtPass2_;
  TnControl::TnBoton* cmdgra_;
  TnControl::TnBoton* cmdsal_;
};
