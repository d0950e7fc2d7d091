#pragma once
// The wheel over every drop-down list of a window with the focus elsewhere:
// the list keeps its value (the wheel goes on to what holds it). Only the
// list's own handling runs: its signals are held, so no handler of the
// window acts on a value the wheel might give.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>
#include <QWheelEvent>
#include <QWidget>

namespace testing_support {

struct ListasRueda {
  int probadas = 0;
  QStringList clases;  // the class of every list tried
  QStringList fallos;  // "window.list: what the wheel did"

  void prueba(QWidget* ventana, const QString& donde) {
    if (!ventana) return;
    for (QComboBox* lista : ventana->findChildren<QComboBox*>()) {
      if (!lista->isEnabled() || lista->count() < 2) continue;
      ++probadas;
      const QString clase = QString::fromLatin1(lista->metaObject()->className());
      if (!clases.contains(clase)) clases << clase;
      // The focus elsewhere, as when the pointer passes over the list.
      if (lista->hasFocus() || lista->isAncestorOf(QApplication::focusWidget())) lista->clearFocus();
      const QSignalBlocker quieta(lista);
      const int antes = lista->currentIndex();
      const QString texto = lista->currentText();
      if (antes < 0) lista->setCurrentIndex(0);
      const int desde = lista->currentIndex();
      for (const int paso : {-120, -120, 120, 120, 120}) {
        const QPointF p = lista->rect().center();
        QWheelEvent e(p, lista->mapToGlobal(p), QPoint(), QPoint(0, paso), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(lista, &e);
        if (lista->currentIndex() != desde) {
          fallos << donde + "." + lista->objectName() + " (" + clase + "): the wheel set \"" + lista->currentText() +
                        "\"";
          break;
        }
      }
      lista->setCurrentIndex(antes);
      if (lista->isEditable()) lista->setEditText(texto);
    }
  }
};

}  // namespace testing_support
