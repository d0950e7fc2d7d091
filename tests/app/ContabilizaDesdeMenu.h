#pragma once
// The running program's tests: Utilidades > Contabilización de Zerorivu
// chosen from the invoice window's menu, and its window activated as the
// user's click activates it.

#include "accounting/posting/frmContabiliza.h"
#include "invoicing/window/Frmduderea.h"
#include "invoicing/window/MenuDuderea.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace duderea_nueva {

// `c` is the posting window shown, or null after a failed check.
inline void AbreContabiliza(Frmduderea* f, frmContabiliza*& c) {
  c = nullptr;
  auto* menu = f->findChild<Duderea::MenuDuderea*>();
  ASSERT_TRUE(menu);
  menu->Accion("mnuNOTraspaso")->trigger();
  testing_support::espera();
  for (QWidget* x : QApplication::topLevelWidgets())
    if (auto* y = dynamic_cast<frmContabiliza*>(x); y && y->isVisible()) c = y;
  ASSERT_TRUE(c);
  QEvent activa(QEvent::WindowActivate);
  QCoreApplication::sendEvent(c, &activa);
}

}  // namespace duderea_nueva
