#pragma once
// What the maintenance windows (a record toolbar over a grid of rows, or over
// one record's fields) share: the header band, the grid's record keys and the
// window's keys.
//
//   ui::mantenimiento::Cabecera(this, "Tipos de vehículos", "Mantenimiento de tipo de vehículos");
//   ui::mantenimiento::TeclasRegistro(Grid1, TnTool1, {[this] { Anadir(); }, [this] { Modificar(); },
//                                                      [this] { Borrar(); }});
//   // keyPressEvent:
//   if (ui::mantenimiento::TeclaVentana(e->key(), fraDat->isVisible(), [this] { Salir(); }, [this] { Grabar(); }))
//     return;

#include <QString>
#include <functional>

class QFrame;
class QWidget;
class TnTool;
namespace ui::grid {
class TnGrid;
}

namespace ui::mantenimiento {

// The header band: the frame "PicCabe" holding the title "Lblcabe" (bold)
// over the subtitle "Label7_0".
QFrame* Cabecera(QWidget* padre, const QString& titulo, const QString& subtitulo);

// What the record keys run.
struct Acciones {
  std::function<void()> anadir, modificar, borrar;
};
// On the grid's rows: Enter and a double click run Modify, Insert runs Add,
// Delete runs Delete, each only while the toolbar's button is enabled (a key
// whose button is disabled goes on to the grid as any other key).
void TeclasRegistro(ui::grid::TnGrid* grid, TnTool* barra, Acciones acciones);

// The window's own keys: Esc runs Exit; Page Down runs Save when `grabable`
// and is taken either way; Enter and Return are taken and do nothing (Enter
// never closes a dialog). True when the key was one of them.
bool TeclaVentana(int tecla, bool grabable, const std::function<void()>& salir, const std::function<void()>& grabar);

}  // namespace ui::mantenimiento
