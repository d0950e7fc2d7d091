#pragma once
// The search windows of the case-file header boxes: the statement of each
// box's search (client, plate, case number, procedure type, notice cause,
// collaborator, paying client), the placement of the search window under
// the box, and the panel of a long line description. Pure rules: the
// editor hands the search to frmBusqueda through its hook.

#include "casefiles/editor/VistaExpediente.h"

#include <optional>

namespace casefiles {

struct VarianteExpediente;

struct BusquedaCaja {
  CampoCab caja = CampoCab::Ninguno;
  QString StrBus, StrWhere, Pulsacion, CampSec;
  int lColBus = 0, lColMos = 0;
};

// The search of a box, or nothing for a box without one. `cliente` and
// `matricula` are the header's client and plate: the code enters only as a
// whole number (a code that is no number matches nothing), the plate quoted.
std::optional<BusquedaCaja> BusquedaDe(CampoCab caja, const VarianteExpediente& v, const QString& filtroTipo,
                                       const QString& inicial, int colBus, int colMos, const QString& campSec,
                                       const QString& cliente, const QString& matricula);

// Where the search window goes, in twips.
struct MedidasBusqueda {
  int cajaTop = 0, cajaLeft = 0, cajaAlto = 0;  // the box, inside FraCab
  int fraTop = 0, fraLeft = 0;                  // FraCab, inside the window
  int ventanaTop = 0, ventanaLeft = 0, ventanaAncho = 0;
  int bandaTop = 0, bandaAlto = 0;  // CoolBar2 (the form: the tab control's top and TabHeight)
  int busquedaAncho = 0;            // the search window as designed
  int shapeLeft = 0, shapeAncho = 0;  // its Shape1
};
struct Colocacion {
  double factor = 1;  // widening of the search box, grid, buttons, shape and labels
  int ancho = 0, top = 0, left = 0;
};
Colocacion ColocaBusqueda(CampoCab caja, const VarianteExpediente& v, const MedidasBusqueda& m);

// The long-description panel opens above 40 characters.
bool MuestraDescripcionLarga(const QString& descripcion);

}  // namespace casefiles
