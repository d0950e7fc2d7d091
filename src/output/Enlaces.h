#pragma once
// Fills the entry points that routines of lower layers leave for the report
// engine (ComunF::GanchosComunes().ImprimeInforme), so a listing asked for
// below this layer prints through MICrystal. Called once at program start.

namespace MICrystal {
void EnlazaRutinasComunes();
}  // namespace MICrystal
