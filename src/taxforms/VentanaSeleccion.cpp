#include "taxforms/VentanaSeleccion.h"

#include "invoicing/tools/ModPdf.h"
#include "ui/grid/TnGrid.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>

namespace seleccion {

void CambiaMarca(ui::grid::TnGrid& lista, const std::function<void(int, bool)>& cambia) {
  if (lista.Row() < 0 || lista.filas() == 0) return;
  const int nexp = lista.valor("NExp").toInt();
  cambia(nexp, lista.valor("Marca").toInt() != 0);
  lista.Refrescar();
  for (int i = 0; i < lista.filas(); ++i) {
    lista.setRow(i);
    if (lista.valor("NExp").toInt() == nexp) break;
  }
}

void AlActivar(QDialog& ventana, QEvent* e, const std::function<void()>& activa) {
  // The guard is the window's own: one window's activation never holds back
  // another's.
  static constexpr const char* kDentro = "seleccionActivando";
  if (e->type() == QEvent::ActivationChange && ventana.isActiveWindow() && !ventana.property(kDentro).toBool()) {
    const QPointer<QDialog> sigue(&ventana);  // `activa` may close it for good
    ventana.setProperty(kDentro, true);
    activa();
    if (sigue) sigue->setProperty(kDentro, false);
  }
}

bool Tecla(QDialog& ventana, QKeyEvent* e, const std::function<void()>& salir) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(&ventana);
    return true;
  }
  if (e->key() == Qt::Key_Escape) {
    salir();
    return true;
  }
  return false;
}

}  // namespace seleccion
