#pragma once
// A modal window whose activation refuses it (no bank, no series, no client:
// a message says why) closes itself while it is being shown, inside the
// show() of its caller's exec() and before exec() runs its loop. Closed
// then, it would be hidden yet still the modal window, and exec() would
// never return. Such a window runs its activation inside an EnSuApertura
// and closes through CierraVentana: while it is being opened the close waits
// until its loop runs; at any other time (a button, a later activation) it
// closes at once.

class QWidget;

namespace ui {

// Marks `ventana` as being opened for the scope (its showEvent's activation).
class EnSuApertura {
 public:
  explicit EnSuApertura(QWidget* ventana);
  ~EnSuApertura();
  EnSuApertura(const EnSuApertura&) = delete;
  EnSuApertura& operator=(const EnSuApertura&) = delete;

 private:
  QWidget* ventana_;
  bool antes_;
};

// Closes the window: a dialog ends with `resultado` (QDialog::done), any
// other window closes.
void CierraVentana(QWidget* ventana, int resultado = 0);

// Whether the window is being opened now.
bool EnApertura(const QWidget* ventana);

}  // namespace ui
