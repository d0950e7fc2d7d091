#include "db/Tablas.h"

#include "db/Database.h"

namespace db {

QStringList tables(Connection& c) {
  const QString sql = c.engine() == Engine::SQLite
                          ? QStringLiteral("SELECT name AS tabla FROM sqlite_master WHERE type = 'table' "
                                           "AND name NOT LIKE 'sqlite%' ORDER BY name")
                          : QStringLiteral("SELECT table_name AS tabla FROM information_schema.tables "
                                           "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' "
                                           "ORDER BY table_name");
  QStringList out;
  for (auto rs = c.query(sql); !rs->eof(); rs->moveNext()) out << rs->value(0).toString();
  return out;
}

}  // namespace db
