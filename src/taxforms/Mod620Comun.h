#pragma once
// What the three tax form 620 writers share: how they read a stored value,
// the stamp of a written transfer and the rights of the files they leave.

#include "db/Database.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace comun620 {

// A stored number: null, empty or no number is 0; a decimal comma is read.
double numero(const QVariant& v);
std::int32_t entero(const QVariant& v);
// dd/mm/yyyy of a stored date; empty for a missing one (null, 1900 or earlier).
QString fecha(const QVariant& v);
// The transfer states of the selection from its current row on, as the
// selection read them (its column EstadoSel; read now for a selection
// without it); the selection is left where it was.
struct Estados {
  QHash<QString, QString> antes;  // case number and plate -> state ("" pending)
};
Estados LeeEstados(db::Recordset& seleccion);
// Takes the selection row's transfer for the run: DocTrans.Trans_Estado = 'E'
// for its case file and plate, on the company connection (so that the run's
// transaction holds it, and the row stays locked until it ends), only while
// its state is the one it was selected with. False when it is not (another
// workstation sent that transfer meanwhile): the run leaves it out.
bool SellaEnviada(const db::Recordset& fila, const Estados& estados);
// Read and write for the owner and the group alone.
void SoloPropietario(const QString& ruta);

}  // namespace comun620
