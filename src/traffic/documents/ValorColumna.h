#pragma once
// How the traffic documents keep a column of their row: the value as read
// back (a null text or number is empty or 0, the zero date no date, a mark
// "S", "1" or "-1" true) and as written (no date the zero date, a mark "S"/"N"
// or 1/0).

#include "db/RecordSave.h"

#include <QStringList>
#include <QVariant>

namespace documentos {

enum class ClaseColumna { Texto, Numero, Fecha, FlagSN, Flag10 };

QVariant ValorLeido(const QVariant& v, ClaseColumna clase);
QVariant ValorGrabado(const QVariant& v, ClaseColumna clase);
// A document's save holds its case file (db::holdParent,
// ComunF12::PadreExpediente) until the commit; one another workstation
// deleted meanwhile refuses the save with this text ("El expediente <n> ya
// no existe: ..." as every row under a parent), told once the unit has ended.
QString MensajeExpedienteBorrado(int expediente);
// The case file got another number at another workstation while its document
// was being edited: "Otro puesto ha cambiado el número del expediente 105 a
// 107 mientras editaba este documento. No se ha grabado nada: ..."
QString MensajeExpedienteRenumerado(int antes, int ahora);

// The vehicle services every traffic document lists ("0 - Particular" to
// "24-Obras Públicas"); a document stores an entry's first two characters.
const QStringList& ListaServicios();

}  // namespace documentos
