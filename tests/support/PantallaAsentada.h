#pragma once
// Which screen the tests run on, and the waits for a state of it that every
// window test shares (no input helpers: those are in PantallaReal.h).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <functional>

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

// Turns the event loop until `cond` holds, for at most `ms` milliseconds:
// whether it held. The wait for a state (a menu shown, a window active or
// closed, an event arrived), never a pause of its own length.
// With `que` and MORVAN_ENTRADA_TIEMPOS set, the time it took is told on
// standard error.
inline bool esperaHasta(const std::function<bool()>& cond, int ms = 5000, const char* que = nullptr) {
  QElapsedTimer t;
  t.start();
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const bool hecho = cond();
    if ((hecho || t.elapsed() >= ms) && que && qEnvironmentVariableIsSet("MORVAN_ENTRADA_TIEMPOS"))
      std::fprintf(stderr, "state: %s %s after %lld ms\n", que, hecho ? "held" : "did NOT hold",
                   static_cast<long long>(t.elapsed()));
    if (hecho) return true;
    if (t.elapsed() >= ms) return false;
    QThread::msleep(1);  // sleep-is-time: the interval between two looks at the condition
  }
}

// Lets what the input given so far set off run out: each event the helpers
// below gave has reached the program (they wait for it) and the events it
// posted have run. `ms` is no pause: the events are not awaited longer
// than the bound of their own helper.
inline void esperaReal(int ms = 0) {
  Q_UNUSED(ms);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// A window just shown, as the user first sees it: on the real screens once
// the platform has exposed it and (on X) the window manager has framed it,
// and every geometry change the screen sent until then has reached the
// window (each size the window went through on its way arrives as an
// event, and a check between two of them measures one that no user sees).
// Bounded by `ms`; whether it settled (a window the screen never frames is
// checked as it stands).
inline bool AsentadaEnPantalla(QWidget* w, int ms = 5000) {
  if (!EnPantallaReal() || !w || !w->isWindow() || !w->isVisible() || !w->windowHandle()) return true;
  QWindow* v = w->windowHandle();
  const bool sinMarco = EnVnc() || (w->windowFlags() & Qt::FramelessWindowHint);
  const bool asentada = esperaHasta([&] { return v->isExposed() && (sinMarco || !v->frameMargins().isNull()); }, ms,
                                    "window exposed and framed");
  QGuiApplication::sync();
  esperaReal();
  return asentada;
}

}  // namespace testing_support
