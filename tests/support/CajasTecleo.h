#pragma once
// The date and number boxes of a window, clicked as a user clicks them: each
// click, whether it brings the focus or finds it already in the box, leaves
// the box's whole text selected, so the digits typed next replace it (a full
// date box takes no further digit). Needs Qt6::Test and the ui area.

#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace testing_support {

// The boxes of the window that a user can type into and that a click does not
// leave wholly selected, by name (empty when every box does).
inline QStringList CajasQueNoSeleccionanAlPulsar(QWidget* ventana) {
  QStringList fallan;
  QList<TnControl::TnEntrada*> cajas;
  for (auto* f : ventana->findChildren<TnControl::txtFec*>()) cajas << f;
  for (auto* n : ventana->findChildren<TnControl::txtNum*>()) cajas << n;
  for (TnControl::TnEntrada* caja : cajas) {
    if (!caja->isVisible() || !caja->isEnabled() || caja->isReadOnly() || caja->text().isEmpty()) continue;
    caja->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    if (!caja->hasFocus()) continue;  // the window sent the focus elsewhere
    caja->deselect();
    caja->setCursorPosition(int(caja->text().size()));
    // The focus is already here: the click finds it.
    QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(4, caja->height() / 2));
    if (caja->selectedText() != caja->text()) fallan << caja->objectName();
  }
  return fallan;
}

}  // namespace testing_support
