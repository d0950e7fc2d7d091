#include "ui/dialogs/TablaTeclas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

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

bool TablaTeclas::esSuya(QWidget* w) const {
  // The nearest window, or the nearest form with a table of its own (a form
  // inside the main window's area), holds the box.
  for (; w; w = w->parentWidget()) {
    if (w == ventana_) return true;
    if (w->isWindow() || De(w)) return false;
  }
  return false;
}

const EntradaTecla* TablaTeclas::entrada(int tecla, Qt::KeyboardModifiers m) const {
  for (const EntradaTecla& en : entradas_) {
    if (en.tecla != tecla) continue;
    if (m & Qt::AltModifier) continue;
    if (m && !en.conModificadores) continue;
    if (en.cuando && !en.cuando()) continue;
    return &en;
  }
  return nullptr;
}

bool TablaTeclas::eventFilter(QObject* o, QEvent* e) {
  const QEvent::Type t = e->type();
  if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride) return false;
  if (!o->isWidgetType()) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  // A list or a menu open (a window of its own) has the keys: its Esc closes
  // it, and the window acts on none of them, nor on the release of a press
  // given there. A list may close at its Esc's shortcut stage, before the
  // press (Qt's VNC screen then gives the press to the window's box): that
  // press is still the list's; the key's release ends it.
  if (!k->isAutoRepeat()) {
    if (t == QEvent::KeyRelease) {
      if (desplegable_ == k->key()) desplegable_ = 0;
    } else if (QApplication::activePopupWidget()) {
      if (k->key() == Qt::Key_Escape) desplegable_ = k->key();
      if (t == QEvent::KeyPress && pulsada_ == k->key()) pulsada_ = 0;
      return false;
    } else if (t == QEvent::KeyPress && desplegable_ && std::exchange(desplegable_, 0) == k->key() &&
               ventana_->isVisible() && esSuya(static_cast<QWidget*>(o))) {
      pulsada_ = 0;
      return true;
    }
  }
  if (!ventana_->isVisible() || !ventana_->isEnabled() || !esSuya(static_cast<QWidget*>(o))) return false;
  const Qt::KeyboardModifiers m = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  const EntradaTecla* en = entrada(k->key(), m);
  if (!en) {
    // Not the window's now (its condition does not hold): the box has it.
    if (t == QEvent::KeyRelease && !k->isAutoRepeat() && pulsada_ == k->key()) pulsada_ = 0;
    return false;
  }
  // A box that would take the key as a shortcut of its own (a text box's
  // Page Down) is told the window takes it.
  if (t == QEvent::ShortcutOverride) {
    if (en->pulsacionALaCaja) return false;
    e->accept();
    return true;
  }
  if (k->isAutoRepeat()) return !en->pulsacionALaCaja;
  // (The action may close the window and with it this table: its own copy
  // runs, nothing of the table is read after it.)
  const std::function<void()> accion = en->accion;
  if (!en->alSoltar) {
    if (t == QEvent::KeyPress && accion) {
      modificadores_ = m;
      accion();
    }
    return true;
  }
  if (t == QEvent::KeyPress) {
    pulsada_ = k->key();
    return !en->pulsacionALaCaja;
  }
  // A release whose press went elsewhere (the list that the press of Esc
  // closed, the window the press came from) does nothing here.
  if (pulsada_ != k->key()) return true;
  pulsada_ = 0;
  modificadores_ = m;
  if (accion) accion();
  return true;
}

}  // namespace ui::teclas
