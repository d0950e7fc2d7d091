// For measuring only: while an observer is set, every statement a connection
// runs through query, execute or a prepared batch is passed on before it runs,
// with the connection's catalog, as the engine gets it (translated) and with
// its values. The benchmarks record a run of the program this way and replay
// it through the engine's own API. Unset (the default) it costs one test.
// With `savepoints` it also sees the savepoints a connection takes, releases
// and rolls back to, as the statements "SAVEPOINT n", "RELEASE SAVEPOINT n"
// and "ROLLBACK TO SAVEPOINT n" without values, so a replay keeps the run's
// transaction shape.
#pragma once

#include "db/Database.h"

#include <QString>
#include <functional>

namespace db {

using StatementObserver =
    std::function<void(const QString& catalog, const QString& engineSql, const Params& params)>;
void setStatementObserver(StatementObserver observer, bool savepoints = false);

}  // namespace db
