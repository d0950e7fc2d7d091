// The stand-in of a window not built yet: see VentanaNoDisponible.h.

#include "ui/dialogs/VentanaNoDisponible.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"

namespace ui {

QString TextoVentanaNoDisponible(const QString& caption, const QString& nombre) {
  QString t = QStringLiteral("La ventana ") + QString(caption).remove('&').trimmed();
  if (!nombre.isEmpty()) t += " (" + nombre + ")";
  return t + QStringLiteral(" no está disponible todavía.");
}

void VentanaNoDisponible(const QString& caption, const QString& nombre, const QString& detalle) {
  QString t = TextoVentanaNoDisponible(caption, nombre);
  if (!detalle.isEmpty()) t += "\n" + detalle;
  seam::message(t, 64, MMain::TituloAplicacion);
}

}  // namespace ui
