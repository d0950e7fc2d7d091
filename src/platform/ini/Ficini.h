#pragma once
// The program's only access to INI files, with the rules of the Windows
// profile functions: sections and keys are found without regard to letter
// case and to the blanks around them; a missing file, section or key reads as
// empty text; values are cut to 3,071 characters; files are Windows-1252.
// Each call opens, reads or writes and closes the file; nothing is cached.
// File paths may be Windows paths ("c:\tornalw\Zerorivu.ini"): they are
// mapped through paths::local.

#include <QString>
#include <QStringList>

namespace Ficini {

// Size of the read buffer, terminating zero included.
inline constexpr int TamanoBuffer = 3072;

// The value of the key, or empty text when the file, the section or the key
// is missing. Creates nothing.
QString LeerValorIni(const QString& seccion, const QString& clave, const QString& fichero);

// The values of several keys of one section, read with one opening of the
// file, in the order of `claves`; each as LeerValorIni gives it.
QStringList LeerValoresIni(const QString& seccion, const QStringList& claves, const QString& fichero);

// Writes "clave=valor" in the section, creating the file and the section when
// needed; every other line of the file is kept as it was. False when the file
// cannot be written (read-only file, missing folder) or when a name or the
// value holds what the file could not keep (a line break, a section name
// with ']', a key that starts with '[' or holds '='). Processes that write
// one file at once wait for each other, so that no key is lost.
bool GrabarValorIni(const QString& seccion, const QString& clave, const QString& valor,
                    const QString& fichero);

// Removes the section with all its keys. True when there was nothing to remove
// or the file was written; False when the file cannot be written.
bool BorrarValorIni(const QString& seccion, const QString& fichero);

// The per-company section: "Emp" and the company number without leading
// zeros ("007" gives "Emp7").
QString SeccionEmpresa(const QString& codEmpresa);

}  // namespace Ficini
