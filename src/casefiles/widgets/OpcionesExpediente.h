#pragma once
// What both case-file windows do alike with the options drop-down and the
// required-documents list: the window the user is in, the drop-down's menu
// filled from the options the editor offers and popped up under its
// button, and the list refilled only when its items changed.

#include <QString>
#include <QStringList>

class QListWidget;
class QMenu;
class QWidget;

namespace casefiles {

class EditorExpediente;

// The application's active window by name; inside the main window, its
// active child's.
QString VentanaActivaDe(const QWidget* ventana);
// The editor's check (refused from another window), then the menu of the
// options offered, under `boton`.
void AbreMenuOpciones(EditorExpediente& ed, const QWidget* ventana, QMenu* menu, const QWidget* boton);
void MuestraLista(QListWidget* lista, const QStringList& elementos);

}  // namespace casefiles
