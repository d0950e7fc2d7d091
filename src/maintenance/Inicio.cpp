#include "maintenance/Inicio.h"

namespace maintenance {

void InstalaInicio() {
  // The maintenance windows register their openers here as they come.
}

}  // namespace maintenance
