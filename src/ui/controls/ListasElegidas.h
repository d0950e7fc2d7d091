#pragma once
// A drop-down list changes only by the user's choice. The mouse wheel turns a
// list only while it is open or while the user gave the list the focus (a
// click into it, Tab or Shift+Tab, its access key); over any other list the
// wheel goes on to what holds it, so a window taller than the screen scrolls
// under the pointer and no value passing under it changes. A wheel gives a
// list no focus either. One watcher of the application's events covers every
// list of the program, whatever its class; the programs and the test
// programs install it once the application exists (header only: the test
// support links no user interface).
//
// The program's own moves of the focus (Enter's move to the next field, a
// move after a check, a window's first box) are no choice of the user's, even
// where they give the reason of the Tab key as Qt's own does for
// focusNextChild(): a move with that reason counts only while a Tab or
// Shift+Tab the user pressed is being handled.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

namespace ui {

// The property a list holds while the user gave it the focus.
inline constexpr char kFocoDelUsuario[] = "morvanFocoDelUsuario";

class ListasElegidas : public QObject {
 public:
  using QObject::QObject;

  // Whether the wheel may turn the list now.
  static bool RuedaGira(const QComboBox* c) {
    if (c->view() && c->view()->isVisible()) return true;
    return c->hasFocus() && c->property(kFocoDelUsuario).toBool();
  }

 private:
  // A Tab or Shift+Tab key is being handled: set at its press, cleared at the
  // next turn of the event loop (the key's own move is made within its press)
  // or at another key.
  static inline bool tabEnCurso_ = false;

  void TeclaPulsada(const QKeyEvent* k) {
    const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    if (tab && !tabEnCurso_) QTimer::singleShot(0, this, [] { tabEnCurso_ = false; });
    tabEnCurso_ = tab;
  }

  // The wheel handed to the holders of the list, from the nearest, up to the
  // first that takes it (the scroll area that holds the window) or the
  // window itself.
  static void PasaAlContenedor(QWidget* lista, QWheelEvent* e) {
    QPointF p = e->position() + lista->pos();
    for (QWidget* w = lista->parentWidget(); w && !lista->isWindow(); w = w->parentWidget()) {
      QWheelEvent pasada(p, e->globalPosition(), e->pixelDelta(), e->angleDelta(), e->buttons(), e->modifiers(),
                         e->phase(), e->inverted(), e->source());
      pasada.setTimestamp(e->timestamp());
      QCoreApplication::sendEvent(w, &pasada);
      if (pasada.isAccepted() || w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation)) break;
      p += w->pos();
    }
    e->accept();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
        TeclaPulsada(static_cast<QKeyEvent*>(e));
        break;
      case QEvent::Polish:
        // The wheel alone brings no list the focus.
        if (auto* c = qobject_cast<QComboBox*>(o); c && c->focusPolicy() == Qt::WheelFocus)
          c->setFocusPolicy(Qt::StrongFocus);
        break;
      case QEvent::FocusIn:
        if (auto* c = qobject_cast<QComboBox*>(o)) {
          switch (static_cast<QFocusEvent*>(e)->reason()) {
            case Qt::MouseFocusReason:
            case Qt::ShortcutFocusReason:
              c->setProperty(kFocoDelUsuario, true);
              break;
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
              c->setProperty(kFocoDelUsuario, tabEnCurso_);
              break;
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
              break;  // back from another window or from its own list
            default:
              c->setProperty(kFocoDelUsuario, false);  // put there by the program
          }
        }
        break;
      case QEvent::FocusOut:
        if (auto* c = qobject_cast<QComboBox*>(o)) {
          const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
          if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) c->setProperty(kFocoDelUsuario, false);
        }
        break;
      case QEvent::Wheel:
        if (auto* c = qobject_cast<QComboBox*>(o); c && !RuedaGira(c)) {
          PasaAlContenedor(c, static_cast<QWheelEvent*>(e));
          return true;
        }
        break;
      default:
        break;
    }
    return false;
  }
};

// Installs the watcher on the application, once.
inline void ListasSoloPorEleccion() {
  static QPointer<ListasElegidas> vigia;
  if (!vigia && qApp) {
    vigia = new ListasElegidas(qApp);
    qApp->installEventFilter(vigia);
  }
}

}  // namespace ui
