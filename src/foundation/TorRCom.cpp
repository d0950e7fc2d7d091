#include "foundation/TorRCom.h"

#include "db/Importes.h"
#include "foundation/Mutilidades.h"
#include "ini/Ansi.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace TorRCom {

namespace {

constexpr int kErrInvalidCall = 5;
constexpr int kErrOverflow = 6;
constexpr int kErrTypeMismatch = 13;
constexpr int kErrFileNotFound = 53;
constexpr int kErrFileAccess = 75;

bool esNulo(const QVariant& v) { return v.isNull(); }

bool esNumerico(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
      return true;
    default:
      return false;
  }
}

// A double written as the runtime writes it: up to 15 significant digits,
// "," as decimal separator, no thousands separators.
QString textoDeDoble(double d, int precision = 15) {
  if (d == 0) return QStringLiteral("0");
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
  if (QString corto; precision == 15 && TextoDecimalCorto(d, corto)) return corto;
  QString s = QString::number(d, 'g', precision);
  s.replace('e', 'E');
  s.replace('.', ',');
  return s;
}

QString textoDeHora(const QTime& t) { return t.toString(QStringLiteral("H:mm:ss")); }

QString textoDeFecha(const QDateTime& dt) {
  if (!dt.isValid()) return {};
  const QTime t = dt.time();
  if (dt.date() == QDate(1899, 12, 30)) return textoDeHora(t);
  QString s = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
  if (t != QTime(0, 0)) s += ' ' + textoDeHora(t);
  return s;
}

// Days since day 0, the time of day as the fraction.
QDateTime fechaDeNumero(double days) {
  if (!std::isfinite(days) || std::fabs(days) > 3e6) throw ErrorConversion();
  const double whole = std::trunc(days);
  const double fraction = std::fabs(days - whole);
  QDateTime dt(QDate(1899, 12, 30).addDays(qint64(whole)), QTime(0, 0));
  return dt.addMSecs(qint64(std::llround(fraction * 86400000.0)));
}

double numeroDeFecha(const QDateTime& dt) {
  const qint64 days = QDate(1899, 12, 30).daysTo(dt.date());
  const double fraction = dt.time().msecsSinceStartOfDay() / 86400000.0;
  return days >= 0 ? days + fraction : days - fraction;
}

int anoDeDosCifras(int y) { return y < 30 ? 2000 + y : 1900 + y; }

// A text read as a date: day first (dd/mm/yyyy, also with "-" or "."), ISO
// (yyyy-mm-dd) as engines return it, or a time alone (a time of day 0).
QDateTime fechaDeTexto(const QString& text) {
  static const QRegularExpression dayFirst(
      QStringLiteral(R"(^(\d{1,2})[/\-.](\d{1,2})[/\-.](\d{1,4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?$)"));
  static const QRegularExpression iso(
      QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.\d+)?)?)?$)"));
  static const QRegularExpression timeOnly(QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?$)"));
  const QString s = detail::recorta(text);

  auto build = [](int y, int m, int d, const QRegularExpressionMatch& mt, int firstTime) {
    const QDate date(y, m, d);
    if (!date.isValid()) throw ErrorConversion();
    QTime time(0, 0);
    if (mt.hasCaptured(firstTime)) {
      time = QTime(mt.captured(firstTime).toInt(), mt.captured(firstTime + 1).toInt(),
                   mt.hasCaptured(firstTime + 2) ? mt.captured(firstTime + 2).toInt() : 0);
      if (!time.isValid()) throw ErrorConversion();
    }
    return QDateTime(date, time);
  };

  if (auto m = dayFirst.match(s); m.hasMatch()) {
    int y = m.captured(3).toInt();
    if (m.captured(3).size() <= 2) y = anoDeDosCifras(y);
    return build(y, m.captured(2).toInt(), m.captured(1).toInt(), m, 4);
  }
  if (auto m = iso.match(s); m.hasMatch())
    return build(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m, 4);
  if (auto m = timeOnly.match(s); m.hasMatch()) {
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.hasCaptured(3) ? m.captured(3).toInt() : 0);
    if (!time.isValid()) throw ErrorConversion();
    return QDateTime(QDate(1899, 12, 30), time);
  }
  throw ErrorConversion();
}

QDateTime aFecha(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QDateTime:
      return v.toDateTime();
    case QMetaType::QDate:
      return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
      return QDateTime(QDate(1899, 12, 30), v.toTime());
    case QMetaType::QString:
      return fechaDeTexto(v.toString());
    case QMetaType::Bool:
      return fechaDeNumero(v.toBool() ? -1 : 0);
    default:
      if (esNumerico(v)) return fechaDeNumero(v.toDouble());
      throw ErrorConversion();
  }
}

// The plain writing of a number without sign: digits only for whole numbers.
QString digitos(double magnitude) {
  if (magnitude == std::floor(magnitude)) return QString::number(magnitude, 'f', 0);
  return textoDeDoble(magnitude);
}

QString ceros(int k) { return QString(k, QChar('0')); }

[[noreturn]] void noCabe(const QString& digits, int positions) {
  throw Error(kErrInvalidCall, QStringLiteral("El valor %1 no cabe en un campo de %2 posiciones.")
                                   .arg(digits)
                                   .arg(positions < 0 ? 0 : positions));
}

// zeros(positions - length of d) + d, failing when d does not fit.
QString rellenaCeros(const QString& d, int positions) {
  if (positions < d.size()) noCabe(d, positions);
  return ceros(positions - int(d.size())) + d;
}

}  // namespace

bool TextoDecimalCorto(double valor, QString& texto) {
  // From 0.001 to below 10^14 the 15 digits never take an exponent, not even
  // once rounded. A text of at most 15 significant digits that reads back as
  // the number is what the number gives at 15 digits (15 digits always come
  // back whole through a double), without the zeros the 'g' form drops.
  const double a = std::fabs(valor);
  if (!(a >= 1e-3 && a < 1e14)) return false;
  char b[40];
  const auto r = std::to_chars(b, b + sizeof b, valor, std::chars_format::fixed);
  if (r.ec != std::errc()) return false;
  int cifras = 0;
  for (const char* p = b; p < r.ptr; ++p)
    if (*p >= '0' && *p <= '9' && (cifras > 0 || *p != '0')) ++cifras;
  if (cifras > 15) return false;
  for (char* p = b; p < r.ptr; ++p)
    if (*p == '.') *p = ',';
  texto = QString::fromLatin1(b, qsizetype(r.ptr - b));
  return true;
}

Error::Error(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

ErrorConversion::ErrorConversion() : Error(kErrTypeMismatch, QStringLiteral("Type mismatch")) {}

namespace detail {

QString recorta(const QString& text) {
  qsizetype b = 0;
  qsizetype e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return text.mid(b, e - b);
}

double aDoble(const QVariant& v) {
  if (esNulo(v)) return 0;
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
  if (esNumerico(v)) return v.toDouble();
  if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) return numeroDeFecha(aFecha(v));
  if (v.typeId() != QMetaType::QString) throw ErrorConversion();
  QString s = recorta(v.toString());
  if (s.isEmpty()) throw ErrorConversion();
  s.remove('.');  // thousands separators
  if (s.count(',') > 1) throw ErrorConversion();
  s.replace(',', '.');
  bool ok = false;
  const double d = QLocale::c().toDouble(s, &ok);
  if (!ok || !std::isfinite(d)) throw ErrorConversion();
  return d;
}

}  // namespace detail

// Made once: a local date and time asks the system's time zone each time it is built.
QDateTime FechaCero() {
  static const QDateTime cero(QDate(1899, 12, 30), QTime(0, 0));
  return cero;
}

QString TextoNoNulo(const QVariant& v) {
  if (esNulo(v)) return {};
  switch (v.typeId()) {
    case QMetaType::QString:
      return v.toString();
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case QMetaType::Double:
      return textoDeDoble(v.toDouble());
    case QMetaType::Float:
      return textoDeDoble(v.toFloat(), 7);
    case QMetaType::QDateTime:
      return textoDeFecha(v.toDateTime());
    case QMetaType::QDate:
      return v.toDate().isValid() ? textoDeFecha(QDateTime(v.toDate(), QTime(0, 0))) : QString();
    case QMetaType::QTime:
      return textoDeHora(v.toTime());
    default:
      return v.toString();
  }
}

QVariant NumeroNoNulo(const QVariant& v) {
  if (esNulo(v)) return 0;
  if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) return 0;
  return v;
}

QDateTime FechaNoNula(const QVariant& v) {
  if (esNulo(v)) return FechaCero();
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString();
    if (s.isEmpty() || s == QLatin1String("0:00:00")) return FechaCero();
  }
  if ((v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid()) ||
      (v.typeId() == QMetaType::QDate && !v.toDate().isValid()))
    return FechaCero();
  const QDateTime dt = aFecha(v);
  if (dt.date().year() <= 1900) return FechaCero();
  return dt;
}

QString TextoNoNuloCorto(const QVariant& value, std::int16_t n) { return CortaTexto(TextoNoNulo(value), n); }

namespace {
// UTF-16 units of the character that starts at i.
qsizetype unidades(const QString& t, qsizetype i) {
  return i + 1 < t.size() && t.at(i).isHighSurrogate() && t.at(i + 1).isLowSurrogate() ? 2 : 1;
}
}  // namespace

QString CortaTexto(const QString& texto, qsizetype n) {
  // No more units than n: no more characters either, all of them stay.
  if (n < 0 || texto.size() <= n) return texto;
  qsizetype i = 0;
  for (qsizetype k = 0; k < n && i < texto.size(); ++k) i += unidades(texto, i);
  return texto.left(i);
}

qsizetype LargoTexto(const QString& texto) {
  qsizetype k = 0;
  for (qsizetype i = 0; i < texto.size(); i += unidades(texto, i)) ++k;
  return k;
}

QDate UltimoDiaMes(const QDate& date) {
  if (!date.isValid()) return date;
  if (date.month() == 12) return QDate(date.year(), 12, 31);
  return QDate(date.year(), date.month() + 1, 1).addDays(-1);
}

QDate PrimerDiaMes(const QDate& date) {
  if (!date.isValid()) return date;
  return QDate(date.year(), date.month(), 1);
}

QDateTime UltimoDiaMes(const QDateTime& date) {
  if (!date.isValid()) return date;
  return QDateTime(UltimoDiaMes(date.date()), QTime(0, 0));
}

QDateTime PrimerDiaMes(const QDateTime& date) {
  if (!date.isValid()) return date;
  return QDateTime(PrimerDiaMes(date.date()), QTime(0, 0));
}

void AnadeAVector(Vector& vector, const QVariant& value) {
  try {
    if (!vector) {
      vector.emplace(2);
      (*vector)[1] = value;
      return;
    }
    vector->push_back(value);
  } catch (const std::exception& e) {
    seam::message(QString::fromLocal8Bit(e.what()), 0);
  }
}

std::int16_t LimiteVector(const Vector& vector) {
  if (!vector) return -1;
  const qint64 upper = qint64(vector->size()) - 1;
  if (upper > std::numeric_limits<std::int16_t>::max()) {
    seam::message(QStringLiteral("Overflow"), 16);
    return -1;
  }
  return std::int16_t(upper);
}

double Redondea(double value, std::uint8_t decimals) { return db::importes::redondea(value, decimals); }

std::vector<double> CuadraConTotal(const std::vector<double>& importes, double total,
                                   const std::vector<double>& tipos) {
  std::vector<long long> centimos;
  long long suma = 0;
  for (const double v : importes) {
    centimos.push_back(db::importes::centimos(v));
    suma += centimos.back();
  }
  long long diferencia = db::importes::centimos(total) - suma;
  // Each amount's rounding moves it by half a cent at most, so the rounded
  // amounts and their rounded total differ by fewer cents than there are
  // amounts; a larger difference is not rounding and is left to be seen.
  if (diferencia != 0 && std::llabs(diferencia) <= static_cast<long long>(importes.size())) {
    // A cent more goes to an amount its rounding took from, a cent less to
    // one its rounding gave to, so none moves a cent from what it is; of
    // those, to the largest rate first, then the next (of equal rates, the
    // first). An amount already at its cent, or empty, takes none while
    // another can.
    const auto tipo = [&](std::size_t i) { return i < tipos.size() ? std::fabs(tipos[i]) : 0.0; };
    const auto resto = [&](std::size_t i) { return importes[i] * 100 - double(centimos[i]); };
    std::vector<std::size_t> orden, despues;
    for (std::size_t i = 0; i < importes.size(); ++i)
      (diferencia > 0 ? resto(i) > 1e-6 : resto(i) < -1e-6) ? orden.push_back(i) : despues.push_back(i);
    const auto porTipo = [&](std::size_t a, std::size_t b) { return tipo(a) > tipo(b); };
    std::stable_sort(orden.begin(), orden.end(), porTipo);
    std::stable_sort(despues.begin(), despues.end(), porTipo);
    orden.insert(orden.end(), despues.begin(), despues.end());
    for (std::size_t k = 0; diferencia != 0; ++k) {
      const long long paso = diferencia > 0 ? 1 : -1;
      centimos[orden[k]] += paso;
      diferencia -= paso;
    }
  }
  std::vector<double> salida;
  for (const long long c : centimos) salida.push_back(double(c) / 100);
  return salida;
}

std::vector<double> CuadraPorTipo(const std::vector<double>& exactos, const std::vector<double>& tipos, double total) {
  std::vector<double> porTipo, exactoTipo;
  std::vector<std::size_t> deTipo(exactos.size());
  for (std::size_t i = 0; i < exactos.size(); ++i) {
    const double t = i < tipos.size() ? tipos[i] : 0;
    const auto it = std::find(porTipo.begin(), porTipo.end(), t);
    deTipo[i] = std::size_t(it - porTipo.begin());
    if (it == porTipo.end()) {
      porTipo.push_back(t);
      exactoTipo.push_back(0);
    }
    exactoTipo[deTipo[i]] += exactos[i];
  }
  const std::vector<double> cuadradoTipo = CuadraConTotal(exactoTipo, total, porTipo);
  std::vector<double> r(exactos.size(), 0.0);
  long long resto = db::importes::centimos(total);
  for (std::size_t k = 0; k < porTipo.size(); ++k) {
    std::vector<double> filas;
    for (std::size_t i = 0; i < exactos.size(); ++i)
      if (deTipo[i] == k) filas.push_back(exactos[i]);
    const std::vector<double> cuadradas = CuadraConTotal(filas, cuadradoTipo[k], {});
    std::size_t j = 0;
    for (std::size_t i = 0; i < exactos.size(); ++i)
      if (deTipo[i] == k) {
        r[i] = cuadradas[j++];
        resto -= db::importes::centimos(r[i]);
      }
  }
  if (resto != 0 && !r.empty()) r.back() = double(db::importes::centimos(r.back()) + resto) / 100;
  return r;
}

QVariant Redondea(const QVariant& value, std::uint8_t decimals) {
  if (esNulo(value)) return value;
  return Redondea(detail::aDoble(NumeroNoNulo(value)), decimals);
}

std::optional<double> LeeImporte(const QString& text, int decimals) {
  QString t = text.trimmed();
  if (t.isEmpty()) return 0.0;
  QString signo;
  if (t.startsWith('-') || t.startsWith('+')) {
    signo = t.left(1);
    t = t.mid(1);
  }
  static const QRegularExpression entero(QStringLiteral("^\\d*$"));
  // A thousands grouping never starts with 0: "0.125" is no 125.
  static const QRegularExpression miles(QStringLiteral("^[1-9]\\d{0,2}(\\.\\d{3})+$"));
  const auto parteEntera = [](const QString& e) -> std::optional<QString> {
    if (entero.match(e).hasMatch()) return e;
    if (miles.match(e).hasMatch()) return QString(e).remove('.');
    return std::nullopt;
  };
  QString ent, dec;
  const qsizetype coma = t.indexOf(',');
  if (coma >= 0) {
    const auto e = parteEntera(t.left(coma));
    dec = t.mid(coma + 1);
    if (!e || !entero.match(dec).hasMatch()) return std::nullopt;
    ent = *e;
  } else if (const qsizetype punto = t.indexOf('.'); punto >= 0 && punto == t.lastIndexOf('.') &&
                                                      t.size() - punto - 1 <= std::max(2, decimals)) {
    ent = t.left(punto);
    dec = t.mid(punto + 1);
    if (!entero.match(ent).hasMatch() || !entero.match(dec).hasMatch()) return std::nullopt;
  } else {
    const auto e = parteEntera(t);
    if (!e) return std::nullopt;
    ent = *e;
  }
  if (ent.isEmpty() && dec.isEmpty()) return std::nullopt;
  bool ok = false;
  const double v = QString(signo + (ent.isEmpty() ? QStringLiteral("0") : ent) + '.' + dec + '0').toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

std::optional<std::int64_t> LeeCodigo(const QString& text) {
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return std::int64_t(v);
}

QString ImporteIncorrecto(const QString& box, const QString& text) {
  return QStringLiteral("%1: \"%2\" no es un importe correcto.").arg(box, text.trimmed());
}

std::int16_t UltimaPosicion(const QString& text, const QString& sought) {
  if (sought.isEmpty()) return 0;
  const qsizetype last = text.lastIndexOf(sought);
  if (last < 0) return 0;
  if (last + 1 > std::numeric_limits<std::int16_t>::max()) throw Error(kErrOverflow, QStringLiteral("Overflow"));
  return std::int16_t(last + 1);
}

QString CompactaEspacios(QString& value) {
  QString s = detail::recorta(value);
  while (s.contains(QLatin1String("  "))) s.replace(QLatin1String("  "), QLatin1String(" "));
  value = s;
  return s;
}

QString CompactaEspacios(QVariant& value) {
  QString s = TextoNoNulo(value);
  CompactaEspacios(s);
  value = s;
  return s;
}

QString LeeFicheroTexto(const QString& path) {
  QFile f(paths::local(path));
  if (!f.exists()) throw Error(kErrFileNotFound, QStringLiteral("File not found"));
  if (!f.open(QIODevice::ReadOnly)) throw Error(kErrFileAccess, QStringLiteral("Path/File access error"));
  const QByteArray bytes = f.readAll();
  f.close();
  QStringDecoder decoder("windows-1252");
  if (!decoder.isValid()) return QString::fromLatin1(bytes);
  return decoder.decode(bytes);
}

QString CampoFijo(QVariant& value, const QString& type, std::int16_t width, std::uint8_t integerDigits,
                  std::uint8_t decimals) {
  if (type == QLatin1String("C")) {
    // As the file will hold it: a control character (a pasted line break, C0
    // or C1) a blank, a character outside the code page's plane one '?', so
    // the field is `width` bytes on disk.
    QString s = ansi::asWritten(TextoNoNulo(value));
    CompactaEspacios(s);
    value = s;
    if (width < 0) noCabe(s, width);
    if (s.size() > width) return s.left(width);
    return s.toUpper().leftJustified(width, ' ');
  }
  if (type == QLatin1String("N") || type == QLatin1String("S")) {
    const double n = detail::aDoble(NumeroNoNulo(value));
    const QString d = digitos(std::fabs(n));
    if (type == QLatin1String("N") && n < 0) return QStringLiteral("N") + rellenaCeros(d, width - 1);
    return rellenaCeros(d, width);
  }
  if (type == QLatin1String("D") || type == QLatin1String("I")) {
    const double v = Redondea(detail::aDoble(NumeroNoNulo(value)), decimals);
    value = v;
    const double a = std::fabs(v);
    const double whole = std::floor(a);
    const QString i = QString::number(whole, 'f', 0);
    QString f;
    const double fraction = Redondea(a - whole, decimals);
    if (fraction != 0 && decimals > 0) {
      const QString written = QString::number(fraction, 'f', decimals);
      const qsizetype point = written.indexOf('.');
      if (point >= 0) f = written.mid(point + 1, decimals);
    }
    f = f.leftJustified(decimals, '0');
    const bool negative = v < 0;
    if (type == QLatin1String("D")) {
      if (negative) return QStringLiteral("N") + rellenaCeros(i, integerDigits - 1) + f;
      return rellenaCeros(i, integerDigits) + f;
    }
    return (negative ? QStringLiteral("N") : QStringLiteral(" ")) + rellenaCeros(i, integerDigits) + f;
  }
  if (type == QLatin1String("F")) {
    const QString t = detail::recorta(TextoNoNulo(value));
    value = t;
    if (width < 0) noCabe(t, width);
    const QString first = t.left(1);
    if (!first.isEmpty() && first[0] >= '0' && first[0] <= '9') return (ceros(width) + t).right(width);
    if (Mutilidades::EsNifExtranjero(first)) {
      if (width < 1) noCabe(t, width);
      return first + (ceros(width - 1) + t.mid(1)).right(width - 1);
    }
    return (QString(width, ' ') + t).right(width);
  }
  return {};
}

QString LimpiaYRellena(QString& text, std::uint8_t length) {
  QString clean;
  clean.reserve(text.size());
  for (const QChar c : text)
    if (c.unicode() >= 48 && c.unicode() <= 122) clean += c;
  text = clean;
  if (length > 0) return (ceros(length) + clean).right(length);
  return clean;
}

}  // namespace TorRCom
