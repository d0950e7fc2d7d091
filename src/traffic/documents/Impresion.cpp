#include "traffic/documents/Impresion.h"

namespace documentos {

Impresiones& Impresion() {
  static Impresiones i = [] {
    Impresiones r;
    r.ImprimeSolicitud = [](int expediente, int tipo) {
      Impresion().Registro << QStringLiteral("ImprimeSolicitud %1 %2").arg(expediente).arg(tipo);
    };
    return r;
  }();
  return i;
}

}  // namespace documentos
