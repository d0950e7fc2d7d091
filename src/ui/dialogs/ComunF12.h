#pragma once
// The traffic side's look of a window, applied while it loads, and the place
// of a window in the middle of the main window's working area.
//
// With the company's case-file kind "G" the window and its frames, check
// boxes, option buttons and picture boxes take the theme background (a
// picture box named "PicCabe", any case, or with the Tag "N" keeps its own),
// the shape "shbotones" the button band colour, grid headings the theme
// background with black text, unlocked text, number and date boxes the focus
// background 16768990 with black text (kept as their "FocoBackColor"), message
// labels no gradient ("TipoDegradado" 0) and black text, combo boxes black
// text, and buttons with an IdImg their picture of the button images. In every
// company the image "imgsiga" takes the brand picture: the traffic picture for
// "G"; else the distributor's when one is set, else the maker's. Nothing is
// created, moved or hidden.

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QtGlobal>

class QWidget;

namespace ComunF12 {

// Colour numbers, 0x00BBGGRR.
inline constexpr quint32 kFondoTema = 13160660;      // 212, 208, 200
inline constexpr quint32 kBandaBotones = 12367535;   // 175, 182, 188
inline constexpr quint32 kFocoEditable = 16768990;   // 222, 223, 255
inline constexpr quint32 kTexto = 0;

// The main window's brand pictures: traffic ("ImgSiga"), the distributor's
// ("ImagenSv47") and the maker's ("Imgtornal"). Drawn ones until the program
// sets its own.
struct Marcas {
  QPixmap siga, colaborador, fabricante;
};
Marcas& Imagenes();

void AplicaEstiloFormulario(QWidget* ventana);

// Position, in twips, of a window w x h in a main window W x H whose tool band
// and status bar are `banda` and `estado` high:
// ((W - w) \ 2 - 100, (H - banda - estado - h) \ 2 - 420).
QPoint PosicionMDI(QSize principal, int banda, int estado, QSize ventana);
// Places a loaded window (found by its name) there; the tool band is the main
// window's "CoolBar1", the status bar its "Stb". Its size is not changed.
void CentraFormularioMDI(QWidget* ventana);

}  // namespace ComunF12
