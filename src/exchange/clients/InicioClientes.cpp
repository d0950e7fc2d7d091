#include "exchange/clients/InicioClientes.h"

#include "exchange/clients/frmExpCli.h"
#include "invoicing/window/MenuDuderea.h"

namespace exchange::clients {

void InstalaInicio() {
  // "Exportación de Datos" > "Clientes" of the invoice window: modeless, one instance.
  Duderea::AperturasMenu().Registradas["frmExpCli"] = [](const Duderea::Propiedades&, bool) { frmExpCli::Abre(); };
}

}  // namespace exchange::clients
