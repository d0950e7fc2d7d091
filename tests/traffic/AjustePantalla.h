#pragma once
// What a user would miss on a window laid out on a given screen: a control
// outside the screen, a scroll area whose page is wider than it shows
// (controls reached only by scrolling across), a caption or a value wider
// than its control. Each problem names the control.

#include "support/PantallaAsentada.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QRect>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QTableView>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace ajuste_pantalla {

inline QString nombre(const QWidget* w) {
  return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
}

// The width a box shows its text in, as the box paints it: its contents
// less its text margins, the icons inside it (a fee box's magnifier: each
// shown one takes its icon, its button's room and a margin) and the two
// pixels the box keeps clear at each side.
inline int anchoTexto(const QLineEdit* e) {
  QStyleOptionFrame o;
  o.initFrom(e);
  o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
  o.state |= QStyle::State_Sunken;
  const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
  int iconos = 0;
  for (const QToolButton* b : e->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    if (b->isVisibleTo(e))
      iconos += e->style()->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, e) + 6 +
                e->style()->pixelMetric(QStyle::PM_LineEditIconMargin, nullptr, e);
  return r.width() - iconos - 4;
}

// The width a drop-down list shows its choice in: its edit field, less the
// pixel the label keeps clear at each side.
inline int anchoTexto(const QComboBox* c) {
  QStyleOptionComboBox o;
  o.initFrom(c);
  o.editable = c->isEditable();
  o.frame = c->hasFrame();
  return c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width() - 2;
}

// `pantalla` in global coordinates: the screen, or the part of it a
// window's container shows (the main window's MDI area).
inline QStringList ProblemasAhora(QWidget* ventana, const QRect& pantalla) {
  QStringList r;
  for (QScrollArea* s : ventana->findChildren<QScrollArea*>()) {
    if (!s->isVisibleTo(ventana) || !s->widget()) continue;
    if (s->widget()->width() > s->viewport()->width() + 1)
      r << QStringLiteral("%1: página de %2 en %3").arg(nombre(s)).arg(s->widget()->width()).arg(s->viewport()->width());
  }
  // A column heading wider than its column.
  for (QHeaderView* h : ventana->findChildren<QHeaderView*>()) {
    if (!h->isVisibleTo(ventana) || h->orientation() != Qt::Horizontal || !h->model()) continue;
    const QFontMetrics fm(h->font());
    for (int i = 0; i < h->count(); ++i) {
      if (h->isSectionHidden(i) || h->sectionSize(i) <= 0) continue;
      const QString t = h->model()->headerData(i, Qt::Horizontal).toString();
      int ancho = 0;
      for (const QString& linea : t.split('\n')) ancho = std::max(ancho, fm.horizontalAdvance(linea));
      if (!t.isEmpty() && ancho + 4 > h->sectionSize(i))
        r << QStringLiteral("%1: columna \"%2\" cortada (%3 de %4)").arg(nombre(h->parentWidget()), t).arg(ancho).arg(h->sectionSize(i));
      // A heading past its header's right edge: with no horizontal bar to
      // reach it, or pushed there only by the vertical scroll bar (the
      // columns would fit the grid but for it).
      auto* vista = qobject_cast<QAbstractScrollArea*>(h->parentWidget());
      const bool alcanzable = vista && vista->horizontalScrollBar()->isVisible();
      const bool porLaBarra = vista && vista->verticalScrollBar()->isVisible() &&
                              h->length() <= h->width() + vista->verticalScrollBar()->width();
      if (!t.isEmpty() && (!alcanzable || porLaBarra) &&
          h->sectionViewportPosition(i) + h->sectionSize(i) > h->width() + 1)
        r << QStringLiteral("%1: columna \"%2\" bajo la barra (%3 de %4)")
                 .arg(nombre(h->parentWidget()), t)
                 .arg(h->sectionViewportPosition(i) + h->sectionSize(i))
                 .arg(h->width());
      // A heading a user reads, not a table's column name ("sop_f02").
      static const QRegularExpression interno(QStringLiteral("^[A-Za-z]+_[A-Za-z0-9_]+$"));
      if (interno.match(t.trimmed()).hasMatch())
        r << QStringLiteral("%1: columna con el nombre interno \"%2\"").arg(nombre(h->parentWidget()), t.trimmed());
    }
  }
  // A value wider than its cell, in the rows a grid shows.
  for (QTableView* t : ventana->findChildren<QTableView*>()) {
    if (!t->isVisibleTo(ventana) || !t->model()) continue;
    const QFontMetrics fm(t->font());
    for (int f = 0; f < std::min(t->model()->rowCount(), 30); ++f)
      for (int c = 0; c < t->model()->columnCount(); ++c) {
        if (t->isColumnHidden(c) || t->columnWidth(c) <= 0) continue;
        const QString v = t->model()->index(f, c).data().toString();
        if (!v.isEmpty() && fm.horizontalAdvance(v) + 6 > t->columnWidth(c))
          r << QStringLiteral("%1: \"%2\" cortado en la columna %3 (%4 de %5)")
                   .arg(nombre(t->parentWidget()), v)
                   .arg(c)
                   .arg(fm.horizontalAdvance(v))
                   .arg(t->columnWidth(c));
      }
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
    // A control drawn in a smaller font than its window's (the first one of
    // its branch: what it holds takes its font); one whose design gives it a
    // size of its own says so ("letraPropia").
    if (const double pt = w->font().pointSizeF(), deVentana = ventana->font().pointSizeF();
        pt > 0 && pt + 0.1 < deVentana && !w->property("letraPropia").toBool() &&
        !(w->parentWidget() && w->parentWidget() != ventana && w->parentWidget()->font().pointSizeF() + 0.1 < deVentana))
      r << QStringLiteral("%1: letra de %2 pt en una ventana de %3 pt").arg(nombre(w)).arg(pt).arg(deVentana);
    const QFontMetrics fm(w->font());
    // A caption that wraps: all its lines in the label's height (a line
    // clipped by less than half its height still reads); a picture button's
    // caption whole, enabled or not.
    if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap() && !l->text().isEmpty() && l->pixmap().isNull()) {
      const bool boton = l->objectName() == "Lblcaption" && l->parentWidget() && l->parentWidget()->inherits("TnBotSiga");
      const int alto = std::max(l->heightForWidth(l->width()), boton ? fm.height() : 0);
      if (alto > l->height() + (boton ? 1 : fm.height() / 2))
        r << QStringLiteral("%1 cortada: \"%2\" (alto %3 de %4)")
                 .arg(nombre(l->parentWidget() && l->objectName() == "Lblcaption" ? l->parentWidget() : l), l->text())
                 .arg(alto)
                 .arg(l->height());
    }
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
      if (fm.horizontalAdvance(c->currentText()) > anchoTexto(c))
        r << QStringLiteral("%1 cortado: \"%2\" (%3 de %4)").arg(nombre(c), c->currentText()).arg(fm.horizontalAdvance(c->currentText())).arg(anchoTexto(c));
    } else if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->displayText().isEmpty() && !e->parentWidget()->inherits("QComboBox")) {
      // What the box shows (a password's dots, a mask's blanks); a value
      // moved by the pixel the cursor takes past its last letter still reads.
      if (fm.horizontalAdvance(e->displayText()) > anchoTexto(e))
        r << QStringLiteral("%1 cortado: \"%2\" (%3 de %4)").arg(nombre(e), e->displayText()).arg(fm.horizontalAdvance(e->displayText())).arg(anchoTexto(e));
    }
  }
  return r;
}

// What `ahora` finds on the window once it has settled on the screen. On
// the real screens a problem seen is looked at again until it is gone, a
// few seconds at most: the window passes through the sizes the screen gives
// it as it opens, and what stays is what the user reads (a transient one is
// told on standard error, under `que`).
inline QStringList TrasAsentar(QWidget* ventana, const QString& que, const std::function<QStringList()>& ahora) {
  testing_support::AsentadaEnPantalla(ventana);
  QStringList r = ahora();
  if (r.isEmpty() || !testing_support::EnPantallaReal()) return r;
  const QStringList primeros = r;
  if (testing_support::esperaHasta([&] { return (r = ahora()).isEmpty(); }, 3000))
    std::fprintf(stderr, "fit: %s settled; seen as it opened: %s\n", qPrintable(que), qPrintable(primeros.join("; ")));
  return r;
}

// What a user would miss on the settled window.
inline QStringList Problemas(QWidget* ventana, const QRect& pantalla = QRect(0, 0, 1280, 800)) {
  return TrasAsentar(ventana, nombre(ventana), [&] { return ProblemasAhora(ventana, pantalla); });
}

}  // namespace ajuste_pantalla
