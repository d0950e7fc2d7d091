#pragma once
// Template merge and delimited export. A text template (".pla") is copied once
// per record with its markers replaced: a prompt marker "<[letter,]prompt>"
// asks the user (D date, N number, other text) and takes the marker's own
// width; a field marker "{column,width}" (or "{Mcolumn,width}", wrapped over
// lines indented at the marker's column) takes a column of the record,
// formatted by its type. Formatrec::CombinaPlantilla runs the merge over a
// recordset; the routines below handle one line.

#include "db/Database.h"

#include <QString>

namespace ImpPlant {

// The merged text of one template line for the current record (several
// output lines when it holds multi-line fields).
QString SustituyeCampos(const db::Recordset& rs, const QString& linea);

// The text of one field marker (without its braces) for the current record.
QString ValorCampoPlantilla(const QString& marcador, const db::Recordset& rs, int sangria);

// 1-based position of `buscado` in `texto` from the 1-based position `inicio`,
// case-sensitive; 0 when absent.
int BuscaDesde(int inicio, const QString& texto, const QString& buscado);

// Writes the recordset from its current row to a "#"-delimited text file:
// the column names, then one line per row (Windows-1252, CR LF). The file is
// replaced only once it is complete. False after a failure, which is shown.
bool ExportaTextoDelimitado(const QString& ruta, db::Recordset& rs);

}  // namespace ImpPlant
