#include "casefiles/Inicio.h"

#include "casefiles/masters/Frmconex.h"
#include "casefiles/listings/FrmExpEti.h"
#include "casefiles/listings/Frmlexpavi.h"
#include "casefiles/routines/ModExpeVarios.h"
#include "casefiles/invoicing/frmFactExpe.h"
#include "casefiles/lines/frmInsConceptos.h"
#include "casefiles/masters/frmCAviso.h"
#include "casefiles/masters/frmGestiones.h"
#include "casefiles/listings/InstalaListados.h"
#include "casefiles/routines/frmCambNExp.h"
#include "casefiles/routines/frmBusExp.h"
#include "casefiles/listings/frmLEstadosMandatos.h"
#include "casefiles/settings/frmConfEmp.h"
#include "casefiles/listings/frmlSobExp.h"
#include "casefiles/listings/frmlSobExpLogica.h"
#include "collections/Enganches.h"
#include "collections/FrmlSobPla.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/tools/frmFacAgr.h"
#include "parties/frmCliExp.h"
#include "casefiles/classic/Frmexpe.h"
#include "casefiles/form/frmExpeS.h"
#include "casefiles/desk/FrmIniExp.h"
#include "casefiles/listings/FrmMavisos.h"
#include "invoicing/masters/frmListin.h"
#include "invoicing/masters/frmPorcent.h"
#include "invoicing/masters/frmTarifa.h"
#include "startup/FElegirEmpresaLogica.h"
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
  // The windows of the areas above (the vehicle and client cards...) are
  // registered in the menus' table under their names.
  const auto& menu = Duderea::AperturasMenu().Registradas;
  if (const auto m = menu.find(ventana); m != menu.end() && *m) {
    (*m)(p, modal);
    return;
  }
  ui::VentanaNoDisponible(Duderea::TituloVentanaMenu(ventana), ventana);
}

QVariant AbreVentanaResultado(const QString& ventana, const Duderea::Propiedades& p) {
  const auto& r = AperturasExpedientes().ConResultado;
  const auto it = r.find(ventana);
  if (it != r.end() && *it) return (*it)(p);
  ui::VentanaNoDisponible(Duderea::TituloVentanaMenu(ventana), ventana);
  return {};
}

void InstalaInicio() {
  // The case-file windows register here, under their class names.
  AperturasExpedientes().Registradas[QStringLiteral("frmCAviso")] = [](const Duderea::Propiedades&, bool) {
    frmCAviso::Abre();
  };
  Frmconex::Instala();
  // The choice of the default concepts, for the lines control and both
  // case-file windows (the lines record's load opens it).
  AperturasExpedientes().frmInsConceptos = [](const QString& tabla) { return frmInsConceptos::Abre(tabla); };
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
  // The case-file invoice dialog, the labels and the economic summary. The
  // dialog's properties: "Nser"; the summary's: "Expediente", "Cliente",
  // "Colaborador", "Matricula", "Tipo" (the case-file windows' fields).
  AperturasExpedientes().Registradas[QStringLiteral("frmFactExpe")] = [](const Duderea::Propiedades& p, bool) {
    QString nser;
    for (const auto& [k, v] : p)
      if (k.compare(QLatin1String("Nser"), Qt::CaseInsensitive) == 0) nser = v.toString();
    frmFactExpe::Pide(nser);
  };
  // The same dialog for the case-file windows' invoicing: what they read of
  // it (Tag "1" accepted or "0", TxtFecha, TxtNfac, Txtserie).
  AperturasExpedientes().ConResultado[QStringLiteral("frmFactExpe")] = [](const Duderea::Propiedades& p) {
    QString nser;
    for (const auto& [k, v] : p)
      if (k.compare(QLatin1String("Nser"), Qt::CaseInsensitive) == 0) nser = v.toString();
    const auto f = frmFactExpe::Pide(nser);
    QVariantMap m{{QStringLiteral("Tag"), f ? QStringLiteral("1") : QStringLiteral("0")}};
    if (f) {
      m[QStringLiteral("TxtFecha")] = f->fecha;
      m[QStringLiteral("TxtNfac")] = f->numero;
      m[QStringLiteral("Txtserie")] = f->serie;
    }
    return QVariant(m);
  };
  AperturasExpedientes().Registradas[QStringLiteral("FrmExpEti")] = [](const Duderea::Propiedades&, bool) {
    FrmExpEti::Abre();
  };
  AperturasExpedientes().Registradas[QStringLiteral("ResumenEconomico")] = [](const Duderea::Propiedades& p, bool) {
    QVariantMap m;
    for (const auto& [k, v] : p) m[k.toLower()] = v;
    ModExpe::ResumenEconomico(m.value("expediente").toInt(), m.value("cliente").toInt(),
                              m.value("colaborador").toInt(), m.value("matricula").toString(), nullptr,
                              m.value("tipo", QStringLiteral("G")).toString());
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
  // The classic case-file window: "Frmexpe" (TExpediente, PantaSiga), the
  // start window of an "E" company, an invoice line's case file.
  Frmexpe::Instala();
  // The case-file form of the traffic desk: "frmExpeS" (AnadirExp, TipGesSiga,
  // NExpe; Colocate with a number).
  frmExpeS::Instala();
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
  }
  // The company's case-file options (modal); the menus read Config again after it.
  AperturasExpedientes().Registradas[QStringLiteral("frmConfEmp")] = [](const Duderea::Propiedades&, bool) {
    frmConfEmp::Abre();
  };
  // The envelopes: by RutComu::AbreSobres with the range in Tag; by name with
  // Tag, or from a case-file store with "ImpresionSobre", "Hasta" and
  // "Informe" (the notes panel waits for the note); the template dialog's
  // print, after which the envelope window is closed.
  RutComu::Aperturas().Sobres = [](const QString& tag) { frmlSobExp::Abre(tag); };
  AperturasExpedientes().Registradas[QStringLiteral("frmlSobExp")] = [](const Duderea::Propiedades& p, bool) {
    QVariantMap m;
    for (const auto& [k, v] : p) m[k.toLower()] = v;
    frmlSobExp* w = frmlSobExp::Abre(m.value("tag").toString());
    if (m.contains("impresionsobre")) {
      const auto desde = std::int32_t(m.value("impresionsobre").toLongLong());
      w->ImpresionSobre(desde, std::int32_t(m.value("hasta", desde).toLongLong()), m.value("informe").toString(),
                        false, false);
    }
  };
  collections::Ganchos().ImpresionSobrePla = [](std::int32_t desde, std::int32_t hasta, const QString& plantilla,
                                                bool vista) {
    sobres::ImpresionSobrePla(desde, hasta, plantilla, vista);
    if (frmlSobExp* w = frmlSobExp::Instancia()) w->close();
  };
  if (!AperturasExpedientes().Registradas.value(QStringLiteral("frmlSobPla")))
    AperturasExpedientes().Registradas[QStringLiteral("frmlSobPla")] = [](const Duderea::Propiedades& p, bool) {
      frmlSobPla f;
      for (const auto& [k, v] : p)
        if (k.compare(QLatin1String("Tag"), Qt::CaseInsensitive) == 0) f.setTag(v.toString());
      f.exec();
    };
  // The reminders: start-up, the launch, the chooser and the main window's
  // toolbar (MMain::Ganchos().MostrarAvisos) and "FrmMavisos" of the menus.
  avisos::Instala();
  auto& menu = Duderea::AperturasMenu().Registradas;
  const auto& propias = AperturasExpedientes().Registradas;
  for (auto it = propias.begin(); it != propias.end(); ++it) menu[it.key()] = it.value();
}

}  // namespace casefiles
