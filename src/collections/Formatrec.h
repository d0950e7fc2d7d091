#pragma once
// Receipts in fixed text layouts for pre-printed continuous forms. Emission
// fills a receipt work table (one row per invoice) and calls ImprimeRecibos
// with the receipt code; the run writes the print file "<code>.txt" in the
// maker's folder through the writer of the code and previews or prints it.
//
// Every writer reads the row the recordset stands on, appends its fixed
// number of lines to the print text and leaves the recordset where it is.
// Lines are built with TextoPlano::Linea and written with TextoPlano.

#include "db/Database.h"

#include <QString>
#include <optional>
#include <QStringList>

namespace Formatrec {

// The receipt run over the work table `tabla` of the open company's database
// ("SELECT * FROM <tabla> order by Serie, Recibo"). Mode "I" prints after the
// printer dialog; any other mode previews. False when the table is empty
// ("No existen zerorivu en el rango especificado."), when the printer dialog
// is cancelled and when printing fails (reported), so that emission does not
// mark invoices whose receipts never reached the printer.
bool ImprimeRecibos(const QString& codigo, const QString& modo, const QString& tabla = QStringLiteral("lisrec"));

// The lines of every receipt of a recordset in the layout of a code, in the
// recordset's order from its current row (what the run writes to the file).
QStringList EscribeRecibos(const QString& codigo, db::Recordset& rs);

// The preview of a print file: the preview hook when one is set, else the
// list window (font 11, no print button).
void VistaPrevia(const QString& ruta);

// Path of the print file of a code: "c:\Tornalw\<code>.txt" mapped.
QString FicheroImpresion(const QString& codigo);

// The writers: one receipt for the current row.
void ReciboR2(const db::Recordset& rs, QStringList& salida);
void ReciboR3(const db::Recordset& rs, QStringList& salida, const QString& codigo);  // R3, R4, R13, R22
void ReciboR5(const db::Recordset& rs, QStringList& salida);
void ReciboR6(const db::Recordset& rs, QStringList& salida);
void ReciboR9(const db::Recordset& rs, QStringList& salida);
void ReciboR11(const db::Recordset& rs, QStringList& salida);
void ReciboR16(const db::Recordset& rs, QStringList& salida);
void ReciboR17(const db::Recordset& rs, QStringList& salida);
void ReciboR19(const db::Recordset& rs, QStringList& salida);

// The head of the text cut at a word boundary within n characters (keeping
// the blank it was cut after); the text keeps the rest.
QString CortaEnPalabra(QString& texto, int n);

// The text of a template ("<folder>\<file>"): read whole, no more than
// kMaxPlantilla bytes, and of the code page (Windows-1252). A file too big or
// written in another encoding (a template saved as UTF-8 would merge as
// garbled text) is told, naming it, and gives nullopt; so does a missing one,
// with `falta` set and nothing told.
inline constexpr qint64 kMaxPlantilla = 1 << 20;
std::optional<QString> LeePlantilla(const QString& plantilla, bool* falta = nullptr);

// Merges a text template with every record of the recordset from its current
// row into "c:\Tornalw\MXunta.doc" (see ImpPlant.h). True when a template line
// holds the mark "$/".
bool CombinaPlantilla(db::Recordset& rs, const QString& carpeta, const QString& fichero, bool quitaAcentos);

// The same, telling whether the output file was written (false: it could not
// be created or written; a missing template still writes it).
bool CombinaPlantilla(db::Recordset& rs, const QString& carpeta, const QString& fichero, bool quitaAcentos,
                      bool& escrito);

// The merge's output file.
QString FicheroCombinado();

// What a template print with a "$/" line shows from the printer: the text
// folded to the printer's letters with the marker sought, or the text merged
// again without folding.
enum class ReglaMarcador { VistaConMarcador, CombinaDeNuevo };

// The one way a template merge leaves the window: from the screen
// (`pantalla`) the text merged as it is and previewed; from the printer the
// text merged with the printer's letters and sent raw with a closing form
// feed, unless a template line holds "$/", which previews it by `regla`.
// The preview is the text preview (font 11, its print button, Tag the
// document) or the test's hook (collections::Ganchos().VistaPreviaCombinado).
// An output file that cannot be written is merged again, three times at
// most, then "Error de acceso a la ruta o el archivo: " and the path. True
// when shown or printed. The recordset is read from its current row.
bool SacaPlantilla(db::Recordset& rs, const QString& carpeta, const QString& fichero, bool pantalla,
                   ReglaMarcador regla);

}  // namespace Formatrec
