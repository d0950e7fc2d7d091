#pragma once
// The common look every window takes when it loads: the standard pictures on
// picture buttons and reserved images, and, with a mode other than "Z", a
// vertical colour gradient as background with frames, check boxes and option
// buttons tinted to match. A control opts out of tinting with the Tag "N".

#include <QColor>
#include <QString>
#include <QVector>

class QWidget;

namespace Comun05 {

void PintaFormulario(QWidget* ventana, const QString& modo);

// Colour preset of a mode: start colour and increment per band.
struct Preset {
  double r, g, b, dr, dg, db;
};
Preset ColoresAplicacion(const QString& modo);
// The 256 band colours, from the bottom band (the start colour) upwards.
QVector<QColor> Bandas(const QString& modo);
// The tint of frames, check boxes and option buttons: the start colour plus
// 129 increments.
QColor ColorControles(const QString& modo);

}  // namespace Comun05
