#pragma once
// The users of the maker's programs: table "usuarios" of the common catalog
// (ConexionComun). One row per user, key "usu"; "001" is the administrator.
// This program never adds or removes users: it sets and renews passwords,
// checks them at login, and locks a user after three failed logins.
//
// Passwords are stored as salted hashes (Claves::Resumen) of the password in
// upper case, so that they compare without regard to letter case. Rows kept
// from older versions hold the scrambled form (ModEncrP); it is still
// accepted, and replaced by a hash at the user's next successful login.

#include "foundation/ModSQL.h"

#include <QDate>
#include <QString>

namespace ComunF {

// Opens rs on "Select usu,nom,Pass,Caduca,Mostrar,bloqueo,copias From
// Usuarios" plus a blank and the condition when one is given (a condition of
// the program, never typed by a user), forward-only, on ConexionComun.
void AbreUsuarios(ModSQL::RecordsetPtr& rs, const QString& condicion);

// Whether a user may be saved with that name and password. With the name
// check (a new user) a name that another user already has is refused with
// its message. A password is never refused because another user has it:
// saying so would tell that user's password.
bool CompruebaUsuario(bool compruebaNombre, const QString& nombre, const QString& codUsuario,
                      const QString& password);

}  // namespace ComunF

namespace Usuarios {

inline const QString Administrador = QStringLiteral("001");

// One row of the users table as the login reads it.
struct Usuario {
  bool existe = false;
  QString codigo;
  QString nombre;
  QString pass;      // stored form; null reads as empty (no password yet)
  QDate caduca;      // null: never expires (empty, null or 1900 and before)
  bool bloqueo = false;
  bool copias = false;
};

// Reads the user's row (code bound as a parameter).
Usuario Lee(const QString& codigo);

// Whether the typed password matches the stored form, compared without regard
// to letter case. `antigua` tells that the stored form is the older scrambled
// one (to be replaced by a hash once the login succeeds).
bool ClaveCorrecta(const QString& tecleada, const QString& guardada, bool* antigua = nullptr);

// Whether the password has expired on `hoy`: never for the administrator,
// nor without an expiry date; otherwise when the date is `hoy` or earlier.
bool Caducada(const Usuario& u, const QDate& hoy);

// The expiry of a password set on `hoy`: two years later (29 February gives
// 28 February).
QDate NuevaCaducidad(const QDate& hoy);

// Sets the user's password (hashed from its upper-case form) and its expiry
// two years after `hoy`.
void GrabaClave(const QString& codigo, const QString& password, const QDate& hoy);
// Replaces the stored form by a hash, the expiry kept.
void ReescribeClave(const QString& codigo, const QString& password);
// Locks the user (never the administrator).
void Bloquea(const QString& codigo);

// Lines of the login's user list: the name padded or cut to 50 characters,
// then the code; and the two parts of such a line, trimmed.
QString LineaLista(const QString& nombre, const QString& codigo);
QString CodigoDeLinea(const QString& linea);
QString NombreDeLinea(const QString& linea);

}  // namespace Usuarios

namespace Usuarios {
// Today's date for expiry checks and renewals; tests fix it (a null date
// gives back the calendar's).
QDate Hoy();
void EstableceHoy(const QDate& fecha);
}  // namespace Usuarios
