#pragma once
// What a user would miss on a window laid out on a given screen: a control
// outside the screen, a scroll area whose page is wider than it shows
// (controls reached only by scrolling across), a caption or a value wider
// than its control. Each problem names the control.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QScrollArea>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

namespace ajuste_pantalla {

inline QString nombre(const QWidget* w) {
  return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
}

// `pantalla` in global coordinates: the screen, or the part of it a
// window's container shows (the main window's MDI area).
inline QStringList Problemas(QWidget* ventana, const QRect& pantalla = QRect(0, 0, 1280, 800)) {
  QStringList r;
  for (QScrollArea* s : ventana->findChildren<QScrollArea*>()) {
    if (!s->isVisibleTo(ventana) || !s->widget()) continue;
    if (s->widget()->width() > s->viewport()->width() + 1)
      r << QStringLiteral("%1: página de %2 en %3").arg(nombre(s)).arg(s->widget()->width()).arg(s->viewport()->width());
  }
  for (QWidget* w : ventana->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(ventana) || w->isWindow() || w->width() <= 0) continue;
    // Inside a scroll area's page: it may scroll down; a grid's columns (and
    // the filter cells over them) scroll across as its data does.
    bool enPagina = false;
    for (QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
      if (qobject_cast<QScrollArea*>(p) || p->inherits("ui::grid::TnGrid")) enPagina = true;
    const QRect g(w->mapToGlobal(QPoint(0, 0)), w->size());
    if (!enPagina && !pantalla.contains(g))
      r << QStringLiteral("%1 fuera de la pantalla (%2,%3 %4x%5)")
               .arg(nombre(w))
               .arg(g.x())
               .arg(g.y())
               .arg(g.width())
               .arg(g.height());
    const QFontMetrics fm(w->font());
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty() && l->pixmap().isNull() &&
                                            Qt::mightBeRichText(l->text()) == false) {
      const QString t = QString(l->text()).remove('&');
      int ancho = 0;
      for (const QString& linea : t.split('\n')) ancho = std::max(ancho, fm.horizontalAdvance(linea));
      if (ancho > l->contentsRect().width() + 1)
        r << QStringLiteral("%1 cortada: \"%2\" (%3 de %4)").arg(nombre(l), t).arg(ancho).arg(l->contentsRect().width());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty() && !b->text().contains('\n')) {
      const int texto = fm.horizontalAdvance(QString(b->text()).remove('&')) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
      if (texto + (qobject_cast<QCheckBox*>(b) ? 20 : 6) > b->width())
        r << QStringLiteral("%1 cortado: \"%2\" (%3 de %4)").arg(nombre(b), b->text()).arg(texto).arg(b->width());
    } else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable() && !c->currentText().isEmpty()) {
      if (fm.horizontalAdvance(c->currentText()) + 28 > c->width())
        r << QStringLiteral("%1 cortado: \"%2\" (%3 de %4)").arg(nombre(c), c->currentText()).arg(fm.horizontalAdvance(c->currentText())).arg(c->width());
    } else if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->text().isEmpty() && !e->parentWidget()->inherits("QComboBox")) {
      if (fm.horizontalAdvance(e->text()) + 6 > e->width())
        r << QStringLiteral("%1 cortado: \"%2\" (%3 de %4)").arg(nombre(e), e->text()).arg(fm.horizontalAdvance(e->text())).arg(e->width());
    }
  }
  return r;
}

}  // namespace ajuste_pantalla
