#include "traffic/Inicio.h"

#include "invoicing/window/MenuDuderea.h"
#include "startup/FElegirEmpresa.h"
#include "traffic/vehicledata/FrmGestItv.h"
#include "traffic/vehicledata/FrmManVeh.h"
#include "traffic/vehicledata/frmImpITV.h"
#include "traffic/vehicledata/frmImpTasas.h"
#include "traffic/vehicledata/frmImpor.h"
#include "traffic/vehicledata/frmVehTipo.h"
#include "ui/pickers/ElegirCodigos.h"

namespace traffic {

void InstalaInicio() {
  // A vehicle type that a picker does not find: the window opens on the
  // number, locked, and closes after the save.
  ElegirCodigos::Aperturas().frmVehTipo = [](const ElegirCodigos::Alta& a) {
    return frmVehTipo::AbreParaCrear(a.codigo.trimmed());
  };
  // The catalogue windows by name, for the menus that open them.
  auto& r = Duderea::AperturasMenu().Registradas;
  r["frmVehTipo"] = [](const Duderea::Propiedades&, bool) { frmVehTipo::Abre(); };
  r["FrmManVeh"] = [](const Duderea::Propiedades&, bool) { FrmManVeh::Abre(); };
  r["FrmGestItv"] = [](const Duderea::Propiedades&, bool) { FrmGestItv::Abre(); };
  r["frmImpor"] = [](const Duderea::Propiedades&, bool) { frmImpor::Abre(); };
  r["frmImpTasas"] = [](const Duderea::Propiedades&, bool) { frmImpTasas::Abre(); };
  // The company chooser's "&Importar Codigos I.T.V.".
  FElegirEmpresa::Aperturas()["frmImpITV"] = [] { frmImpITV::Abre(); };
}

}  // namespace traffic
