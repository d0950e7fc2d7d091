#include "foundation/Mutilidades.h"

#include "foundation/TorRCom.h"


namespace Mutilidades {

bool EsNifExtranjero(const QString& character) {
  const QString c = TorRCom::detail::recorta(character);
  return c.size() == 1 && QStringLiteral("XYZKLM").contains(c[0]);
}

bool Desarrollo() {
#ifdef MORVAN_DESARROLLO
  return true;
#else
  return false;
#endif
}

bool& SinAccion() {
  static bool desarrollo = Desarrollo();
  return desarrollo;
}

}  // namespace Mutilidades
