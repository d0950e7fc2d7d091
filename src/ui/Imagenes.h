#pragma once
// The program's shared pictures, drawn at run time: the label pictures
// (ImgLbot), the button pictures (ImgBotones), the heading and button images
// (ImgTit, ImgBtn), the message-box icons and the record toolbar's icons.

#include <QColor>
#include <QPixmap>

namespace ui::imagenes {

// Picture n (from 1) of the label image list: 12 a blue tick, 6 a red cross,
// 17 a blue return arrow, 2 an exit door; others a neutral glyph.
QPixmap lbot(int n);
// Picture n (from 1) of the button image list: 1 accept, 2 exit, 7 search.
QPixmap botones(int n);
// Heading picture (stretched as a background) and the standard button image.
QPixmap titulo(const QSize& size = {368, 69});
QPixmap boton();
// Message-box icon cell 1 to 7 (stop, warning, information, question,
// persons, keys, magnifier), 16 x 16 on the given background.
QPixmap iconoMensaje(int celda, const QColor& fondo = Qt::transparent);
// Record toolbar icon 1 to 14.
QPixmap iconoBarra(int n);

}  // namespace ui::imagenes
