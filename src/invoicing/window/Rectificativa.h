#pragma once
// Rectifying invoices in the invoice window: the window's record of the
// rectified invoice (RutComu::DatosRectificacion, the ten Fac_*Recti columns
// of CabFac), its clearing and loading, and CambiaDudereaRectificada, which
// asks for it through frmPedirNFRecti: compulsory before the client for a
// new number in a series of type "R", from the "&Cambiar " menu for a stored
// invoice, which is then updated under the year the window shows.
//
// The prompts are reached through DialogosDuderea(), so that the logic runs
// without a screen in the tests.

#include "db/Database.h"
#include "invoicing/routines/RutComu.h"

#include <functional>

namespace Duderea {

class FrmdudereaLogica;
struct frmPedirNFRectiLogica;
struct frmDatosEDudereaLogica;

// The modal prompts the invoice window's own logic shows: each gets the
// prompt's logic with the opener's members set, shows it, and leaves its
// outcome (Tag and fields) in it.
struct DialogosDuderea {
  std::function<void(frmPedirNFRectiLogica&)> PideRectificativa;
  std::function<void(frmDatosEDudereaLogica&)> PideDatosEDuderea;
};
DialogosDuderea& Dialogos();
DialogosDuderea DialogosReales();

void LimpiaDatosRectificativa(RutComu::DatosRectificacion& d);
void LeeDatosRectificativa(RutComu::DatosRectificacion& d, const db::Recordset& cabecera);

// nueva: the invoice is not written yet (its header takes the record later).
void CambiaDudereaRectificada(FrmdudereaLogica& l, bool nueva);

}  // namespace Duderea
