#include "collections/bancos/InstalaBancos.h"

#include "collections/bancos/FrmBanEmp.h"
#include "collections/bancos/FrmMandato.h"
#include "collections/bancos/FrmMantBic.h"
#include "collections/bancos/frmDigitoControl.h"
#include "parties/FrmcliFac.h"
#include "parties/Frmempresa.h"
#include "startup/ActBD.h"
#include "startup/FElegirEmpresaLogica.h"

namespace collections {

void InstalaBancos() {
  Frmempresa::Ganchos().Bancos = [](std::int32_t emp) { FrmBanEmp::Abre(emp); };
  FElegirEmpresaLogica::Ganchos().AbreMantBic = [] { FrmMantBic::Abre(); };
  parties::FrmcliFac::Ventanas().FrmMandato = &AbreMandato;
  ActBD::Ganchos().MostrarIncidenciasCuentas = [] { FrmCompCta::Abre(); };
}

}  // namespace collections
