#include "parties/EnganchesParties.h"

namespace parties {

Enganches& Ganchos() {
  static Enganches g;
  return g;
}

ResultadoDirecciones AbreDirecciones(const PeticionDirecciones& p) {
  if (!Ganchos().AbreDirecciones) InstalaVentanas();
  return Ganchos().AbreDirecciones ? Ganchos().AbreDirecciones(p) : ResultadoDirecciones{};
}

QStringList AbreElegir(const PeticionElegir& p) {
  if (!Ganchos().AbreElegir) InstalaVentanas();
  return Ganchos().AbreElegir ? Ganchos().AbreElegir(p) : QStringList{};
}

}  // namespace parties
