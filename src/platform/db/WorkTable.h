#pragma once
// The running program in the names of work tables (db::workTable, declared
// in Database.h) and in the rows a program keeps apart from the others'. A
// work table that every running program fills on its own is named by the
// cleaned computer name, the program's instance on that computer when one was
// set, and the base name: workTable("PC01", "lisfac") == "PC01lisfac", and
// with the instance "ANA_1", "PC01_ANA_1_lisfac". The instance is the user
// and a run number that no other running program of that computer and user
// holds, so that neither two users of one terminal server nor one user
// running the program twice share a table. A name longer than the server
// keeps (63 characters) is cut to a readable head and a short hash of the
// whole name; a name that does not begin with a letter comes quoted
// ("[1PClisfac]"), so that every name is a valid identifier.
//
// At start-up:  db::claimWorkTableInstance(MMain::NomEquipoLimpio, usuario);
// Rows of a shared table kept per program (TblCtbl, ErrSop):
//               db::workTableKey(MMain::NomEquipoLimpio, 20)

#include <QString>

namespace db {

// A text written with letters and digits only, as names take it (which both
// engines compare without regard to case): a-z in upper case and 0-9 as they
// are, every other character, an upper case letter among them, "_" and its
// four hexadecimal digits ("ana.perez" -> "ANA_002EPEREZ", "josé" ->
// "JOS_00E9", "Ana" -> "_0041NA"). Two different texts never give the same
// name.
QString nameText(const QString& text);

// `name` when it has at most `width` characters; else its first characters
// and "_" with eight hexadecimal digits of a hash of the whole name, `width`
// characters in all.
QString boundedName(const QString& name, int width);

// Claims the instance of this running program for `user` on the computer
// `cleanedComputerName` and sets it: nameText(user), "_" and the lowest run
// number that no running program of that computer and user holds ("ANA_1",
// "ANA_2"). The number is held until the program ends; the system lets it go
// when the program stops in any way. When the mark cannot be held, the run
// number is one this program alone makes up.
QString claimWorkTableInstance(const QString& cleanedComputerName, const QString& user);

// Sets the instance as given (letters, digits and "_"; anything else is
// refused with Error): empty means the computer name alone. Programs claim
// theirs (claimWorkTableInstance); tests name one.
void setWorkTableInstance(const QString& instance);
QString workTableInstance();

// The running program as its work tables name it: the cleaned computer name,
// then "_" and the instance when one is set ("PC01_ANA_1"; "PC01").
QString workTableOwner(const QString& cleanedComputerName);
// workTableOwner bounded to `width` characters (boundedName), for the rows
// of shared tables that a column of that width keys by running program.
QString workTableKey(const QString& cleanedComputerName, int width);

// Whether the running program that workTableOwner (or workTableKey with 60
// characters or more) named `owner` still runs,
// as far as this computer can tell: Running while a program of this computer
// and user holds that instance (this one included), Ended once none does,
// Unknown for one that never ran here (another computer, another user, or an
// instance that was named rather than claimed).
enum class OwnerState { Unknown, Running, Ended };
OwnerState workTableOwnerState(const QString& owner);

}  // namespace db
