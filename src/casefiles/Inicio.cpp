#include "casefiles/Inicio.h"

#include "casefiles/Frmconex.h"
#include "casefiles/Frmlexpavi.h"
#include "casefiles/frmCAviso.h"
#include "casefiles/frmGestiones.h"
#include "casefiles/listings/InstalaListados.h"
#include "casefiles/frmCambNExp.h"
#include "casefiles/frmBusExp.h"
#include "casefiles/frmLEstadosMandatos.h"
#include "casefiles/desk/FrmIniExp.h"
#include "casefiles/listings/FrmMavisos.h"
#include "invoicing/masters/frmListin.h"
#include "invoicing/masters/frmPorcent.h"
#include "invoicing/masters/frmTarifa.h"
#include "invoicing/tools/frmFacAgr.h"
#include "startup/FElegirEmpresaLogica.h"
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
  // The case-file listings and the delivery of documentation.
  listados_exp::Instala();
  // The renumbering (modal).
  AperturasExpedientes().Registradas[QStringLiteral("frmCambNExp")] = [](const Duderea::Propiedades&, bool) {
    frmCambNExp::Abre();
  };
  // The case-file search (modal), by tax number unless the entry's Tipo says
  // "F"; the case-file windows take its Tag through frmBusExp::Abre.
  AperturasExpedientes().Registradas[QStringLiteral("frmBusExp")] = [](const Duderea::Propiedades& p, bool) {
    QString tipo = QStringLiteral("N");
    for (const auto& [nombre, valor] : p)
      if (nombre == QLatin1String("Tipo")) tipo = valor.toString();
    frmBusExp::Abre(tipo);
  };
  // The listing by mandate state (modeless, one instance).
  AperturasExpedientes().Registradas[QStringLiteral("frmLEstadosMandatos")] = [](const Duderea::Propiedades&, bool) {
    frmLEstadosMandatos::Abre();
  };
  // The traffic desk: the company launch's start window of a traffic company
  // (chained before the launches installed earlier) and "FrmIniExp" of the menus.
  {
    using FElegirEmpresaLogica::VentanaInicio;
    auto& g = FElegirEmpresaLogica::Ganchos();
    const auto otras = g.AbreVentanaInicio;
    g.AbreVentanaInicio = [otras](VentanaInicio v) {
      if (v == VentanaInicio::MesaTrafico) {
        FrmIniExp::Abre();
        return;
      }
      if (otras) otras(v);
    };
    AperturasExpedientes().Registradas[QStringLiteral("FrmIniExp")] = [](const Duderea::Propiedades&, bool) {
      FrmIniExp::Abre();
    };
  }
  // Windows of the invoicing side the desk's menu names, where nobody has
  // registered them under their class names.
  {
    auto& m = Duderea::AperturasMenu().Registradas;
    auto registra = [&](const QString& n, std::function<void(const Duderea::Propiedades&, bool)> f) {
      if (!m.contains(n) || !m.value(n)) m[n] = std::move(f);
    };
    registra(QStringLiteral("frmListin"), [](const Duderea::Propiedades&, bool) { frmListin::Abre(); });
    registra(QStringLiteral("frmTarifa"), [](const Duderea::Propiedades&, bool) { frmTarifa::Abre(); });
    registra(QStringLiteral("frmPorcent"), [](const Duderea::Propiedades&, bool) { frmPorcent::Abre(); });
    registra(QStringLiteral("frmFacAgr"), [](const Duderea::Propiedades& p, bool) {
      std::int32_t h = 0, h2 = 0;
      for (const auto& [n, v] : p) {
        if (n == QLatin1String("CodHono")) h = v.toInt();
        if (n == QLatin1String("CodHono2")) h2 = v.toInt();
      }
      frmFacAgr::Abre(h, h2);
    });
  }
  // The reminders: start-up, the launch, the chooser and the main window's
  // toolbar (MMain::Ganchos().MostrarAvisos) and "FrmMavisos" of the menus.
  avisos::Instala();
  auto& menu = Duderea::AperturasMenu().Registradas;
  const auto& propias = AperturasExpedientes().Registradas;
  for (auto it = propias.begin(); it != propias.end(); ++it) menu[it.key()] = it.value();
}

}  // namespace casefiles
