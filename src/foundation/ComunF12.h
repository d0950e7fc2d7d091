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

// Deletes a vehicle after the question "¿ Está seguro de borrar el vehículo
// actual ?" (No preselected): its Referen row and its inspection-card lines
// (FichaITV), in one transaction; its transport card (VehTarj) stays. A
// vehicle that a case file (Exp_ref) or a registration as previous vehicle
// (Mat_MatVAnt) uses is not deleted: "El Vehículo no se puede borrar." with
// the case file's number. True when it was deleted.
bool BorraVehiculo(const QString& matricula);
bool BorraVehiculo(db::Connection& conexion, const QString& matricula);

}  // namespace ComunF12
