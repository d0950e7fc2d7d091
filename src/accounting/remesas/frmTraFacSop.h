#pragma once
// "Contabilizar remesa": the window over frmTraFacSopLogica. One instance,
// modeless; the window loaded before it is disabled while it is open. The
// remittance review window opens it through AbreFrmTraFacSop.

#include "accounting/remesas/frmTraFacSopLogica.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class frmTraFacSop : public QDialog {
 public:
  explicit frmTraFacSop(QWidget* parent = nullptr);
  ~frmTraFacSop() override;
  frmTraFacSopLogica& Logica() { return l_; }
  QLineEdit* Campo(const QString& nombre) const;
  // The buttons, as the user presses them.
  void Historico();
  void Aceptar();
  void Salir();
  // Enter in a field, as the keyboard does it.
  void Enter(const QString& campo);
  // Takes the logic's state onto the controls.
  void muestra();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void recoge();
  // The first-activation checks, at every activation while they are pending:
  // when shown, when the window comes back from the set-up window and after
  // a posting. Not re-entered while they run (their dialogs activate it).
  void activacion();
  bool activando_ = false;
  QLineEdit* campo(const char* nombre, int largo);

  frmTraFacSopLogica l_;
  QProgressBar* barra_ = nullptr;
  QPushButton *aceptar_ = nullptr, *salir_ = nullptr, *historico_ = nullptr;
  QWidget* datos_ = nullptr;
};

// Shows the one instance of the window (modeless).
void AbreFrmTraFacSop(QWidget* padre);
