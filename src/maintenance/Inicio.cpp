#include "maintenance/Inicio.h"

#include "invoicing/window/MenuDuderea.h"
#include "maintenance/frmDepuraNif.h"
#include "maintenance/frmPurgaNif.h"
#include "maintenance/frmUtiles.h"
#include "parties/frmDirFacLogica.h"

namespace maintenance {

void InstalaInicio() {
  // The maintenance windows register their openers here as they come.
  // "Actualización" of the invoice and case-file windows: the repairs.
  Duderea::AperturasMenu().Registradas["frmUtiles"] = [](const Duderea::Propiedades&, bool) { frmUtiles::Abre(); };

  // The address window's button 3: the address purge.
  parties::frmDirFacLogica::Ventanas().frmPurgaNif = [] { frmPurgaNif::Abre(); };
  // Its F12: the address deactivation grid.
  parties::frmDirFacLogica::Ventanas().frmDepuraNif = [] { frmDepuraNif::Abre(); };
}

}  // namespace maintenance
