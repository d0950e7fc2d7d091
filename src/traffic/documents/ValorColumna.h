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
// Inside a document's save: the case file's row held until the commit (a
// deletion elsewhere waits for it). False when another workstation deleted
// the case file meanwhile: the save is refused, `MensajeExpedienteBorrado`
// told once the unit has ended.
bool RetieneExpediente(db::Connection& empresa, int expediente);
QString MensajeExpedienteBorrado(int expediente);
// The case file got another number at another workstation while its document
// was being edited: "Otro puesto ha cambiado el número del expediente 105 a
// 107 mientras editaba este documento. No se ha grabado nada: ..."
QString MensajeExpedienteRenumerado(int antes, int ahora);

// The vehicle services every traffic document lists ("0 - Particular" to
// "24-Obras Públicas"); a document stores an entry's first two characters.
const QStringList& ListaServicios();

}  // namespace documentos
