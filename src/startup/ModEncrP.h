#pragma once
// The keyed character shift that keeps passwords and a few flags out of plain
// sight in the database and in the INI files (no cipher: the sibling programs
// read the same stored values with the same routine and key), the names of
// the logged-on user and of the computer, and the distributor test.

#include <QString>

namespace ModEncrP {

// The key shared with the sibling programs when the installation sets none.
inline constexpr const char* ClaveDefecto = "Morvan";

// The scrambler key: the "ScramblerKey" setting of the installation, or
// ClaveDefecto when it is not set.
QString Clave();

// Each character's Windows-1252 code shifted up (Encripta) or down
// (Desencripta), modulo 256, by the code of a key character: the first
// character takes the second key character, and so on cyclically. Carriage
// returns and line feeds are copied unchanged but still advance the key.
// The result has the length of the text.
QString Encripta(const QString& texto);
QString Desencripta(const QString& texto);
QString Encripta(const QString& texto, const QString& clave);
QString Desencripta(const QString& texto, const QString& clave);

// With tipo non-zero the name of the logged-on user, with tipo 0 the
// computer's name; empty text when the system gives none.
QString NombreUsuarioEquipo(int tipo);

// Whether the distributor code names a distributor: not empty and not the
// maker's own code "TORNAL" in any letter case.
bool EsColaborador(const QString& colaborador);

}  // namespace ModEncrP
