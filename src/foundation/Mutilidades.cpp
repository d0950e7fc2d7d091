#include "foundation/Mutilidades.h"

#include "foundation/TorRCom.h"


namespace Mutilidades {

bool EsNifExtranjero(const QString& character) {
  const QString c = TorRCom::detail::recorta(character);
  return c.size() == 1 && QStringLiteral("XYZKLM").contains(c[0]);
}

bool& SinAccion() {
#ifdef MORVAN_DESARROLLO
  static bool desarrollo = true;
#else
  static bool desarrollo = false;
#endif
  return desarrollo;
}

}  // namespace Mutilidades
