#pragma once
// Clicks and keys as the user gives them. On the real screen
// (scripts/real-screen.sh: Qt's X platform under a window manager) they go
// through the X server with xdotool, so the window manager, the server's
// grabs and the platform's own handling of the pointer all take part; on the
// offscreen platform they are Qt's test events. A picture of the whole
// screen is saved on the real screen only.

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QWidget>

namespace testing_support {

inline bool EnPantallaReal() {
  static const bool real = QGuiApplication::platformName() == QLatin1String("xcb") &&
                           !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
  return real;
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
  xdotool({"mousemove", QString::number(g.x()), QString::number(g.y()), "sleep", "0.02", "click", "1"});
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
  xdotool({"key", nombre});
}

// The whole screen as the X server shows it, beside the test program.
inline void PantallazoReal(const QString& nombre) {
  if (!EnPantallaReal()) return;
  if (QScreen* s = QGuiApplication::primaryScreen())
    s->grabWindow(0).save(QCoreApplication::applicationDirPath() + "/" + nombre + "_pantalla.png");
}

}  // namespace testing_support
