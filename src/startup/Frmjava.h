#pragma once
// The small "running" notice shown while an outside program runs: a blinking
// line asks the user to wait, the program named by Orden is run hidden, and
// the window hides itself when the program ends, which ends the caller's
// modal wait. The caller sets Modelo and Orden, shows it modally (exec) and
// reads Correcto.

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class Frmjava : public QDialog {
  Q_OBJECT
 public:
  explicit Frmjava(QWidget* parent = nullptr);

  QString Modelo;          // the line shown under the heading
  QString Orden;           // the command line to run
  bool Correcto = false;   // the program was started and its end observed

  QLabel* Label1() const { return label1_; }
  QLabel* Label3() const { return label3_; }
  QTimer* Timer1() const { return timer1_; }

  // One blink of the waiting line: grey to red and back.
  void Timer1Timer();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Ejecuta();

  QLabel* label1_;
  QLabel* label2_;
  QLabel* label3_;
  QLabel* image2_;
  QTimer* timer1_;
  QPushButton* cmdSalir_;
  bool enMarcha_ = false;
};
