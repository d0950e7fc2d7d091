#pragma once
// The purchase-sale contract work table LComVta of a workstation: one "C"
// row per transfer (buyer the client, seller from the transfer, or the
// dealer) and per de-registration with an acquirer (the client sells), and
// with the contract-mandate option, on request, the "M" (client) and "V"
// (first seller) mandate rows. Dropped, created and filled in one
// transaction: a failed load leaves the table of the previous one.

#include "db/Database.h"
#include "mandates/ModMandato.h"

#include <QString>

namespace ModComVta {

// This workstation's table (the running program's prefix).
QString Tabla();
// The contract-mandate option (marker OptDrunela.con of the program folder).
bool OpcionDravelo();

// The CREATE TABLE statement: 38 base columns, the 31 mandate columns with
// the option, Tipo last.
QString SentenciaCreacion(const QString& tabla, bool conMandatos);

// Fills the table for the ranges (client bounds both 0: no client, date or
// de-registration-motive condition). True when it holds rows; its own
// messages otherwise.
bool CargaContratosCompraVenta(db::Connection& empresa, const ModMandato::Rangos& r, bool conMandatos,
                               const QDate& hoy = QDate::currentDate());

}  // namespace ModComVta
