#pragma once
// The base tables of a connection's own catalog, by name, on either engine
// (the SQLite file's tables or the PostgreSQL schema's), the engine's own
// bookkeeping tables left out.

#include <QStringList>

namespace db {
class Connection;
QStringList tables(Connection& c);
}  // namespace db
