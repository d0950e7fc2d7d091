#pragma once
// The professional-proof request file of the platform ("JustP_…ga.xml"): one
// JUSTIFICANTE element per transfer case file of the export desk's
// selection (traffic office, validity, procedure, documents, the buyer and
// five vehicle data). The root carries no attribute and there is no agency
// header. Nothing in the database changes: the case files stay selectable.
//
//   auto sel = MMain::ConexionBDEmpresa().query(consulta.sql, consulta.parametros);
//   MExpGestTrans::ExportaJustificantes(*sel, carpeta);

#include "db/Database.h"

#include <QString>

namespace MExpGestTrans {

// Writes the file into the folder (created when missing, one level) from the
// selection's current row to its end and shows where. The file's local
// path; empty when the run failed (the reason was shown, no file is left).
QString ExportaJustificantes(db::Recordset& seleccion, const QString& carpeta);
// DATOS_ADQUIRENTE of the case file's client (twenty leaves, no address
// container, no country); every leaf empty when the client is not in the
// address register.
void EscribeAdquirenteJustificante(const db::Recordset& fila);
// DATOS_VEHICULO of the selection's plate; nothing without a vehicle record.
void EscribeVehiculoJustificante(const db::Recordset& fila);

}  // namespace MExpGestTrans
