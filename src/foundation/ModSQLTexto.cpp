#include "foundation/ModSQLTexto.h"

#include "db/Database.h"
#include "db/Importes.h"
#include "foundation/TorRCom.h"

#include <QRegularExpression>

namespace ModSQL {

namespace detail {

bool coincideEnLista(const QString& entry, const QString& text, std::uint8_t width) {
  if (width == 99) return entry.toUpper() == text.toUpper();
  return TorRCom::detail::recorta(entry.left(width)).toUpper() ==
         TorRCom::detail::recorta(text.left(width)).toUpper();
}

}  // namespace detail

namespace {

struct ListaDeTextos {
  const QStringList& l;
  int ListCount() const { return int(l.size()); }
  QString List(int i) const { return l.at(i); }
};

// A number as SQL reads it: digits with an optional point, sign and exponent.
bool esNumeroSql(const QString& text) {
  static const QRegularExpression re(QStringLiteral(R"(^ *[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)? *$)"));
  return re.match(text).hasMatch();
}

}  // namespace

std::int16_t BuscaEnLista(const QStringList& list, const QString& text, std::uint8_t width, bool minusOne) {
  return BuscaEnLista(ListaDeTextos{list}, text, width, minusOne);
}

QString SoloAlfanumericos(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const QChar u = c.toUpper();
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) out += u;
  }
  return out;
}

QString Reemplaza(const QString& text, const QString& character, const QString& replacement) {
  if (character.size() != 1) return text;
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c != character[0]) out += c;
    else if (!replacement.isEmpty()) out += replacement[0];
  }
  return out;
}

QString QuitaSufijo(const QString& text, const QString& ending) {
  if (ending.size() < text.size() && text.endsWith(ending, Qt::CaseSensitive))
    return text.left(text.size() - ending.size());
  return text;
}

QVariant NumeroSql(QVariant& value, const QString& separator) {
  value = TorRCom::NumeroNoNulo(value);
  const QString text = TorRCom::TextoNoNulo(value);
  if (!separator.isEmpty() && text.contains(separator)) {
    QString out = text;
    out.replace(out.indexOf(separator), separator.size(), QStringLiteral("."));
    return esNumeroSql(out) ? out : db::quote(out);
  }
  // A text that is not a number must not change the statement.
  if (value.typeId() == QMetaType::QString && !esNumeroSql(text)) return db::quote(text);
  return value;
}

QString ApostrofesSql(QVariant& value) {
  const QString text = TorRCom::detail::recorta(TorRCom::TextoNoNulo(value)).replace('\'', ' ');
  value = text;
  return text;
}

QString FechaNulaSql(const QString& column) {
  return " CASE WHEN Year(" + column + ") <= 1900 THEN Null ELSE " + column + " END ";
}

QString FechaTextoSql(const QString& column) {
  return ' ' +
         db::concat({"right(" + db::concat({"'00'", "cast(day(" + column + ") as VarChar)"}) + ",2)", "'/'",
                     "right(" + db::concat({"'00'", "cast(month(" + column + ") as VarChar)"}) + ", 2)", "'/'",
                     "cast(year(" + column + ") as VarChar)"}) +
         ' ';
}

QString RedondeoSql(const QString& column, std::uint8_t decimals) {
  // The one rounding of money, as the data layer writes it in a statement.
  return "(" + db::importes::redondeoSql("Isnull(" + column + ",0)", decimals) + ") ";
}

void AnadeCampoSql(const QString& column, const QString& type, const QVariant& value, bool inserting,
                   QString& values, QString& columns) {
  if (inserting) columns += column + ',';
  else values += column + " = ";
  if (type == QLatin1String("D")) {
    const QDateTime date = TorRCom::FechaNoNula(value);
    values += (date == TorRCom::FechaCero() ? db::dateLiteral(db::emptyDate()) : db::dateLiteral(date.date())) + ',';
  } else if (type == QLatin1String("C")) {
    values += db::quote(TorRCom::TextoNoNulo(value)) + ',';
  } else if (type == QLatin1String("N")) {
    QVariant v = value;
    values += TorRCom::TextoNoNulo(NumeroSql(v, QStringLiteral(","))) + ',';
  }
}

QString FormatoPorTipo(std::int32_t fieldType) {
  switch (fieldType) {
    case 2:
    case 3:
      return QStringLiteral("###,##0");
    case 7:
    case 133:
    case 134:
    case 135:
      return QStringLiteral("dd/mm/yyyy");
    case 8:
    case 11:
    case 129:
    case 130:
    case 136:
    case 200:
    case 201:
    case 202:
    case 203:
      return QString();
    case 18:
      return QStringLiteral("##0");
    default:
      return QStringLiteral("###,##0.00");
  }
}

}  // namespace ModSQL
