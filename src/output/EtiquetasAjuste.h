#pragma once
// Sheets of labels whose street prints with its number, floor and door and
// whose town prints whole. A label that does not hold whole at the least size
// its sheet prints at (its detail band's "minFontSize") loses the last whole
// words of its street's name until it does, measured as the label finally
// prints (reports::Report::fitLabel); one that does not hold even so is named
// to the user. The client labels and the case-file labels share it.

#include "db/Database.h"
#include "reports/ReportDefinition.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace EtiquetasAjuste {

// The text with its last n words left out (words split at blanks, joined by
// one); a null QString when it has fewer than n words.
QString SinUltimasPalabras(const QString& texto, int n);

// Over the rows of the work table `tabla` that the sheet `def` prints (its
// formulas set as they print): `clave` the column that tells a row (a row
// whose key is 0 or empty is a blank label, left alone), `calle` the column
// that holds the street, `nombre` the one that names the label's person.
// `acorta(fila, n)` gives the street of that row with the last n words of the
// street's name left out, null when it has fewer. A street shortened is
// written back to its rows and logged under `informe`. Answers the names of
// the labels that do not hold whole even with no word of the street's name.
QStringList AjustaCalles(db::Connection& c, const QString& tabla, const reports::Definition& def,
                         const QString& clave, const QString& calle, const QString& nombre,
                         const std::function<QString(const db::Recordset& fila, int n)>& acorta,
                         const QString& informe);

// The notice for the labels AjustaCalles could not fit: they print cut.
QString AvisoNoCaben(const reports::Definition& def, const QStringList& nombres);

}  // namespace EtiquetasAjuste
