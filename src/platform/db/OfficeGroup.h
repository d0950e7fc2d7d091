#pragma once
// An office on a PostgreSQL server with one login per workstation.

#include <QString>

namespace db {

// The group role of the office on a PostgreSQL server: the setting
// MORVAN_PG_GROUP, "morvan" when it is not set (setOfficeGroup overrides
// both). A database set up by a member of that group belongs to it: its
// schema morvan_sys and the program's schemas, tables and domains, then and
// later, whichever member's workstation creates them. Every connection of a
// member acts as the group that owns morvan_sys, so any login of the group
// works on the office. Without such a group the database belongs to the login
// that set it up, as before.
QString officeGroup();
void setOfficeGroup(const QString& group);

// What prepareOfficeGroup did.
struct OfficeGroupSetUp {
  bool groupCreated = false;    // the group did not exist
  bool databaseGranted = false; // the group may now create schemas in the database
  bool loginAdded = false;      // the login was not a member yet
  QString group{};
  QString database{};
};
// Prepares the server named by `server` ("pg:<conninfo>") for an office of
// several logins, as a role allowed to (one that may create roles and owns
// the database, or the administrator): creates the group (without login)
// when it is missing, lets it connect and create schemas in the database, and
// adds `login` (when not empty) to it. Throws Error (the server's refusal)
// when it may not; nothing to do for the embedded database.
OfficeGroupSetUp prepareOfficeGroup(const QString& server, const QString& login);

}  // namespace db
