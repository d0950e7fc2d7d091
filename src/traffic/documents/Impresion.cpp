#include "traffic/documents/Impresion.h"

#include "traffic/documents/ClsTramites.h"

namespace documentos {

Impresiones& Impresion() {
  static Impresiones i = [] {
    Impresiones r;
    r.ImprimeSolicitud = [](int expediente, int tipo) {
      Impresion().Registro << QStringLiteral("ImprimeSolicitud %1 %2").arg(expediente).arg(tipo);
    };
    r.ImprimeDocumentoTrafico = [](int tipo, int primero, int ultimo, QWidget*, bool, bool) {
      Impresion().Registro
          << QStringLiteral("ImprimeDocumentoTrafico %1 %2 %3").arg(tipo).arg(primero).arg(ultimo);
    };
    r.ImprimeTramites = [](const ClsTramites& t, const QString& plantilla) {
      Impresion().Registro << QStringLiteral("ImprimeTramites %1 %2 %3")
                                  .arg(t.Expediente)
                                  .arg(t.TipoTramite)
                                  .arg(plantilla);
    };
    r.ImprimePlantillaTextos = [](int expediente, const QString& plantilla) {
      Impresion().Registro << QStringLiteral("ImprimePlantillaTextos %1 %2").arg(expediente).arg(plantilla);
    };
    return r;
  }();
  return i;
}

}  // namespace documentos
