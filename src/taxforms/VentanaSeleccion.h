#pragma once
// What the form 06 and form 620 windows share around their list of marked
// case files: the mark of one row turned over, the activation that runs once
// at a time, and the keys of the window (F1 its help page, Esc its exit).

#include <QDate>
#include <QPointer>
#include <QString>
#include <functional>

class QDialog;
class QEvent;
class QKeyEvent;
class QLabel;
class QObject;
namespace ui::grid {
class TnGrid;
}

namespace seleccion {

// The row under the cursor: its mark turned over through `cambia` (case
// number, marked now), the list read again and the cursor back on that case
// file. Nothing without a row.
void CambiaMarca(ui::grid::TnGrid& lista, const std::function<void(int nexp, bool marcada)>& cambia);
// Runs `activa` when the window becomes the active one, never within itself
// (a message shown by `activa` activates the window again); the guard is the
// window's own, so another window's activation runs meanwhile.
void AlActivar(QDialog& ventana, QEvent* e, const std::function<void()>& activa);
// F1 opens the window's help page, Esc runs `salir`; true when the key was one of them.
bool Tecla(QDialog& ventana, QKeyEvent* e, const std::function<void()>& salir);
// The start of the windows' event filter: the list and the export button put
// their help line in `ayuda` as they get the focus (the list `textoLista`);
// true when the event is an Enter press, which the window answers for its
// control.
bool AyudaYEnter(QObject* o, QEvent* e, QLabel& ayuda, QObject* lista, const QString& textoLista, QObject* exportar);

// The one window of class V open at a time (modeless), on the case file and
// its date: one open for another form or kind (its constructor's argument,
// kept in the member `Clase`) is closed first.
template <class V, QString V::*Clase>
V* AbreUna(const QString& clase, int nexp, const QDate& fecha) {
  static QPointer<V> una;
  if (una && (*una).*Clase != clase) una->close();
  if (!una) {
    una = new V(clase);
    una->setAttribute(Qt::WA_DeleteOnClose);
  }
  una->NExp = nexp;
  una->FecGes = fecha;
  una->show();
  una->raise();
  una->activateWindow();
  return una;
}

}  // namespace seleccion
