#pragma once
// Backgrounds of the program's choosing behind a window's own drawing: where
// the window would show its face colour (tab controls, frames, buttons) it
// shows a solid colour, a tiled picture or a two-colour gradient instead. The
// choice is kept as properties of the window ("MyStyle" 0 solid, 1 picture,
// 2 gradient, 3 pulsing gradient; "MySolidColor", "MyGradientColor1",
// "MyGradientColor2", "MyGradientDir", "MyPicture", "MyFadeTime"), and the
// background is laid into the window's palette, so the style draws it.
// Colours are 0x00BBGGRR; a value with the high bit set is a system colour.

#include <QBrush>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class QPainter;
class QWidget;

namespace ModSubClassing {

// A system colour (high bit set) as its current RGB value; any other value
// unchanged.
quint32 ColorSistema(quint32 color);
// 0x00BBGGRR (system colours translated) as a QColor.
QColor AColor(quint32 color);
// Red and green move by the amount, blue by blue x amount \ 192; limited to
// 255 for a positive amount and to 0 for a negative one.
quint32 DesplazarColor(quint32 color, int cantidad);
// One step of the pulsing gradient: the level rises (falls) by the step and
// turns at 255 (0).
void PasoFundido(int& nivel, bool& bajando, int paso);

// Keeps the solid background colour on the window; no repaint.
void FondoSolido(QWidget* ventana, quint32 color);
// Puts the window's background under its drawing, once; it follows later
// changes of the properties.
void Enganchar(QWidget* ventana);
bool EstaEnganchado(const QWidget* ventana);
// The brush the window's properties choose; none (Qt::NoBrush) for a style
// other than 0 to 3.
QBrush Fondo(const QWidget* ventana);

}  // namespace ModSubClassing

// Gives any number of windows a background of their own (solid, tiled picture,
// or a gradient drawn line by line), for as long as it holds them.
class CSubclass : public QObject {
  Q_OBJECT
 public:
  explicit CSubclass(QObject* parent = nullptr);
  ~CSubclass() override;

  // Writes the window's "MyStyle" and "MyGradientDir", the picture when one is
  // given and each colour that is not 0 (system colours translated, written
  // back), and lays the background; a window held already is taken afresh.
  void SubClassMe(QWidget* ventana, int estilo, const QPixmap* imagen, quint32& colorSolido, int& direccion,
                  quint32& color1, quint32& color2);
  // Lets every window go ("ImSubClassed" 0), from the last taken to the first.
  void Subclass_StopAll();
  // Repaints every window held.
  void Refresh_All();
  QList<QWidget*> Ventanas() const;

  // Draws the gradient from colour 1 to colour 2 one line a pixel, extent + 1
  // lines; both colours are written back translated.
  static void DrawGradient(quint32& color1, quint32& color2, int x, int y, int ancho, int alto, QPainter& p,
                           bool& horizontal);
  // The colours of those lines, in order.
  static QList<QColor> ColoresDegradado(quint32 color1, quint32 color2, int extension);

 private:
  QList<QPointer<QWidget>> ventanas_;
};
