#include "exchange/Inicio.h"

#include "exchange/bolvex/InicioBolvex.h"
#include "exchange/clients/InicioClientes.h"
#include "exchange/hojas/InicioHojas.h"
#include "exchange/workbooks/InicioLibros.h"
#include "exchange/xml/InicioXml.h"

namespace exchange {

void InstalaInicio() {
  xml::InstalaInicio();
  bolvex::InstalaInicio();
  workbooks::InstalaInicio();
  clients::InstalaInicio();
  hojas::InstalaInicio();
}

}  // namespace exchange
