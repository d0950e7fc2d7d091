#pragma once
// The small modeless window that tells which step a long operation has
// reached: one line under the heading "Evolución del proceso". One instance at
// a time, created on first use and forgotten when it closes.

#include <QDialog>

class QLabel;

class Frmprogre : public QDialog {
  Q_OBJECT
 public:
  // The window in use, created (hidden) when there is none.
  static Frmprogre* Instancia();
  // Whether a window exists now.
  static bool Existe();

  // Shows the window modeless (again when already shown); while a modal
  // window is open it stays hidden, and nothing is raised.
  void Inicia();
  // Puts the step text and repaints the window at once, without letting user
  // input or timers run (safe inside a unit of work; see TurnoEventos.h).
  void Mensa(const QString& texto);
  // Closes the window; the next use creates a fresh one.
  void Fin();

  QString texto() const;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  explicit Frmprogre(QWidget* parent = nullptr);
  QLabel* lblmensa_;
};
