#pragma once
// Clicks and keys as the user gives them. On the real screen
// (scripts/real-screen.sh: Qt's X platform under a window manager) they go
// through the X server with xdotool, so the window manager, the server's
// grabs and the platform's own handling of the pointer all take part. On
// Qt's VNC platform (scripts/real-screen.sh --vnc: a screen of the program's
// own, no window manager) they go in as a remote viewer's, through the
// program's VNC server: the platform finds the window under the pointer in
// its own stack of windows. On the offscreen platform they are Qt's test
// events. A picture of the whole screen is saved on the real screens only.

#include "support/PantallaAsentada.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QPointer>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace testing_support {

// A viewer of the program's own VNC server (the port of QT_QPA_PLATFORM's
// "port=", else the platform's 5900), through libvncclient. The server runs
// in this program, so the viewer's handshake runs on a thread of its own
// while this one turns the event loop.
class VisorVnc {
 public:
  static VisorVnc& el();
  // The pointer at the global point `g` with the buttons of `mascara` (1:
  // left) held.
  void puntero(QPoint g, int mascara);
  // A key (its X keysym) pressed or released.
  void tecla(quint32 keysym, bool pulsada);

 private:
  VisorVnc() = default;
  ~VisorVnc();
  void conecta();
  void tras();
  struct _rfbClient* cliente_ = nullptr;
  bool intentado_ = false;
};

// X keysyms of the keys the tests type, by xdotool's names.
inline quint32 keysymDe(const QString& nombre) {
  static const QHash<QString, quint32> tabla = {
      {"Escape", 0xff1b}, {"Return", 0xff0d}, {"Tab", 0xff09},   {"BackSpace", 0xff08}, {"End", 0xff57},
      {"Home", 0xff50},   {"Left", 0xff51},   {"Up", 0xff52},    {"Right", 0xff53},     {"Down", 0xff54},
      {"Delete", 0xffff}, {"alt", 0xffe9},    {"ctrl", 0xffe3},  {"shift", 0xffe1},     {"Next", 0xff56},
      {"Prior", 0xff55},  {"Insert", 0xff63}};
  if (tabla.contains(nombre)) return tabla.value(nombre);
  // The numeric keypad's: its decimal key and digits.
  if (nombre == QLatin1String("KP_Decimal")) return 0xffae;
  if (nombre.size() == 4 && nombre.startsWith(QLatin1String("KP_")) && nombre[3].isDigit())
    return 0xffb0 + quint32(nombre[3].digitValue());
  if (nombre.size() > 1 && nombre[0] == QLatin1Char('F') && nombre.mid(1).toInt() > 0)
    return 0xffbe + quint32(nombre.mid(1).toInt() - 1);
  return nombre.isEmpty() ? 0 : nombre[0].unicode();
}

// What of the input the helpers below give reached the program: an event
// filter of the application's, installed at the first input given, that
// counts the pointer's presses and releases, the keys' releases and the
// wheel's notches as the platform delivers them to a window of the program
// (a QWindow: before any widget acts on them), with the last ones kept to
// tell a failing check whether its event arrived.
class RegistroEntrada : public QObject {
 public:
  struct Cuenta {
    quint64 pulsaciones = 0, sueltas = 0, teclas = 0, teclasSueltas = 0, ruedas = 0, movimientos = 0;
  };
  static RegistroEntrada& el() {
    static RegistroEntrada* r = [] {
      auto* x = new RegistroEntrada;
      QCoreApplication::instance()->installEventFilter(x);
      x->reloj_.start();
      return x;
    }();
    return *r;
  }
  const Cuenta& llegadas() const { return llegadas_; }
  // The pointer's place as the last pointer event that reached a window gave it.
  QPoint ultimaPosicion() const { return posicion_; }
  // The window the last key press reached (null once it is gone).
  QWindow* ventanaTecla() const { return ventanaTecla_; }
  qint64 ahora() const { return reloj_.elapsed(); }
  // The input events that reached a window since `desde` (ahora()'s), as
  // "press at 640,12 to QMenuBar in 'MenuDuderea' (+14 ms)", in order.
  QStringList desde(qint64 desde) const {
    QStringList l;
    for (const Visto& v : vistos_)
      if (v.ms >= desde)
        l << QStringLiteral("%1 at %2,%3 to %4 (+%5 ms)")
                 .arg(v.que)
                 .arg(v.donde.x())
                 .arg(v.donde.y())
                 .arg(v.ventana)
                 .arg(v.ms - desde);
    return l;
  }
  // The input a helper gave and awaits (its event type, when it was given):
  // the time it took to reach a window, told on standard error where
  // MORVAN_ENTRADA_TIEMPOS is set.
  void aguarda(QEvent::Type tipo, const QString& que) {
    aguardado_ = tipo;
    queAguardado_ = que;
    dado_ = reloj_.elapsed();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!o->isWindowType()) return false;
    const char* que = nullptr;
    QPoint donde;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        ++llegadas_.pulsaciones;
        que = "press";
        break;
      case QEvent::MouseButtonRelease:
        ++llegadas_.sueltas;
        que = "release";
        break;
      case QEvent::MouseMove:
        ++llegadas_.movimientos;
        posicion_ = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
        llegaAguardado(e->type(), QString());
        return false;
      case QEvent::KeyPress:
        ++llegadas_.teclas;
        ventanaTecla_ = qobject_cast<QWindow*>(o);
        que = "key press";
        break;
      case QEvent::KeyRelease:
        ++llegadas_.teclasSueltas;
        que = "key release";
        break;
      case QEvent::Wheel:
        ++llegadas_.ruedas;
        que = "wheel";
        donde = static_cast<QWheelEvent*>(e)->globalPosition().toPoint();
        break;
      default:
        return false;
    }
    if (auto* m = dynamic_cast<QMouseEvent*>(e)) donde = posicion_ = m->globalPosition().toPoint();
    QString ventana = QString::fromLatin1(o->metaObject()->className());
    if (auto* w = qobject_cast<QWindow*>(o)) {
      QObject* dueno = w;
      for (QWidget* x : QApplication::topLevelWidgets())
        if (x->windowHandle() == w) dueno = x;
      ventana = QString::fromLatin1(dueno->metaObject()->className()) + " '" + dueno->objectName() + "'";
    }
    vistos_.append({QString::fromLatin1(que), donde, ventana, reloj_.elapsed()});
    llegaAguardado(e->type(), ventana);
    if (vistos_.size() > 40) vistos_.removeFirst();
    return false;
  }

  void llegaAguardado(QEvent::Type tipo, const QString& ventana) {
    if (aguardado_ != tipo && !(aguardado_ == QEvent::MouseButtonPress && tipo == QEvent::MouseButtonDblClick)) return;
    if (qEnvironmentVariableIsSet("MORVAN_ENTRADA_TIEMPOS"))
      std::fprintf(stderr, "input: %s reached %s %lld ms after it was given\n", qPrintable(queAguardado_),
                   qPrintable(ventana.isEmpty() ? QStringLiteral("a window") : ventana),
                   static_cast<long long>(reloj_.elapsed() - dado_));
    aguardado_ = QEvent::None;
  }

 private:
  struct Visto {
    QString que;
    QPoint donde;
    QString ventana;
    qint64 ms;
  };
  Cuenta llegadas_;
  QPoint posicion_{-1, -1};
  QList<Visto> vistos_;
  QElapsedTimer reloj_;
  QPointer<QWindow> ventanaTecla_;
  QEvent::Type aguardado_ = QEvent::None;
  QString queAguardado_;
  qint64 dado_ = 0;
};

namespace detalle_entrada {
// What the last input helper gave that never reached the program within
// its bound ("" when all of it arrived).
inline QString& perdida() {
  static QString p;
  return p;
}
// Waits (bounded) until `llego` holds for the input `que` given at `desde`;
// notes the slowest delivery and one that never came.
inline bool llega(const QString& que, qint64 desde, const std::function<bool()>& llego, int ms = 5000) {
  RegistroEntrada& r = RegistroEntrada::el();
  const bool bien = esperaHasta(llego, ms);
  if (!bien && qEnvironmentVariableIsSet("MORVAN_ENTRADA_TIEMPOS"))
    std::fprintf(stderr, "input: %s did NOT reach the program within %d ms\n", qPrintable(que), ms);
  if (!bien) perdida() = QStringLiteral("%1 did not reach the program within %2 ms").arg(que).arg(ms);
  Q_UNUSED(desde);
  Q_UNUSED(r);
  return bien;
}
}  // namespace detalle_entrada

// What a failing check after an input helper tells: whether the input
// reached a window of the program (and which, when), or never arrived
// within its bound — "the program did not act on it" against "the screen
// or the machine lost it". `desde` is RegistroEntrada::el().ahora() taken
// before the input was given.
inline QString QueLlego(qint64 desde) {
  if (!EnPantallaReal()) return QStringLiteral("(Qt's test events, delivered at once)");
  const QStringList l = RegistroEntrada::el().desde(desde);
  QString s = detalle_entrada::perdida().isEmpty() ? QString() : detalle_entrada::perdida() + "; ";
  return s + (l.isEmpty() ? QStringLiteral("no input reached a window of the program")
                          : QStringLiteral("reached the program: ") + l.join(", "));
}

// A failing check's reason after an input helper that returned `llego`
// (RegistroEntrada::el().ahora() taken before it as `desde`): the program's
// fault when the input reached it, the screen's or the machine's when it
// never did. Empty on Qt's test events.
inline QString PorQue(bool llego, qint64 desde) {
  if (!EnPantallaReal()) return {};
  return llego ? QStringLiteral(" [the input reached the program, which did not act on it: %1]").arg(QueLlego(desde))
               : QStringLiteral(" [the input never reached the program: %1]").arg(QueLlego(desde));
}

// RegistroEntrada::el().ahora(): the moment before an input, for PorQue().
inline qint64 AntesDeEntrada() { return RegistroEntrada::el().ahora(); }

// The widget's window raised and activated, as the desktop does on a
// click on its frame: until it is the active window (the window manager
// activates it on the real screen), at most `ms`; whether it is.
inline bool activaVentana(QWidget* w, int ms = 5000) {
  if (!w) return false;
  QWidget* v = w->window();
  v->raise();
  v->activateWindow();
  const QPointer<QWidget> viva(v);
  const bool activa = esperaHasta([&] { return !viva || QApplication::activeWindow() == viva; },
                                  EnPantallaReal() ? ms : 0);
  esperaReal();
  return activa && viva;
}

// Whether the widget's window becomes the active one within `ms` (a window
// just opened, which the window manager places and activates on the real
// screen).
inline bool quedaActiva(QWidget* w, int ms = 3000) {
  const QPointer<QWidget> v(w ? w->window() : nullptr);
  return esperaHasta([&] { return v && QApplication::activeWindow() == v; }, EnPantallaReal() ? ms : 0);
}

// Runs xdotool with the arguments, the program's events going on meanwhile
// (a click that opens a modal window runs that window's loop in here).
inline void xdotool(const QStringList& args) {
  RegistroEntrada::el();
  QProcess x;
  x.start(QStringLiteral("xdotool"), args);
  x.waitForStarted();
  while (x.state() != QProcess::NotRunning) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    x.waitForFinished(5);
  }
}

// The pointer moved to the global point `g` as the user moves it: until
// the move reached the program (at most `ms`); whether it did.
inline bool mueveUsuario(QPoint g, int ms = 3000) {
  if (!EnPantallaReal()) return true;
  RegistroEntrada& r = RegistroEntrada::el();
  // Already there: no move comes.
  if (r.ultimaPosicion() == g || QCursor::pos() == g) return true;
  const qint64 desde = r.ahora();
  r.aguarda(QEvent::MouseMove, QStringLiteral("the move"));
  if (EnVnc())
    VisorVnc::el().puntero(g, 0);
  else
    xdotool({"mousemove", QString::number(g.x()), QString::number(g.y())});
  return detalle_entrada::llega(QStringLiteral("the pointer's move to %1,%2").arg(g.x()).arg(g.y()), desde,
                                [&] { return r.ultimaPosicion() == g; }, ms);
}

// A left click at `p` (the widget's centre when null) of the widget: the
// pointer there, then its press and its release, each given once the one
// before reached the program, and waited for until it reached it (at most
// a few seconds each; what it sets off has run when this returns, a modal
// window's loop included). Whether the press and the release reached it;
// QueLlego() says what did.
inline bool clicUsuario(QWidget* w, QPoint p = {}) {
  if (p.isNull()) p = w->rect().center();
  if (!EnPantallaReal()) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
    return true;
  }
  const QPoint g = w->mapToGlobal(p);
  RegistroEntrada& r = RegistroEntrada::el();
  detalle_entrada::perdida().clear();
  mueveUsuario(g);
  const RegistroEntrada::Cuenta antes = r.llegadas();
  const qint64 desde = r.ahora();
  const QString donde = QStringLiteral(" at %1,%2").arg(g.x()).arg(g.y());
  bool bien = false;
  if (EnVnc()) {
    VisorVnc& v = VisorVnc::el();
    r.aguarda(QEvent::MouseButtonPress, "the press" + donde);
    v.puntero(g, 1);
    bien = detalle_entrada::llega("the press" + donde, desde, [&] { return r.llegadas().pulsaciones > antes.pulsaciones; });
    r.aguarda(QEvent::MouseButtonRelease, "the release" + donde);
    v.puntero(g, 0);
  } else {
    r.aguarda(QEvent::MouseButtonRelease, "the click" + donde);
    xdotool({"click", "1"});
    bien = detalle_entrada::llega("the press" + donde, desde, [&] { return r.llegadas().pulsaciones > antes.pulsaciones; });
  }
  bien = detalle_entrada::llega("the release" + donde, desde, [&] { return r.llegadas().sueltas > antes.sueltas; }) &&
         bien;
  esperaReal();
  return bien;
}

// The mouse wheel turned `clics` notches at `p` (the widget's centre when
// null) of the widget: towards the user (down the page) when positive. Each
// notch given once the one before reached the program; whether all did.
inline bool ruedaUsuario(QWidget* w, int clics, QPoint p = {}) {
  if (p.isNull()) p = w->rect().center();
  const QPoint g = w->mapToGlobal(p);
  const int n = std::abs(clics);
  if (!EnPantallaReal()) {
    for (int i = 0; i < n; ++i) {
      QWheelEvent e(QPointF(p), QPointF(g), QPoint(), QPoint(0, clics > 0 ? -120 : 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(w, &e);
    }
    return true;
  }
  RegistroEntrada& r = RegistroEntrada::el();
  detalle_entrada::perdida().clear();
  mueveUsuario(g);
  bool bien = true;
  for (int i = 0; i < n; ++i) {
    const quint64 antes = r.llegadas().ruedas;
    const qint64 desde = r.ahora();
    r.aguarda(QEvent::Wheel, QStringLiteral("the wheel's notch"));
    if (EnVnc()) {
      // Buttons 4 and 5 of the viewer's pointer are the wheel's notches.
      VisorVnc::el().puntero(g, clics > 0 ? 16 : 8);
      VisorVnc::el().puntero(g, 0);
    } else {
      xdotool({"click", clics > 0 ? "5" : "4"});
    }
    bien = detalle_entrada::llega(QStringLiteral("the wheel's notch %1 at %2,%3").arg(i + 1).arg(g.x()).arg(g.y()), desde,
                                  [&] { return r.llegadas().ruedas > antes; }) &&
           bien;
  }
  esperaReal();
  return bien;
}

// A key (xdotool's name for it, as "Escape", "alt+f"; `qt` the same key for
// Qt's test events) to the box with the keyboard focus in window `w`: until
// the release of each of its keys reached the program (or, the key having
// closed the window that held the keyboard, until no window holds it):
// whether it did.
inline bool teclaUsuario(QWidget* w, const QString& nombre, Qt::Key qt, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  if (!EnPantallaReal()) {
    // To the box with the keyboard, as the desktop gives it.
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && (foco == w || w->isAncestorOf(foco)) ? foco : w, qt, mod);
    return true;
  }
  RegistroEntrada& r = RegistroEntrada::el();
  detalle_entrada::perdida().clear();
  const RegistroEntrada::Cuenta antes = r.llegadas();
  const qint64 desde = r.ahora();
  const qsizetype n = nombre.split(QLatin1Char('+')).size();
  r.aguarda(QEvent::KeyRelease, "the key " + nombre);
  if (EnVnc()) {
    QList<quint32> teclas;
    for (const QString& parte : nombre.split(QLatin1Char('+'))) teclas << keysymDe(parte);
    for (quint32 k : teclas) VisorVnc::el().tecla(k, true);
    for (auto k = teclas.crbegin(); k != teclas.crend(); ++k) VisorVnc::el().tecla(*k, false);
  } else {
    xdotool({"key", nombre});
  }
  // A press the shortcuts took reaches no window; its release does. The
  // release of a key whose press closed the window it reached (a menu, a
  // dialog) may reach none: the press is then the key's arrival.
  const bool bien = detalle_entrada::llega("the key " + nombre, desde, [&] {
    if (r.llegadas().teclasSueltas - antes.teclasSueltas >= quint64(n)) return true;
    if (r.llegadas().teclas == antes.teclas) return false;
    QWindow* p = r.ventanaTecla();
    return !p || !p->isVisible() || QGuiApplication::focusWindow() != p;
  });
  esperaReal();
  return bien;
}

// Whether the screen shows the window `w` as it draws itself: on the real
// screens most of the pixels at its place are its own picture's (a window
// that the platform takes for shown may be missing from what the screen
// draws); elsewhere, whether it is visible.
inline bool SeVeEnPantalla(QWidget* w) {
  if (!w || !w->isVisible()) return false;
  if (!EnPantallaReal()) return true;
  QScreen* s = w->screen();
  if (!s) return false;
  const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
  const QImage pantalla = s->grabWindow(0, r.x() - s->geometry().x(), r.y() - s->geometry().y(), r.width(), r.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
  const QImage propia = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (pantalla.size() != propia.size() || propia.isNull()) return false;
  qint64 iguales = 0;
  for (int y = 0; y < propia.height(); ++y)
    for (int x = 0; x < propia.width(); ++x) iguales += pantalla.pixel(x, y) == propia.pixel(x, y);
  return iguales * 10 >= qint64(propia.width()) * propia.height() * 8;
}

// The whole screen as the X server shows it, beside the test program.
inline void PantallazoReal(const QString& nombre) {
  if (!EnPantallaReal()) return;
  if (QScreen* s = QGuiApplication::primaryScreen())
    s->grabWindow(0).save(QCoreApplication::applicationDirPath() + "/" + nombre + "_pantalla.png");
}

}  // namespace testing_support
