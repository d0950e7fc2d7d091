#pragma once
// The running program's tests: a new invoice started in the invoice window
// as a user starts one (series, F2 and Enter in the number field, then the
// client's code and Enter).

#include "invoicing/window/Frmduderea.h"
#include "ui/controls/TnControl.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace duderea_nueva {

inline void pulsa(QWidget* w, int key) {
  QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &r);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// A new invoice of the series; with a client code, that client is entered
// (a code that does not exist asks: the caller scripts the answer). The
// client field is enabled afterwards unless a test failed.
inline void Nueva(Frmduderea* f, const QString& serie, const QString& cliente = {}) {
  f->Txtser()->setText(serie);
  pulsa(f->Txtser(), Qt::Key_Return);
  pulsa(f->TxtNfac(), Qt::Key_F2);
  pulsa(f->TxtNfac(), Qt::Key_Return);
  ASSERT_TRUE(f->Txtclien()->isEnabled());
  if (cliente.isEmpty()) return;
  f->Txtclien()->setText(cliente);
  pulsa(f->Txtclien(), Qt::Key_Return);
}

}  // namespace duderea_nueva
