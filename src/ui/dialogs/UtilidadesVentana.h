#pragma once
// Window and shell helpers every window uses: the stacking order on
// deactivation, opening a document with the program the desktop associates
// with it, choosing a folder, and refusing a required field left empty.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QAction;
class QUrl;
class QLineEdit;
class QWidget;

namespace Mutilidades {

// A window of which one instance stands at a time: made (deleted when it
// closes) the first time, then shown (restored when minimised), raised and
// activated each time. The
// arguments after the parent go first to the window's constructor, the parent
// last; they count only when the window is made.
template <class W, class... Args>
W* VentanaUnica(QPointer<W>& ventana, QWidget* padre, const Args&... argumentos) {
  if (!ventana) {
    ventana = new W(argumentos..., padre);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
  }
  if (ventana->isMinimized()) ventana->setWindowState(ventana->windowState() & ~Qt::WindowMinimized);
  ventana->show();
  ventana->raise();
  ventana->activateWindow();
  return ventana;
}

// Connects a menu entry to what it runs. Picked by the user in its menu or
// menu bar (a click, a key), it runs once the menu has closed and the pick is
// over (a queued call): a modal window it opens runs its loop with the menus
// at rest, not inside the menu's handling of the click. Triggered otherwise
// (its shortcut, code), it runs at once.
void ConectaEntradaMenu(QAction* entrada, QObject* contexto, std::function<void()> accion);

// A caption as it is shown: its mnemonic marks gone, a doubled "&&" one '&'.
QString SinMnemonicos(QString caption);
// A label's caption as a message names the box it labels: without mnemonic
// marks and the dots, colons and blanks that lead the eye to the box
// ("Cuenta Iva ......" is "Cuenta Iva"). For a logic that keeps its labels'
// captions itself.
QString TituloDeEtiqueta(const QString& caption);
// A logic's columns with the captions of the labels it shows them under, as
// written in the window (UTF-8), each as TituloDeEtiqueta: the table a
// refusal names its columns by (db::captionsOf).
std::vector<std::pair<QString, QString>> TitulosDeEtiquetas(
    std::initializer_list<std::pair<const char*, const char*>> etiquetas);
// A box's name as its window shows it: the caption of the label whose buddy
// it is (else the label its layout puts on its left or above it, or before it
// in a row or column), as TituloDeEtiqueta; empty when no label names it.
QString EtiquetaDe(const QWidget* caja);
// The caption the user reads for a control: a check or option box's own
// text, else its label (EtiquetaDe), else the title of the group that holds
// it; the same marks, dots and blanks left out, on one line; empty when none.
QString TituloDe(const QWidget* control);

// Whether another window stands in front of this one: another child of the
// main window (the window is a child and is not the active child), or a
// separate window brought to the front (TraeAlFrente) that the window manager
// has not made active yet. A window repainted after an action it ran must
// then leave the focus where it is: a focus put into it asks for its own
// window's activation, which brings it back over the window the action opened.
bool OtraVentanaDelante(const QWidget* ventana);

// A window opened again: its frame (its sub-window in the main window's area,
// or the separate window itself, restored when minimised) shown, in front of
// the others, active and on screen: maximised when asked, else moved back
// inside the area (the screen's, for a separate window) where it lies partly
// outside it. Done again once the event that asked for it is over, since
// closing a menu or another sub-window hands the activation back to the
// window it came from; that second time not when another window was brought
// to the front meanwhile, which stays in front.
void TraeAlFrente(QWidget* ventana, bool maximizada = false);

// Changes where the window stands among the others, position and size kept.
// The text is the insert-after position as a number: empty or "1" behind all
// the others, "0" in front of them, "-1" always on top, "-2" no longer always
// on top. Windows call it with the empty text when they lose the activation.
void OrdenVentana(QWidget* ventana, const QString& posicion);

// Opens the document (a Windows-era path is mapped to the local one; an
// address such as "http://..." or "mailto:..." is opened as it is) with the
// program the desktop associates with it. The show command of the callers is
// accepted for their sake; the desktop decides how the program shows. True
// when it was opened; a file that does not exist is not.
bool AbreDocumento(const QString& ruta, int mostrar = 1);

// Where the file dialogs start: the office's data folder, else the program
// folder, else the user's home (never the process's working folder).
QString CarpetaOficina();
// Lets the user choose a folder: its path, or the empty text when cancelled.
// The flags and the network root of the callers are accepted and have no
// effect: the folder dialog always offers the file-system folders, starting
// in CarpetaOficina().
QString EligeCarpeta(QWidget* propietario, const QString& titulo, int opciones = 0, bool red = false);
// Shows a stored folder in a folder box as this computer names it (the one
// the files go to, as EligeCarpeta gives it), the box's limit widened to a
// longer name; `porDefecto` when none is stored.
void MuestraCarpeta(QLineEdit* caja, const QString& guardada, const QString& porDefecto);

// What opening a document and choosing a folder do: by default the desktop's
// opener and the folder dialog. Tests replace them so that nothing is opened
// and no dialog waits; each returns the one it replaces (an empty function
// restores the default).
using Abridor = std::function<bool(const QUrl&)>;
Abridor PonAbridor(Abridor abridor);
using SelectorCarpeta = std::function<QString(QWidget* propietario, const QString& titulo)>;
SelectorCarpeta PonSelectorCarpeta(SelectorCarpeta selector);

}  // namespace Mutilidades

namespace ComunF {

// True when the required field is empty: kind "S" its text trimmed, "D" its
// text as a date is the empty date, any other kind its text as a number is 0.
// Then the message is shown (information icon, the application's title) and
// the field, when enabled, takes the focus. Throws TorRCom::ErrorConversion
// when a number or date kind meets a text that is not one.
bool CampoVacio(QWidget* control, const QString& tipo, const QString& mensaje);

}  // namespace ComunF
