#pragma once
// Pieces of SQL text (number literals, date and rounding expressions, the
// column pieces of INSERT and UPDATE statements, display formats by column
// type) and small text and list helpers. Pure functions: no database access.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <concepts>
#include <cstdint>

namespace ModSQL {

// ---- text and list helpers ---------------------------------------------------

namespace detail {
bool coincideEnLista(const QString& entry, const QString& text, std::uint8_t width);
}

// Index of the first entry that matches the text: with width 99 the whole
// texts in upper case; otherwise their first `width` characters, trimmed and
// in upper case. When none matches: -1 for an empty list or with the
// minus-one flag, else 0.
template <typename List>
  requires requires(const List& l, int i) {
    { l.ListCount() } -> std::convertible_to<int>;
    { l.List(i) } -> std::convertible_to<QString>;
  }
std::int16_t BuscaEnLista(const List& list, const QString& text, std::uint8_t width, bool minusOne) {
  const int count = list.ListCount();
  const std::int16_t start = (count == 0 || minusOne) ? -1 : 0;
  for (int i = 0; i < count; ++i)
    if (detail::coincideEnLista(list.List(i), text, width)) return std::int16_t(i);
  return start;
}
std::int16_t BuscaEnLista(const QStringList& list, const QString& text, std::uint8_t width, bool minusOne);

// The text in upper case with only the letters A to Z and the digits kept.
QString SoloAlfanumericos(const QString& text);
// Every occurrence of the character replaced by the first character of the
// replacement, or removed when the replacement is empty.
QString Reemplaza(const QString& text, const QString& character, const QString& replacement);
// The text without the ending when it ends with it and is longer than it.
QString QuitaSufijo(const QString& text, const QString& ending);

// ---- SQL text builders ---------------------------------------------------------

// A number for pasting into SQL: null and the empty text become 0 (also in
// the caller's variable); the first separator of the value's text becomes ".".
// A text that is not a plain number after that comes back as a quoted literal.
QVariant NumeroSql(QVariant& value, const QString& separator);
// The value's text trimmed, every apostrophe replaced by a blank (also in the
// caller's variable).
QString ApostrofesSql(QVariant& value);
// The column as null when it holds the empty date (1900 or earlier).
QString FechaNulaSql(const QString& column);
// The column's date as "dd/mm/yyyy" text, computed by the engine.
QString FechaTextoSql(const QString& column);
// The column rounded to the decimals by the one rounding of money
// (db::importes::redondeoSql, as db::importes::redondea), null as 0.
QString RedondeoSql(const QString& column, std::uint8_t decimals);
// Appends a column to the pieces of an INSERT (columns piece gets the name)
// or an UPDATE (values piece gets "name = "), then its value by type code:
// "D" date, "C" text, "N" number; each piece ends with a comma.
void AnadeCampoSql(const QString& column, const QString& type, const QVariant& value, bool inserting,
                   QString& values, QString& columns);
// Display format for a field type code.
QString FormatoPorTipo(std::int32_t fieldType);

}  // namespace ModSQL
