#pragma once
// The side bar of the main windows (LblMar): clickable labels under bold group
// headings. Each label is named "LblMar_<index>", carries its index in the
// property "indiceLblMar" and shows the pointing hand; the window wires the
// clicks.
//
//   QList<QLabel*> lbl = ui::EtiquetasLaterales(panel, capa, {{"Otros", {{9, "Bancos"}}}});
//   lbl[9]->setEnabled(false);  // indices not named stay nullptr

#include <QList>
#include <QPair>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace ui {

struct GrupoLateral {
  QString titulo;
  QList<QPair<int, QString>> etiquetas;  // index, caption
};

// Adds the groups to the layout of the panel; the labels come back by index.
QList<QLabel*> EtiquetasLaterales(QWidget* panel, QVBoxLayout* capa, const QList<GrupoLateral>& grupos);

}  // namespace ui
