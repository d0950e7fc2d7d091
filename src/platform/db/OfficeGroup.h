#pragma once
// An office on a PostgreSQL server with one login per workstation.

#include <QString>
#include <cstdint>

namespace db {

// A login of the server that is not a member of the group the office belongs
// to: the connection is refused with this number (the provider's "login
// failed") and a text that names the login and the group.
constexpr std::int32_t kErrNotInOfficeGroup = std::int32_t(0x80040E4D);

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
  // The role that prepares the office was no member, and is one now: what it
  // lays out next belongs to the group, so one run leaves an office every
  // member can use.
  QString installerAdded{};
  QString group{};
  QString database{};
  // An office set up before its group existed (or by a login outside it):
  // the login that owned it, and how many of its objects (schemas, tables,
  // views, sequences, domains, types, functions, operators, collations) now
  // belong to the group. Empty and 0 when the group owned it already or
  // the database holds no office yet.
  QString previousOwner{};
  int objectsHandedOver = 0;
  bool previousOwnerAdded = false; // that login was made a member, so it keeps working
};
// Prepares the server named by `server` ("pg:<conninfo>") for an office of
// several logins, as a role allowed to (one that may create roles and owns
// the database, or the administrator): creates the group (without login)
// when it is missing, lets it connect and create schemas in the database, and
// adds `login` (when not empty) and the role running it to it. An office already set up in the
// database that does not belong to the group is handed over to it: every
// schema of the office and everything in them that the office's owner owns
// become the group's, in one transaction, and that owner becomes a member.
// This needs the office's owner (or the administrator), a member of the
// group or one that may add itself. Throws Error (the server's refusal) when
// it may not, and then nothing of the hand-over is done; nothing to do for
// the embedded database.
OfficeGroupSetUp prepareOfficeGroup(const QString& server, const QString& login);

}  // namespace db
