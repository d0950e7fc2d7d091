#pragma once
// The vehicle catalogues shared by every company (vehicle types, inspection
// stations) may be deleted only while no vehicle of any company names the
// row: the open company's database and every company database listed in
// Empresas are looked at.

#include "db/Database.h"

#include <QString>

namespace UsoEmpresas {

// The first company whose Referen has a row meeting `condicion` (on Referen's
// columns, with its "?" bound to `valores`): "<number> <name>"; empty when no
// company has one. A company whose database or vehicle table is missing is
// passed over; other errors reach the caller.
QString EmpresaConVehiculo(const QString& condicion, const db::Params& valores);

}  // namespace UsoEmpresas
