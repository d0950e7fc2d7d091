#include "mandates/Inicio.h"

namespace mandates {

void InstalaInicio() {}

}  // namespace mandates
