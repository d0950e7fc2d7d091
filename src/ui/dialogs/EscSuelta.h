#pragma once
// Esc released anywhere in a window closes it. A field that keeps the
// release for itself (a line edit does) would never let it reach the window,
// so every control of the window is watched as well, from its first showing.

#include <functional>

class QWidget;

namespace ui {

// `cierra` runs on Esc released in `ventana` or in any control of it; the key
// is consumed. Other windows opened from it (pickers, messages) keep their Esc.
void EscSueltaCierra(QWidget* ventana, std::function<void()> cierra);

}  // namespace ui
