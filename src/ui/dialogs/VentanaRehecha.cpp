#include "ui/dialogs/VentanaRehecha.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

// The widget's own teardown of its window (surface, window and picture),
// which a widget leaves to its subclasses.
struct Desmonta : QWidget {
  static void ventana(QWidget* w) { (w->*(&Desmonta::destroy))(true, true); }
};

// A hidden top-level window whose window lost its surface in a close:
// made again whole, so that the next show makes its picture too.
void rehaceSiCerrada(QWidget* w) {
  if (!w || !w->isWindow() || w->isVisible()) return;
  QWindow* v = w->windowHandle();
  if (!v || v->handle()) return;
  Desmonta::ventana(w);
}

class Vigia : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    // The surface ends after the window's hiding, in the same close: the
    // check runs once it is over.
    if (e->type() == QEvent::Hide && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
      QPointer<QWidget> w = static_cast<QWidget*>(o);
      QTimer::singleShot(0, w, [w] { rehaceSiCerrada(w); });
    }
    return false;
  }
};

}  // namespace

bool PantallaPropia() {
  const QString p = QGuiApplication::platformName();
  return p == QLatin1String("vnc") || p == QLatin1String("linuxfb");
}

void RehaceVentanasCerradas() {
  static QPointer<Vigia> vigia;
  if (vigia || !qApp || !PantallaPropia()) return;
  vigia = new Vigia(qApp);
  qApp->installEventFilter(vigia);
}

}  // namespace ui
