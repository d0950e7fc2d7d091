#include "maintenance/Inicio.h"

#include "invoicing/window/MenuDuderea.h"
#include "maintenance/frmUtiles.h"

namespace maintenance {

void InstalaInicio() {
  // The maintenance windows register their openers here as they come.
  // "Actualización" of the invoice and case-file windows: the repairs.
  Duderea::AperturasMenu().Registradas["frmUtiles"] = [](const Duderea::Propiedades&, bool) { frmUtiles::Abre(); };
}

}  // namespace maintenance
