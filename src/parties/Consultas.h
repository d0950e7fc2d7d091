#pragma once
// Statements of the address register with bound values, on a connection
// string: a failure shows the error window with the failing statement and is
// raised again to the caller, as the rest of the connection-string family.

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QString>

namespace parties {

db::RecordsetPtr Consulta(const QString& cadena, const QString& sql, const db::Params& valores = {});
long long Ejecuta(const QString& cadena, const QString& sql, const db::Params& valores = {},
                  bool mostrarError = true);
bool Existe(const QString& cadena, const QString& sql, const db::Params& valores = {});

// The notes of a record: one text in a table of its own (`tabla`), keyed by
// the record's code (`columna`). An existing row with an empty text is
// deleted, a missing one inserted. `leidas` is the text as the window showed
// it (empty when there was no row; null: written as it stands): notes not
// changed here are left as stored, and notes changed meanwhile elsewhere are
// not written over; the answer then says so (`registro`: "Las notas del
// cliente 12"). Written holding the client ("NotCli") or the supplier
// ("NotProv"): one deleted meanwhile gets none, and the answer names it.
// Empty when saved.
// `parte`: the client or supplier as the window read it with its notes
// (IdentidadParte; empty: held by its code alone), so notes never go under
// another one given its code since.
QString GrabaNotas(db::Connection& c, const QString& tabla, const QString& columna, qint64 codigo,
                   const QString& notas, const QString* leidas, const QString& registro,
                   const db::Record& parte = {});
// What tells a client (or a supplier) apart from the next one given its code
// once it is deleted: its tax number as stored now (empty when there is none).
db::Record IdentidadParte(db::Connection& c, bool proveedor, qint64 codigo);

// A LIKE pattern in which % and _ of the typed text match themselves: the
// statement must add ESCAPE '!' after the pattern's placeholder.
QString PatronLiteral(const QString& texto);
inline constexpr const char* kEscape = " ESCAPE '!'";

}  // namespace parties
