// For measuring only: while an observer is set, every statement a connection
// runs through query, execute or a prepared batch is passed on before it runs,
// with the connection's catalog, as the engine gets it (translated) and with
// its values. The benchmarks record a run of the program this way and replay
// it through the engine's own API. Unset (the default) it costs one test.
// With `transactions` it also sees the transactions a connection begins,
// commits and rolls back and the savepoints it takes, releases and rolls back
// to, as the statements the engine gets ("BEGIN" or "BEGIN IMMEDIATE",
// "COMMIT", "ROLLBACK", "SAVEPOINT n", "RELEASE SAVEPOINT n", "ROLLBACK TO
// SAVEPOINT n") without values, so a replay keeps the run's transaction shape.
#pragma once

#include "db/Database.h"

#include <QString>
#include <functional>

namespace db {

using StatementObserver =
    std::function<void(const QString& catalog, const QString& engineSql, const Params& params)>;
void setStatementObserver(StatementObserver observer, bool transactions = false);

}  // namespace db
