// The activation guard the form 06 and form 620 windows share: a window's
// activation is never run within itself, and never held back by another
// window's activation in progress.

#include "taxforms/VentanaSeleccion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>

namespace {

void activaYa(QDialog& d) {
  d.show();
  d.activateWindow();
  QApplication::processEvents();
}

TEST(VentanaSeleccion, EachWindowGuardsOnlyItsOwnActivation) {
  QDialog a, b;
  activaYa(a);
  if (!a.isActiveWindow()) GTEST_SKIP() << "the platform does not activate windows";
  QEvent cambio(QEvent::ActivationChange);
  int deA = 0, deB = 0;
  seleccion::AlActivar(a, &cambio, [&] {
    ++deA;
    seleccion::AlActivar(a, &cambio, [&] { ++deA; });  // within itself: not run
    activaYa(b);
    seleccion::AlActivar(b, &cambio, [&] { ++deB; });  // another window: run
    activaYa(a);
  });
  EXPECT_EQ(deA, 1);
  EXPECT_EQ(deB, 1);
  seleccion::AlActivar(a, &cambio, [&] { ++deA; });  // the guard is released
  EXPECT_EQ(deA, 2);
}

}  // namespace
