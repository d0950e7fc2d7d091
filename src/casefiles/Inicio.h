#pragma once
// The case-file side's openers, by window name, and its install function.
//
// Every case-file window (the case-file windows, their masters, listings and
// dialogs) registers its opener in AperturasExpedientes().Registradas under
// its class name, in casefiles::InstalaInicio(); the menus and the other
// case-file windows open them through AbreVentana. InstalaInicio also hands
// each registered window to the invoice window's menu table
// (Duderea::AperturasMenu().Registradas), so that a menu entry naming it
// opens it. A name not registered opens the program's stand-in.
//
// Windows of the case-file side that the lines need before they are built
// come through the entries below, with a stand-in until they are filled.

#include "invoicing/window/MenuDuderea.h"

#include <QMap>
#include <QString>
#include <functional>

namespace casefiles {

struct VentanasExpedientes {
  // name -> opener (properties, modal), as the invoice window's menu table.
  QMap<QString, std::function<void(const Duderea::Propiedades&, bool modal)>> Registradas;
  // frmInsConceptos, the choice of the default concepts over the work table
  // `tabla` (Marca toggled per row): its Tag, empty when accepted, "ESC" when
  // left. Stand-in: the notice, and "ESC" (nothing is added).
  std::function<QString(const QString& tabla)> frmInsConceptos;
};
VentanasExpedientes& AperturasExpedientes();
// The stand-ins of every entry.
VentanasExpedientes AperturasExpedientesProvisionales();

// Opens a registered window, else one of the menu table; any other shows
// the stand-in naming it.
void AbreVentana(const QString& ventana, const Duderea::Propiedades& p = {}, bool modal = false);

// Registers the built case-file windows and publishes them to the menus.
// Called once at start by arranque::InstalaVentanas.
void InstalaInicio();

}  // namespace casefiles
