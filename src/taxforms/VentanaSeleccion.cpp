#include "taxforms/VentanaSeleccion.h"

#include "invoicing/tools/ModPdf.h"
#include "ui/grid/TnGrid.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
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

bool AyudaYEnter(QObject* o, QEvent* e, QLabel& ayuda, QObject* lista, const QString& textoLista, QObject* exportar) {
  if (e->type() == QEvent::FocusIn) {
    if (o == lista) ayuda.setText(textoLista);
    else if (o == exportar) ayuda.setText(QString::fromUtf8("Generar Exportación."));
  }
  if (e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<QKeyEvent*>(e)->key();
  return k == Qt::Key_Return || k == Qt::Key_Enter;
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
