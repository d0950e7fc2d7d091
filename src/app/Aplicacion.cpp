// The last guard around the event loop: see Aplicacion.h.

#include "app/Aplicacion.h"

#include "db/Database.h"
#include "foundation/ModSQL.h"

#include <exception>

namespace arranque {

bool Protegido(const std::function<bool()>& entrega) {
  try {
    return entrega();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
  } catch (const std::exception& e) {
    ModSQL::MuestraErrorSentencia(db::Error(-1, QString::fromLocal8Bit(e.what())), {});
  } catch (...) {
    ModSQL::MuestraErrorSentencia(db::Error(-1, QStringLiteral("Error desconocido.")), {});
  }
  return false;
}

}  // namespace arranque

bool AplicacionMorvan::notify(QObject* receptor, QEvent* evento) {
  return arranque::Protegido([&] { return QApplication::notify(receptor, evento); });
}
