#pragma once
// Windows that fit the screen: a window designed larger than the screen's
// free area takes what there is (its pages scroll where the layout is
// taller) and opens inside it.

#include <QFont>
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

// The frame a window takes on screen: its frame once the window manager
// framed it, before that its size with room for the title bar and borders.
QRect MarcoPrevisto(const QWidget* ventana);

// Every top-level window of the program fits the screen it opens on: each
// time a window (not a menu, a tooltip or a list's pop-up) is shown, neither
// maximised nor full screen, AjustaAPantalla with the size it was given and
// MantenEnPantalla (a window nobody placed, in the middle of the area); once
// more when the window manager has framed it, and whenever it grows past
// the area. Installed once on the application by the program's start; the
// user's own later moves are left alone.
void AjustaVentanasAlAbrir();

// A window whose layout asks for more than `cabe` (the screen's free area
// less the window manager's frame when invalid) scrolls: its layout and
// controls move to a page inside a scroll area that fills the window, so the
// window opens at the size it is given and every control stays reachable.
// Done once per window; true when it was done now. The opening filter does
// it for every window and every child window of the main window's area.
bool DesplazableSiNoCabe(QWidget* ventana, QSize cabe = {});

// The free area every fit uses instead of the screen's (the tests' 1280 x
// 800 screen); an empty area gives the screen's back.
void FijaAreaPantalla(const QRect& area);

// Gives a box (or a drop-down list) the width that shows the sample text
// whole in the box's own font (frame, margins, the icons inside a box and
// a list's arrow included): at least that wide, and with
// `justo` no wider either. A window laid out so reads the same with any
// desktop font.
void AnchoParaTexto(QWidget* caja, const QString& muestra, bool justo = false);

// How much larger the font is than the one the windows' pixel sizes were
// laid out at (9 points of the same family, or `disenoPt`): 1 at that font
// or a smaller one. A grid's stated column widths grow by it.
double EscalaFuente(const QFont& fuente, double disenoPt = 9);

// A page of a tab or window inside a scroll area, so that its layout no
// longer sets the window's minimum size.
QScrollArea* Desplazable(QWidget* pagina);

}  // namespace ui
