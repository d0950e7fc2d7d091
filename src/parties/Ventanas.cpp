#include "parties/EnganchesParties.h"
#include "parties/FelegirXml.h"
#include "parties/FrmElegirLista.h"
#include "parties/frmMDirCo.h"

namespace parties {

void InstalaVentanas() {
  Enganches& g = Ganchos();
  if (!g.AbreDirecciones) g.AbreDirecciones = &frmMDirCo::Abre;
  if (!g.AbreElegir) g.AbreElegir = &FrmElegirLista::Abre;
  if (!g.ElegirDeXml) g.ElegirDeXml = &FelegirXml::Elige;
}

}  // namespace parties
