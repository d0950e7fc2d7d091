#pragma once
// The one stand-in of a window that is not built yet: a notice through the
// message seam that names the window's caption (and its name), so that a
// user knows what the entry would open and a test can tell a stand-in from a
// window. Every opener table falls back to it.

#include <QString>

namespace ui {

// "La ventana <caption> (<nombre>) no está disponible todavía."; detalle (what
// the window would show) goes on a second line when given.
void VentanaNoDisponible(const QString& caption, const QString& nombre, const QString& detalle = {});

// The notice's text, for the tests that look for stand-ins.
QString TextoVentanaNoDisponible(const QString& caption, const QString& nombre);

}  // namespace ui
