#include "db/Database.h"
#include "db/Importes.h"
#include "db/OfficeGroup.h"
#include "db/OpenUnits.h"
#include "db/WorkTable.h"
#include "db/PooledRoute.h"
#include "db/StatementObserver.h"

#include "db/Backend.h"
#include "db/SqlText.h"
#include "files/FalloArchivo.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <QLocale>
#include <QRegularExpression>
#include <QStorageInfo>

namespace db {

Error::Error(std::int32_t number, const QString& description, const QString& statement)
    : std::runtime_error(description.toStdString()),
      number_(number),
      description_(description),
      statement_(statement) {}

namespace {

// A full disk, named by where the data lies (what follows the mark in the
// description): the catalog file's folder and the file system it is on, or
// the server whose disk is full. Empty when the error is no full disk.
QString discoLleno(const Error& e) {
  if (e.reason() != Error::Reason::Engine) return {};
  const qsizetype marca = e.description().indexOf(kMarcaDiscoLleno);
  if (marca < 0) return {};
  const QString donde = e.description().mid(marca + kMarcaDiscoLleno.size());
  const QFileInfo fi(donde);
  if (!donde.isEmpty() && fi.isAbsolute()) {
    const QString carpeta = QDir::toNativeSeparators(fi.absolutePath());
    const QStorageInfo disco(fi.absolutePath());
    const QString raiz = disco.isValid() ? QDir::toNativeSeparators(disco.rootPath()) : carpeta;
    return QString::fromUtf8("El disco de la base de datos está lleno: no queda sitio en el disco de «%1» (la carpeta "
                             "«%2», fichero %3). No se ha guardado nada; libere espacio y repita la operación.")
        .arg(raiz, carpeta, fi.fileName());
  }
  if (!donde.isEmpty())
    return QString::fromUtf8("El disco del servidor de la base de datos (%1) está lleno. No se ha guardado nada; "
                             "libere espacio en el servidor y repita la operación.")
        .arg(donde);
  return QString::fromUtf8("El disco de la base de datos está lleno. No se ha guardado nada; libere espacio y repita "
                           "la operación.");
}

// The server ended the session: said as such, with what became of the step.
QString textoConexionPerdida() {
  return QString::fromUtf8(
      "Se ha perdido la conexión con el servidor de la base de datos: no se ha guardado nada del paso "
      "interrumpido. La próxima operación abrirá una conexión nueva.");
}
}  // namespace

const QString kMarcaDiscoLleno = QStringLiteral("\n(disco lleno) ");

QString UserText(const Error& e) {
  if (e.reason() == Error::Reason::ConnectionLost) return textoConexionPerdida();
  if (const QString lleno = discoLleno(e); !lleno.isEmpty()) return lleno;
  switch (e.reason()) {
    case Error::Reason::Check:
      return QString::fromUtf8("La base de datos no admite el registro: un valor no cumple las reglas de la tabla.");
    case Error::Reason::NotNull:
      return QString::fromUtf8("La base de datos no admite el registro: le falta un dato obligatorio.");
    case Error::Reason::Unique:
      return QString::fromUtf8("La base de datos no admite el registro: ya hay otro con la misma clave.");
    case Error::Reason::ForeignKey:
      return QString::fromUtf8("La base de datos no admite el registro: nombra otro registro que no existe.");
    case Error::Reason::TooLong:
      return QString::fromUtf8("La base de datos no admite el registro: un texto es más largo de lo que cabe en su campo.");
    case Error::Reason::OutOfRange:
      return QString::fromUtf8("La base de datos no admite el registro: un número no cabe en su campo.");
    case Error::Reason::Type:
      return QString::fromUtf8("La base de datos no admite el registro: un valor no es del tipo de su campo.");
    case Error::Reason::Engine:
      return QString::fromUtf8("La base de datos no ha podido completar la operación (error %1).").arg(e.number());
    case Error::Reason::ConnectionLost:
    case Error::Reason::CatalogMissing:
    case Error::Reason::Other:
      break;
  }
  if (e.number() == kErrTimeout)
    return QString::fromUtf8("La base de datos no ha respondido a tiempo (otro puesto la tiene ocupada).");
  return e.description();
}

// ---- connection strings ----------------------------------------------------

bool isServerSource(const QString& s) {
  const QString t = s.trimmed();
  return t.startsWith("postgresql://", Qt::CaseInsensitive) || t.startsWith("postgres://", Qt::CaseInsensitive) ||
         t.startsWith("pg:", Qt::CaseInsensitive);
}

ConnectionInfo ConnectionInfo::parse(const QString& cs) {
  ConnectionInfo info;
  // key=value items separated by ';'. A value may be wrapped in " or ' (the
  // quote doubled inside), so that it can hold ';' and blanks at its ends.
  const int n = int(cs.size());
  int i = 0;
  while (i < n) {
    const int eq = int(cs.indexOf('=', i));
    const int semi = int(cs.indexOf(';', i));
    if (eq < 0) break;
    if (semi >= 0 && semi < eq) {  // an item without '='
      i = semi + 1;
      continue;
    }
    const QString key = cs.mid(i, eq - i).trimmed().toLower();
    int j = eq + 1;
    while (j < n && cs[j].isSpace()) ++j;
    QString value;
    if (j < n && (cs[j] == '"' || cs[j] == '\'')) {
      const QChar q = cs[j++];
      while (j < n) {
        if (cs[j] == q) {
          if (j + 1 < n && cs[j + 1] == q) {
            value += q;
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        value += cs[j++];
      }
      while (j < n && cs[j] != ';') ++j;
    } else {
      const int end = int(cs.indexOf(';', j));
      value = cs.mid(j, (end < 0 ? n : end) - j).trimmed();
      j = end < 0 ? n : end;
    }
    i = j + 1;
    if (key == "initial catalog" || key == "database") info.catalog = value;
    else if (key == "data source" || key == "server") info.server = value;
    else if (key == "user id" || key == "uid") info.user = value;
    else if (key == "password" || key == "pwd") info.password = value;
    else if (key == "connect timeout" || key == "connection timeout") info.connectTimeout = qMax(0, value.toInt());
  }
  return info;
}

QString connectionValue(const QString& value) {
  const bool plain = !value.contains(';') && !value.contains('"') && !value.contains('\'') &&
                     value == value.trimmed();
  if (plain) return value;
  QString v = value;
  v.replace('"', "\"\"");
  return '"' + v + '"';
}

// ---- secrets in texts -------------------------------------------------------

QString maskSecrets(const QString& text) {
  QString s = text;
  // password=... / pwd=... in connection strings (up to ';') and in server
  // strings (up to a blank), quoted values whole, escapes and doubled quotes
  // inside them included
  static const QRegularExpression key(QStringLiteral("(?<![A-Za-z0-9_])(password|pwd)\\s*=\\s*"),
                                      QRegularExpression::CaseInsensitiveOption);
  int from = 0;
  for (;;) {
    const auto m = key.match(s, from);
    if (!m.hasMatch()) break;
    const int v = int(m.capturedEnd());
    int e = v;
    const int n = int(s.size());
    if (e < n && (s[e] == '\'' || s[e] == '"')) {
      const QChar q = s[e++];
      while (e < n) {
        if (s[e] == '\\' && e + 1 < n) {
          e += 2;
          continue;
        }
        if (s[e] == q) {
          if (e + 1 < n && s[e + 1] == q) {
            e += 2;
            continue;
          }
          ++e;
          break;
        }
        ++e;
      }
    } else {
      // a connection-string item ends at ';'; a server-string value at a blank
      int k = int(m.capturedStart()) - 1;
      while (k >= 0 && s[k].isSpace()) --k;
      const bool item = k < 0 || s[k] == ';';
      while (e < n && s[e] != ';' && (item || !s[e].isSpace())) ++e;
      while (e > v && s[e - 1].isSpace()) --e;
    }
    s.replace(v, e - v, QStringLiteral("***"));
    from = v + 3;
  }
  // scheme://user:password@host (the password may hold an unencoded '@')
  static const QRegularExpression url(QStringLiteral("://([^:/@\\s;]*):"));
  from = 0;
  for (;;) {
    const auto m = url.match(s, from);
    if (!m.hasMatch()) break;
    const int v = int(m.capturedEnd());
    int end = v;
    while (end < s.size() && !s[end].isSpace() && s[end] != ';') ++end;
    const int at = int(s.lastIndexOf('@', end - 1));
    if (at >= v) {
      s.replace(v, at - v, QStringLiteral("***"));
      from = v + 4;
    } else {
      from = v;
    }
  }
  return s;
}

Engine ConnectionInfo::engine() const { return isServerSource(server) ? Engine::PostgreSQL : Engine::SQLite; }

// ---- shared conversions -----------------------------------------------------

int fieldTypeFromDeclared(const QString& declared) {
  const QString d = declared.toUpper();
  if (d.isEmpty()) return adEmpty;
  if (d.contains("CHAR")) return (d.startsWith("CHAR") || d.startsWith("NCHAR")) ? (d.startsWith("N") ? adWChar : adChar) : adVarWChar;
  if (d.contains("TEXT") || d.contains("CLOB")) return adLongVarWChar;
  if (d.startsWith("TINYINT")) return adUnsignedTinyInt;
  if (d.startsWith("SMALLINT")) return adSmallInt;
  if (d.startsWith("BIGINT")) return adBigInt;
  if (d.startsWith("BIT") || d.startsWith("BOOL")) return adBoolean;
  if (d.contains("INT")) return adInteger;
  if (d.contains("MONEY")) return adCurrency;
  if (d.startsWith("DECIMAL") || d.startsWith("NUMERIC")) return adNumeric;
  if (d.startsWith("REAL")) return adSingle;
  if (d.contains("FLOAT") || d.contains("DOUBLE")) return adDouble;
  if (d == "DATE") return adDBDate;
  if (d.contains("DATE") || d.contains("TIME")) return adDBTimeStamp;
  return adVarWChar;
}

int declaredLength(const QString& declared) {
  // the first "(n)", blanks allowed inside; read for every column a statement
  // describes, so without a regular expression
  const qsizetype n = declared.size();
  for (qsizetype i = declared.indexOf(u'('); i >= 0 && i < n; i = declared.indexOf(u'(', i + 1)) {
    qsizetype j = i + 1;
    while (j < n && declared[j].isSpace()) ++j;
    const qsizetype from = j;
    while (j < n && declared[j].isDigit()) ++j;
    const qsizetype digits = j - from;
    while (j < n && declared[j].isSpace()) ++j;
    if (digits > 0 && j < n && declared[j] == u')') return declared.mid(from, digits).toInt();
  }
  return 0;
}

bool isCatalogName(const QString& catalog) {
  // Letters, digits and '_' only (the server would cut a longer name, so two
  // names could become one catalog).
  const QString c = catalog.trimmed();
  if (c.isEmpty() || c.size() > 63) return false;
  for (const QChar ch : c)
    if (!(ch.unicode() < 128 && (ch.isLetterOrNumber() || ch == '_'))) return false;
  return true;
}

const QString kTimeoutMessage = QString::fromUtf8("Se ha agotado el tiempo de espera de la base de datos.");
const QString kNulMessage = QString::fromUtf8("Un texto contiene el carácter NUL, que la base de datos no puede guardar.");
const QString kBytesInTextMessage = QString::fromUtf8("Un campo de texto no puede guardar bytes ni compararse con ellos.");

namespace {
void requireCatalogName(const QString& catalog) {
  if (!isCatalogName(catalog)) throw Error(kErrCommand, QString::fromUtf8("Nombre de base de datos no válido: «%1».").arg(catalog));
}
}  // namespace

bool isDateType(int t) { return t == adDate || t == adDBDate || t == adDBTimeStamp; }

namespace {
// "yyyy-MM-dd", and with a time " HH:mm:ss", written digit by digit for a
// year of four digits (what the formats give); false for any other.
bool storedDateText(const QDate& d, const QTime* t, QString& out) {
  const int y = d.year();
  if (!d.isValid() || y < 1000 || y > 9999 || (t && !t->isValid())) return false;
  char16_t b[19];
  auto dos = [&b](int at, int n) {
    b[at] = char16_t(u'0' + n / 10);
    b[at + 1] = char16_t(u'0' + n % 10);
  };
  dos(0, y / 100);
  dos(2, y % 100);
  b[4] = u'-';
  dos(5, d.month());
  b[7] = u'-';
  dos(8, d.day());
  if (t) {
    b[10] = u' ';
    dos(11, t->hour());
    b[13] = u':';
    dos(14, t->minute());
    b[16] = u':';
    dos(17, t->second());
  }
  out = QString(reinterpret_cast<const QChar*>(b), t ? 19 : 10);
  return true;
}
}  // namespace

QString paramText(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QDate: {
      const QDate d = v.toDate();
      QString t;
      return storedDateText(d, nullptr, t) ? t : d.toString("yyyy-MM-dd");
    }
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      const QDate d = dt.date();
      const QTime h = dt.time();
      QString t;
      if (h == QTime(0, 0)) return storedDateText(d, nullptr, t) ? t : d.toString("yyyy-MM-dd");
      return storedDateText(d, &h, t) ? t : dt.toString("yyyy-MM-dd HH:mm:ss");
    }
    case QMetaType::Bool:
      return v.toBool() ? "1" : "0";
    case QMetaType::Double:
      // the shortest text that reads back as the same double: 0.1, not
      // 0.10000000000000001, which a decimal column would take literally
      return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Float:
      return QString::number(v.toFloat(), 'g', QLocale::FloatingPointShortest);
    default:
      return v.toString();
  }
}

namespace {
// "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss" (or with "T"), as the layer stores
// dates, read without the general parser; anything else is left to it.
bool storedDateFast(const QString& t, QDateTime& out) {
  const qsizetype n = t.size();
  if (n != 10 && n != 19) return false;
  const QChar* p = t.constData();
  const auto d = [p](int i) { return p[i].unicode() >= '0' && p[i].unicode() <= '9'; };
  const auto v = [p](int i, int k) {
    int r = 0;
    for (int j = i; j < i + k; ++j) r = r * 10 + (p[j].unicode() - '0');
    return r;
  };
  if (!(d(0) && d(1) && d(2) && d(3) && p[4] == u'-' && d(5) && d(6) && p[7] == u'-' && d(8) && d(9))) return false;
  const QDate fecha(v(0, 4), v(5, 2), v(8, 2));
  if (!fecha.isValid()) return false;
  if (n == 10) {
    out = QDateTime(fecha, QTime(0, 0));
    return true;
  }
  if (!((p[10] == u' ' || p[10] == u'T') && d(11) && d(12) && p[13] == u':' && d(14) && d(15) && p[16] == u':' &&
        d(17) && d(18)))
    return false;
  const QTime hora(v(11, 2), v(14, 2), v(17, 2));
  if (!hora.isValid()) return false;
  out = QDateTime(fecha, hora);
  return true;
}
}  // namespace

QDateTime parseStoredDate(const QString& text) {
  // Making a local date and time is the costly part (a time-zone lookup),
  // and a run reads the same dates again and again: those read are kept,
  // enough for several years of days (a full set starts again).
  constexpr qsizetype kVistas = 4096;
  thread_local QHash<QString, QDateTime> vistas;
  if (const auto k = vistas.constFind(text); k != vistas.cend()) return *k;
  QDateTime rapida;
  if (storedDateFast(text, rapida)) {
    if (vistas.size() >= kVistas) vistas.clear();
    vistas.insert(text, rapida);
    return rapida;
  }
  const QString t = text.trimmed();
  if (t.size() >= 19) {
    QDateTime dt = QDateTime::fromString(t.left(19), "yyyy-MM-dd HH:mm:ss");
    if (!dt.isValid()) dt = QDateTime::fromString(t.left(19), "yyyy-MM-ddTHH:mm:ss");
    if (dt.isValid()) return dt;
  }
  if (t.size() >= 16) {  // a time without seconds
    QDateTime dt = QDateTime::fromString(t.left(16), "yyyy-MM-dd HH:mm");
    if (!dt.isValid()) dt = QDateTime::fromString(t.left(16), "yyyy-MM-ddTHH:mm");
    if (dt.isValid()) return dt;
  }
  const QDate d = QDate::fromString(t.left(10), "yyyy-MM-dd");
  if (d.isValid()) return QDateTime(d, QTime(0, 0));
  return {};
}

// ---- recordset --------------------------------------------------------------

namespace {
class VariantRows final : public RowSource {
 public:
  VariantRows(std::vector<QVariant> cells, size_t columns) : cells_(std::move(cells)), columns_(columns) {}
  long count() const override { return columns_ == 0 ? 0 : long(cells_.size() / columns_); }
  QVariant value(long row, int column) const override { return cells_[size_t(row) * columns_ + size_t(column)]; }

 private:
  std::vector<QVariant> cells_;
  size_t columns_;
};
}  // namespace

Recordset Recordset::fromRows(std::vector<Column> columns, const std::vector<std::vector<QVariant>>& rows) {
  std::vector<QVariant> cells;
  cells.reserve(rows.size() * columns.size());
  for (const auto& row : rows) {
    if (row.size() != columns.size())
      throw Error(kErrCommand, "Cada fila debe tener un valor por columna.");
    cells.insert(cells.end(), row.begin(), row.end());
  }
  return Recordset(std::move(columns), std::move(cells));
}

Recordset::Recordset(std::vector<Column> columns, std::vector<QVariant> cells)
    : columns_(std::make_shared<const ColumnSet>(std::move(columns))), columnCount_(columns_->size()), pos_(0),
      open_(true) {
  rows_ = std::make_shared<VariantRows>(std::move(cells), size_t(columns_->size()));
  rowCount_ = rows_->count();
}

Recordset::Recordset(std::vector<Column> columns, std::shared_ptr<const RowSource> rows)
    : Recordset(std::make_shared<const ColumnSet>(std::move(columns)), std::move(rows)) {}

Recordset::Recordset(std::shared_ptr<const ColumnSet> columns, std::shared_ptr<const RowSource> rows)
    : columns_(std::move(columns)),
      rows_(std::move(rows)),
      columnCount_(columns_ ? columns_->size() : 0),
      rowCount_(rows_ ? rows_->count() : 0),
      pos_(0),
      open_(true) {}

void Recordset::close() {
  open_ = false;
  rows_.reset();
  columns_.reset();
  columnCount_ = 0;
  rowCount_ = 0;
  pos_ = 0;
}

bool Recordset::bof() const { return !open_ || pos_ < 0 || rowCount_ == 0; }

void Recordset::moveFirst() { pos_ = 0; }
void Recordset::moveLast() { pos_ = rowCount_ == 0 ? 0 : rowCount_ - 1; }
void Recordset::throwNoCurrentRecord() {
  throw Error(kErrNoCurrentRecord, QString::fromUtf8("No hay registro actual: la consulta está al principio o al final, o el registro se ha borrado."));
}
void Recordset::movePrevious() {
  if (bof()) throw Error(kErrNoCurrentRecord, QString::fromUtf8("No hay registro actual: la consulta está al principio o al final, o el registro se ha borrado."));
  --pos_;
}
long Recordset::recordCount() const { return open_ ? rowCount_ : -1; }
long Recordset::absolutePosition() const { return (pos_ >= 0 && pos_ < rowCount_) ? pos_ + 1 : 0; }
void Recordset::setAbsolutePosition(long p) { pos_ = p - 1; }

int Recordset::fieldCount() const { return columnCount(); }
const Column& Recordset::field(int index) const {
  if (index < 0 || index >= columnCount())
    throw Error(kErrItemNotFound, QString::fromUtf8("La consulta no tiene el campo pedido."));
  return (*columns_)[index];
}
namespace {
// Two field names alike without regard to case: ASCII letters folded here,
// anything beyond ASCII through Qt's case folding. Names are looked up once
// per value read, so this is on the path of every read by name.
bool sameName(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  // constData, not utf16: utf16 copies a literal's static text to end it
  // with a zero, an allocation per name read.
  const char16_t* p = reinterpret_cast<const char16_t*>(a.constData());
  const char16_t* q = reinterpret_cast<const char16_t*>(b.constData());
  for (qsizetype i = 0, n = a.size(); i < n; ++i) {
    const char16_t x = p[i], y = q[i];
    if (x == y) continue;
    if (x >= 128 || y >= 128) return a.compare(b, Qt::CaseInsensitive) == 0;
    const char16_t lx = (x >= 'A' && x <= 'Z') ? char16_t(x + 32) : x;
    const char16_t ly = (y >= 'A' && y <= 'Z') ? char16_t(y + 32) : y;
    if (lx != ly) return false;
  }
  return true;
}
}  // namespace

namespace {
// A name's hash with ASCII letters folded to lower case; false when the name
// holds anything beyond ASCII.
bool foldedHash(const QString& name, quint32& hash) {
  quint32 h = 2166136261u;
  const char16_t* p = reinterpret_cast<const char16_t*>(name.constData());
  for (qsizetype i = 0, n = name.size(); i < n; ++i) {
    char16_t x = p[i];
    if (x >= 128) return false;
    if (x >= 'A' && x <= 'Z') x = char16_t(x + 32);
    h = (h ^ x) * 16777619u;
  }
  hash = h;
  return true;
}
}  // namespace

ColumnSet::ColumnSet(std::vector<Column> columns) : columns_(std::move(columns)) {
  const int n = int(columns_.size());
  size_t size = 8;
  while (size < 2 * size_t(n)) size *= 2;
  slots_.assign(size, 0);
  const size_t mask = size - 1;
  for (int c = 0; c < n && plain_; ++c) {
    quint32 h = 0;
    if (!foldedHash(columns_[size_t(c)].name, h)) {
      plain_ = false;
      break;
    }
    size_t at = h & mask;
    bool repeated = false;
    for (; slots_[at] != 0; at = (at + 1) & mask)
      if (sameName(columns_[size_t(slots_[at] - 1)].name, columns_[size_t(c)].name)) repeated = true;
    if (!repeated) slots_[at] = c + 1;  // a repeated name finds its first column
  }
  if (!plain_) slots_.clear();
}

int ColumnSet::indexOf(const QString& name) const {
  quint32 h = 0;
  // A name beyond ASCII may still equal an ASCII one once folded: those are
  // compared one by one, as are the columns of a set with such names.
  if (plain_ && foldedHash(name, h)) {
    const size_t mask = slots_.size() - 1;
    for (size_t at = h & mask; slots_[at] != 0; at = (at + 1) & mask)
      if (sameName(columns_[size_t(slots_[at] - 1)].name, name)) return slots_[at] - 1;
    return -1;
  }
  for (size_t i = 0; i < columns_.size(); ++i)
    if (sameName(columns_[i].name, name)) return int(i);
  return -1;
}

int Recordset::fieldIndex(const QString& name) const { return columns_ ? columns_->indexOf(name) : -1; }

void Recordset::checkCurrent() const {
  if (!open_) throw Error(kErrClosed, QString::fromUtf8("No se puede hacer la operación: la conexión o la consulta de la base de datos está cerrada."));
  if (pos_ < 0 || pos_ >= rowCount_)
    throw Error(kErrNoCurrentRecord, QString::fromUtf8("No hay registro actual: la consulta está al principio o al final, o el registro se ha borrado."));
}

QVariant Recordset::valueOutside(int index) const {
  if (!open_) throw Error(kErrClosed, QString::fromUtf8("No se puede hacer la operación: la conexión o la consulta de la base de datos está cerrada."));
  field(index);
  checkCurrent();
  return {};
}
QVariant Recordset::value(const QString& name) const {
  if (!open_) throw Error(kErrClosed, QString::fromUtf8("No se puede hacer la operación: la conexión o la consulta de la base de datos está cerrada."));
  const int i = fieldIndex(name);
  if (i < 0)
    throw Error(kErrItemNotFound,
                QString::fromUtf8("La consulta no tiene el campo: ") + name);
  checkCurrent();
  return rows_->value(pos_, i);
}
bool Recordset::isNull(const QString& name) const { return value(name).isNull(); }

bool Recordset::find(const QString& column, const QVariant& v) {
  const int c = fieldIndex(column);
  if (c < 0)
    throw Error(kErrItemNotFound,
                QString::fromUtf8("La consulta no tiene el campo: ") + column);
  if (pos_ < 0) pos_ = 0;
  for (; pos_ < rowCount_; ++pos_) {
    const QVariant cell = this->cell(pos_, c);
    if (cell.isNull() || v.isNull()) continue;
    if (isDateType((*columns_)[c].type)) {
      if (cell.toDateTime().date() == v.toDateTime().date() || cell.toDate() == v.toDate()) return true;
      continue;
    }
    if (cell.typeId() == QMetaType::QString || v.typeId() == QMetaType::QString) {
      bool okA = false, okB = false;
      const double a = cell.toDouble(&okA);
      const double b = v.toDouble(&okB);
      const bool numericCell = cell.typeId() != QMetaType::QString;
      if (numericCell && okA && okB) {
        if (a == b) return true;
        continue;
      }
      if (cell.toString().compare(v.toString(), Qt::CaseInsensitive) == 0) return true;
      continue;
    }
    if (cell.toDouble() == v.toDouble()) return true;
  }
  return false;
}

// ---- connection ---------------------------------------------------------------

namespace {
// The connections of this thread that hold session locks.
std::vector<Connection*>& withSessionLocks() {
  static thread_local auto* v = new std::vector<Connection*>();
  return *v;
}
// When keepSessionLocks tries a connection it could not reopen again.
QHash<const Connection*, qint64>& keptAgainAt() {
  static thread_local QHash<const Connection*, qint64> h;
  return h;
}
void sessionLocksGone(Connection* c) {
  keptAgainAt().remove(c);
  auto& v = withSessionLocks();
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
// On the program's main thread, a timer of its event loop keeps the session
// locks while the program waits (the first lock starts it).
void watchSessionLocks(Connection* c) {
  auto& v = withSessionLocks();
  if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return;
  static QPointer<QTimer> timer;
  if (timer) return;
  timer = new QTimer(app);
  timer->setInterval(1000);
  QObject::connect(timer, &QTimer::timeout, [] { keepSessionLocks(); });
  timer->start();
}
}  // namespace

Connection::Connection() = default;
Connection::Connection(const QString& cs) { open(cs); }
Connection::~Connection() {
  try {
    close();
  } catch (...) {
  }
}

void Connection::open(const QString& cs) {
  connectionString_ = cs;
  open();
}

namespace {
// A new session for the string (what open() gives the connection); the
// engine's words about a failed one are kept from the user.
std::unique_ptr<Backend> openBackend(const QString& connectionString, int connectionTimeout, int commandTimeout) {
  ConnectionInfo info = ConnectionInfo::parse(connectionString);
  if (info.connectTimeout < 0) info.connectTimeout = qMax(0, connectionTimeout);
  if (info.server.isEmpty())
    throw Error(kErrGeneral, QString::fromUtf8("No se puede conectar con el servidor de la base de datos: no existe o no permite el acceso."));
  if (!info.catalog.trimmed().isEmpty() && !isCatalogName(info.catalog))
    throw Error(kErrGeneral,
                QString::fromUtf8("No se puede abrir la base de datos «%1»: el inicio de sesión ha fallado.").arg(info.catalog));
  auto b = info.engine() == Engine::PostgreSQL ? makePgBackend() : makeSqliteBackend();
  try {
    b->open(info);
  } catch (const Error& e) {
    // What the engine says about a failed open may quote the string it got.
    QString d = maskSecrets(e.description());
    if (!info.password.isEmpty()) d.replace(info.password, QStringLiteral("***"));
    throw Error(e.number(), d, {}).withReason(e.reason() == Error::Reason::CatalogMissing ? e.reason()
                                                                                        : Error::Reason::Other);
  }
  b->setTimeout(commandTimeout);
  return b;
}
}  // namespace

// A session opened on a thread of its own: its engine, or why it failed.
struct Connection::PendingOpen {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  std::unique_ptr<Backend> backend;
  std::optional<Error> error;
};

void Connection::open() {
  close();
  backend_ = openBackend(connectionString_, connectionTimeout_, commandTimeout_);
}

void Connection::close() {
  // A unit of work still open goes with the session; undone first, so the
  // records of the holds given back below are removed for good, not inside
  // it.
  try {
    if (live() && backend_->inTransaction()) {
      if (backend_->hasQueued()) backend_->drainQueued(false);
      backend_->rollback();
    }
  } catch (const Error&) {
  }
  transactionEnded();
  for (const SessionLock& l : sessionLocks_) releaseRecord(l);
  lost_ = false;
  pending_.reset();  // its thread ends on its own, and its session with it
  if (!sessionLocks_.empty()) sessionLocksGone(this);
  sessionLocks_.clear();
  if (backend_) {
    backend_->close();
    backend_.reset();
  }
}

// A session the server ended still counts as open: the next statement opens
// a new one (only the server's engine loses one).
bool Connection::isOpen() const {
  return lost_ || (backend_ && (backend_->isOpen() || backend_->engine() == Engine::PostgreSQL));
}
bool Connection::live() const { return backend_ && backend_->isOpen(); }

namespace {
// The engines of this thread with writes queued (a handful at most).
std::vector<Backend*>& colasAbiertas() {
  static thread_local std::vector<Backend*> v;
  return v;
}
}  // namespace

void queueOpened(Backend* b) {
  auto& v = colasAbiertas();
  if (std::find(v.begin(), v.end(), b) == v.end()) v.push_back(b);
}
void queueClosed(Backend* b) {
  auto& v = colasAbiertas();
  v.erase(std::remove(v.begin(), v.end(), b), v.end());
}
bool otherQueuesOpen(const Backend* except) {
  const auto& v = colasAbiertas();
  return std::any_of(v.begin(), v.end(), [except](const Backend* b) { return b != except; });
}
void drainOtherQueues(const Backend* except) {
  // each drain takes its engine off the list
  for (;;) {
    const auto& v = colasAbiertas();
    const auto it = std::find_if(v.begin(), v.end(), [except](const Backend* b) { return b != except; });
    if (it == v.end()) return;
    Backend* b = *it;
    b->drainQueued(false);
    queueClosed(b);
  }
}

Affected::operator long long() const {
  if (!pending_) return rows_;
  if (pending_->owner) pending_->owner->drainQueued(false);
  if (pending_->error) throw *pending_->error;
  return pending_->rows;
}

void Connection::reopenLost() {
  // A unit of work the loss interrupted: what it wrote went with the
  // session, and nothing more of it may run in a session of its own.
  if (!units_.empty())
    throw Error(kErrGeneral, QString::fromUtf8("El servidor ha terminado la sesión de esta operación."))
        .withReason(Error::Reason::ConnectionLost);
  if (backend_) lostBackends_.push_back(std::move(backend_));
  lost_ = true;
  std::unique_ptr<Backend> b;
  if (pending_) {
    // The session keepSessionLocks is opening: this statement waits for it.
    // One that had already failed before the statement came is tried anew.
    const std::shared_ptr<PendingOpen> p = std::move(pending_);
    std::unique_lock<std::mutex> l(p->m);
    const bool waited = !p->done;
    p->cv.wait(l, [&] { return p->done; });
    if (p->error && waited) throw lostError(*p->error);
    b = std::move(p->backend);
  }
  if (!b) {
    try {
      b = openBackend(connectionString_, connectionTimeout_, commandTimeout_);
    } catch (const Error& e) {
      throw lostError(e);
    }
  }
  takeNewSession(std::move(b));
}

// The loss of the server said to the user; the connection tries again at
// its next statement.
Error Connection::lostError(const Error& e) {
  if (backend_) lostBackends_.push_back(std::move(backend_));
  lost_ = true;
  // The database went while the session was gone (another workstation
  // removed it): what the locks marked is lost with it.
  if (e.reason() == Error::Reason::CatalogMissing && !sessionLocks_.empty()) {
    for (SessionLock& l : sessionLocks_) l.lost = true;
    return Error(kErrGeneral, sessionLocks_.front().lostText);
  }
  if (!sessionLocks_.empty()) watchSessionLocks(this);
  return Error(e.number(), e.description()).withReason(Error::Reason::ConnectionLost);
}

// A new session becomes the connection's: its locks are taken again before
// anything else runs on it.
void Connection::takeNewSession(std::unique_ptr<Backend> b) {
  backend_ = std::move(b);
  lost_ = false;
  if (sessionLocks_.empty()) return;
  watchSessionLocks(this);
  try {
    retakeSessionLocks();
  } catch (const Error& e) {
    if (live()) throw;
    throw lostError(e);
  }
}

namespace {
// The new sessions being opened on threads of their own: the program's end
// waits for them (each ends within its connection time-out, a server that
// does not answer included), so none of them runs on while the program's
// objects go. Made once and never freed: a thread may count itself out of
// it as late as it likes.
struct IntentosEnMarcha {
  std::mutex m;
  std::condition_variable cv;
  int vivos = 0;
};
IntentosEnMarcha& intentos() {
  static auto* i = new IntentosEnMarcha();
  return *i;
}
void esperaIntentos() {
  IntentosEnMarcha& i = intentos();
  std::unique_lock<std::mutex> l(i.m);
  i.cv.wait(l, [&] { return i.vivos == 0; });
}
// Waited for when the application object goes (before main returns and any
// of the program's static objects with it), or at exit without one.
void esperaAlFinal() {
  static QPointer<QCoreApplication> vigilada;
  static bool alSalir = false;
  QCoreApplication* app = QCoreApplication::instance();
  if (app) {
    if (vigilada == app) return;
    vigilada = app;
    qAddPostRoutine(&esperaIntentos);
  } else if (!alSalir) {
    alSalir = true;
    std::atexit(&esperaIntentos);
  }
}
// Counts a thread in while it lives; counted out last of all it does.
struct IntentoContado {
  IntentoContado() {
    const std::lock_guard<std::mutex> l(intentos().m);
    ++intentos().vivos;
  }
  ~IntentoContado() {
    IntentosEnMarcha& i = intentos();
    const std::lock_guard<std::mutex> l(i.m);
    --i.vivos;
    i.cv.notify_all();
  }
};
}  // namespace

void Connection::reopenInBackground() {
  if (backend_) lostBackends_.push_back(std::move(backend_));
  lost_ = true;
  pending_ = std::make_shared<PendingOpen>();
  esperaAlFinal();
  auto contado = std::make_shared<IntentoContado>();
  std::thread([contado, p0 = pending_, cs = connectionString_, espera = connectionTimeout_,
               orden = commandTimeout_]() mutable {
    // What the thread holds goes before it is counted out.
    const std::shared_ptr<IntentoContado> cuenta = std::move(contado);
    const std::shared_ptr<PendingOpen> p = std::move(p0);
    const QString cadena = std::move(cs);
    std::unique_ptr<Backend> b;
    std::optional<Error> error;
    try {
      b = openBackend(cadena, espera, orden);
    } catch (const Error& e) {
      error = e;
    } catch (...) {
      error = Error(kErrGeneral, QString::fromUtf8("No se puede conectar con el servidor de la base de datos."));
    }
    const std::lock_guard<std::mutex> l(p->m);
    p->backend = std::move(b);
    p->error = std::move(error);
    p->done = true;
    p->cv.notify_all();
  }).detach();
}

Connection::Pending Connection::pendingState() const {
  if (!pending_) return Pending::None;
  const std::lock_guard<std::mutex> l(pending_->m);
  return !pending_->done ? Pending::Opening : pending_->error ? Pending::Failed : Pending::Opened;
}

namespace {
// What a key's takes stand at, as recorded on the server.
qint64 takesOf(const RecordsetPtr& rs) {
  return rs->eof() || rs->value(0).isNull() ? 0 : rs->value(0).toLongLong();
}
const QString kReadTakes = QStringLiteral("SELECT takes FROM morvan_sys.session_lock_takes WHERE lock_key = ?");
const QString kRecordTake = QStringLiteral(
    "INSERT INTO morvan_sys.session_lock_takes AS t (lock_key, takes) VALUES (?, 1) "
    "ON CONFLICT (lock_key) DO UPDATE SET takes = t.takes + 1 RETURNING takes");
bool granted(const RecordsetPtr& rs) {
  const QVariant v = rs->value(0);
  return v.toBool() || v.toString() == QLatin1String("t");
}
}  // namespace

// Each lock of the ended session taken again in the new one, before any
// other statement, without waiting: one that another workstation holds now
// may have been used by it meanwhile, and counts as lost; so does one that
// another workstation took alone and gave back meanwhile (its take is
// recorded), which this session then gives back at once.
void Connection::retakeSessionLocks() {
  for (SessionLock& l : sessionLocks_) {
    if (l.lost) continue;
    if (!granted(backend_->query(l.shared ? QStringLiteral("SELECT pg_try_advisory_lock_shared(hashtext(?))")
                                          : QStringLiteral("SELECT pg_try_advisory_lock(hashtext(?))"),
                                 {l.key}))) {
      l.lost = true;
      continue;
    }
    if (takesOf(backend_->query(kReadTakes, {l.key})) == l.takes &&
        (l.record.check.sql.isEmpty() || !backend_->query(l.record.check.sql, l.record.check.params)->eof()))
      continue;
    l.lost = true;
    backend_->query(l.shared ? QStringLiteral("SELECT pg_advisory_unlock_shared(hashtext(?))")
                             : QStringLiteral("SELECT pg_advisory_unlock(hashtext(?))"),
                    {l.key});
  }
}

void Connection::holdSessionLock(const QString& key, bool shared, const QString& lostText,
                                 const SessionRecord& record) {
  if (engine() != Engine::PostgreSQL) return;
  // Held by the session; the connection's statement time-out bounds the wait.
  query(shared ? QStringLiteral("SELECT pg_advisory_lock_shared(hashtext(?))")
               : QStringLiteral("SELECT pg_advisory_lock(hashtext(?))"),
        {key});
  // Held alone, the take is recorded; shared, the takes so far are noted.
  qint64 takes = 0;
  try {
    takes = takesOf(query(shared ? kReadTakes : kRecordTake, {key}));
    if (!record.write.sql.isEmpty()) execute(record.write.sql, record.write.params);
  } catch (...) {
    try {
      if (live())
        backend().query(shared ? QStringLiteral("SELECT pg_advisory_unlock_shared(hashtext(?))")
                               : QStringLiteral("SELECT pg_advisory_unlock(hashtext(?))"),
                        {key});
    } catch (const Error&) {
    }
    throw;
  }
  sessionLocks_.push_back({key, shared, lostText, false, takes, record});
  watchSessionLocks(this);
}

void Connection::releaseRecord(const SessionLock& l) {
  // On the session that holds it (one the server ended is not opened anew
  // for this).
  if (l.lost || l.record.release.sql.isEmpty() || lost_ || !live() || inTransaction()) return;
  try {
    if (backend_->stillOpen()) backend_->execute(l.record.release.sql, l.record.release.params);
  } catch (const Error&) {
  }
}

bool Connection::takeAloneInTransaction(const QString& key) {
  if (engine() != Engine::PostgreSQL) return true;
  if (!inTransaction())
    throw Error(kErrCommand, QString::fromUtf8("Un bloqueo de la transacción se toma dentro de una transacción."));
  if (!granted(query(QStringLiteral("SELECT pg_try_advisory_xact_lock(hashtext(?))"), {key}))) return false;
  query(kRecordTake, {key});
  return true;
}

void Connection::releaseSessionLock(const QString& key) {
  const auto i = std::find_if(sessionLocks_.rbegin(), sessionLocks_.rend(),
                              [&](const SessionLock& l) { return l.key == key; });
  if (i == sessionLocks_.rend()) return;
  // Inside a unit of work its record's removal would be undone with the
  // unit while the lock was already free: both go when the unit ends.
  if (inTransaction()) {
    releaseAfterUnit_.push_back(key);
    return;
  }
  const SessionLock l = *i;
  sessionLocks_.erase(std::next(i).base());
  if (sessionLocks_.empty()) sessionLocksGone(this);
  // A lost lock went with its session; a live one is given back (a session
  // ended meanwhile gave it back itself).
  if (l.lost || !live() || lost_) return;
  releaseRecord(l);
  try {
    backend().query(l.shared ? QStringLiteral("SELECT pg_advisory_unlock_shared(hashtext(?))")
                             : QStringLiteral("SELECT pg_advisory_unlock(hashtext(?))"),
                    {key});
  } catch (const Error&) {
  }
}

QStringList Connection::sessionLocks() const {
  QStringList r;
  for (const SessionLock& l : sessionLocks_)
    if (!l.lost) r << l.key;
  return r;
}
QStringList Connection::lostSessionLocks() const {
  QStringList r;
  for (const SessionLock& l : sessionLocks_)
    if (l.lost) r << l.key;
  return r;
}

Backend& Connection::backend() const {
  Backend& b = backendKeepingQueue();
  if (b.hasQueued()) b.drainQueued(true);
  return b;
}

Backend& Connection::backendKeepingQueue() const {
  // A session the server ended (only the server's engine loses one) opens
  // anew, once, through the same string.
  // Between units of work what the server sent meanwhile is read first, so
  // a session it ended idle is opened anew before the statement, not lost
  // with it.
  // A reopen that failed is tried again.
  if (lost_ || (backend_ && backend_->engine() == Engine::PostgreSQL &&
                (units_.empty() ? !backend_->stillOpen() : !backend_->isOpen())))
    const_cast<Connection*>(this)->reopenLost();
  if (!live()) throw Error(kErrClosed, QString::fromUtf8("No se puede hacer la operación: la conexión o la consulta de la base de datos está cerrada."));
  // A lock this connection's work relied on was lost with a session.
  for (const SessionLock& l : sessionLocks_)
    if (l.lost) throw Error(kErrGeneral, l.lostText);
  // Every call but a queued write reads the queued writes' answers first,
  // this connection's and those of the thread's other connections.
  if (otherQueuesOpen(backend_.get())) drainOtherQueues(backend_.get());
  return *backend_;
}

Engine Connection::engine() const {
  return backend_ ? backend_->engine() : ConnectionInfo::parse(connectionString_).engine();
}
QString Connection::catalog() const { return ConnectionInfo::parse(connectionString_).catalog; }

void Connection::setCommandTimeout(int seconds) {
  commandTimeout_ = seconds;
  if (live()) backend_->setTimeout(seconds);
}

namespace {
StatementObserver& observador() {
  static StatementObserver o;
  return o;
}
bool& observaPuntos() {
  static bool b = false;
  return b;
}
}  // namespace

void setStatementObserver(StatementObserver observer, bool transactions) {
  observaPuntos() = transactions && observer;
  observador() = std::move(observer);
}

namespace {
CommitWrapper& envoltura() {
  static thread_local CommitWrapper w;
  return w;
}
bool& envolviendo() {
  static thread_local bool b = false;
  return b;
}
}  // namespace

namespace {
// A plain write by its first word (INSERT, UPDATE, DELETE ...): the only
// statements the server's pipeline takes. Any other runs at once, which is
// always correct; whether a statement may change rows at all is the
// engine's answer (Backend::writesRows).
bool escribeFilas(const QString& sql) {
  static const char* const verbos[] = {"INSERT", "UPDATE", "DELETE", "REPLACE", "MERGE", "TRUNCATE"};
  qsizetype i = 0;
  while (i < sql.size() && sql[i].isSpace()) ++i;
  qsizetype fin = i;
  while (fin < sql.size() && sql[fin].isLetter()) ++fin;
  const QStringView palabra = QStringView(sql).mid(i, fin - i);
  return std::any_of(std::begin(verbos), std::end(verbos), [palabra](const char* v) {
    return palabra.compare(QLatin1StringView(v), Qt::CaseInsensitive) == 0;
  });
}
}  // namespace

// While this thread's commits are wrapped (a guarded run), a statement that
// may change rows run outside any unit of work runs in an implicit unit of
// its own, so the wrapper's check comes before it commits: refused, nothing
// of it is written. Which statements may change rows the engine tells
// (Backend::writesRows: a WITH that inserts, an INSERT ... RETURNING read as
// a query, a comment or a parenthesis first, any letter case). It covers
// execute, executeOnce, query, queryOnce, forEachRow and a prepared batch's
// run; a script, and a statement that sets up the schema or the connection,
// are run as they come.
static bool guardedOutsideUnit(const Connection& c) {
  return envoltura() && !envolviendo() && !c.inTransaction();
}
template <typename F>
static auto enUnidad(Connection& c, F&& escribe) {
  Transaction t(c, UnitKind::WriteLater);
  auto r = escribe();
  t.commit();
  return r;
}

RecordsetPtr Connection::query(const QString& sql, const Params& params) {
  if (guardedOutsideUnit(*this) && backend().writesRows(sql, true))
    return enUnidad(*this, [&] { return query(sql, params); });
  // The writes queued on this connection are answered with the query, in
  // the same trip (their failure thrown first, as before any other call).
  Backend& b = backendKeepingQueue();
  if (observador()) observador()(catalog(), b.translate(sql), params);
  return b.hasQueued() ? b.queryBehindQueued(sql, params) : b.query(sql, params);
}
RecordsetPtr Connection::queryOnce(const QString& sql, const Params& params) {
  if (guardedOutsideUnit(*this) && backend().writesRows(sql, false))
    return enUnidad(*this, [&] { return queryOnce(sql, params); });
  if (observador()) observador()(catalog(), backend().translate(sql), params);
  return backend().queryOnce(sql, params);
}
void Connection::forEachRow(const QString& sql, const Params& params,
                            const std::function<void(const Recordset&)>& row) {
  if (guardedOutsideUnit(*this) && backend().writesRows(sql, true)) {
    enUnidad(*this, [&] { forEachRow(sql, params, row); return 0; });
    return;
  }
  if (observador()) observador()(catalog(), backend().translate(sql), params);
  ++reading_;
  struct Fin {
    int& n;
    ~Fin() { --n; }
  } fin{reading_};
  backend().forEachRow(sql, params, row);
}
// Every write stores its money to the cents (db/Importes.h).
long long Connection::executeOnce(const QString& sql, const Params& params) {
  if (guardedOutsideUnit(*this) && backend().writesRows(sql, false))
    return enUnidad(*this, [&] { return executeOnce(sql, params); });
  Params valores = params;
  importes::redondeaEscritura(sql, valores);
  if (observador()) observador()(catalog(), backend().translate(sql), valores);
  return backend().executeOnce(sql, valores);
}
Affected Connection::execute(const QString& sql, const Params& params) {
  if (guardedOutsideUnit(*this) && backend().writesRows(sql, true))
    return Affected(enUnidad(*this, [&] { return execute(sql, params).rows(); }));
  Params valores = params;
  importes::redondeaEscritura(sql, valores);
  if (observador()) observador()(catalog(), backend().translate(sql), valores);
  if (atOnce_ == 0 && live() && escribeFilas(sql)) {
    if (otherQueuesOpen(backend_.get())) drainOtherQueues(backend_.get());
    if (auto respuesta = backend_->queue(sql, valores)) return Affected(std::move(respuesta));
  }
  return Affected(backend().execute(sql, valores));
}
long long Connection::executeScript(const QString& script) {
  Backend& b = backend();
  long long changes = 0;
  // Each statement is carried over and run on its own.
  for (const QString& st : splitStatements(script)) changes = b.execute(st, {});
  return changes;
}

struct Connection::Batch::Impl {
  std::unique_ptr<Backend::Prepared> prepared;
  importes::Posiciones dinero;  // where its money is bound: rounded at each run
  QString catalog, engineSql;  // kept while statements are observed
  Connection* owner = nullptr;
};
Connection::Batch::Batch(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Connection::Batch::Batch(Batch&&) noexcept = default;
Connection::Batch::~Batch() = default;
void Connection::Batch::run(const Params& params) {
  if (impl_->prepared->writes && guardedOutsideUnit(*impl_->owner)) {
    enUnidad(*impl_->owner, [&] { run(params); return 0LL; });
    return;
  }
  Params valores = params;
  importes::redondeaEscritura(impl_->dinero, valores);
  if (observador() && !impl_->engineSql.isEmpty()) observador()(impl_->catalog, impl_->engineSql, valores);
  Connection& c = *impl_->owner;
  if (c.atOnce_ == 0 && c.live()) {
    if (otherQueuesOpen(c.backend_.get())) drainOtherQueues(c.backend_.get());
    if (impl_->prepared->queue(valores)) return;
  }
  impl_->prepared->run(valores);
}
QueuedWrites::~QueuedWrites() {
  // Read without throwing: the engine keeps the first failure for the
  // commit, which then does not commit.
  if (lifted_ > 0 && c_.backend_ && c_.backend_->hasQueued()) c_.backend_->drainQueued(false);
  c_.atOnce_ = lifted_;
}

Connection::Batch Connection::prepare(const QString& sql) {
  auto impl = std::make_unique<Batch::Impl>();
  impl->dinero = importes::posicionesEscritura(sql);
  impl->owner = this;
  if (observador()) {
    impl->catalog = catalog();
    impl->engineSql = backend().translate(sql);
  }
  impl->prepared = backend().prepare(sql);
  return Batch(std::move(impl));
}

void Connection::begin(std::source_location where) {
  // While this thread's commits are wrapped (a guarded run), its writing
  // units take the write lock at their first write (see setCommitWrapper).
  if (envoltura() && !envolviendo()) return beginWriteLater(where);
  if (observaPuntos())
    observador()(catalog(), engine() == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {});
  backend().begin();
  units_.clear();
  unitOpened(where, true, 0);
}
void Connection::beginRead(std::source_location where) {
  if (observaPuntos())
    observador()(catalog(), engine() == Engine::SQLite ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN READ ONLY"), {});
  backend().beginRead();
  units_.clear();
  unitOpened(where, false, 0);
}
void Connection::beginWriteLater(std::source_location where) {
  if (observaPuntos()) observador()(catalog(), QStringLiteral("BEGIN"), {});
  backend().beginWriteLater();
  units_.clear();
  unitOpened(where, true, 0);
}

CommitWrapper setCommitWrapper(CommitWrapper wrapper) {
  CommitWrapper antes = std::move(envoltura());
  envoltura() = std::move(wrapper);
  return antes;
}

void Connection::commit() {
  const auto confirma = [this] {
    if (observaPuntos()) observador()(catalog(), QStringLiteral("COMMIT"), {});
    backend().commit();
    committed();
  };
  if (!envoltura() || envolviendo()) return confirma();
  envolviendo() = true;
  struct Fin {
    ~Fin() { envolviendo() = false; }
  } fin;
  const CommitWrapper w = envoltura();
  w(*this, confirma);
}
void Connection::rollback() {
  if (observaPuntos() && inTransaction()) observador()(catalog(), QStringLiteral("ROLLBACK"), {});
  try {
    // What was queued goes with the transaction: its failure is not this
    // call's.
    if (live() && backend_->hasQueued()) backend_->drainQueued(false);
    backend().rollback();
  } catch (...) {
    if (!inTransaction()) transactionEnded();
    throw;
  }
  transactionEnded();
}

// ---- open units of work ---------------------------------------------------------

// A run lock or a numbering lock this thread holds: a box or a loop turn
// while it is held makes every other workstation's run of that name wait.
struct HeldLock {
  const void* holder;  // the RunLock, or the connection of the numbering transaction
  QString catalog;
  QString what;        // "run lock NAME" / "numbering lock NAME"
  bool reported = false;
};

// The connections of this thread that have units of work open.
struct UnitRegistry {
  static std::vector<HeldLock>& locks() {
    static thread_local auto* v = new std::vector<HeldLock>();
    return *v;
  }
  static void dropLock(const void* holder) {
    auto& v = locks();
    v.erase(std::remove_if(v.begin(), v.end(), [holder](const HeldLock& l) { return l.holder == holder; }), v.end());
  }
  // Never destroyed: connections that outlive the thread's or the program's
  // other objects (the run-time state's) still end their units here.
  static std::vector<Connection*>& open() {
    static thread_local auto* v = new std::vector<Connection*>();
    return *v;
  }
  static OpenUnitReport& report() {
    static OpenUnitReport r;
    return r;
  }
  static std::vector<std::function<void()>>& pending() {
    static thread_local auto* v = new std::vector<std::function<void()>>();
    return *v;
  }
  // A writing unit open, or a run or numbering lock held: a box waits.
  static bool holding() { return writeUnit() || !locks().empty(); }
  static void runPending() {
    while (!pending().empty() && !holding()) {
      auto shows = std::exchange(pending(), {});
      for (auto& show : shows) {
        try {
          show();
        } catch (...) {
        }
      }
    }
  }
  static std::vector<OpenUnit> units() {
    std::vector<OpenUnit> r;
    for (Connection* c : open()) {
      if (!c->inTransaction()) continue;  // ended behind the layer's back
      for (const auto& u : c->units_)
        r.push_back({c->catalog(), u.caller, u.write ? UnitKind::Write : UnitKind::Read});
    }
    return r;
  }
  static Connection* writeConnection() {
    for (Connection* c : open()) {
      // The transaction's kind decides: a reading transaction holds no write lock.
      if (!c->inTransaction() || c->units_.empty() || !c->units_.front().write) continue;
      return c;
    }
    return nullptr;
  }
  static std::optional<OpenUnit> writeUnit() {
    if (Connection* c = writeConnection()) return OpenUnit{c->catalog(), c->units_.front().caller, UnitKind::Write};
    return std::nullopt;
  }
  static EventLoopTurnText& turnText() {
    static EventLoopTurnText t;
    return t;
  }
  // -1 until read from the environment.
  static std::atomic<int>& fatal() {
    static std::atomic<int> f{-1};
    return f;
  }
  static bool isFatal() {
    int f = fatal().load();
    if (f < 0) {
      f = qEnvironmentVariableIsSet(kOpenUnitsFatalVariable) ? 1 : 0;
      fatal().store(f);
    }
    return f == 1;
  }
  // Reports the writing unit open on this thread, once per unit.
  static bool check(const QString& what);
  // The connections whose transaction was reported (cleared as it ends).
  static std::vector<const Connection*>& reported() {
    static thread_local auto* v = new std::vector<const Connection*>();
    return *v;
  }
  // Connects this thread's event dispatcher once: every turn of its event
  // loop, whatever runs it, is checked against the thread's open units. A
  // thread that has none yet gets one now (a QEventLoop made later in the
  // unit would otherwise turn unseen).
  static void watchEventLoop() {
    static thread_local QPointer<QAbstractEventDispatcher> watched;
    if (watched) return;
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    if (!d && QCoreApplication::instance()) {
      QEventLoop makesTheDispatcher;
      d = QAbstractEventDispatcher::instance();
    }
    if (!d) return;
    watched = d;
    const auto turned = [] {
      if (open().empty() && locks().empty()) return;  // the common case, at every turn: nothing open
      if (!writeConnection() && locks().empty()) return;
      QString what = QStringLiteral("event-loop turn");
      if (const auto& t = turnText())
        if (const QString w = t(); !w.isEmpty()) what += QStringLiteral(" (") + w + QStringLiteral(")");
      checkNoOpenWriteUnit(what);
    };
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, turned, Qt::DirectConnection);
    QObject::connect(d, &QAbstractEventDispatcher::awake, d, turned, Qt::DirectConnection);
  }
};

namespace {
QString callerText(const std::source_location& where) {
  QString file = QString::fromUtf8(where.file_name());
  // From the source tree's top: "src/..." or "tests/...".
  for (const char* top : {"/src/", "/tests/"})
    if (const qsizetype i = file.lastIndexOf(QLatin1String(top)); i >= 0) {
      file = file.mid(i + 1);
      break;
    }
  QString function = QString::fromUtf8(where.function_name());
  // "void Ns::Class::Name(args)" -> "Ns::Class::Name"
  if (const qsizetype paren = function.indexOf(u'('); paren > 0) function.truncate(paren);
  if (const qsizetype blank = function.lastIndexOf(u' '); blank >= 0) function = function.mid(blank + 1);
  return QStringLiteral("%1:%2 (%3)").arg(file).arg(where.line()).arg(function);
}
}  // namespace

void Connection::unitOpened(const std::source_location& where, bool write, int savepoint) {
  units_.push_back({callerText(where), write, savepoint});
  if (savepoint == 0) {
    // A new transaction: not reported yet.
    auto& dichas = UnitRegistry::reported();
    dichas.erase(std::remove(dichas.begin(), dichas.end(), this), dichas.end());
  }
  if (write) UnitRegistry::watchEventLoop();
  auto& v = UnitRegistry::open();
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void Connection::unitClosed(int savepoint) {
  for (auto i = units_.begin(); i != units_.end(); ++i)
    if (i->savepoint == savepoint) {
      units_.erase(i);
      break;
    }
}

QString Connection::unitOpener() const {
  return inTransaction() && !units_.empty() ? units_.front().caller : QString();
}

void Connection::transactionEnded() {
  const QStringList devolver = std::exchange(releaseAfterUnit_, {});
  for (const QString& k : devolver) releaseSessionLock(k);
  units_.clear();
  afterCommit_.clear();
  afterCommitKeys_.clear();
  afterCommitMarks_.clear();
  UnitRegistry::dropLock(this);
  auto& dichas = UnitRegistry::reported();
  dichas.erase(std::remove(dichas.begin(), dichas.end(), this), dichas.end());
  auto& v = UnitRegistry::open();
  const auto i = std::remove(v.begin(), v.end(), this);
  if (i == v.end()) return;
  v.erase(i, v.end());
  UnitRegistry::runPending();
}

namespace {
// What follows a stored write never makes it look failed: what it throws is
// dropped, whenever it runs.
std::function<void()> sinExcepciones(std::function<void()> w) {
  return [w = std::move(w)] {
    try {
      w();
    } catch (...) {
    }
  };
}
}  // namespace

void Connection::committed() {
  auto hecho = std::exchange(afterCommit_, {});
  transactionEnded();
  for (auto& a : hecho) afterWriteUnits(sinExcepciones(std::move(a.work)));
}

void Connection::afterCommit(const QString& key, std::function<void()> work) {
  if (!work) return;
  if (!inTransaction()) {
    afterWriteUnits(sinExcepciones(std::move(work)));
    return;
  }
  if (!key.isEmpty()) {
    if (afterCommitKeys_.contains(key)) return;
    afterCommitKeys_.insert(key);
  }
  afterCommit_.push_back({key, std::move(work)});
}

void Connection::dropAfterCommit(std::size_t from) {
  for (std::size_t i = from; i < afterCommit_.size(); ++i) afterCommitKeys_.remove(afterCommit_[i].key);
  if (afterCommit_.size() > from) afterCommit_.resize(from);
}

void afterWriteUnits(std::function<void()> show) {
  if (!show) return;
  if (!UnitRegistry::holding()) {
    show();
    return;
  }
  UnitRegistry::pending().push_back(std::move(show));
}

void keepSessionLocks() {
  // Never inside a unit of work of this thread (its statements, its queued
  // writes) nor while a connection hands its rows one by one.
  if (!UnitRegistry::open().empty()) return;
  // A new session is opened on a thread of its own (a server that does not
  // answer may hold it for the connection time-out) and taken here once it
  // is there, its locks first. A server still down is tried again every few
  // seconds, and at every statement.
  static thread_local QElapsedTimer reloj;
  QHash<const Connection*, qint64>& otraVez = keptAgainAt();
  if (!reloj.isValid()) reloj.start();
  for (Connection* c : std::vector<Connection*>(withSessionLocks())) {
    const auto& v = withSessionLocks();
    if (std::find(v.begin(), v.end(), c) == v.end() || c->reading_ > 0 || !c->units_.empty()) continue;
    try {
      switch (c->pendingState()) {
        case Connection::Pending::Opening:
          continue;
        case Connection::Pending::Failed:
          c->pending_.reset();
          otraVez.insert(c, reloj.elapsed() + 5000);
          continue;
        case Connection::Pending::Opened:
          c->reopenLost();
          otraVez.remove(c);
          continue;
        case Connection::Pending::None:
          break;
      }
      if (c->lost_ ? reloj.elapsed() < otraVez.value(c)
                   : !c->backend_ || c->backend_->engine() != Engine::PostgreSQL || c->backend_->stillOpen())
        continue;
      c->reopenInBackground();
    } catch (const Error&) {
      // Said at the next statement.
      otraVez.insert(c, reloj.elapsed() + 5000);
    }
  }
}

std::vector<OpenUnit> openUnits() { return UnitRegistry::units(); }
bool holdsRunOrNumberingLock() { return !UnitRegistry::locks().empty(); }
std::optional<OpenUnit> openWriteUnit() { return UnitRegistry::writeUnit(); }

OpenUnitReport setOpenUnitReport(OpenUnitReport report) {
  OpenUnitReport old = std::move(UnitRegistry::report());
  UnitRegistry::report() = std::move(report);
  return old;
}

EventLoopTurnText setEventLoopTurnText(EventLoopTurnText text) {
  return std::exchange(UnitRegistry::turnText(), std::move(text));
}

void setOpenUnitsFatal(bool fatal) { UnitRegistry::fatal().store(fatal ? 1 : 0); }

bool UnitRegistry::check(const QString& what) {
  Connection* c = UnitRegistry::writeConnection();
  OpenUnit unit;
  if (c) {
    // Once per unit: a run that asks per row, or a dialog's loop that turns
    // thousands of times, is one fault.
    auto& dichas = reported();
    if (std::find(dichas.begin(), dichas.end(), c) != dichas.end()) return false;
    dichas.push_back(c);
    unit = OpenUnit{c->catalog(), c->units_.front().caller, UnitKind::Write};
  } else {
    // No writing unit, but a run lock or a numbering lock held: once per lock.
    auto& v = locks();
    if (v.empty()) return true;
    const auto l = std::find_if(v.begin(), v.end(), [](const HeldLock& x) { return !x.reported; });
    if (l == v.end()) return false;
    l->reported = true;
    unit = OpenUnit{l->catalog, l->what, UnitKind::Write};
  }
  if (UnitRegistry::isFatal()) {
    std::fprintf(stderr, "A box or an event-loop turn while a unit of work or a lock is open: \"%s\"; opened at %s on %s\n",
                 what.toLocal8Bit().constData(), unit.caller.toLocal8Bit().constData(),
                 unit.catalog.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(kOpenUnitExitCode);
  }
  if (const auto& r = UnitRegistry::report()) {
    r(what, unit);
  } else {
    qWarning().noquote() << "A box or an event-loop turn while a unit of work is open:" << what << "- unit opened at"
                         << unit.caller << "on" << unit.catalog;
  }
  return false;
}
bool checkNoOpenWriteUnit(const QString& what) { return UnitRegistry::check(what); }
bool Connection::inTransaction() const { return live() && backend_->inTransaction(); }

namespace {
void requireSavepointName(const QString& name) {
  // A letter or '_', then letters, digits or '_'; 63 characters at most.
  const auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
  bool ok = !name.isEmpty() && name.size() <= 63 && letter(name.front());
  for (qsizetype i = 1; ok && i < name.size(); ++i) ok = letter(name[i]) || (name[i] >= u'0' && name[i] <= u'9');
  if (!ok) throw Error(kErrCommand, QStringLiteral("Nombre de punto de guardado no válido"));
}
}  // namespace

void Connection::savepoint(const QString& name, std::source_location where) {
  requireSavepointName(name);
  if (observaPuntos()) observador()(catalog(), QStringLiteral("SAVEPOINT ") + name, {});
  const bool abre = !inTransaction();
  backend().savepoint(name);
  if (abre && inTransaction()) {
    units_.clear();
    unitOpened(where, true, 0);
  }
  afterCommitMarks_.emplace_back(name, afterCommit_.size());
}
void Connection::releaseSavepoint(const QString& name) {
  requireSavepointName(name);
  if (observaPuntos()) observador()(catalog(), QStringLiteral("RELEASE SAVEPOINT ") + name, {});
  backend().releaseSavepoint(name);
  // The savepoint and those taken after it go; its work joins the
  // transaction's (or, when it opened the transaction, is committed).
  for (auto i = afterCommitMarks_.size(); i-- > 0;)
    if (afterCommitMarks_[i].first == name) {
      afterCommitMarks_.resize(i);
      break;
    }
  if (!inTransaction()) committed();
}
void Connection::rollbackToSavepoint(const QString& name) {
  requireSavepointName(name);
  if (observaPuntos()) observador()(catalog(), QStringLiteral("ROLLBACK TO SAVEPOINT ") + name, {});
  // What was queued since the savepoint goes with it.
  if (live() && backend_->hasQueued()) backend_->drainQueued(false);
  backend().rollbackToSavepoint(name);
  // What was queued since the savepoint goes with its work; the savepoint
  // itself stays.
  for (auto i = afterCommitMarks_.size(); i-- > 0;)
    if (afterCommitMarks_[i].first == name) {
      dropAfterCommit(afterCommitMarks_[i].second);
      afterCommitMarks_.resize(i + 1);
      break;
    }
}

NestedTransaction::NestedTransaction(Connection& c, UnitKind kind, std::source_location where) : c_(c) {
  if (c_.inTransaction()) {
    // Each open unit has a name of its own, so units may nest in turn; a unit
    // that has ended leaves its name to the next one.
    const auto& abiertas = c_.openUnits_;
    const int n = abiertas.empty() ? 1 : *std::max_element(abiertas.begin(), abiertas.end()) + 1;
    savepoint_ = QStringLiteral("morvan_unidad_%1").arg(n);
    c_.savepoint(savepoint_);
    c_.openUnits_.push_back(n);
    unit_ = n;
    c_.unitOpened(where, kind != UnitKind::Read, n);
  } else if (kind == UnitKind::Read) {
    c_.beginRead(where);
  } else if (kind == UnitKind::WriteLater) {
    c_.beginWriteLater(where);
  } else {
    c_.begin(where);
  }
}

NestedTransaction::~NestedTransaction() {
  if (!done_) try { rollback(); } catch (...) {}
  leave();
}

void NestedTransaction::leave() {
  if (unit_ == 0) return;
  auto& abiertas = c_.openUnits_;
  if (const auto i = std::find(abiertas.begin(), abiertas.end(), unit_); i != abiertas.end()) abiertas.erase(i);
  c_.unitClosed(unit_);
  unit_ = 0;
}

void NestedTransaction::commit() {
  if (done_) return;
  if (savepoint_.isEmpty()) c_.commit();
  else c_.releaseSavepoint(savepoint_);
  done_ = true;
  leave();
}

void NestedTransaction::rollback() {
  if (done_) return;
  done_ = true;
  if (savepoint_.isEmpty()) {
    c_.rollback();
  } else {
    // Back to the savepoint, which then goes; the caller's work before it stays.
    c_.rollbackToSavepoint(savepoint_);
    c_.releaseSavepoint(savepoint_);
    leave();
  }
}

void Connection::lockNumbering(const QString& name) {
  if (!inTransaction()) return;
  // Held until the transaction ends (transactionEnded drops it).
  UnitRegistry::dropLock(this);
  UnitRegistry::watchEventLoop();
  UnitRegistry::locks().push_back({this, catalog(), QStringLiteral("numbering lock ") + name});
  // The embedded database already holds its write lock from BEGIN IMMEDIATE.
  // On the server every catalog lives in one database: the key names the
  // catalog too, so numbering in one company never waits for another's.
  if (engine() == Engine::PostgreSQL)
    query("SELECT pg_advisory_xact_lock(hashtext(?))", {(catalog() + "." + name).toLower()});
}

RunLock::RunLock(Connection& c, const QString& name) : c_(c) {
  static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
  if (!valido.match(name).hasMatch()) throw Error(kErrCommand, QString::fromUtf8("Nombre de bloqueo no válido: «%1».").arg(name));
  const QString clave = (c.catalog() + "." + name).toLower();
  if (c.engine() == Engine::PostgreSQL) {
    c.holdSessionLock("run." + clave, false,
                      QString::fromUtf8("Se ha perdido la conexión con el servidor de la base de datos y, mientras "
                                        "tanto, otro puesto ha empezado el mismo proceso (%1) en %2: este se detiene "
                                        "aquí, sin grabar nada más. Repita la operación cuando el otro termine.")
                          .arg(name, c.catalog()),
                      {});
    key_ = clave;
    UnitRegistry::watchEventLoop();
    UnitRegistry::locks().push_back({this, c.catalog(), QStringLiteral("run lock ") + name});
    return;
  }
  const ConnectionInfo info = ConnectionInfo::parse(c.connectionString());
  if (!isCatalogName(c.catalog()))
    throw Error(kErrCommand, QString::fromUtf8("Nombre de base de datos no válido: «%1».").arg(c.catalog()));
  const QString ruta = QDir(info.server).filePath(clave + ".lock");
  // Not through the writer: a lock file, never written, held open by its
  // lock while the run lasts.
  fd_ = ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
  if (fd_ < 0)
    throw Error(kErrGeneral, QString::fromUtf8("No se puede abrir el fichero de bloqueo «%1»: %2")
                                 .arg(QDir::toNativeSeparators(ruta), falloarchivo::RazonSistema(errno)));
  const int espera = c.commandTimeout();
  QElapsedTimer reloj;
  reloj.start();
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    if (e != EWOULDBLOCK && e != EINTR) {
      ::close(fd_);
      fd_ = -1;
      throw Error(kErrGeneral, QString::fromUtf8("No se puede bloquear el fichero «%1».").arg(ruta));
    }
    if (espera > 0 && reloj.elapsed() >= qint64(espera) * 1000) {
      ::close(fd_);
      fd_ = -1;
      throw Error(kErrTimeout, kTimeoutMessage);
    }
    QThread::msleep(20);
  }
  key_ = clave;
  UnitRegistry::watchEventLoop();
  UnitRegistry::locks().push_back({this, c.catalog(), QStringLiteral("run lock ") + name});
}

RunLock::~RunLock() {
  UnitRegistry::dropLock(this);
  struct Despues {
    ~Despues() { UnitRegistry::runPending(); }  // once the lock is given back
  } despues;
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    return;
  }
  if (!key_.isEmpty()) c_.releaseSessionLock("run." + key_);
}

bool Connection::catalogExists(const QString& c) {
  Backend& b = backend();
  return isCatalogName(c) && b.catalogExists(c);
}
void Connection::createCatalog(const QString& c) {
  Backend& b = backend();
  requireCatalogName(c);
  b.createCatalog(c);
}
void Connection::dropCatalog(const QString& c) {
  Backend& b = backend();
  requireCatalogName(c);
  b.dropCatalog(c);
}
QStringList Connection::catalogs() { return backend().catalogs(); }
bool Connection::tableExists(const QString& t) { return backend().tableExists(t); }
std::vector<ColumnInfo> Connection::columns(const QString& t) { return backend().columns(t); }
QString Connection::translate(const QString& sql) const { return backend().translate(sql); }

bool Connection::widenTextColumn(const QString& table, const QString& column, int length) {
  for (const ColumnInfo& ci : columns(table)) {
    if (ci.name.compare(column, Qt::CaseInsensitive) != 0) continue;
    if (ci.length == 0 || ci.length >= length) return false;
    execute("ALTER TABLE " + table + " ALTER COLUMN " + column + " NVARCHAR(" + QString::number(length) + ")");
    return true;
  }
  return false;
}

// ---- pool ---------------------------------------------------------------------

namespace {
QHash<QString, std::shared_ptr<Connection>>& poolMap() {
  static thread_local QHash<QString, std::shared_ptr<Connection>> m;
  return m;
}
}  // namespace

static QHash<QString, QList<Connection*>>& routeMap() {
  static thread_local QHash<QString, QList<Connection*>> m;
  return m;
}

Connection& pooled(const QString& cs) {
  auto r = routeMap().constFind(cs);
  if (r != routeMap().constEnd() && !r->isEmpty()) return *r->last();
  auto& m = poolMap();
  auto it = m.find(cs);
  if (it != m.end() && (*it)->isOpen()) {
    // A unit of work open on it belongs to a caller still running: neither
    // ended nor joined.
    if ((*it)->inTransaction() && !(*it)->unitOpener().isEmpty())
      throw Error(kErrCommand, QString::fromUtf8("Error interno: la conexión compartida con %1 tiene abierta una unidad "
                                                 "de trabajo (%2); no se ha hecho nada en ella.")
                                   .arg((*it)->catalog(), (*it)->unitOpener()));
    // Work that an earlier call left uncommitted ends with that call, as it
    // would have when its own connection closed.
    if ((*it)->inTransaction()) {
      try {
        (*it)->rollback();
      } catch (const Error&) {
        (*it)->close();
      }
    }
    // A session the server ended opens anew at its next statement, its
    // locks taken again (a failure said as the lost server's).
    if ((*it)->isOpen()) return **it;
  }
  auto c = std::make_shared<Connection>();
  c->open(cs);  // throws: nothing is kept
  m.insert(cs, c);
  return *c;
}

void clearPool() { poolMap().clear(); }

namespace {
QString& officeGroupOverride() {
  static QString g;
  return g;
}
}  // namespace

QString officeGroup() {
  if (!officeGroupOverride().isEmpty()) return officeGroupOverride();
  const QString fromEnvironment = qEnvironmentVariable("MORVAN_PG_GROUP").trimmed();
  return fromEnvironment.isEmpty() ? QStringLiteral("morvan") : fromEnvironment;
}

void setOfficeGroup(const QString& group) { officeGroupOverride() = group.trimmed(); }

OfficeGroupSetUp prepareOfficeGroup(const QString& server, const QString& login) {
  if (!isServerSource(server)) return {};
  ConnectionInfo info;
  info.server = server;
  return pgPrepareOfficeGroup(info, officeGroup(), login.trimmed());
}

PooledRoute::PooledRoute(const QString& connectionString, Connection& connection) : cs_(connectionString) {
  routeMap()[cs_].append(&connection);
}

PooledRoute::~PooledRoute() {
  auto& l = routeMap()[cs_];
  if (!l.isEmpty()) l.removeLast();
  if (l.isEmpty()) routeMap().remove(cs_);
}

// ---- text helpers ---------------------------------------------------------------

QString quote(const QString& text) {
  if (text.contains(QChar(0))) throw Error(kErrCommand, kNulMessage);
  QString t = text;
  t.replace('\'', "''");
  return '\'' + t + '\'';
}

QString concat(const QStringList& expressions) { return '(' + expressions.join(" || ") + ')'; }

QString limit(int n) { return QStringLiteral(" LIMIT %1").arg(n); }

QString dateLiteral(const QDate& date) { return '\'' + date.toString("yyyy-MM-dd") + '\''; }

QString dateTimeLiteral(const QDateTime& dt) {
  if (dt.time() == QTime(0, 0)) return dateLiteral(dt.date());
  return '\'' + dt.toString("yyyy-MM-dd HH:mm:ss") + '\'';
}

QString createTableAs(const QString& table, const QString& select) {
  return "CREATE TABLE " + table + " AS " + select;
}

QDate emptyDate() { return QDate(1900, 1, 1); }

}  // namespace db
