#pragma once
// What both case-file windows do alike with the options drop-down and the
// required-documents list: the window the user is in, the drop-down's menu
// filled from the options the editor offers and popped up under its
// button, and the list refilled only when its items changed; and the case
// file's invoice opened in the invoice window.

#include "invoicing/window/MenuDuderea.h"

#include <QString>
#include <QStringList>

class QListWidget;
class QMenu;
class QPoint;
class QWidget;

namespace casefiles {

class EditorExpediente;

// The application's active window by name; inside the main window, its
// active child's.
QString VentanaActivaDe(const QWidget* ventana);
// Whether a point of the screen is on the window's own surface (the window
// or a plain panel of its layout, not a control).
bool SobreElFondo(const QWidget* ventana, const QPoint& global);
// The editor's check (refused from another window), then the menu of the
// options offered, under `boton`. While it is unfolded, a mouse move over
// the window's own surface folds it.
void AbreMenuOpciones(EditorExpediente& ed, const QWidget* ventana, QMenu* menu, const QWidget* boton);
// While `menu` is unfolded, a mouse move over the window's own surface, or
// over the own surface of one of `paneles` (frames of the window's layout
// that hold its controls), folds it. Installed once per menu.
void PliegaSobreElFondo(QMenu* menu, const QWidget* ventana, const QList<const QWidget*>& paneles = {});
void MuestraLista(QListWidget* lista, const QStringList& elementos);
// "Frmduderea" asked by a case-file window: the case file's invoice
// ("MuestraFact", "Serie", "Ejer") shown in the invoice window. False for
// any other window.
bool AbreDudereaDelExpediente(const QString& nombre, const Duderea::Propiedades& p);

}  // namespace casefiles
