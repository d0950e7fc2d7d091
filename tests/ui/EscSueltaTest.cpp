// Esc released in a window closes it, but not the Esc that closed one of its
// drop-down lists or menus: that press goes to the list (a window of its
// own), and its release, reaching the window's box afterwards, is no exit.

#include "ui/dialogs/EscSuelta.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void envia(QWidget* w, QEvent::Type tipo) {
  QKeyEvent k(tipo, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(w, &k);
}

TEST(EscSuelta, TheEscThatClosesADropDownListLeavesTheWindowOpen) {
  QWidget ventana;
  auto* l = new QVBoxLayout(&ventana);
  auto* lista = new QComboBox(&ventana);
  lista->addItems({"0 - Normal o sencilla", "1 - Notificación de venta"});
  l->addWidget(lista);
  int cierres = 0;
  ui::EscSueltaCierra(&ventana, [&cierres] { ++cierres; });
  ventana.show();
  QApplication::processEvents();
  lista->showPopup();
  QApplication::processEvents();
  // The press in the list's own window, the release in the box.
  envia(lista->view(), QEvent::KeyPress);
  envia(lista, QEvent::KeyRelease);
  EXPECT_EQ(cierres, 0);
  lista->hidePopup();
  // Esc in the window itself leaves it.
  envia(lista, QEvent::KeyPress);
  envia(lista, QEvent::KeyRelease);
  EXPECT_EQ(cierres, 1);
}

}  // namespace
