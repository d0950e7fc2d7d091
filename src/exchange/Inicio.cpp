#include "exchange/Inicio.h"

#include "exchange/clients/InicioClientes.h"
#include "exchange/workbooks/InicioLibros.h"

namespace exchange {

void InstalaInicio() {
  workbooks::InstalaInicio();
  clients::InstalaInicio();
}

}  // namespace exchange
