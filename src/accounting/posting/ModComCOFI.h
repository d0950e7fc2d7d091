#pragma once
// The structure update of an accounting database before a posting writes into
// it, the description of an operation-type code and the UTF-8 writer that the
// client import uses.

#include <QString>
#include <cstdint>

namespace ModComCOFI {

// Brings the accounting database of MMain::ConexionConta ("C" accounting
// program, "O" estimation program) up to the columns, fills and key repairs
// the posting needs. Columns are only added or widened, never narrowed.
void ActualizaEstructuraConta(const QString& aplicacion);
// Repairs of the SII keys of the entries of 2017 (application "C" only).
void IgualaClavesSIIAsiento();
void CorrigeCpaBU();

// The description of an operation-type code ("E", "X" ...); "Normal" for any other.
QString DescripcionTipoOperacion(const QString& codigo);

// Opens a file for appending raw bytes; the number is for EscribeUtf8 and
// CierraFichero. Throws when the file cannot be opened.
std::int16_t AbreFicheroBinario(const QString& ruta);
// Appends the text as UTF-8 (no byte-order mark), with CR LF when asked.
void EscribeUtf8(std::int16_t fichero, const QString& texto, bool saltoLinea);
void CierraFichero(std::int16_t fichero);

}  // namespace ModComCOFI
