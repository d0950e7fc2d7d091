#include "exchange/bolvex/InicioBolvex.h"

#include "exchange/bolvex/frmImpV47.h"
#include "startup/FElegirEmpresa.h"

namespace exchange::bolvex {

void InstalaInicio() { FElegirEmpresa::Aperturas()["frmImpV47"] = [] { frmImpV47::Abre(); }; }

}  // namespace exchange::bolvex
