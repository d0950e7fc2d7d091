#pragma once
// The vehicle inspection-station field of the vehicle windows: offers the
// stations of a province (table EstacionITV of catalog "COMUN") when the field
// is empty and checks the code typed or chosen.

#include <QString>

class QObject;

namespace ComunF {

// The station code when the province has it; the control's "Tag" property
// then holds the station's name. Otherwise an empty result and an empty Tag;
// a typed code stays in the field, and leaving the pick window without a
// choice empties it. The control is any object with a "text" property (the
// station field of the window).
QString EligeEstacionItv(QObject* campo, const QString& provincia);

}  // namespace ComunF
