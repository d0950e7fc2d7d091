#pragma once
// The help (F1) of the accounting windows: the manual at the window's page.
// The manual viewer lives in a higher area; the programs fill this at start.

#include <QWidget>
#include <functional>

namespace contabilidad {

inline std::function<void(QWidget*)>& AyudaVentana() {
  static std::function<void(QWidget*)> f;
  return f;
}

inline void Ayuda(QWidget* ventana) {
  if (AyudaVentana()) AyudaVentana()(ventana);
}

}  // namespace contabilidad
