#include "parties/Clientes.h"

#include "parties/FrmcliFac.h"
#include "parties/Frmbancos.h"
#include "parties/ModCli.h"
#include "parties/frmCliExp.h"
#include "parties/frmCliTipo.h"
#include "ui/pickers/ElegirCodigos.h"

namespace parties {

void InstalaClientes() {
  auto& a = ElegirCodigos::Aperturas();
  if (!a.FrmcliFac)
    a.FrmcliFac = [](const ElegirCodigos::Alta& alta) { return AbreClienteCreacion(alta.codigo, alta.nif); };
  if (!a.Frmbancos) a.Frmbancos = [](const ElegirCodigos::Alta& alta) { return AbreBancoCreacion(alta.codigo); };
  // The case-file client card in its two layouts: the code under which it
  // saved, empty when it was left.
  if (!a.frmCliExp)
    a.frmCliExp = [](const ElegirCodigos::Alta& alta) {
      return AbreFichaCreacion(DisenoFicha::Barra, alta.codigo, alta.nif);
    };
  if (!a.frmCliExpS)
    a.frmCliExpS = [](const ElegirCodigos::Alta& alta) {
      return AbreFichaCreacion(DisenoFicha::Botones, alta.codigo, alta.nif);
    };
  if (!ModCli::Aperturas().TiposCliente) ModCli::Aperturas().TiposCliente = [](std::int32_t cod) { AbreTiposCliente(cod); };
}

}  // namespace parties
