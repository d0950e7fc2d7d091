#pragma once
// What a listing grid shows, as a workbook: sheet "Listado" with the company
// in A1 (merged to H1), the title in C2, the captions of the exported columns
// in row 4 and one row per record from row 5. Exported are the grid's visible
// columns whose field the recordset has, in the grid's order. A few case-file
// code columns are written as their texts ("EXP_EST", "GES_TIPO"), "MARCASIGA"
// as "X", "TASA" as text (leading zeros kept). Column widths are fitted to
// the texts. The workbook is written under a temporary name and moved into
// place: on any error nothing is saved and the message says why.

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace ModOffice {
class HojaExcel;
}
namespace ui::grid {
class TnGrid;
}

namespace ModExportaXLS {

// A grid column: its data field, caption and whether it is shown.
struct ColumnaRejilla {
  QString campo;
  QString titulo;
  bool visible = true;
};

// True when the recordset has a field of that name.
bool ExisteCampo(const QString& campo, const db::Recordset& rs);

// The captions of the exported columns.
QStringList TitulosColumnas(const std::vector<ColumnaRejilla>& rejilla, const db::Recordset& rs);

// The text of a code column ("EXP_EST", "GES_TIPO", "MARCASIGA"); empty for
// an unknown code or a null. Other fields give an empty text.
QString TextoCodigo(const QString& campo, const QVariant& valor);

// The rows from the recordset's first record, from row `fila` on; `fila` ends
// one past the last row written. Errors are raised.
void EscribeFilas(ModOffice::HojaExcel& hoja, db::Recordset& rs, const std::vector<ColumnaRejilla>& rejilla,
                  int& fila, std::vector<int>* anchos = nullptr);

// The whole export, then opens the file with the desktop's program. False
// (after the message) when the workbook was not written.
bool ExportaExcel(const std::vector<ColumnaRejilla>& rejilla, db::Recordset& rs, const QString& titulo,
                  const QString& fichero);

// The columns of a program grid, in its order: field, caption (the field's
// name when the grid heads it so) and shown or not.
std::vector<ColumnaRejilla> ColumnasRejilla(const ui::grid::TnGrid& rejilla);

// ExportaExcel of what a program grid shows: its shown columns bound to a
// field of its recordset, their captions and its rows. The grid's current
// row is kept.
bool ExportaRejilla(ui::grid::TnGrid& rejilla, const QString& titulo, const QString& fichero);

}  // namespace ModExportaXLS
