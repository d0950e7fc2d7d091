#include "casefiles/Inicio.h"

#include "casefiles/Frmconex.h"
#include "casefiles/Frmlexpavi.h"
#include "casefiles/frmCAviso.h"
#include "casefiles/frmGestiones.h"
#include "parties/frmCliExp.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/dialogs/VentanaNoDisponible.h"

#include <QApplication>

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
  // The client card's button layout, for the case-file windows: CodCli (a
  // client to show) or Nuevo; the window active when it opens is refreshed.
  AperturasExpedientes().Registradas[QStringLiteral("frmCliExpS")] = [](const Duderea::Propiedades& p, bool) {
    parties::frmCliExpS f;
    for (const auto& [nombre, valor] : p) {
      if (nombre == QLatin1String("CodCli") && valor.toInt() > 0) f.Logica().CodCli = valor.toString();
      else if (nombre == QLatin1String("Nuevo")) f.Logica().Nuevo = valor.toBool();
      else if (nombre == QLatin1String("NifCli")) f.Logica().NifCli = valor.toString();
    }
    f.Logica().Llamadora = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                             : QApplication::activeWindow();
    f.exec();
  };
  auto& menu = Duderea::AperturasMenu().Registradas;
  const auto& propias = AperturasExpedientes().Registradas;
  for (auto it = propias.begin(); it != propias.end(); ++it) menu[it.key()] = it.value();
}

}  // namespace casefiles
