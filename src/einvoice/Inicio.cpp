#include "einvoice/Inicio.h"

#include "einvoice/FrmGDudereaE.h"
#include "invoicing/window/EDuderea.h"

namespace einvoice {

void InstalaInicio() {
  Duderea::AperturasEDuderea().FrmGDudereaE = [](const QString& eSer, std::int32_t eNFac) {
    FrmGDudereaE::Abre(eSer, eNFac);
  };
}

}  // namespace einvoice
