#include "casefiles/widgets/OpcionesExpediente.h"

#include "casefiles/editor/EditorExpediente.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace casefiles {

QString VentanaActivaDe(const QWidget* ventana) {
  QWidget* a = QApplication::activeModalWidget();
  if (!a) a = QApplication::activeWindow();
  if (!a) return {};
  // Inside the main window the active one is its active child.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(ventana->parentWidget()); sub && sub->mdiArea() && a == sub->window()) {
    QMdiSubWindow* activa = sub->mdiArea()->activeSubWindow();
    return activa && activa->widget() ? activa->widget()->objectName() : QString();
  }
  return a->objectName();
}

void AbreMenuOpciones(EditorExpediente& ed, const QWidget* ventana, QMenu* menu, const QWidget* boton) {
  if (!ed.AbreOpciones(VentanaActivaDe(ventana), ventana->objectName())) return;
  menu->clear();
  const auto& ofrecidas = ed.P().opciones.ofrecidas;
  for (int n = 1; n <= 9; ++n) {
    if (!ofrecidas[size_t(n - 1)]) continue;
    QAction* a = menu->addAction(EditorExpediente::TextoOpcion(n));
    a->setObjectName(QStringLiteral("opcion%1").arg(n));
    a->setData(n);
  }
  menu->popup(boton->mapToGlobal(QPoint(0, boton->height())));
}

void MuestraLista(QListWidget* lista, const QStringList& elementos) {
  QStringList actuales;
  for (int i = 0; i < lista->count(); ++i) actuales << lista->item(i)->text();
  if (actuales == elementos) return;
  lista->clear();
  lista->addItems(elementos);
}

}  // namespace casefiles
