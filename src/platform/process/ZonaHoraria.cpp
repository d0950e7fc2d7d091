#include "process/ZonaHoraria.h"

#include <QByteArray>
#include <ctime>

namespace ZonaHoraria {

void FijaLaDelSistema() {
  if (qEnvironmentVariableIsSet("TZ")) return;
  qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
  tzset();
}

}  // namespace ZonaHoraria
