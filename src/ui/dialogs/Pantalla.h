#pragma once
// Windows that fit the screen: a window designed larger than the screen's
// free area takes what there is (its pages scroll where the layout is
// taller) and opens inside it.

#include <QRect>
#include <QScrollArea>
#include <QSize>

namespace ui {

// The free area of the window's screen (the primary one before it is shown).
QRect AreaPantalla(const QWidget* ventana);

// Sizes a top-level window to its designed size, less where the area (the
// screen's free area when empty) is smaller, leaving room for the title bar
// and borders; a window already shown is kept inside the area.
void AjustaAPantalla(QWidget* ventana, const QSize& diseno, QRect area = {});
// Moves a shown window back inside the area when part of its frame is off it.
void MantenEnPantalla(QWidget* ventana, QRect area = {});

// A page of a tab or window inside a scroll area, so that its layout no
// longer sets the window's minimum size.
QScrollArea* Desplazable(QWidget* pagina);

}  // namespace ui
