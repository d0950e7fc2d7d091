#pragma once
// Windows shown again after a close, on a screen the program draws itself.
//
// Closing a window (a menu closed by the entry picked in it, a dialog
// answered, a window left with its exit) ends its surface on the screen
// and keeps the window. On a screen whose windows the program composes
// itself (Qt's VNC and frame-buffer platforms) the surface made when the
// window is shown again gets no picture from the window: a menu dropped down
// again after an entry was picked, a dialog shown again, stays invisible
// while it takes the clicks and keys. A window left so is made again whole
// (surface and picture) once the close is over, so that its next show draws it.

class QWidget;

namespace ui {

// Installed once for the whole program (arranque::InstalaVentanas); on
// other platforms it does nothing.
void RehaceVentanasCerradas();

// Whether the screen is one whose windows the program composes itself.
bool PantallaPropia();

}  // namespace ui
