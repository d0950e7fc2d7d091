#pragma once
// Where the running program opens the vehicle window (frmRefer):
// - ElegirCodigos::Aperturas().frmReferN and .Frmrefer, which
//   ComunF::CreaVehiculo picks by FichaVehiculoAmpliada for a plate that does
//   not exist (the window gets the plate in TxtCod and Tag "SoloUno");
// - by name in Duderea::AperturasMenu().Registradas: "frmReferS", "frmReferN"
//   and "Frmrefer", for the road desk and the case-file menus and keys, with
//   the properties they set ("Dato", "Tag", "TxtCod").
// AbreFichaVehiculo is the opener of the case-file windows' vehicle commands:
// frmReferN or Frmrefer by the open company's FichaVehiculoAmpliada.
// The valuation catalogue the window opens is frmRefer::frmVehiculos(), filled
// by that catalogue window's own area (empty: nothing is chosen).

#include "traffic/vehicles/VarianteRefer.h"

#include <QString>

namespace vehiculos {

void InstalaVentanas();
// The variant the case-file windows open: N with the extended vehicle card.
Variante VarianteFicha();
void AbreFichaVehiculo(const QString& dato = {});

}  // namespace vehiculos
