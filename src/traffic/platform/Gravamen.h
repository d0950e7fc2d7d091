#pragma once
// The transfer-tax rate of a used vehicle by the autonomous community of the
// province where the transfer is taxed, the fixed quota that replaces the
// rate for some old vehicles, and the note the community's rule asks to be
// shown. Pure: no database, no window. The quote window reaches it through
// MExpGestTrans::TextoGravamen() (traffic/transfers/Tarificacion.h), which
// shows the note.
//
//   double tipo = 0, cuota = 0;
//   QString nota;
//   const QString fija = MExpGestTrans::CalculaGravamen(22, 1200, 90, 11, tipo, cuota, false, nota);
//   // fija "S", tipo 0, cuota 20, nota empty

#include <QString>
#include <cstdint>

namespace MExpGestTrans {

// "S" when a fixed quota applies (the quota holds it, the rate is 0), else
// "N" with the rate in percent. The quota is written only by a fixed quota
// (and by community 2's small old vehicles, which pay 0). The note is the
// community's message, empty when it has none.
QString CalculaGravamen(std::uint8_t provincia, double cilindrada, std::int16_t kw, std::uint8_t edad, double& tipo,
                        double& cuota, bool sinModelo, QString& nota);

}  // namespace MExpGestTrans
