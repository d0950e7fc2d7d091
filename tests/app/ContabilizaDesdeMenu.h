#pragma once
// The running program's tests: Utilidades > Contabilización de Zerorivu
// chosen from the invoice window's menu, and its window activated as the
// user's click activates it; and the entry it posts read back.

#include "accounting/posting/frmContabiliza.h"
#include "db/Database.h"
#include "foundation/TorRCom.h"
#include "invoicing/window/Frmduderea.h"
#include "invoicing/window/MenuDuderea.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QString>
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

// Entry `entrada` of 2021 in the accounting's journal: its debits (or its
// credits) on the accounts that start with `cuenta`, to cents.
inline double SumaAsiento(db::Connection& conta, int entrada, const QString& cuenta, bool debe) {
  auto rs = conta.query(
      QString("SELECT SUM(%1) FROM diario WHERE dia_asien = ? AND ejer = 2021 AND dia_cuent LIKE ?")
          .arg(debe ? "dia_debe" : "dia_haber"),
      {entrada, cuenta + "%"});
  return rs->eof() ? 0.0 : TorRCom::Redondea(rs->value(0).toDouble(), 2);
}

}  // namespace duderea_nueva
