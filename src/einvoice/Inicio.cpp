#include "einvoice/Inicio.h"

#include "einvoice/FrmDudereae.h"
#include "einvoice/FrmGDudereaE.h"
#include "invoicing/window/EDuderea.h"
#include "invoicing/window/MenuDuderea.h"

namespace einvoice {

void InstalaInicio() {
  Duderea::AperturasEDuderea().FrmGDudereaE = [](const QString& eSer, std::int32_t eNFac) {
    FrmGDudereaE::Abre(eSer, eNFac);
  };
  Duderea::AperturasEDuderea().FrmDudereae = [](const QString& eSer, std::int32_t eNFac, bool Todos) {
    FrmDudereae::Abre(eSer, eNFac, Todos);
  };
  // The menu entry shows the desk without setting its properties: every state.
  Duderea::AperturasMenu().Registradas["FrmDudereae"] = [](const Duderea::Propiedades&, bool) {
    FrmDudereae::Abre();
  };
}

}  // namespace einvoice
