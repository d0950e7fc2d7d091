#include "ui/controls/PanelLateral.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ui {

QList<QLabel*> EtiquetasLaterales(QWidget* panel, QVBoxLayout* capa, const QList<GrupoLateral>& grupos) {
  QList<QLabel*> r;
  for (const GrupoLateral& g : grupos) {
    auto* h = new QLabel(g.titulo, panel);
    QFont f = h->font();
    f.setBold(true);
    h->setFont(f);
    capa->addWidget(h);
    for (const auto& [i, texto] : g.etiquetas) {
      auto* l = new QLabel(texto, panel);
      l->setObjectName("LblMar_" + QString::number(i));
      l->setProperty("indiceLblMar", i);
      l->setCursor(Qt::PointingHandCursor);
      capa->addWidget(l);
      while (r.size() <= i) r << nullptr;
      r[i] = l;
    }
  }
  return r;
}

}  // namespace ui
