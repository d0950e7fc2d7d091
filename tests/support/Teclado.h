#pragma once
// What a window test does as the user would: lets the events of a step run
// out, presses one key (down and up) on a control, and types a value into
// the box that has the focus.

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace testing_support {

inline void espera() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

inline void tecla(QWidget* w, int key, const QString& texto = {}) {
  QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier, texto);
  QCoreApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier, texto);
  QCoreApplication::sendEvent(w, &r);
}

// Types `texto` over what the focused box holds, key by key (the decimal
// comma as the comma key), then Enter, and lets the step's events run out.
inline void escribeEnFoco(const QString& texto) {
  QWidget* w = QApplication::focusWidget();
  ASSERT_NE(w, nullptr) << "no box has the focus to type " << texto.toStdString();
  if (auto* l = qobject_cast<QLineEdit*>(w)) l->selectAll();
  for (const QChar c : texto) tecla(w, c == u',' ? int(Qt::Key_Comma) : int(c.toUpper().unicode()), QString(c));
  tecla(w, Qt::Key_Return);
  espera();
}

}  // namespace testing_support
