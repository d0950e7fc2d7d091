#pragma once
// The confirmation box "Proceso Crítico": before the structure of a new
// company database is created, the user ticks a box and presses Aceptar.
// The caller sets Apli ("F" this program's company database; "C" and "O" an
// accounting structure), shows it modally (exec) and reads Tag: "SI" after
// Aceptar, "ESC" after Cancelar, empty when the window was closed otherwise.

#include <QDialog>

class QLabel;
namespace TnControl {
class TnBoton;
class TnCheck;
}  // namespace TnControl

class frmConfirmacion : public QDialog {
  Q_OBJECT
 public:
  explicit frmConfirmacion(QWidget* parent = nullptr);

  QString Apli;
  QString Tag;

  // Shows the box for the application letter and answers its Tag. Without a
  // screen the same is asked as a Yes/No question through the message seam
  // (No unless someone answers): "SI" or "ESC".
  static QString Pregunta(const QString& apli);

  // The part of the message for the application letter; empty for an
  // unknown letter.
  static QString Parte(const QString& apli);
  // The texts of the company and of the message (done by the first show).
  void Carga();
  void ChkContinuaClick();
  void CmdAceptarClick();
  void CmdSalClick();

  QLabel* LblEmpresa() const { return lblEmpresa_; }
  QLabel* Lblmen() const { return lblmen_; }
  TnControl::TnCheck* ChkContinua() const { return chkContinua_; }
  TnControl::TnBoton* CmdAceptar() const { return cmdAceptar_; }
  TnControl::TnBoton* CmdSal() const { return cmdSal_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QLabel* lblEmpresa_;
  QLabel* lblmen_;
  TnControl::TnCheck* chkContinua_;
  TnControl::TnBoton* cmdAceptar_;
  TnControl::TnBoton* cmdSal_;
  bool cargado_ = false;
};
