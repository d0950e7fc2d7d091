#pragma once
// The program instance in the names of work tables (db::workTable, declared
// in Database.h). A work table that every running program fills on its own
// is named by the cleaned computer name, the program instance on that
// computer when one was set (the logged-on user, so that several users of one
// terminal server never share a table) and the base name:
// workTable("PC01", "lisfac") == "PC01lisfac", and with the instance "ANA",
// "PC01_ANA_lisfac". A name that does not begin with a letter comes quoted
// ("[1PClisfac]"), so that every name is a valid identifier.

#include <QString>

namespace db {

// Letters and digits of `instance` are kept, the rest dropped; empty means
// the computer name alone. Set once at start-up.
void setWorkTableInstance(const QString& instance);
QString workTableInstance();

}  // namespace db
