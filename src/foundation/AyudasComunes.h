#pragma once
// Small text helpers that windows of every area share (number masks, splitting
// a long text into printable lines, apostrophes), the empty-rows test of a
// grid's data, and the colour presets of the window background gradient.

#include "foundation/TorRCom.h"

#include <QString>
#include <cstdint>

class QAbstractItemModel;

namespace ComunF {

// Format mask for e integer digits and d decimals: "0" with "#" in front for
// each further digit and "," before every third; then "." and d zeros (the
// point even when d is 0). (4, 2) "#,##0.00"; (1, 0) "0.".
QString MascaraNumero(std::uint8_t enteros, std::uint8_t decimales);

// The text cut into lines of at most `ancho` characters (first line at index
// 1): at a line break (carriage return and line feed, both dropped), else
// after the last blank within the width (which stays at the line's end), else
// at the width. An empty text gives one empty line. At the 254th piece it warns
// "en parseo con bucle sin salida " + the rest; a text that needs more than
// 255 pieces (a width of 0) throws TorRCom::Error 6 "Overflow".
TorRCom::Vector PartirTexto(const QString& texto, std::uint8_t ancho);

// Every apostrophe becomes a blank; the length is unchanged.
QString QuitaApostrofes(const QString& texto);

// True when the grid's data holds no row, or there is none at all.
bool VectorVacio(const QAbstractItemModel* datos);

// An empty text.
QString FuncionVacia();

}  // namespace ComunF

namespace Mutilidades {

// The start colour and the step per band of the background gradient of an
// application code ("A", "T", "M", "O"; any other code the green-grey preset).
void ColoresAplicacion(const QString& codigo, double& rojo, double& verde, double& azul, double& pasoRojo,
                       double& pasoVerde, double& pasoAzul);

}  // namespace Mutilidades
