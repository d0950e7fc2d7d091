#pragma once
// The connections the invoice routines write on, and the error path of the
// statements that the program runs "on the company's connection string".

#include "db/Database.h"

#include <QDate>
#include <QVariant>

namespace RutComu::detail {

// The open company connection (MMain::ConexionBDEmpresa).
db::Connection& empresa();
// The company database by its connection string: the open company connection
// itself when it serves that string (so that a statement joins the
// transaction that connection holds), else the shared one for the string.
db::Connection& empresaCadena();
// Runs / queries on empresaCadena(); a failure shows the error window with the
// statement (when mostrar) and is raised again.
void ejecutaCadena(const QString& sql, const QVariantList& params, bool mostrar = true);
db::RecordsetPtr consultaCadena(const QString& sql, const QVariantList& params);

// A date as the invoice tables take it: an empty date (null, the empty text,
// "0:00:00", 1900 or earlier) becomes 01/01/1900.
QDate fechaE(const QVariant& value);
// A date written as the caller gives it: null stays null, an empty text is
// the empty date 01/01/1900.
QVariant fechaTalCual(const QVariant& value);

// A field read as a number (null as 0).
double numero(const QVariant& value);

}  // namespace RutComu::detail
