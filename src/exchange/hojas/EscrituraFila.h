#pragma once
// The writing of one workbook row inside the run's transaction: a
// statement whose failure shows the error window with it, and a row written
// in a savepoint, undone alone on an error that is shown ("Error ", the
// number, ". ", the description) once the run's unit of work has ended,
// while the run goes on.

#include "db/Database.h"

#include <functional>

namespace exchange::hojas {

// Runs the statement; a failure shows the error window and is raised.
void EjecutaSentencia(db::Connection& c, const QString& sql, const db::Params& valores);
// Runs `escribe` in a savepoint; false (its work undone, the error to be
// shown after the unit) when it raised a db::Error.
bool GrabaFila(db::Connection& c, const std::function<void()>& escribe);

}  // namespace exchange::hojas
