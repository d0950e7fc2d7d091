// Windows that fit the screen: see Pantalla.h.

#include "ui/dialogs/Pantalla.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {
// Room for the window manager's title bar and borders around the client area.
constexpr int kMarcoAlto = 40;
constexpr int kMarcoAncho = 16;

QRect& areaFijada() {
  static QRect a;
  return a;
}

// Fits each top-level window as it is shown.
class AjusteAlAbrir : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show || e->spontaneous() || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!w->isWindow()) return false;
    const Qt::WindowType tipo = w->windowType();
    if (tipo != Qt::Window && tipo != Qt::Dialog && tipo != Qt::Tool) return false;
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return false;
    AjustaAPantalla(w, w->size());
    MantenEnPantalla(w);
    // Once the window manager framed it (and the window did its own sizing
    // on show), once more.
    QTimer::singleShot(0, w, [w] {
      if (!w->isVisible() || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
      AjustaAPantalla(w, w->size());
    });
    return false;
  }
};
}  // namespace

void FijaAreaPantalla(const QRect& area) { areaFijada() = area; }

void AjustaVentanasAlAbrir() {
  static QObject* filtro = nullptr;
  if (filtro || !qApp) return;
  filtro = new AjusteAlAbrir(qApp);
  qApp->installEventFilter(filtro);
}

QRect MarcoPrevisto(const QWidget* ventana) {
  if (!ventana) return {};
  const QRect marco = ventana->frameGeometry();
  return QRect(marco.topLeft(), QSize(std::max(marco.width(), ventana->width() + kMarcoAncho),
                                      std::max(marco.height(), ventana->height() + kMarcoAlto)));
}

QRect AreaPantalla(const QWidget* ventana) {
  if (!areaFijada().isEmpty()) return areaFijada();
  QScreen* s = ventana && ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
}

void AjustaAPantalla(QWidget* ventana, const QSize& diseno, QRect area) {
  if (!ventana) return;
  if (area.isEmpty()) area = AreaPantalla(ventana);
  const QSize cabe(std::max(200, area.width() - kMarcoAncho), std::max(150, area.height() - kMarcoAlto));
  ventana->resize(diseno.boundedTo(cabe));
  // A window not placed yet is placed when shown (MantenEnPantalla then).
  if (ventana->isVisible()) MantenEnPantalla(ventana, area);
}

void MantenEnPantalla(QWidget* ventana, QRect area) {
  if (!ventana || !ventana->isWindow()) return;
  if (area.isEmpty()) area = AreaPantalla(ventana);
  // The frame is known once the window manager framed the window; before
  // that, room for it is kept.
  const QRect marco = MarcoPrevisto(ventana);
  const int ancho = marco.width();
  const int alto = marco.height();
  QPoint p = marco.topLeft();
  p.setX(std::clamp(p.x(), area.left(), std::max(area.left(), area.right() + 1 - ancho)));
  p.setY(std::clamp(p.y(), area.top(), std::max(area.top(), area.bottom() + 1 - alto)));
  if (p != marco.topLeft()) ventana->move(p);
}

namespace {
// Asks for the whole page, so the window opens at the page's size where the
// screen allows it; its minimum stays that of a scroll area.
class AreaDesplazable : public QScrollArea {
 public:
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    return widget()->sizeHint() + QSize(f, f);
  }
};
}  // namespace

QScrollArea* Desplazable(QWidget* pagina) {
  auto* s = new AreaDesplazable;
  s->setObjectName(pagina->objectName() + QStringLiteral("Desplazable"));
  s->setFrameShape(QFrame::NoFrame);
  s->setWidgetResizable(true);
  s->setWidget(pagina);
  return s;
}

double EscalaFuente(const QFont& fuente) {
  QFont diseno(fuente);
  diseno.setPointSizeF(9);
  const double base = QFontMetricsF(diseno).height();
  return base > 0 ? std::max(1.0, QFontMetricsF(fuente).height() / base) : 1.0;
}

void AnchoParaTexto(QWidget* caja, const QString& muestra, bool justo) {
  const QFontMetrics fm(caja->font());
  int ancho = fm.horizontalAdvance(muestra) + fm.averageCharWidth();
  if (auto* e = qobject_cast<QLineEdit*>(caja)) {
    const QMargins m = e->textMargins();
    QStyleOptionFrame o;
    o.initFrom(e);
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    ancho = e->style()
                ->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(ancho + m.left() + m.right() + 4, fm.height()), e)
                .width();
  }
  caja->setMinimumWidth(ancho);
  if (justo) caja->setMaximumWidth(ancho);
}

}  // namespace ui
