#include "exchange/Inicio.h"

#include "exchange/bolvex/InicioBolvex.h"
#include "exchange/xml/InicioXml.h"

namespace exchange {

void InstalaInicio() {
  xml::InstalaInicio();
  bolvex::InstalaInicio();
}

}  // namespace exchange
