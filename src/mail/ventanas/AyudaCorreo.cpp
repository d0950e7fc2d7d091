#include "mail/ventanas/AyudaCorreo.h"

namespace AyudaCorreo {

std::function<void(QWidget*)>& Abre() {
  static std::function<void(QWidget*)> f;
  return f;
}

void Muestra(QWidget* ventana) {
  if (Abre()) Abre()(ventana);
}

}  // namespace AyudaCorreo
