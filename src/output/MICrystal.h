#pragma once
// Printing of reports over work tables: the one way every listing, invoice,
// receipt and delivery note of the program reaches the screen, the printer or
// a PDF file.
//
// A caller fills its work table in the company database, empties the formula
// arrays and appends the names and values the report expects, then calls
// ImprimeInforme (preview or printer) or ExportaInforme (one PDF file, no
// questions asked). The report is a definition of the report folder
// (CarpetaInformes): "LSecSql.rpt" is the definition "LSecSql.json" there,
// found without regard to case (docs/REPORTS.md).
//
//   TorRCom::Vector& n = MICrystal::NombresFormulas; TorRCom::Vector& v = MICrystal::ValoresFormulas;
//   n.reset(); v.reset();
//   TorRCom::AnadeAVector(n, "Empresa"); TorRCom::AnadeAVector(v, MMain::NomEmpresa);
//   MICrystal::ImprimeInforme("emifac", MMain::ConexionBDEmpresa(), "LSecSql.rpt", true, this);

#include "db/Database.h"
#include "foundation/TorRCom.h"
#include "reports/Report.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace MICrystal {

// The formula arrays: parallel, 1-based; names compared without regard to
// case; entries applied in order, so a later entry of the same name wins.
// They keep their contents after printing: each caller empties them first.
inline TorRCom::Vector NombresFormulas;
inline TorRCom::Vector ValoresFormulas;

// A definition reads one table, the main table named here; the relocation
// flag and the second to fourth tables are taken for the callers' sake and
// not read (every caller passes the main table alone).
//
// Preview or print. Returns true when the report was shown or sent to the
// printer; false when the table has no rows, the user cancelled the print
// dialog, or an error was shown.
bool ImprimeInforme(const QString& tabla, db::Connection& conexion, const QString& informe,
                    bool preliminar, QWidget* padre = nullptr, const QString& orden = {},
                    bool reubicar = false, const QString& tabla2 = {}, const QString& tabla3 = {},
                    const QString& tabla4 = {}, std::uint8_t copias = 1);

// Printing in two steps, for a caller that must hold nothing (a lock, an
// open transaction) while the user answers the print dialog:
// EligeImpresora prepares the report as it stands (its pages and page
// layout), asks with the print dialog and returns the printer set up as the
// user chose, or null when the table has no rows, the user cancelled or an
// error was shown. ImprimeEn later prepares the report again with the
// formula values of that moment and prints it on that printer without
// asking or showing anything; false with the error's text when it failed.
std::unique_ptr<QPrinter> EligeImpresora(const QString& tabla, db::Connection& conexion, const QString& informe,
                                         QWidget* padre = nullptr, const QString& orden = {},
                                         std::uint8_t copias = 1);
bool ImprimeEn(QPrinter& impresora, const QString& tabla, db::Connection& conexion, const QString& informe,
               const QString& orden = {}, QString* error = nullptr);

// Writes the report to the PDF file without asking anything. Returns true
// when the file was written; false when there were no rows (with the test for
// data asked) or an error was shown. The progress window stays open after a
// success or an empty table; the caller closes it.
bool ExportaInforme(const QString& tabla, const QString& cadena, const QString& informe,
                    const QString& orden, bool comprobarDatos, bool reubicar,
                    const QString& tabla2, const QString& tabla3, const QString& tabla4,
                    const QVariant& reservado, const QString& fichero, bool mostrarProgreso);

// ---- the preparation both entries share ------------------------------------------

// The report folder: "informes" under the program folder (MMain::RutaPrograma).
QString CarpetaInformes();
// The definition file that stands for a report name ("LSecSql.rpt" -> the
// folder's "lsecsql.json", any case); empty when there is none.
QString FicheroDefinicion(const QString& informe);
// The same file, or where a new definition of that name is written (the
// folder's name without ".rpt" + ".json").
QString FicheroDefinicionDestino(const QString& informe);

// Opens the report over the table, with the sort list and the formula arrays
// applied, its rows read. Throws reports::DefinitionError, reports::ReportError
// or db::Error.
std::shared_ptr<reports::Report> PreparaInforme(const QString& tabla, db::Connection& conexion,
                                                const QString& informe, const QString& orden);

// Replaces the report's sort with the listed "table.column" items that name a
// column of its table; items naming nothing are skipped.
void OrdenaInforme(reports::Report& informe, const QString& orden);
// Sets the formula values from the arrays; names the report lacks are skipped.
void AsignaFormulas(reports::Report& informe);
// 1-based position of the report's formula of that name (no regard to case); 0 when none.
int IndiceFormula(const QString& nombre, const reports::Report& informe);

// ---- what the printing asks of the user, replaceable in tests ----------------------
struct Enganches {
  // The print dialog with the copies preset; true to print. Default: the
  // platform's print dialog.
  std::function<bool(QPrinter& impresora, QWidget* padre)> DialogoImpresion;
};
Enganches& Ganchos();

}  // namespace MICrystal
