#include "exchange/Inicio.h"

#include "exchange/xml/InicioXml.h"

namespace exchange {

void InstalaInicio() { xml::InstalaInicio(); }

}  // namespace exchange
