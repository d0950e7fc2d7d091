#pragma once
// Why a compressed archive (a .zip, .docx, .odt, .xlsx, a download) could
// not be read or written, said to the user in Spanish and naming the file:
// "El fichero «C:/x.docx» está dañado: sus datos comprimidos no se pueden
// descomprimir". The library's own text (English) is only used here to tell
// one kind of damage from another; it never reaches a message.
//
//   falloarchivo::Describe(ruta, archive_errno(a), archive_error_string(a))
//   falloarchivo::DescribeZip(ruta, zip_error_code_zip(zip_get_error(z)), true)

#include <QString>

namespace falloarchivo {

// A reading that failed: `numero` the library's error number (an errno
// value for a file the system refused), `texto` its text (may be null).
QString Describe(const QString& fichero, int numero, const char* texto);

// A writing that failed, as above.
QString DescribeEscritura(const QString& fichero, int numero, const char* texto);

// A libzip failure (ZIP_ER_* code); escribe: the archive was being written.
QString DescribeZip(const QString& fichero, int codigo, bool escribe);

// The Spanish reason of a system error number (errno): "no existe", "el
// disco está lleno"... For messages that name the file themselves.
QString RazonSistema(int numero);

}  // namespace falloarchivo
