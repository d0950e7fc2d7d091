#include "maintenance/Inicio.h"

#include "invoicing/window/MenuDuderea.h"
#include "maintenance/FrmDepNif.h"
#include "maintenance/Frmcret.h"
#include "maintenance/frmActSeries.h"
#include "maintenance/frmActualizaIVA.h"
#include "maintenance/frmImpNom.h"
#include "maintenance/frmImpEmpresa.h"
#include "maintenance/frmDepuraNif.h"
#include "maintenance/frmPurgaNif.h"
#include "maintenance/frmUtiles.h"
#include "parties/frmDirFacLogica.h"
#include "startup/FElegirEmpresa.h"

namespace maintenance {

void InstalaInicio() {
  // The maintenance windows register their openers here as they come.
  // "Actualización" of the invoice and case-file windows: the repairs.
  Duderea::AperturasMenu().Registradas["frmUtiles"] = [](const Duderea::Propiedades&, bool) { frmUtiles::Abre(); };

  // The address window's button 3: the address purge.
  parties::frmDirFacLogica::Ventanas().frmPurgaNif = [] { frmPurgaNif::Abre(); };
  // Its F12: the address deactivation grid.
  parties::frmDirFacLogica::Ventanas().frmDepuraNif = [] { frmDepuraNif::Abre(); };

  // "Depura Nif " of the company chooser and "Depurar Nif" of the invoice
  // window: the register clean-up in company mode.
  FElegirEmpresa::Aperturas()["FrmDepNif"] = [] { FrmDepNif::Abre(false); };
  Duderea::AperturasMenu().Registradas["FrmDepNif"] = [](const Duderea::Propiedades&, bool) { FrmDepNif::Abre(false); };

  // The company chooser's rate changes over a range of companies ("mnuActIGIC"
  // keeps the IGIC window of the invoicing area).
  FElegirEmpresa::Aperturas()["frmActualizaIVA"] = [] { frmActualizaIVA::Abre(); };
  FElegirEmpresa::Aperturas()["frmActualizaReten"] = [] { frmActualizaReten::Abre(); };

  // The invoice window's changes of the clients: their series, their withholding.
  Duderea::AperturasMenu().Registradas["frmImpEmpresa"] = [](const Duderea::Propiedades&, bool) { frmImpEmpresa::Abre(); };
  Duderea::AperturasMenu().Registradas["frmImpNom"] = [](const Duderea::Propiedades&, bool) { frmImpNom::Abre(); };
  Duderea::AperturasMenu().Registradas["frmActSeries"] = [](const Duderea::Propiedades&, bool) { frmActSeries::Abre(); };
  Duderea::AperturasMenu().Registradas["Frmcret"] = [](const Duderea::Propiedades& p, bool) {
    bool clitab = false;
    for (const auto& [nombre, valor] : p)
      if (nombre == QLatin1String("Clitab")) clitab = valor.toBool();
    Frmcret::Abre(clitab);
  };
}

}  // namespace maintenance
