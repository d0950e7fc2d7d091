#pragma once
// Esc released anywhere in a window closes it. A field that keeps the
// release for itself (a line edit does) would never let it reach the window,
// so every control of the window is watched as well, from its first showing.

#include <QObject>
#include <functional>

class QWidget;

namespace ui {

// The press of Esc that closes a drop-down list or a menu of a window (a
// window of its own) is followed by a release that reaches the window: no
// exit. A window that acts on Esc released asks this first.
class EscDeDesplegable : public QObject {
 public:
  explicit EscDeDesplegable(QWidget* ventana);
  // True, once, for the release of the press that closed such a list (a
  // later press of Esc in the window clears it, the release taken or not).
  bool SueltaDeDesplegable();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* ventana_;
  bool desplegable_ = false;
};

// `cierra` runs on Esc released in `ventana` or in any control of it; the key
// is consumed. Other windows opened from it (pickers, messages) keep their Esc.
void EscSueltaCierra(QWidget* ventana, std::function<void()> cierra);

}  // namespace ui
