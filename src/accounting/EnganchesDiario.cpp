#include "accounting/EnganchesDiario.h"

namespace contabilidad {

EnganchesDiario& Ganchos() {
  static EnganchesDiario g;
  return g;
}

}  // namespace contabilidad
