#include "collections/Enganches.h"

#include "db/Database.h"

namespace collections {

Enganches& Ganchos() {
  static Enganches g;
  return g;
}

void AvisaDudereaCambiada(db::Connection& c, std::int32_t numero, const QString& serie, std::int16_t ejer) {
  const QString s = serie.trimmed();
  c.afterCommit(QStringLiteral("CabFac|%1|%2|%3").arg(s).arg(ejer).arg(numero), [numero, s, ejer] {
    if (Ganchos().DudereaCambiada) Ganchos().DudereaCambiada(numero, s, ejer);
  });
}

}  // namespace collections
