#pragma once
// Statements of the address register with bound values, on a connection
// string: a failure shows the error window with the failing statement and is
// raised again to the caller, as the rest of the connection-string family.

#include "db/Database.h"

#include <QString>

namespace parties {

db::RecordsetPtr Consulta(const QString& cadena, const QString& sql, const db::Params& valores = {});
long long Ejecuta(const QString& cadena, const QString& sql, const db::Params& valores = {},
                  bool mostrarError = true);
bool Existe(const QString& cadena, const QString& sql, const db::Params& valores = {});

// A LIKE pattern in which % and _ of the typed text match themselves: the
// statement must add ESCAPE '!' after the pattern's placeholder.
QString PatronLiteral(const QString& texto);
inline constexpr const char* kEscape = " ESCAPE '!'";

}  // namespace parties
