#pragma once
// Secrets the program checks but never needs to read back: user passwords and
// the two keys of the installation (the access key asked at start-up and the
// deletion key asked before destructive actions). They are kept as salted,
// slow hashes (Argon2id through libsodium), never in the clear and never in
// a reversible form.
//
// The installation keys live in the office's shared configuration, the
// IniTor.ini of the base folder (section "Claves": "ClaveAcceso",
// "ClaveBorrado", each with a second hash of its upper-case form for the
// prompts that ignore letter case), so that every user and workstation checks
// the same keys. A key that was never set is the key the program was
// delivered with: "KWD" for access, "PLUMO" for deletion. The installer sets
// them on request (MorvanInstala --claves).

#include <QString>

namespace Claves {

// ---- hashes -------------------------------------------------------------------
// The stored form of a secret: a self-describing text of at most 100
// characters (algorithm, costs, salt and hash), different at every call.
QString Resumen(const QString& secreto);
// Whether the secret matches a stored form made by Resumen.
bool Coincide(const QString& secreto, const QString& resumen);
// Whether a stored value is a hash made by Resumen (and not an older value).
bool EsResumen(const QString& valor);

// ---- installation keys ----------------------------------------------------------
enum class Tipo { Acceso, Borrado };
inline constexpr const char* AccesoDefecto = "KWD";
inline constexpr const char* BorradoDefecto = "PLUMO";

// The settings file that holds the keys; empty (the default) is the
// IniTor.ini of the running program's base folder. Tests point it at a file
// of their own.
void EstableceFicheroAjustes(const QString& fichero);
// The key box takes at most this many characters.
inline constexpr int LongitudMaxima = 7;

// Whether the typed text is the key: exactly (letter case counts), or, with
// sinMayusculas, without regard to letter case.
bool CompruebaClave(Tipo tipo, const QString& tecleada, bool sinMayusculas = false);
// Stores a new key (hashed) in `fichero` (empty: the settings file above).
// Refused (false): an empty key, one with blanks around it (the box trims
// what is typed), one longer than the key box takes, or a file that cannot
// be written.
bool EstableceClave(Tipo tipo, const QString& nueva, const QString& fichero = {});
// Whether a new key is one that EstableceClave takes (the file aside).
bool ClaveAdmisible(const QString& nueva);
// Forgets the key set, so that the delivered one is in force again.
void RestableceClave(Tipo tipo);

// ---- the deletion-key prompt ------------------------------------------------------
// Asks for the deletion key (typed characters hidden) at most three times,
// without regard to letter case. True when it was given; a cancelled prompt
// answers false at once. After the third wrong key the caller's operation is
// cancelled and the program goes on, as the closing message says.
bool PedirClaveBorrado(const QString& mensaje, const QString& titulo = {});

// The closing messages after three wrong keys: at start-up the program ends;
// before a deletion only the operation is cancelled.
QString TextoTresIntentosFin();
QString TextoTresIntentosBorrado();

}  // namespace Claves
