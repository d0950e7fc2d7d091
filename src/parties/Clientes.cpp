#include "parties/Clientes.h"

#include "parties/FrmcliFac.h"
#include "parties/Frmbancos.h"
#include "parties/ModCli.h"
#include "parties/frmCliTipo.h"
#include "ui/pickers/ElegirCodigos.h"

namespace parties {

void InstalaClientes() {
  auto& a = ElegirCodigos::Aperturas();
  if (!a.FrmcliFac)
    a.FrmcliFac = [](const ElegirCodigos::Alta& alta) { return AbreClienteCreacion(alta.codigo, alta.nif); };
  if (!a.Frmbancos) a.Frmbancos = [](const ElegirCodigos::Alta& alta) { return AbreBancoCreacion(alta.codigo); };
  if (!ModCli::Aperturas().TiposCliente) ModCli::Aperturas().TiposCliente = [](std::int32_t cod) { AbreTiposCliente(cod); };
}

}  // namespace parties
