#pragma once
// Shared pieces of the grid and picker tests: keystrokes into a widget and the
// modal window now shown; with them the creation scripts of support/Scripts.h.

#include "support/Scripts.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace grid_prueba {

// Key presses, one a character (or a named key), into the widget.
inline void teclea(QWidget* w, const QString& texto) {
  for (QChar ch : texto) {
    QKeyEvent p(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &p);
  }
}
inline void tecla(QWidget* w, int key) {
  QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &r);
}

// Runs `accion` on the modal dialog of type T once it shows. It waits a few
// seconds at most, and never past the end of the test that asked.
template <class T>
void alMostrarse(std::function<void(T*)> accion) {
  auto intentos = std::make_shared<int>(0);
  auto paso = std::make_shared<std::function<void()>>();
  const auto* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
  *paso = [accion, intentos, paso, prueba] {
    if (::testing::UnitTest::GetInstance()->current_test_info() != prueba) return;
    T* d = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) d = t;
    if (d) {
      QApplication::processEvents();
      accion(d);
      return;
    }
    if (++*intentos < 300) QTimer::singleShot(10, *paso);
  };
  QTimer::singleShot(0, *paso);
}

}  // namespace grid_prueba
