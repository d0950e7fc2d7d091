#include "casefiles/Inicio.h"

#include "casefiles/Frmconex.h"
#include "casefiles/Frmlexpavi.h"
#include "casefiles/frmCAviso.h"
#include "casefiles/frmGestiones.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/tools/frmFacAgr.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/dialogs/VentanaNoDisponible.h"

namespace casefiles {

VentanasExpedientes AperturasExpedientesProvisionales() {
  VentanasExpedientes v;
  v.frmInsConceptos = [](const QString&) {
    ui::VentanaNoDisponible(QStringLiteral("Conceptos expedientes."), QStringLiteral("frmInsConceptos"));
    return QStringLiteral("ESC");
  };
  return v;
}

VentanasExpedientes& AperturasExpedientes() {
  static VentanasExpedientes v = AperturasExpedientesProvisionales();
  return v;
}

void AbreVentana(const QString& ventana, const Duderea::Propiedades& p, bool modal) {
  const auto& r = AperturasExpedientes().Registradas;
  const auto it = r.find(ventana);
  if (it != r.end() && *it) {
    (*it)(p, modal);
    return;
  }
  ui::VentanaNoDisponible(Duderea::TituloVentanaMenu(ventana), ventana);
}

void InstalaInicio() {
  // The case-file windows register here, under their class names.
  AperturasExpedientes().Registradas[QStringLiteral("frmCAviso")] = [](const Duderea::Propiedades&, bool) {
    frmCAviso::Abre();
  };
  Frmconex::Instala();
  AperturasExpedientes().Registradas[QStringLiteral("Frmlexpavi")] = [](const Duderea::Propiedades&, bool) {
    Frmlexpavi::Abre();
  };
  AperturasExpedientes().Registradas[QStringLiteral("frmGestiones")] = [](const Duderea::Propiedades&, bool) {
    frmGestiones::Abre();
  };
  ElegirCodigos::Aperturas().frmGestiones = [](const ElegirCodigos::Alta& a) {
    return frmGestiones::AbreParaCrear(a.codigo);
  };
  // "&Dudereación Agrupada" of the case-file desks, modeless with their two
  // fee concepts (CodHono, CodHono2); a caller that gives none gets the
  // company's own from Config.
  AperturasExpedientes().Registradas[QStringLiteral("frmFacAgr")] = [](const Duderea::Propiedades& p, bool) {
    std::int32_t empleado = 0, transferencia = 0, matriculacion = 0, hono = 0, hono2 = 0;
    RutComu::CargaConfigExpedientes(empleado, transferencia, matriculacion, hono, hono2);
    for (const auto& [nombre, valor] : p) {
      if (nombre == QLatin1String("CodHono")) hono = valor.toInt();
      if (nombre == QLatin1String("CodHono2")) hono2 = valor.toInt();
    }
    frmFacAgr::Abre(hono, hono2);
  };
  auto& menu = Duderea::AperturasMenu().Registradas;
  const auto& propias = AperturasExpedientes().Registradas;
  for (auto it = propias.begin(); it != propias.end(); ++it) menu[it.key()] = it.value();
}

}  // namespace casefiles
