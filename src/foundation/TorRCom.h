#pragma once
// Common conversions for values read from record fields and window controls,
// the rounding rule of every amount, month bounds, growable arrays, text
// helpers and the fixed-width fields of flat files.
//
// Nullable values are QVariants: a null QVariant (QVariant(), which is what the
// data layer gives for NULL, or one holding nullptr) is a null value; texts,
// numbers, dates and Booleans are held as such. Dates are QDateTime (or QDate);
// "day 0", the empty date, is 30/12/1899 00:00.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace TorRCom {

// An error of these routines, with the runtime's number and description.
class Error : public std::runtime_error {
 public:
  Error(int number, const QString& description);
  int number() const { return number_; }
  const QString& description() const { return description_; }

 private:
  int number_;
  QString description_;
};

// A value that cannot be read as the type asked for (number 13).
class ErrorConversion : public Error {
 public:
  ErrorConversion();
};

// A growable array: never dimensioned (nullopt) or indices 0..upper bound.
using Vector = std::optional<std::vector<QVariant>>;

// Day 0: 30/12/1899 00:00, the empty date.
QDateTime FechaCero();

// The value's text; the empty text for null. Numbers are written with ","
// as decimal separator, dates as dd/mm/yyyy.
QString TextoNoNulo(const QVariant& value);
// A fractional number's text as QString::number(valor, 'g', 15) writes it,
// its point already a comma, made without the general conversion: true when
// the number's shortest text that reads back as it has at most 15
// significant digits without an exponent (from 0.001 to below 10^14);
// false, `texto` untouched, for any other number.
bool TextoDecimalCorto(double valor, QString& texto);
// 0 for null or the empty text; otherwise the value unchanged.
QVariant NumeroNoNulo(const QVariant& value);
// Day 0 for null, the empty text, "0:00:00" and dates of 1900 or earlier;
// otherwise the value as a date (texts read day first). Throws ErrorConversion
// when the value cannot be read as a date.
QDateTime FechaNoNula(const QVariant& value);
// TextoNoNulo cut to its first n characters; a negative n keeps it whole.
QString TextoNoNuloCorto(const QVariant& value, std::int16_t n);
// The first n characters of a text, as a column of n characters holds them:
// a character outside the basic plane (two UTF-16 units) counts as one and is
// never parted, so a cut never leaves half a character to be stored as "?".
// A negative n keeps the text whole.
QString CortaTexto(const QString& texto, qsizetype n);
// The characters of a text, counted as CortaTexto counts them.
qsizetype LargoTexto(const QString& texto);

// Last and first day of the date's month, at 00:00.
QDateTime UltimoDiaMes(const QDateTime& date);
QDateTime PrimerDiaMes(const QDateTime& date);
QDate UltimoDiaMes(const QDate& date);
QDate PrimerDiaMes(const QDate& date);

// Appends a value; a never-dimensioned array becomes 0..1 with the value at 1.
void AnadeAVector(Vector& vector, const QVariant& value);
// The upper bound; -1 when never dimensioned.
std::int16_t LimiteVector(const Vector& vector);

// Rounds half away from zero to the decimals; the result is a double, a null
// value stays null. Throws ErrorConversion for a text that is not a number.
QVariant Redondea(const QVariant& value, std::uint8_t decimals);
double Redondea(double value, std::uint8_t decimals);
// The amounts to the cent, moved by a cent each where needed so that they
// add up to the total to the cent; `tipos` gives each amount's rate. The
// cent goes to the largest rate (then the next) of the amounts its rounding
// moved the other way, so none ends a cent or more from what it is, and
// never to an empty amount. A total that differs by more than rounding
// leaves them as rounded.
std::vector<double> CuadraConTotal(const std::vector<double>& importes, double total,
                                   const std::vector<double>& tipos);
// The amounts of rows of several rates (`exactos`, every decimal) to the
// cent, adding up to `total`: each rate's sum squared to the total by
// CuadraConTotal (the rates as `tipos`), then shared among that rate's rows
// by the same rule. What is left beyond rounding (a header older than its
// lines) goes to the last row. The posting's VAT lines by account and the
// e-invoice's lines take their rate's figure so.
std::vector<double> CuadraPorTipo(const std::vector<double>& exactos, const std::vector<double>& tipos, double total);

// An amount as a user types it, the one reading of every amount box: a comma
// is the decimal separator; a point followed by one or two digits (up to
// `decimals` where the box keeps more) is one too; points elsewhere only as
// thousands separators in a valid grouping that does not start with 0
// ("1.234,56", "1.234"; "0.125" is none). An optional sign first; blanks
// around are ignored; the empty text is 0. Nothing for any other text ("1.2.3",
// "12,5,0", "1.23.4"), never another number.
std::optional<double> LeeImporte(const QString& text, int decimals = 2);
// The refusal of a text that is no amount, naming the box.
QString ImporteIncorrecto(const QString& box, const QString& text);
// A code typed as a whole number (a client, an agent, an invoice number): an
// optional sign and digits, blanks around ignored; nothing for any other text,
// the empty one included.
std::optional<std::int64_t> LeeCodigo(const QString& text);

// 1-based position of the last occurrence of the sought text; 0 when none.
std::int16_t UltimaPosicion(const QString& text, const QString& sought);

// The value's text trimmed, every run of blanks reduced to one blank; the
// caller's variable receives the same text.
QString CompactaEspacios(QVariant& value);
QString CompactaEspacios(QString& value);

// The whole content of a text file of the Windows era (Windows-1252). Throws
// Error when the file is missing or cannot be read.
QString LeeFicheroTexto(const QString& path);

// One field of a fixed-width record. Types: "C" text, "N" signed whole number,
// "S" unsigned whole number, "D" amount with implied decimals and sign letter,
// "I" amount with implied decimals and a sign position, "F" tax number. "C",
// "D" and "F" write their cleaned or rounded value back into the variable.
// Throws Error when a number does not fit its field.
QString CampoFijo(QVariant& value, const QString& type, std::int16_t width, std::uint8_t integerDigits,
                  std::uint8_t decimals);

// Keeps only the characters "0" to "z" (the variable receives the cleaned
// text); with a length above 0, zero-padded on the left and cut to that length.
QString LimpiaYRellena(QString& text, std::uint8_t length);

namespace detail {
// A text or other value read as a number, "," as decimal separator and "."
// as thousands separator. Throws ErrorConversion.
double aDoble(const QVariant& value);
// Trims blanks (only blanks) at both ends.
QString recorta(const QString& text);
}  // namespace detail

}  // namespace TorRCom
