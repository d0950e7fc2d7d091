#include "startup/Enlaces.h"

#include "foundation/EnganchesComunes.h"
#include "startup/Permisos.h"
#include "ui/pickers/Elegir.h"
#include "ui/pickers/FElegir.h"

namespace MMain {

void EnlazaVentanasComunes() {
  Elegir::permisos().FiltroPermisos = ModBDSql::FiltroPermisos;
  Elegir::permisos().TieneAcceso = ModBDSql::TieneAcceso;
  // The common routines' pick: sorted by the first column, nothing to create.
  ComunF::GanchosComunes().AbreElegir = [](QObject* campo, const QString& sql, const QString& cadena,
                                           const QString& titulo, const QString& alineaciones) {
    ComunF::AbreElegir(sql, campo, cadena, 1, false, QString(), titulo, alineaciones);
  };
}

}  // namespace MMain
