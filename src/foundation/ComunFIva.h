#pragma once
// The check of a VAT or IGIC rate typed in a line, a concept or a concept
// assigned to a client: whether the system supports it in the company's tax
// (IGIC in the Canary Islands, VAT elsewhere) and in the client's VAT regime.
// Rates of earlier years are accepted after a confirmation; negative rates
// only where the caller allows them.

#include <QString>

namespace ComunF {

// True when the rate may be used. The rate is the field's text, compared as
// written: decimal comma, no trailing zeros ("6,5", "21"). Kind (VAT only):
// "X" any regime, "S" the farming, livestock and fishing regime, anything
// else the general regime. A refused rate shows the supported values (error
// icon, the application's title) and gives false; a rate of an earlier year
// asks "IVA" whether to go on, and No gives false.
bool ValidaTipoIva(const QString& tipo, bool igic, const QString& clase, bool negativos);

}  // namespace ComunF
