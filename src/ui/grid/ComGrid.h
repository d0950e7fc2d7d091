#pragma once
// The grid helpers that need no widget: the filter bar turned into SQL, the
// ORDER BY of a statement, the small text routines the filter uses, and the
// column total. The grid (ui/grid/TnGrid.h) calls them; windows that build
// their own statements call ConstruirCondicionesRecordset directly.
//
// The filter bar's SQL is a pure function: a statement, the cells (the field
// each column shows and the text typed in its filter cell) and the fields of
// the recordset (name and type code) give a new statement. The conditions go
// into the statement wrapped in double parentheses after " where ((" or
// " and ((", so the next call recognises its own earlier filter and replaces
// it. Every typed text enters as a quoted literal (db::quote); numbers enter
// only after they have been read as numbers, dates as date literals.
//
// Keywords of the statement (SELECT, FROM, WHERE, GROUP, HAVING, ORDER) are
// looked for as words at the top level of the statement, outside quoted texts
// and parentheses, so a subquery (a permission filter, say) or a typed text
// that holds those words does not move the splice.

#include "db/Database.h"

#include <QLocale>
#include <QString>
#include <QSet>
#include <QStringList>
#include <QRgb>
#include <QDate>
#include <vector>

namespace ComGrid {

// Heading colours of the filter-bar look: the column being searched, and
// the others while the bar is in use.
constexpr QRgb kCabeceraBuscada = qRgb(192, 0, 192);
constexpr QRgb kCabeceraFiltro = qRgb(0, 0, 128);

// A filter-bar cell: the field its column shows (DataField) and the text typed
// (FilterText). The builders may rewrite the text (a trailing apostrophe
// removed, a number normalised); the grid puts it back into the cell.
struct CeldaFiltro {
  QString campo;
  QString texto;
};
// A field of the recordset: name and type code (db::FieldType).
struct CampoRs {
  QString nombre;
  int tipo = db::adVarWChar;
};
std::vector<CampoRs> CamposDe(const db::Recordset& rs);

// The statement with the cells' conditions spliced in (upper case outside its
// quoted texts); an empty text when a step fails (a field missing from the
// select list or from the recordset).
QString ConstruirFiltro(const QString& sentencia, std::vector<CeldaFiltro>& celdas,
                        const std::vector<CampoRs>& campos, bool comparaTexto);

// The condition text for a statement head (the statement before WHERE, upper
// case): conditions joined by " AND ", empty when no cell gives one. Throws
// std::runtime_error when a cell's field is missing.
QString ConstruirCondiciones(const QString& cabeza, std::vector<CeldaFiltro>& celdas,
                             const std::vector<CampoRs>& campos);
// The same with numbers compared as text (the invoice preview's list).
QString ConstruirCondicionesTexto(const QString& cabeza, std::vector<CeldaFiltro>& celdas,
                                  const std::vector<CampoRs>& campos);
// Conditions for a statement the caller composes itself (its SELECT and FROM
// in upper case). Throws TorRCom::Error (13) for a date cell that holds no
// date, std::runtime_error for a field the recordset lacks.
QString ConstruirCondicionesRecordset(const QString& sentencia, const std::vector<CeldaFiltro>& celdas,
                                      const std::vector<CampoRs>& campos);

// ---- statement text ---------------------------------------------------------
// The select list: after SELECT (and DISTINCTROW or DISTINCT), before FROM.
QString ListaColumnas(const QString& sentencia);
// The expression of field `nombre` at the front of `lista`; the list loses
// that item. Empty when the name is not there.
QString ColumnaPorAlias(const QString& nombre, QString& lista);
// The name each select item gives its column, as written in the statement
// (its alias without brackets, or the column without its table).
QStringList NombresColumnas(const QString& sentencia);
// The select items as written (expression and alias), in order.
QStringList ItemsColumnas(const QString& sentencia);
// The fields of the statement's rows that hold money (db/Importes.h), in
// lower case: each select item that is a money column of the statement's
// tables, by the name it gives its column, and under "*" or "t.*" each of
// the result's fields (`campos`) that is one.
QSet<QString> CamposImporte(const QString& sentencia, const QStringList& campos);
QString QuitarAlias(const QString& item);
QString AliasColumna(const QString& item);
QString QuitarAgregado(const QString& expresion);
// The statement in upper case except its quoted texts, which stay as written.
QString Mayusculas(const QString& sentencia);
// Position of a keyword (a word, outside quotes and parentheses) in an
// upper-cased statement; -1 when absent.
qsizetype PrimeraPalabra(const QString& sentencia, const QString& palabra, qsizetype desde = 0);
qsizetype UltimaPalabra(const QString& sentencia, const QString& palabra);
// The statement without its ORDER BY tail, and with a new one.
QString SinOrden(const QString& sentencia);
QString ConOrden(const QString& sentencia, const QString& orden);

// ---- small text routines ------------------------------------------------------
QString QuitarPuntos(const QString& texto);
int ContarComas(const QString& texto);
// Position (from 1) of `nombre` in `lista`, 0 when absent; position 0 is
// never compared, so the first entry answers 0 too.
int BuscarEnLista(const QStringList& lista, const QString& nombre);
QString QuitarCaracteres(const QString& texto, const QString& que, const QString& por);
QString QuitarComasComillas(const QString& texto);

// Whether a typed text reads as a number (decimal comma or point) and as a
// day-first date.
bool EsNumero(const QString& texto);
bool LeeFecha(const QString& texto, QDate& fecha);

// The total of a numeric field over all rows, "#,##0.00" with Spanish
// separators; 0 when the first row's value is not a number. The recordset's
// current row does not move.
QString FormatoImporte(const db::Recordset& rs, int campo);
// A number with a point every three digits and a decimal comma.
QString ConMiles(double valor, int decimales);
// The same with the separators of a locale (the workstation's regional
// settings), thousands grouped from the first thousand on.
QString ConMiles(double valor, int decimales, const QLocale& regional);
// A value shown by a mask of the grid's columns, as reports print it. Number
// masks ("#,##0.00", "#0.000", "#0.#", "0"): "," groups thousands, each "0"
// is a digit always shown, each "#" after the point a decimal shown only when
// it is not a trailing zero; rounded half away from zero; Spanish separators.
// A whole number under "#0.#" shows without a decimal comma. Date masks
// ("dd/mm/yy"): "mm" is the month. Digit patterns with blanks go through
// ConPatronDigitos.
QString ConMascara(const QVariant& valor, const QString& mascara);
// A value shown through a digit pattern of "#" and blanks, as telephone
// numbers are ("## ## ### ## ## ##"): the digits of a whole number (or of a
// text that reads as one) fill the "#" from the right, the blanks always
// show, and digits beyond the pattern go before its first "#". Anything else
// shows as it is.
QString ConPatronDigitos(const QVariant& valor, const QString& patron);

// Heading colours of the colour schemes of PrepararGrid (scheme 0-5; any
// other: black on black).
struct ColoresCabecera {
  QRgb fondo;
  QRgb texto;
};
ColoresCabecera ColoresEsquema(int esquema, bool variante);

}  // namespace ComGrid
