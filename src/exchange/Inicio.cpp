#include "exchange/Inicio.h"

#include "exchange/workbooks/InicioLibros.h"

namespace exchange {

void InstalaInicio() { workbooks::InstalaInicio(); }

}  // namespace exchange
