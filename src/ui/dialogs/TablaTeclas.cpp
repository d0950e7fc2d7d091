#include "ui/dialogs/TablaTeclas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui::teclas {

namespace {
constexpr const char* kNombre = "TablaTeclas";
}

TablaTeclas::TablaTeclas(QWidget* ventana, QList<EntradaTecla> entradas)
    : QObject(ventana), ventana_(ventana), entradas_(std::move(entradas)) {
  setObjectName(QString::fromLatin1(kNombre));
  // The application sees a key before the box it goes to, and before the
  // box's own filters: the only place that hears it whatever holds the box.
  qApp->installEventFilter(this);
}

TablaTeclas::~TablaTeclas() { qApp->removeEventFilter(this); }

const TablaTeclas* TablaTeclas::De(const QWidget* ventana) {
  return ventana ? ventana->findChild<const TablaTeclas*>(QString::fromLatin1(kNombre), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

bool TablaTeclas::eventFilter(QObject* o, QEvent* e) {
  const QEvent::Type t = e->type();
  if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride) return false;
  if (!o->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(o);
  if (w->window() != ventana_ || !ventana_->isVisible() || !ventana_->isEnabled()) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) return false;
  for (const EntradaTecla& en : entradas_) {
    if (en.tecla != k->key()) continue;
    // A box that would take the key as a shortcut of its own (a text box's
    // Page Down) is told the window takes it.
    if (t == QEvent::ShortcutOverride) {
      e->accept();
      return true;
    }
    if (k->isAutoRepeat()) return true;
    // (The action may close the window and with it this table: its own
    // copy runs, nothing of the table is read after it.)
    const std::function<void()> accion = en.accion;
    if (!en.alSoltar) {
      if (t == QEvent::KeyPress && accion) accion();
      return true;
    }
    if (t == QEvent::KeyPress) {
      pulsada_ = k->key();
      return true;
    }
    // A release whose press went elsewhere (the list that the press of Esc
    // closed, the window the press came from) does nothing here.
    if (pulsada_ != k->key()) return true;
    pulsada_ = 0;
    if (accion) accion();
    return true;
  }
  return false;
}

}  // namespace ui::teclas
