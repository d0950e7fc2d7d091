#pragma once
// F1 in the mail windows (FrmConfMail, FrmRegistroCorreo): the user manual at
// the window's page. The manual's viewer belongs to a higher area, which sets
// the opener at start-up; without it F1 does nothing.

#include <functional>

class QWidget;

namespace AyudaCorreo {

// The opener of a window's help (by the window's object name).
std::function<void(QWidget* ventana)>& Abre();
// F1 of a window: its help, when an opener is set.
void Muestra(QWidget* ventana);

}  // namespace AyudaCorreo
