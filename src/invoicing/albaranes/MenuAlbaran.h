#pragma once
// The application menu of the delivery-note window: its entries in order,
// which show in each kind of window, and the window each one opens with its
// properties. Entries whose window another area has registered in
// Duderea::AperturasMenu() open it; the others show the program's stand-in
// with the caption of the entry.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace Albaranes {

struct EntradaMenuAlbaran {
  QString padre, nombre, caption;  // padre empty: a menu of the bar
};
// The entries for a window of that kind (captions as that kind shows them),
// with the company's start setting; separators and hidden entries left out.
// With importa, the program allows the automatic import of delivery notes.
QList<EntradaMenuAlbaran> EntradasMenuAlbaran(const QString& tipo, const QString& tpAlb, const QString& inicio,
                                              bool importa = false);
bool MenuAlbaranHabilitado(const QString& nombre, const QString& tpAlb, const QString& inicio);

// The window an entry opens: its name, properties and whether modal; an
// empty name for the entries the window runs itself.
struct DestinoMenu {
  QString ventana;
  QList<QPair<QString, QVariant>> propiedades;
  bool modal = false;
};
DestinoMenu DestinoMenuAlbaran(const QString& nombre, const QString& tipo, const QString& tpAlb);

// The side bar (LblMar): its labels by index under their group headings, with
// the captions of that party kind.
struct GrupoLblMar {
  QString titulo;
  QList<QPair<int, QString>> etiquetas;  // index, caption
};
QList<GrupoLblMar> BarraLblMar(const QString& tpAlb);
// The window a click on LblMar(indice) opens. parteFijada: a note with its
// party is shown (the party field disabled and not empty); parte is the code
// in the party field (0 when empty). With inicio the company's start setting.
DestinoMenu DestinoLblMar(int indice, const QString& tipo, const QString& tpAlb, const QString& inicio,
                          bool parteFijada, std::int32_t parte);

}  // namespace Albaranes
