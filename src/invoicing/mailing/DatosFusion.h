#pragma once
// The merge data of the mail merge: the merge table of the company database
// (this workstation's "Fusion", or its marked rows "Fusion1") read with each
// column typed, and written as the workbook "fusion.xlsx" of c:\tornalw, one
// sheet per table, which a word processor can take as its merge source.
//
//   auto t = ExportTxt::LeeTabla(conexion, "PC01Fusion1", "Fusion1", false, "cod");
//   ExportTxt::EscribeLibroFusion(ExportTxt::RutaLibroFusion(), {estructura, t});
//
// The type and value rules are plain functions: numbers (null or empty as 0,
// a decimal comma read as a point), dates (empty or before 1901 as the zero
// date 30/12/1899), Booleans as 0 or 1, and texts exactly as stored. A column
// of a type without a rule stops the export with an error; nothing is written
// then, and a failed write leaves the old workbook as it was.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace ExportTxt {

enum class TipoCelda { Numero, Fecha, Booleano, Texto };

// The value of one cell, as the rules give it: a double, a QDate, 0/1 or a text.
struct CeldaFusion {
  TipoCelda tipo = TipoCelda::Texto;
  QVariant valor;
};

// The rule of a column by its type code (db::DataType); nothing for a type
// without one.
std::optional<TipoCelda> TipoColumna(int tipo);

// The cell of a value under a rule.
CeldaFusion ValorCelda(TipoCelda tipo, const QVariant& valor);

// The text a letter shows for a cell: numbers with a decimal comma and no
// grouping, dates as dd/mm/yyyy, Booleans 0/1, texts as they are.
QString TextoCelda(const CeldaFusion& celda);

// One table of the merge data.
struct TablaFusion {
  QString hoja;             // the sheet's name ("Fusion", "Fusion1")
  QStringList columnas;     // in the table's order
  std::vector<TipoCelda> tipos;
  std::vector<std::vector<CeldaFusion>> filas;
};

// A merge column's name as the letters know it ("Cod", "Nombre", "Fact3"...),
// whatever case the engine reports it in (a server folds names to lower
// case); other names as given.
QString NombreColumna(const QString& nombre);

// Reads a table of the connection (its name is the program's, never typed):
// with soloEstructura only its columns; else every row, ordered by `orden`
// when given. Throws TorRCom::Error for a column without a rule.
TablaFusion LeeTabla(db::Connection& conexion, const QString& tabla, const QString& hoja, bool soloEstructura,
                     const QString& orden = {});

// Writes the workbook: per table a sheet with the column names in row 1 and
// the rows from row 2. Throws TorRCom::Error when it cannot be written (the
// old file then stays as it was).
void EscribeLibroFusion(const QString& ruta, const std::vector<TablaFusion>& tablas);

// c:\tornalw\fusion.xlsx on this workstation.
QString RutaLibroFusion();

}  // namespace ExportTxt
