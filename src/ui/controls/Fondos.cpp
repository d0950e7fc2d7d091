#include "ui/controls/Fondos.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace ModSubClassing {
namespace {

QPalette::ColorRole rolDeSistema(int indice, QPalette::ColorGroup* grupo) {
  *grupo = QPalette::Active;
  switch (indice) {
    case 4: return QPalette::Window;            // menu
    case 5: return QPalette::Base;              // window background
    case 7: return QPalette::WindowText;        // menu text
    case 8: return QPalette::Text;              // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;           // button face
    case 16: return QPalette::Dark;             // button shadow
    case 17: *grupo = QPalette::Disabled; return QPalette::Text;  // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;            // button highlight
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
  }
}

quint32 aBgr(const QColor& c) { return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16; }

// The pulsing gradient's level and colours, one for all windows.
struct Fundido {
  int nivel = 0;
  bool bajando = false;
  quint32 color1 = 0, color2 = 0;
};
Fundido& fundido() {
  static Fundido f;
  return f;
}

quint32 propiedad(const QWidget* w, const char* nombre) { return w->property(nombre).toUInt(); }

QBrush degradado(QColor c1, QColor c2, bool vertical, QSize s) {
  QLinearGradient g(0, 0, vertical ? 0 : qMax(1, s.width()), vertical ? qMax(1, s.height()) : 0);
  g.setColorAt(0, c1);
  g.setColorAt(1, c2);
  return QBrush(g);
}

// Lays a brush into the window's palette where the style paints faces.
void ponFondo(QWidget* w, const QBrush& b) {
  if (b.style() == Qt::NoBrush) return;
  QPalette p = w->palette();
  for (auto rol : {QPalette::Window, QPalette::Button}) p.setBrush(rol, b);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

// Follows a hooked window: sizes (a gradient spans the window), property
// changes and, for the pulsing style, the fade timer.
class Gancho : public QObject {
 public:
  Gancho(QWidget* w, std::function<QBrush(const QWidget*)> fondo, bool pulsante, const char* nombre)
      : QObject(w), pulsante_(pulsante), ventana_(w), fondo_(std::move(fondo)) {
    setObjectName(QLatin1String(nombre));
    w->installEventFilter(this);
    // The system's timer resolution sets the real rate of a 1 ms timer.
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, [this] { paso(); });
    aplica();
  }
  void aplica() {
    if (aplicando_) return;
    aplicando_ = true;
    ponFondo(ventana_, fondo_(ventana_));
    aplicando_ = false;
    const bool pulsa = pulsante_ && ventana_->property("MyStyle").toInt() == 3;
    if (pulsa && !timer_.isActive()) timer_.start();
    if (!pulsa) timer_.stop();
  }
  const bool pulsante_;  // the pulsing style: ModSubClassing's windows only

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::DynamicPropertyChange:
        aplica();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void paso() {
    Fundido& f = fundido();
    PasoFundido(f.nivel, f.bajando, ventana_->property("MyFadeTime").toInt());
    f.color1 = DesplazarColor(propiedad(ventana_, "MyGradientColor1"), f.nivel);
    f.color2 = DesplazarColor(propiedad(ventana_, "MyGradientColor2"), f.nivel);
    aplica();
  }
  QWidget* ventana_;
  std::function<QBrush(const QWidget*)> fondo_;
  QTimer timer_;
  bool aplicando_ = false;
};

quint32 ColorSistema(quint32 color) {
  if (!(color & 0x80000000u)) return color;
  QPalette::ColorGroup g;
  const QPalette::ColorRole rol = rolDeSistema(int(color & 0x7FFFFFFFu), &g);
  return aBgr(QApplication::palette().color(g, rol));
}

QColor AColor(quint32 color) {
  const quint32 c = ColorSistema(color);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

quint32 DesplazarColor(quint32 color, int cantidad) {
  int r = int(color & 0xFF) + cantidad;
  int g = int((color / 256) % 256) + cantidad;
  int b = int((color / 65536) % 256);
  b = b + (b * cantidad) / 192;
  auto limita = [cantidad](int& v) {
    if (cantidad > 0) v = qMin(v, 255);
    else if (cantidad < 0) v = qMax(v, 0);
  };
  limita(r);
  limita(g);
  limita(b);
  return quint32(r + g * 256 + b * 65536);
}

void PasoFundido(int& nivel, bool& bajando, int paso) {
  nivel += bajando ? -paso : paso;
  if (nivel > 255) {
    nivel = 255;
    bajando = !bajando;
  } else if (nivel < 0) {
    nivel = 0;
    bajando = !bajando;
  }
}

void FondoSolido(QWidget* ventana, quint32 color) {
  if (ventana) ventana->setProperty("MySolidColor", ColorSistema(color));
}

bool EstaEnganchado(const QWidget* ventana) { return ventana && ventana->property("Hooked").toInt() != 0; }

QBrush Fondo(const QWidget* w) {
  const bool vertical = w->property("MyGradientDir").toInt() == 1;
  switch (w->property("MyStyle").toInt()) {
    case 0: return QBrush(AColor(propiedad(w, "MySolidColor")));
    case 1: {
      const QPixmap p = w->property("MyPicture").value<QPixmap>();
      return p.isNull() ? QBrush(Qt::black) : QBrush(p);
    }
    case 2:
      return degradado(AColor(propiedad(w, "MyGradientColor1")), AColor(propiedad(w, "MyGradientColor2")),
                       vertical, w->size());
    case 3:
      return degradado(AColor(fundido().color1), AColor(fundido().color2), vertical, w->size());
    default:
      return QBrush();
  }
}

void Enganchar(QWidget* ventana) {
  if (!ventana || EstaEnganchado(ventana)) return;
  ventana->setProperty("Hooked", -1);
  new Gancho(ventana, &Fondo, true, "ModSubClassing");
}

}  // namespace ModSubClassing

// ----------------------------------------------------------------- CSubclass

namespace {
const char* kGanchoCSubclass = "CSubclass";

QBrush fondoCSubclass(const QWidget* w) {
  using namespace ModSubClassing;
  switch (w->property("MyStyle").toInt()) {
    case 0: return QBrush(AColor(w->property("MySolidColor").toUInt()));
    case 1: {
      const QPixmap p = w->property("MyPicture").value<QPixmap>();
      return p.isNull() ? QBrush(Qt::black) : QBrush(p);
    }
    case 2: {
      QPixmap pm(qMax(1, w->width()), qMax(1, w->height()));
      QPainter p(&pm);
      quint32 c1 = w->property("MyGradientColor1").toUInt(), c2 = w->property("MyGradientColor2").toUInt();
      bool horizontal = w->property("MyGradientDir").toInt() != 1;
      CSubclass::DrawGradient(c1, c2, 0, 0, pm.width(), pm.height(), p, horizontal);
      return QBrush(pm);
    }
    default:
      return QBrush();
  }
}

void suelta(QWidget* w) {
  w->setProperty("ImSubClassed", 0);
  for (QObject* o : w->children())
    if (o->objectName() == QLatin1String(kGanchoCSubclass)) delete o;
  w->setPalette(QPalette());
  w->setAutoFillBackground(false);
}
}  // namespace

CSubclass::CSubclass(QObject* parent) : QObject(parent) {}
CSubclass::~CSubclass() { Subclass_StopAll(); }

void CSubclass::SubClassMe(QWidget* w, int estilo, const QPixmap* imagen, quint32& colorSolido, int& direccion,
                           quint32& color1, quint32& color2) {
  if (!w) return;
  if (w->property("ImSubClassed").toInt() == 1 && ventanas_.contains(w)) {
    suelta(w);
    ventanas_.removeAll(w);
  }
  w->setProperty("MyStyle", estilo);
  w->setProperty("MyGradientDir", direccion);
  if (imagen) {
    w->setProperty("MyPicture", *imagen);
    w->setProperty("MyPictureWidth", imagen->width());
    w->setProperty("MyPictureHeight", imagen->height());
  }
  auto pon = [w](const char* nombre, quint32& c) {
    if (c == 0) return;
    c = ModSubClassing::ColorSistema(c);
    w->setProperty(nombre, c);
  };
  pon("MySolidColor", colorSolido);
  pon("MyGradientColor1", color1);
  pon("MyGradientColor2", color2);
  // Follows sizes and property changes as ModSubClassing does; no pulsing.
  new ModSubClassing::Gancho(w, &fondoCSubclass, false, kGanchoCSubclass);
  w->update();
  w->setProperty("ImSubClassed", 1);
  ventanas_.append(w);
}

void CSubclass::Subclass_StopAll() {
  for (int i = ventanas_.size() - 1; i >= 0; --i)
    if (ventanas_[i]) suelta(ventanas_[i]);
  ventanas_.clear();
}

void CSubclass::Refresh_All() {
  for (const auto& w : ventanas_)
    if (w) w->update();
}

QList<QWidget*> CSubclass::Ventanas() const {
  QList<QWidget*> r;
  for (const auto& w : ventanas_)
    if (w) r.append(w);
  return r;
}

QList<QColor> CSubclass::ColoresDegradado(quint32 color1, quint32 color2, int extension) {
  const QColor a = ModSubClassing::AColor(color1), b = ModSubClassing::AColor(color2);
  QList<QColor> r;
  if (extension <= 0) return {a};
  const float dr = float(b.red() - a.red()) / float(extension);
  const float dg = float(b.green() - a.green()) / float(extension);
  const float db = float(b.blue() - a.blue()) / float(extension);
  auto comp = [](int base, float paso, int i) {
    return qBound(0, int(std::nearbyint(float(base) + paso * float(i))), 255);
  };
  for (int i = 0; i <= extension; ++i)
    r.append(QColor(comp(a.red(), dr, i), comp(a.green(), dg, i), comp(a.blue(), db, i)));
  return r;
}

void CSubclass::DrawGradient(quint32& color1, quint32& color2, int x, int y, int ancho, int alto, QPainter& p,
                             bool& horizontal) {
  color1 = ModSubClassing::ColorSistema(color1);
  color2 = ModSubClassing::ColorSistema(color2);
  const QList<QColor> colores = ColoresDegradado(color1, color2, horizontal ? ancho : alto);
  p.save();
  for (int i = 0; i < colores.size(); ++i) {
    p.setPen(QPen(colores[i], 1));
    if (horizontal) p.drawLine(x + i, y, x + i, alto);
    else p.drawLine(x, y + i, ancho, y + i);
  }
  p.restore();
}
