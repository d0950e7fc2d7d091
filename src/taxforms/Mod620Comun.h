#pragma once
// What the three tax form 620 writers share: how they read a stored value,
// the stamp of a written transfer and the rights of the files they leave.

#include "db/Database.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace comun620 {

// A stored number: null, empty or no number is 0; a decimal comma is read.
double numero(const QVariant& v);
std::int32_t entero(const QVariant& v);
// dd/mm/yyyy of a stored date; empty for a missing one (null, 1900 or earlier).
QString fecha(const QVariant& v);
// DocTrans.Trans_Estado = 'E' for the selection row's case file and plate, on
// the company connection (so that the run's transaction holds it).
void SellaEnviada(const db::Recordset& fila);
// Read and write for the owner and the group alone.
void SoloPropietario(const QString& ruta);

}  // namespace comun620
