#pragma once
// The search windows of the case-file header boxes: the statement of each
// box's search (client, plate, case number, procedure type, notice cause,
// collaborator, paying client), the placement of the search window under
// the box, and the panel of a long line description. Pure rules: the
// editor hands the search to frmBusqueda through its hook.

#include "casefiles/editor/VistaExpediente.h"

#include <optional>

class frmBusqueda;

namespace casefiles {

struct VarianteExpediente;

// Where the search window goes, in twips.
struct Colocacion {
  double factor = 1;  // widening of the search box, grid, buttons, shape and labels
  int ancho = 0, top = 0, left = 0;
};

struct BusquedaCaja {
  CampoCab caja = CampoCab::Ninguno;
  QString StrBus, StrWhere, Pulsacion, CampSec;
  int lColBus = 0, lColMos = 0;
  std::optional<MedidasBusqueda> medidas;  // the box on screen (the view's)
};

// The search of a box, or nothing for a box without one. `cliente` and
// `matricula` are the header's client and plate: the code enters only as a
// whole number (a code that is no number matches nothing), the plate quoted.
std::optional<BusquedaCaja> BusquedaDe(CampoCab caja, const VarianteExpediente& v, const QString& filtroTipo,
                                       const QString& inicial, int colBus, int colMos, const QString& campSec,
                                       const QString& cliente, const QString& matricula);

Colocacion ColocaBusqueda(CampoCab caja, const VarianteExpediente& v, const MedidasBusqueda& m);

// Sizes and places frmBusqueda for the box's search (nothing without the
// box's measures). frmBusqueda lays its search box, grid and buttons out
// across its whole width: widening the window widens them all, as if its
// frame shape ended at the right edge.
void ColocaBusqueda(frmBusqueda& f, const BusquedaCaja& b, const VarianteExpediente& v);

// The long-description panel opens above 40 characters.
bool MuestraDescripcionLarga(const QString& descripcion);

}  // namespace casefiles
