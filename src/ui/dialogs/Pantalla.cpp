// Windows that fit the screen: see Pantalla.h.

#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/VentanaRehecha.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace ui {

namespace {
// Room for the window manager's title bar and borders around the client
// area. A screen the program draws itself (a remote viewer's, a frame
// buffer) has no window manager: no window is ever framed there.
int marcoAlto() { return PantallaPropia() ? 0 : 40; }
int marcoAncho() { return PantallaPropia() ? 0 : 16; }

QRect& areaFijada() {
  static QRect a;
  return a;
}

// Set on a window the filter fitted as it opened: true until its first move
// once the window manager framed it, false after.
constexpr const char* kPorEncajar = "morvanPorEncajar";

// Fits each top-level window as it is shown.
class AjusteAlAbrir : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && o->isWidgetType()) {
      // The window manager places a window where it likes once it is shown,
      // and a window may grow once its contents load: the first move once
      // it is framed, and a growth, keep it inside the area (the user's own
      // moves are left alone).
      auto* w = static_cast<QWidget*>(o);
      const QVariant porEncajar = w->property(kPorEncajar);
      if (!w->isWindow() || !porEncajar.isValid() || !w->isVisible() ||
          (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return false;
      const bool enmarcada = w->frameGeometry().size() != w->size();
      if (e->type() == QEvent::Move && !(porEncajar.toBool() && enmarcada)) return false;
      if (e->type() == QEvent::Move) w->setProperty(kPorEncajar, false);
      if (!AreaPantalla(w).contains(MarcoPrevisto(w))) MantenEnPantalla(w);
      return false;
    }
    if (e->type() != QEvent::Show || e->spontaneous() || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    // A window of the main window's area: it scrolls when it does not fit
    // the area.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && sub->widget() == w) {
      if (QMdiArea* mdi = sub->mdiArea()) {
        const QSize marco = sub->size() - sub->contentsRect().size();
        DesplazableSiNoCabe(w, mdi->viewport()->size() - marco);
      }
      return false;
    }
    if (!w->isWindow()) return false;
    const Qt::WindowType tipo = w->windowType();
    if (tipo != Qt::Window && tipo != Qt::Dialog && tipo != Qt::Tool) return false;
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return false;
    // A window the program did not size opens at the size its layout asks
    // for (Qt would give it no more than two thirds of the screen), and one
    // that scrolls now at its page's size, less where the screen is smaller;
    // it keeps the centre it was placed at.
    const bool dimensionada = w->testAttribute(Qt::WA_Resized);
    const bool desplaza = DesplazableSiNoCabe(w);
    const QPoint centro = w->geometry().center();
    AjustaAPantalla(w, desplaza || !dimensionada ? w->sizeHint().expandedTo(w->size()) : w->size());
    if (!dimensionada && w->geometry().center() != centro) w->move(w->pos() + centro - w->geometry().center());
    // A window nobody placed (a dialog is placed over its parent) opens in
    // the middle of the area, not where the window manager would cascade it.
    if (!w->testAttribute(Qt::WA_Moved) && !qobject_cast<QDialog*>(w)) {
      const QRect area = AreaPantalla(w);
      const QRect marco = MarcoPrevisto(w);
      const QPoint sitio(area.x() + std::max(0, (area.width() - marco.width()) / 2),
                         area.y() + std::max(0, (area.height() - marco.height()) / 2));
      w->move(w->pos() + (sitio - marco.topLeft()));
    }
    MantenEnPantalla(w);
    w->setProperty(kPorEncajar, true);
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

bool DesplazableSiNoCabe(QWidget* ventana, QSize cabe) {
  if (!ventana || !ventana->layout() || ventana->property("desplazable").toBool()) return false;
  if (qobject_cast<QMainWindow*>(ventana) || qobject_cast<QScrollArea*>(ventana)) return false;
  if (!cabe.isValid()) {
    const QRect area = AreaPantalla(ventana);
    cabe = QSize(area.width() - marcoAncho(), area.height() - marcoAlto());
  }
  const QSize pide = ventana->minimumSizeHint().expandedTo(ventana->minimumSize());
  if (pide.width() <= cabe.width() && pide.height() <= cabe.height()) return false;
  ventana->setProperty("desplazable", true);
  // The window's layout and everything it holds move to a page (a menu bar
  // of the layout stays above it); the page scrolls inside the window.
  QLayout* disposicion = ventana->layout();
  QWidget* barra = disposicion->menuBar();
  if (barra) disposicion->setMenuBar(nullptr);
  auto* pagina = new QWidget;
  pagina->setObjectName(ventana->objectName() + QStringLiteral("Pagina"));
  pagina->setLayout(disposicion);
  QScrollArea* s = Desplazable(pagina);
  s->viewport()->setAutoFillBackground(false);
  auto* nueva = new QVBoxLayout(ventana);
  nueva->setContentsMargins(0, 0, 0, 0);
  nueva->setSpacing(0);
  if (barra) nueva->setMenuBar(barra);
  nueva->addWidget(s);
  // A minimum the window was given is the page's now.
  pagina->setMinimumSize(ventana->minimumSize());
  ventana->setMinimumSize(QSize(std::min(ventana->minimumWidth(), cabe.width()), std::min(ventana->minimumHeight(), cabe.height())));
  if (ventana->isVisible()) s->show();
  return true;
}

void AjustaVentanasAlAbrir() {
  static QObject* filtro = nullptr;
  if (filtro || !qApp) return;
  filtro = new AjusteAlAbrir(qApp);
  qApp->installEventFilter(filtro);
}

QRect MarcoPrevisto(const QWidget* ventana) {
  if (!ventana) return {};
  const QRect marco = ventana->frameGeometry();
  if (marco.size() != ventana->size()) return marco;
  // The title bar above the window, a border on each other side.
  const int borde = marcoAncho() / 2;
  return QRect(marco.topLeft() - QPoint(borde, marcoAlto() - borde),
               QSize(ventana->width() + marcoAncho(), ventana->height() + marcoAlto()));
}

QRect AreaPantalla(const QWidget* ventana) {
  if (!areaFijada().isEmpty()) return areaFijada();
  QScreen* s = ventana && ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
}

void AjustaAPantalla(QWidget* ventana, const QSize& diseno, QRect area) {
  if (!ventana) return;
  if (area.isEmpty()) area = AreaPantalla(ventana);
  const QSize cabe(std::max(200, area.width() - marcoAncho()), std::max(150, area.height() - marcoAlto()));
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
  // Moved by what its frame moves (before the window manager framed it, its
  // position is its own area's).
  if (p != marco.topLeft()) ventana->move(ventana->pos() + (p - marco.topLeft()));
}

namespace {
// Asks for the whole page, so the window opens at the page's size where the
// screen allows it; its minimum stays that of a scroll area.
class AreaDesplazable : public QScrollArea {
 public:
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    QSize h = widget()->sizeHint().expandedTo(widget()->minimumSizeHint()).expandedTo(widget()->minimumSize()) + QSize(f, f);
    // A page taller than the screen scrolls down: room for the bar beside it.
    if (h.height() > AreaPantalla(this).height() - marcoAlto())
      h.rwidth() += verticalScrollBar()->sizeHint().width();
    return h;
  }

 protected:
  // The window's own keys act from whichever box has the focus: a key the
  // area would take to scroll (Page Down, the arrows) goes first to what
  // holds the area, up to its window (Page Down saves a document), and
  // scrolls the page only when none of them takes it.
  void keyPressEvent(QKeyEvent* e) override {
    if (QWidget* p = parentWidget()) {
      // (as delivered: accepted unless a handler ignores it)
      const std::unique_ptr<QKeyEvent> copia(e->clone());
      QCoreApplication::sendEvent(p, copia.get());
      if (copia->isAccepted()) {
        e->accept();
        return;
      }
    }
    QScrollArea::keyPressEvent(e);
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

double EscalaFuente(const QFont& fuente, double disenoPt) {
  QFont diseno(fuente);
  diseno.setPointSizeF(disenoPt);
  const double base = QFontMetricsF(diseno).height();
  return base > 0 ? std::max(1.0, QFontMetricsF(fuente).height() / base) : 1.0;
}

void AnchoParaTexto(QWidget* caja, const QString& muestra, bool justo) {
  const QFontMetrics fm(caja->font());
  int ancho = fm.horizontalAdvance(muestra) + fm.averageCharWidth();
  if (auto* e = qobject_cast<QLineEdit*>(caja)) {
    const QMargins m = e->textMargins();
    // Each icon shown inside the box (a search box's magnifier) takes its
    // button's room and a margin from the text.
    int iconos = 0;
    for (const QToolButton* b : e->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
      if (b->defaultAction() && b->defaultAction()->isVisible())
        iconos += e->style()->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, e) + 6 +
                  e->style()->pixelMetric(QStyle::PM_LineEditIconMargin, nullptr, e);
    QStyleOptionFrame o;
    o.initFrom(e);
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    ancho = e->style()
                ->sizeFromContents(QStyle::CT_LineEdit, &o,
                                   QSize(ancho + m.left() + m.right() + iconos + 4, fm.height()), e)
                .width();
  } else if (auto* c = qobject_cast<QComboBox*>(caja)) {
    // The drop-down's arrow and frame besides the text.
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    ancho = c->style()->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(ancho, fm.height()), c).width();
  }
  caja->setMinimumWidth(ancho);
  if (justo) caja->setMaximumWidth(ancho);
}

}  // namespace ui
