#include "exchange/Inicio.h"

#include "exchange/clients/InicioClientes.h"
#include "exchange/hojas/InicioHojas.h"
#include "exchange/workbooks/InicioLibros.h"

namespace exchange {

void InstalaInicio() {
  workbooks::InstalaInicio();
  clients::InstalaInicio();
  hojas::InstalaInicio();
}

}  // namespace exchange
