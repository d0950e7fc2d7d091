#include "collections/Enganches.h"

#include "db/Database.h"

#include <charconv>

namespace collections {

Enganches& Ganchos() {
  static Enganches g;
  return g;
}

void AvisaDudereaCambiada(db::Connection& c, std::int32_t numero, const QString& serie, std::int16_t ejer) {
  const QString s = serie.trimmed();
  // The key is built by hand: a batch tells of every invoice it collects, and
  // a formatted text per invoice cost more than the telling itself.
  char cifras[24];
  QString clave;
  clave.reserve(s.size() + 32);
  clave.append(QLatin1StringView("CabFac|")).append(s).append(u'|');
  auto fin = std::to_chars(cifras, cifras + sizeof cifras, int(ejer)).ptr;
  clave.append(QLatin1StringView(cifras, fin - cifras)).append(u'|');
  fin = std::to_chars(cifras, cifras + sizeof cifras, numero).ptr;
  clave.append(QLatin1StringView(cifras, fin - cifras));
  c.afterCommit(clave, [numero, s, ejer] {
    if (Ganchos().DudereaCambiada) Ganchos().DudereaCambiada(numero, s, ejer);
  });
}

}  // namespace collections
