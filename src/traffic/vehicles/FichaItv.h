#pragma once
// The statement that fills the inspection card's work table (report
// "lFicITV.rpt"): the vehicle's data, its type, the fuel and observation
// texts, and the names of its client and holder from the address register.
// For one plate (the vehicle window's print) the type and the persons are
// joined when they exist; for the listing of every card (frmFicITV) only
// vehicles with a card code whose type, client and holder exist, the persons
// with a principal address, are listed.

#include <QString>

namespace vehiculos {

// One plate; an empty plate: every vehicle with an inspection card.
QString SentenciaFichaItv(const QString& matricula);

}  // namespace vehiculos
