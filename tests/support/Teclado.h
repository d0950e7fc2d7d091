#pragma once
// What a window test does as the user would: lets the events of a step run
// out, and presses one key (down and up) on a control.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace testing_support {

inline void espera() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

inline void tecla(QWidget* w, int key) {
  QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &r);
}

}  // namespace testing_support
