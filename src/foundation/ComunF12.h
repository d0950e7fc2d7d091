#pragma once
// Small routines the case-file and cash-desk windows share.

#include "db/Database.h"

#include <QDate>

namespace ComunF12 {

// The earliest cash close ("C" row of Caja) whose close date FCierre is on or
// after `fecha`: true and its date in `cierre`; false and the empty date when
// there is none. Runs on the open company's connection.
bool FechaCierreCaja(const QDate& fecha, QDate& cierre);
bool FechaCierreCaja(db::Connection& conexion, const QDate& fecha, QDate& cierre);

}  // namespace ComunF12
