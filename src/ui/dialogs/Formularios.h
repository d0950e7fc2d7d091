#pragma once
// The program's loaded windows, in the order in which they were loaded (index
// 0, as a rule, the main window), and the routines that every window uses on
// them: finding one by name, centring it in the main window, disabling the
// opener while a child is open, Enter to the next field.

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QColor;
class QLabel;
class QWidget;
namespace TnControl {
class TnBoton;
}

namespace ui::formularios {

// A label of a window: its name, letter (family and size in points) and the
// colour of its text.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& letra, double puntos, const QColor& color);
// A button of a dialog laid out by hand: its name, caption and button image
// IdImg, and no default on Enter (the fields handle Enter themselves).
TnControl::TnBoton* Boton(QWidget* padre, const char* nombre, const QString& texto, int idImg);
// The "&Aceptar" (Cmdaceptar) and "&Salir" (Cmdsal) buttons of a prompt, in a
// right-aligned row added at the foot of its layout.
struct AceptarSalir {
  TnControl::TnBoton* aceptar;
  TnControl::TnBoton* salir;
};
AceptarSalir FilaAceptarSalir(QWidget* padre, QBoxLayout* layout);

// Adds a window to the loaded windows (once); it leaves the list when it is
// destroyed. Windows are also added on their first show once the tracker is
// installed.
void Registra(QWidget* ventana);
// Follows every top-level window of the program from its first show.
void InstalaSeguimiento();
// The loaded windows, in load order.
QList<QWidget*> Cargados();
// A window's name: its object name, or its class name when it has none.
QString Nombre(const QWidget* ventana);
QStringList Nombres();
// The main window: the first loaded window, or none.
QWidget* Principal();

// Position, in twips, of a window w x h centred in a main window W x H, moved
// up by `arriba` twips: ((W - w) \ 2 - 100, (H - h) \ 2 - arriba).
QPoint Centrado(QSize principal, QSize ventana, int arriba);

}  // namespace ui::formularios

namespace TorRCom {
// Index of the first loaded window with that name (case ignored); -1 when
// none (0 is a window: the main one, as a rule).
int IndiceFormulario(const QString& nombre);
// Centres loaded window `indice` in the main window, 350 twips up; an index
// of no loaded window (-1) moves nothing.
void CentraFormulario(int indice, QWidget* principal);
// The same for the window given, loaded from then on (a window centring
// itself as it loads: no lookup by a name another window may share).
void CentraFormulario(QWidget* ventana, QWidget* principal);
}  // namespace TorRCom

namespace Mutilidades {
bool FormularioCargado(const QString& nombre);
// Moves the focus to the next field (Enter in the field handlers).
void TeclaSiguiente();
// Sends an Up-arrow key to the field that has the focus.
void TeclaAnterior();
}  // namespace Mutilidades

namespace ComunF {
// Button and picture images of a window: a TnBoton with IdImg and TipoIcon
// takes button image IdImg; with TipoIcon 0, label image IdImg; an image
// (QLabel) whose "DataField" property is a number other than 0 takes that label
// image.
void PonIconosBotones(QWidget* ventana);
// Images, then the position in the main window: centred (420 twips up), or
// centred on the axes asked and 0 on the others.
void PreparaFormulario(QWidget* ventana, bool centrar, bool horizontal = false, bool vertical = false);
// Enables or disables the window loaded just before the given one; nothing
// when the given one is no loaded window (not a window, or not registered)
// or is the first, and never a window that holds it.
void ActivaFormularioPrevio(bool activar, QWidget* ventana);
// From a child's close: enables its opener again.
void CierraFormularioHijo(QWidget* ventana);
}  // namespace ComunF
