// The Esc that closes a window's open list is the list's, however the screen
// orders the key's events (an X server gives its press to the list's own
// window, Qt's VNC screen to the window's box once the list closed at the
// key's shortcut stage); the next Esc is the window's, once.

#include "ui/dialogs/TablaTeclas.h"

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

TEST(TablaTeclas, ElEscQueCierraLaListaEsDeLaListaYElSiguienteDeLaVentana) {
  for (const bool pulsacionALaCaja : {false, true}) {
    SCOPED_TRACE(pulsacionALaCaja ? "the press to the box (VNC)" : "the press to the list (X)");
    QWidget ventana;
    auto* lista = new QComboBox(&ventana);
    lista->addItems({"PENDIENTE", "DUDEREADO"});
    (new QVBoxLayout(&ventana))->addWidget(lista);
    int salidas = 0;
    ui::teclas::TablaTeclas tabla(
        &ventana, {{Qt::Key_Escape, true, ui::teclas::Efecto::Sale, "sale", [&salidas] { ++salidas; }}});
    ventana.show();
    lista->setFocus();
    QApplication::processEvents();
    lista->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(QApplication::activePopupWidget());
    QWidget* vista = lista->view();
    envia(vista, QEvent::ShortcutOverride);
    lista->hidePopup();  // (where the list closes at the shortcut stage)
    QApplication::processEvents();
    envia(pulsacionALaCaja ? static_cast<QWidget*>(lista) : vista, QEvent::KeyPress);
    envia(lista, QEvent::KeyRelease);
    EXPECT_EQ(salidas, 0);
    // The next Esc, in the box: the window's.
    envia(lista, QEvent::ShortcutOverride);
    envia(lista, QEvent::KeyPress);
    envia(lista, QEvent::KeyRelease);
    EXPECT_EQ(salidas, 1);
  }
}

}  // namespace
