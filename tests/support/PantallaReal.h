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

#include <QApplication>
#include <QCoreApplication>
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

#include <cstdlib>

namespace testing_support {

inline bool EnVnc() {
  static const bool vnc = QGuiApplication::platformName() == QLatin1String("vnc");
  return vnc;
}

inline bool EnPantallaReal() {
  static const bool real = EnVnc() || (QGuiApplication::platformName() == QLatin1String("xcb") &&
                                       !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
  return real;
}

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
      {"Delete", 0xffff}, {"alt", 0xffe9},    {"ctrl", 0xffe3},  {"shift", 0xffe1}};
  if (tabla.contains(nombre)) return tabla.value(nombre);
  if (nombre.size() > 1 && nombre[0] == QLatin1Char('F') && nombre.mid(1).toInt() > 0)
    return 0xffbe + quint32(nombre.mid(1).toInt() - 1);
  return nombre.isEmpty() ? 0 : nombre[0].unicode();
}

// Lets the events the X server sends arrive and run out.
inline void esperaReal(int ms = 60) {
  QElapsedTimer t;
  t.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (EnPantallaReal()) QThread::msleep(2);
  } while (EnPantallaReal() && t.elapsed() < ms);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Runs xdotool with the arguments, the program's events going on meanwhile
// (a click that opens a modal window runs that window's loop in here).
inline void xdotool(const QStringList& args) {
  QProcess x;
  x.start(QStringLiteral("xdotool"), args);
  x.waitForStarted();
  while (x.state() != QProcess::NotRunning) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    x.waitForFinished(5);
  }
  esperaReal();
}

// A left click at `p` (the widget's centre when null) of the widget.
inline void clicUsuario(QWidget* w, QPoint p = {}) {
  if (p.isNull()) p = w->rect().center();
  if (!EnPantallaReal()) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
    return;
  }
  const QPoint g = w->mapToGlobal(p);
  if (EnVnc()) {
    VisorVnc& v = VisorVnc::el();
    v.puntero(g, 0);
    esperaReal(20);
    v.puntero(g, 1);
    esperaReal(20);
    v.puntero(g, 0);
    esperaReal();
    return;
  }
  xdotool({"mousemove", QString::number(g.x()), QString::number(g.y()), "sleep", "0.02", "click", "1"});
}

// The mouse wheel turned `clics` notches at `p` (the widget's centre when
// null) of the widget: towards the user (down the page) when positive.
inline void ruedaUsuario(QWidget* w, int clics, QPoint p = {}) {
  if (p.isNull()) p = w->rect().center();
  const QPoint g = w->mapToGlobal(p);
  const int n = std::abs(clics);
  if (!EnPantallaReal()) {
    for (int i = 0; i < n; ++i) {
      QWheelEvent e(QPointF(p), QPointF(g), QPoint(), QPoint(0, clics > 0 ? -120 : 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(w, &e);
    }
    return;
  }
  if (EnVnc()) {
    // Buttons 4 and 5 of the viewer's pointer are the wheel's notches.
    VisorVnc& v = VisorVnc::el();
    for (int i = 0; i < n; ++i) {
      v.puntero(g, clics > 0 ? 16 : 8);
      esperaReal(20);
      v.puntero(g, 0);
      esperaReal(20);
    }
    esperaReal();
    return;
  }
  xdotool({"mousemove", QString::number(g.x()), QString::number(g.y()), "sleep", "0.05", "click", "--repeat",
           QString::number(n), "--delay", "40", clics > 0 ? "5" : "4"});
}

// A key (xdotool's name for it, as "Escape", "alt+f"; `qt` the same key for
// Qt's test events) to the box with the keyboard focus in window `w`.
inline void teclaUsuario(QWidget* w, const QString& nombre, Qt::Key qt, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  if (!EnPantallaReal()) {
    // To the box with the keyboard, as the desktop gives it.
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && (foco == w || w->isAncestorOf(foco)) ? foco : w, qt, mod);
    return;
  }
  if (EnVnc()) {
    QList<quint32> teclas;
    for (const QString& parte : nombre.split(QLatin1Char('+'))) teclas << keysymDe(parte);
    for (quint32 k : teclas) VisorVnc::el().tecla(k, true);
    for (auto k = teclas.crbegin(); k != teclas.crend(); ++k) VisorVnc::el().tecla(*k, false);
    esperaReal();
    return;
  }
  xdotool({"key", nombre});
}

// Whether the screen shows the window `w` as it draws itself: on the real
// screens most of the pixels at its place are its own picture's (a window
// that the platform takes for shown may be missing from what the screen
// draws); elsewhere, whether it is visible.
inline bool SeVeEnPantalla(QWidget* w) {
  if (!w || !w->isVisible()) return false;
  if (!EnPantallaReal()) return true;
  esperaReal();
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
