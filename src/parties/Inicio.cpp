#include "parties/Inicio.h"

#include "parties/EnganchesParties.h"
#include "parties/LeeXmlAeat.h"
#include "startup/MMain.h"

namespace parties {

void InstalaInicio() {
  MMain::Ganchos().CargaXmlAeat = [](const QString& rutaInf) { LeeXmlAeat::CargaCatalogosInicio(rutaInf); };
  InstalaVentanas();
}

}  // namespace parties
