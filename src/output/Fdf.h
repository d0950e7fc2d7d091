#pragma once
// FDF form-data files and PDF merging. A caller fills a PDF form by writing
// an FDF that names the fields, their values and the target PDF:
//
//   ActBD::AbrirFdf(ruta);
//   ActBD::EscribirCampoFdf("nombre", nombre);   // nothing for "" or "0:00:00"
//   ModRutPdf::CierreFdf("T03Ourense.pdf");
//   ModRutPdf::RellenaFormulario(ruta);          // the filled copy, opened
//
// For several copies of one form in one document, the caller copies the form
// once per copy, renames that copy's fields with ReemplazaTextoPdf (each name
// followed by the copy's number) and merges the copies with UnePdf.
//
// FDF lines are Windows-1252 bytes with CR LF (the second line is the bytes
// 25 E2 E3 CF D3); names, values and the target are written as PDF strings,
// with "\", "(" and ")" escaped. One FDF is written at a time; it appears
// whole when CierreFdf returns. The private file of an outgoing file
// (ficheros::FicheroSaliente) is written in place instead, as the merged PDF
// of UnePdf is: the run that holds it keeps holding what it writes. PDFs are
// read and written with qpdf.

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace ActBD {

// Starts the FDF (replacing an existing file). Throws std::runtime_error when
// the file cannot be created.
void AbrirFdf(const QString& ruta);
// One field line, unless the value is empty or the text of the zero time
// "0:00:00" (an unset date). Throws std::logic_error with no FDF open.
void EscribirCampoFdf(const QString& nombre, const QString& valor);

}  // namespace ActBD

namespace ModRutPdf {

// Closes the field array with the fixed /ID pair, names the target PDF (/UF
// and /F) and puts the file in place.
void CierreFdf(const QString& destino);

// Merges "<prefijo>1.pdf" ... "<prefijo>N.pdf" in numeric order into `salida`,
// keeping their form fields; the result is checked before it replaces
// `salida`. Failures are shown ("Ya tiene abierta la solicitud. Ciérrela y
// vuelva a intentarlo." when the output may not be written, else "Error <n>.
// <description>."). True when the merged file was written; N below 1 does
// nothing.
bool UnePdf(const QString& prefijo, const QString& salida, int numero);

// Renames form fields: every occurrence of `texto` in a field name (/T) is
// replaced. The PDF is rewritten only when a name changed (true); otherwise it
// is left byte for byte as it was. Throws std::runtime_error when the PDF
// cannot be read or written.
bool ReemplazaTextoPdf(const QString& ruta, const QString& texto, const QString& reemplazo);

// Renames whole form-field names: a field named exactly `viejo` becomes
// `nuevo` (NifGestor leaves NifGestorB alone). The list form renames
// several in one reading of the file. The PDF is rewritten only when a name
// changed (true). Throws std::runtime_error when the PDF cannot be read or
// written.
bool RenombraCampoPdf(const QString& ruta, const QString& viejo, const QString& nuevo);
bool RenombraCamposPdf(const QString& ruta, const std::vector<std::pair<QString, QString>>& nombres);

// Fills the target PDF of an FDF of this writer with its values into a copy
// beside the FDF ("<fdf name>.pdf") and opens the copy; returns its path. The
// target is found whatever the case of its name ("N.PDF" finds "N.pdf"); a
// check box is ticked by a value that names one of its on-states ("Sí", "On")
// and left Off by any other ("No", "Off").
// Throws std::runtime_error when the FDF or the PDF cannot be read or the copy
// written.
QString RellenaFormulario(const QString& rutaFdf);

// What opens a finished document (default: the desktop's viewer; when none
// opens it the user is told the file's path). Tests replace it.
std::function<void(const QString&)>& AbreDocumento();

}  // namespace ModRutPdf
