#include "foundation/Mutilidades.h"

#include "foundation/TorRCom.h"

#include <QtGlobal>

namespace Mutilidades {

bool EsNifExtranjero(const QString& character) {
  const QString c = TorRCom::detail::recorta(character);
  return c.size() == 1 && QStringLiteral("XYZKLM").contains(c[0]);
}

bool& SinAccion() {
  static bool desarrollo = qEnvironmentVariable("MORVAN_DESARROLLO").trimmed() == QLatin1String("1");
  return desarrollo;
}

}  // namespace Mutilidades
