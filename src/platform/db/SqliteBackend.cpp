// The embedded engine: one SQLite file per catalog in the server folder. A
// connection opens its own catalog as "main" and attaches the shared catalogs
// and any other catalog that a statement names, so catalog.table resolves.

#include "db/Backend.h"
#include "db/SqlFunctions.h"
#include "db/StatementCache.h"
#include "files/Escritura.h"
#include "files/FicheroSaliente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace db {
namespace {

const QStringList kSharedCatalogs = {"empresas", "rakoval", "comun", "tornal"};

QString fileOf(const QString& folder, const QString& catalog) {
  if (!isCatalogName(catalog)) throw Error(kErrCommand, QString::fromUtf8("Nombre de base de datos no válido: «%1».").arg(catalog));
  return QDir(folder).filePath(catalog.trimmed().toLower() + ".db");
}

// A name as the engine quotes it.
QString quotedName(const QString& name) {
  QString n = name;
  n.replace('"', "\"\"");
  return '"' + n + '"';
}

Error timeoutError(const QString& statement);

class Stmt {
 public:
  Stmt(sqlite3* db, const QString& sql, const QString& original) : original_(original) {
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &s_, &tail) != SQLITE_OK) {
      const Error e = errorOf(db, original);
      sqlite3_finalize(s_);
      s_ = nullptr;
      throw e;
    }
    // One call, one statement: whatever follows the first must be blanks or
    // comments (scripts go through the splitter).
    if (tail && *tail) {
      sqlite3_stmt* next = nullptr;
      const char* rest = nullptr;
      const int rc = sqlite3_prepare_v2(db, tail, -1, &next, &rest);
      const bool more = rc != SQLITE_OK || next != nullptr;
      sqlite3_finalize(next);
      if (more) {
        sqlite3_finalize(s_);
        s_ = nullptr;
        throw Error(kErrCommand, QString::fromUtf8("Solo se puede ejecutar una sentencia en cada llamada."), original);
      }
    }
  }
  ~Stmt() { sqlite3_finalize(s_); }
  sqlite3_stmt* get() const { return s_; }
  sqlite3_stmt* release() {
    sqlite3_stmt* s = s_;
    s_ = nullptr;
    return s;
  }

  static Error makeError(const QString& msg, const QString& statement) {
    const bool missing = msg.startsWith("no such table") || msg.startsWith("no such view");
    return Error(missing ? kErrObjectMissing : kErrCommand, msg, statement);
  }
  // The error of the connection's last call. A lock that another connection
  // held past the command time-out fails as the provider's time-out did.
  static Error errorOf(sqlite3* db, const QString& statement) {
    const int codigo = sqlite3_extended_errcode(db);
    if ((codigo & 0xff) == SQLITE_BUSY) return timeoutError(statement);
    Error e = makeError(QString::fromUtf8(sqlite3_errmsg(db)), statement);
    using R = Error::Reason;
    switch (codigo) {
      case SQLITE_CONSTRAINT_CHECK: return e.withReason(R::Check);
      case SQLITE_CONSTRAINT_NOTNULL: return e.withReason(R::NotNull);
      case SQLITE_CONSTRAINT_UNIQUE:
      case SQLITE_CONSTRAINT_PRIMARYKEY: return e.withReason(R::Unique);
      case SQLITE_CONSTRAINT_FOREIGNKEY: return e.withReason(R::ForeignKey);
      case SQLITE_TOOBIG: return e.withReason(R::TooLong);
      case SQLITE_MISMATCH: return e.withReason(R::Type);
      default: break;
    }
    // The disk of the catalog's file (or of a journal beside it) has no room.
    if ((codigo & 0xff) == SQLITE_FULL) {
      const char* f = sqlite3_db_filename(db, "main");
      return Error(e.number(), e.description() + kMarcaDiscoLleno + (f ? QString::fromUtf8(f) : QString()), statement)
          .withReason(R::Engine);
    }
    return e.withReason(R::Engine);
  }

 private:
  sqlite3_stmt* s_ = nullptr;
  QString original_;
};

Error timeoutError(const QString& statement) { return Error(kErrTimeout, kTimeoutMessage, statement); }

struct ResetOnExit {
  sqlite3_stmt* s;
  ~ResetOnExit() { sqlite3_reset(s); }
};

// A date as stored: "yyyy-MM-dd", with " HH:mm:ss" when it has a time of day.
int storedDate(char* out, const QDate& d, const QTime* t) {
  if (!d.isValid() || d.year() < 0 || d.year() > 9999) return -1;
  const auto dos = [](char* p, int v) {
    p[0] = char('0' + v / 10);
    p[1] = char('0' + v % 10);
  };
  const int y = d.year();
  dos(out, y / 100);
  dos(out + 2, y % 100);
  out[4] = '-';
  dos(out + 5, d.month());
  out[7] = '-';
  dos(out + 8, d.day());
  if (!t || *t == QTime(0, 0)) return 10;
  out[10] = ' ';
  dos(out + 11, t->hour());
  out[13] = ':';
  dos(out + 14, t->minute());
  out[16] = ':';
  dos(out + 17, t->second());
  return 19;
}

// Where the texts bound to a statement are kept until it has run: the
// engine reads them in place instead of copying each one.
using BindArena = QVarLengthArray<char, 4096>;

// Binds every parameter of the statement: the values given, NULL for the
// rest. Texts and dates are written as terminated UTF-8 into the arena,
// which must outlive the statement's run; every run binds all parameters
// again, so no statement ever reads an arena that is gone.
void bindAll(sqlite3_stmt* s, const Params& params, BindArena& arena) {
  sqlite3_reset(s);
  const int count = sqlite3_bind_parameter_count(s);
  if (params.size() < count) sqlite3_clear_bindings(s);
  const int n = int(qMin<qsizetype>(params.size(), count));
  qsizetype espacio = 0;
  for (int i = 0; i < n; ++i) {
    const int t = params[i].typeId();
    if (t == QMetaType::QString)
      espacio += 3 * static_cast<const QString*>(params[i].constData())->size() + 1;
    else if (t == QMetaType::QDate || t == QMetaType::QDateTime)
      espacio += 20;
  }
  arena.resize(espacio);
  char* libre = arena.data();
  for (int i = 0; i < n; ++i) {
    const QVariant& v = params[i];
    const int idx = i + 1;
    // (a value type is never null here: a null text is bound as an empty one)
    if (!v.isValid()) {
      sqlite3_bind_null(s, idx);
      continue;
    }
    switch (v.typeId()) {
      case QMetaType::Int:
        sqlite3_bind_int64(s, idx, *static_cast<const int*>(v.constData()));
        break;
      case QMetaType::LongLong:
        sqlite3_bind_int64(s, idx, *static_cast<const qlonglong*>(v.constData()));
        break;
      case QMetaType::UInt:
      case QMetaType::ULongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::UChar:
      case QMetaType::Char:
      case QMetaType::SChar:
      case QMetaType::Long:
        sqlite3_bind_int64(s, idx, v.toLongLong());
        break;
      case QMetaType::Bool:
        sqlite3_bind_int(s, idx, *static_cast<const bool*>(v.constData()) ? 1 : 0);
        break;
      case QMetaType::Double:
        sqlite3_bind_double(s, idx, *static_cast<const double*>(v.constData()));
        break;
      case QMetaType::Float:
        sqlite3_bind_double(s, idx, v.toDouble());
        break;
      case QMetaType::QByteArray: {
        const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
        sqlite3_bind_blob(s, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
      }
      case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(v.constData());
        char* inicio = libre;
        bool ascii = true;
        for (const QChar c : text) {
          const char16_t u = c.unicode();
          if (u == 0) throw Error(kErrCommand, kNulMessage);
          if (u >= 0x80) {
            ascii = false;
            break;
          }
          *libre++ = char(u);
        }
        if (!ascii) {
          if (text.contains(QChar(0))) throw Error(kErrCommand, kNulMessage);
          // written whole into the arena, as toUtf8 would give it (at most
          // three bytes for each UTF-16 unit, which the arena has room for)
          QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
          libre = utf8.appendToBuffer(inicio, text);
        }
        // Terminated and bound as such (the text holds no NUL): the engine
        // then reads it in place where it wants a terminated text (the
        // length checks of the columns) instead of copying it to end it.
        *libre++ = '\0';
        sqlite3_bind_text(s, idx, inicio, -1, SQLITE_STATIC);
        break;
      }
      case QMetaType::QDate:
      case QMetaType::QDateTime: {
        const bool conHora = v.typeId() == QMetaType::QDateTime;
        const QDateTime dt = conHora ? v.toDateTime() : QDateTime();
        const QTime hora = conHora ? dt.time() : QTime();
        const int largo = storedDate(libre, conHora ? dt.date() : v.toDate(), conHora ? &hora : nullptr);
        if (largo >= 0) {
          libre[largo] = '\0';
          sqlite3_bind_text(s, idx, libre, -1, SQLITE_STATIC);
          libre += largo + 1;
          break;
        }
        [[fallthrough]];
      }
      default: {
        if (v.isNull()) {
          sqlite3_bind_null(s, idx);
          break;
        }
        const QString text = paramText(v);
        if (text.contains(QChar(0))) throw Error(kErrCommand, kNulMessage);
        const QByteArray t = text.toUtf8();
        sqlite3_bind_text(s, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
      }
    }
  }
}

// How a stored value reads, by the column's type.
enum class Kind : quint8 { Other, Fractional, Flag, Whole32, Date };
void kindsOf(const std::vector<int>& types, std::vector<Kind>& kinds) {
  kinds.resize(types.size());
  for (size_t c = 0; c < types.size(); ++c) {
    const int t = types[c];
    kinds[c] = (t == adDouble || t == adCurrency || t == adNumeric || t == adSingle) ? Kind::Fractional
               : t == adBoolean                                                         ? Kind::Flag
               : (t == adInteger || t == adSmallInt || t == adUnsignedTinyInt)          ? Kind::Whole32
               : isDateType(t)                                                          ? Kind::Date
                                                                                        : Kind::Other;
  }
}
// The same, once for a statement's description that every run shares.
using SharedKinds = std::shared_ptr<const std::vector<Kind>>;
SharedKinds sharedKindsOf(const std::vector<int>& types) {
  auto kinds = std::make_shared<std::vector<Kind>>();
  kindsOf(types, *kinds);
  return kinds;
}

// A stored value as a QVariant of its column's kind: a whole number (i), a
// fraction (d), or the bytes of a text or a blob (p, n).
inline QVariant storedValue(int storage, qint64 i, double d, const char* p, qsizetype n, Kind kind) {
  switch (storage) {
    case SQLITE_INTEGER: {
      if (kind == Kind::Fractional) return double(i);
      if (kind == Kind::Flag) return int(i != 0);  // flags read as 0 or 1 on every engine
      // A computed column typed by its first value as a 32-bit integer
      // keeps a wider value whole (MAX of account codes cast to bigint).
      if (kind == Kind::Whole32 && i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
        return int(i);
      return i;
    }
    case SQLITE_FLOAT:
      return d;
    case SQLITE_BLOB:
      return QByteArray(p, n);
    case SQLITE_TEXT: {
      const QString text = textOf(p, n);
      if (kind == Kind::Date) {
        const QDateTime dt = parseStoredDate(text);
        if (dt.isValid()) return dt;
      }
      return text;
    }
    default:
      return {};
  }
}

// The rows of a result kept compactly: numbers as they are, texts and bytes
// in blocks of memory that never move (so a large result is not copied again
// and again as it grows); each value becomes a QVariant of the column's type
// when it is read.
class SqliteRows final : public RowSource {
 public:
  // utf8: the database keeps its texts in UTF-8, so a text's bytes can be
  // taken as they are (asking for the text would first copy it to add a
  // terminator)
  SqliteRows(size_t columns, bool utf8) : columns_(columns), utf8_(utf8) {}
  long count() const override { return count_; }

  // The row being read from the statement: its values, one per column, are
  // kept one after the other.
  // values and storage: as already looked up, or null to look them up here
  void addRow(sqlite3_stmt* s, sqlite3_value* const* values, const int* storage) {
    Cell* cell = rowCells();
    if (cell && !values) {  // most rows: in one block, nothing looked up yet
      for (size_t c = 0; c < columns_; ++c) {
        sqlite3_value* v = sqlite3_column_value(s, int(c));
        keepValue(cell[c], v, sqlite3_value_type(v));
      }
      ++count_;
      return;
    }
    for (size_t c = 0; c < columns_; ++c) {
      sqlite3_value* v = values ? values[c] : sqlite3_column_value(s, int(c));
      const int st = storage ? storage[c] : sqlite3_value_type(v);
      Cell& out = cell ? cell[c] : next();
      keepValue(out, v, st);
    }
    ++count_;
  }
  // The kinds of the statement's description, shared by its results while
  // the description stands.
  void setKinds(SharedKinds kinds) {
    kinds_ = std::move(kinds);
    kind_ = kinds_->data();
  }

  QVariant value(long row, int c) const override {
    const size_t at = size_t(row) * columns_ + size_t(c);
    const Cell& cell = cellsOf(at / kCells)[at % kCells];
    return storedValue(cell.storage, cell.i, cell.d, cell.p, qsizetype(cell.length), kind_[c]);
  }
  bool text(long row, int c, QString& out) const override {
    const size_t at = size_t(row) * columns_ + size_t(c);
    const Cell& cell = cellsOf(at / kCells)[at % kCells];
    if (cell.storage != SQLITE_TEXT || kind_[c] == Kind::Date) return false;
    textInto(out, cell.p, qsizetype(cell.length));  // as storedValue gives it
    return true;
  }
  bool number(long row, int c, double& out) const override {
    const size_t at = size_t(row) * columns_ + size_t(c);
    const Cell& cell = cellsOf(at / kCells)[at % kCells];
    // As storedValue gives it: a flag reads 0 or 1, any other whole number as it is.
    if (cell.storage == SQLITE_INTEGER) out = kind_[c] == Kind::Flag ? double(cell.i != 0) : double(cell.i);
    else if (cell.storage == SQLITE_FLOAT) out = cell.d;
    else return false;
    return true;
  }

 private:
  struct Cell {
    union {
      qint64 i;
      double d;
      const char* p;
    };
    quint32 length;
    quint8 storage;
  };
  // Memory in blocks of 64 KiB, kept for the next result of this thread once
  // a result is released (up to 16 MiB), so that reading large results again
  // and again does not ask the system for fresh memory every time.
  static constexpr size_t kBlock = 64 * 1024;
  static constexpr size_t kCells = kBlock / sizeof(Cell);
  using Block = std::unique_ptr<char[]>;
  static std::vector<Block>& spare() {
    static thread_local std::vector<Block> blocks;
    return blocks;
  }
  static Block takeBlock() {
    auto& s = spare();
    if (s.empty()) return std::make_unique_for_overwrite<char[]>(kBlock);
    Block b = std::move(s.back());
    s.pop_back();
    return b;
  }

 public:
  ~SqliteRows() override {
    auto& s = spare();
    for (auto* list : {&cellBlocks_, &textBlocks_})
      for (Block& b : *list)
        if (b && s.size() < 256) s.push_back(std::move(b));
  }

 private:
  Cell* cellsOf(size_t block) const { return reinterpret_cast<Cell*>(cellBlocks_[block].get()); }
  Cell& next() {
    if (used_ == cellBlocks_.size() * kCells) cellBlocks_.push_back(takeBlock());
    const size_t at = used_++;
    return cellsOf(at / kCells)[at % kCells];
  }
  // The cells of the next row when they lie in one block (a row that would
  // cross into the next block is kept cell by cell instead).
  Cell* rowCells() {
    if (used_ == cellBlocks_.size() * kCells) {
      if (columns_ > kCells) return nullptr;
      cellBlocks_.push_back(takeBlock());
    }
    const size_t inBlock = used_ % kCells;
    if (inBlock + columns_ > kCells) return nullptr;
    Cell* cells = cellsOf(used_ / kCells) + inBlock;
    used_ += columns_;
    return cells;
  }
  void keepValue(Cell& cell, sqlite3_value* v, int storage) {
    cell.storage = quint8(storage);
    cell.length = 0;
    switch (storage) {
      case SQLITE_INTEGER: cell.i = sqlite3_value_int64(v); break;
      case SQLITE_FLOAT: cell.d = sqlite3_value_double(v); break;
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        const char* p = storage == SQLITE_TEXT && !utf8_ ? reinterpret_cast<const char*>(sqlite3_value_text(v))
                                                         : static_cast<const char*>(sqlite3_value_blob(v));
        const int n = sqlite3_value_bytes(v);
        cell.length = quint32(n);
        cell.p = n > 0 ? keep(p, size_t(n)) : nullptr;
        break;
      }
      default: cell.i = 0; break;
    }
  }
  const char* keep(const char* p, size_t n) {
    if (n > kBlock / 4) {  // a long value gets memory of its own
      longValues_.push_back(std::make_unique_for_overwrite<char[]>(n));
      std::memcpy(longValues_.back().get(), p, n);
      return longValues_.back().get();
    }
    if (free_ < n) {
      textBlocks_.push_back(takeBlock());
      current_ = textBlocks_.back().get();
      free_ = kBlock;
    }
    char* out = current_;
    std::memcpy(out, p, n);
    current_ += n;
    free_ -= n;
    return out;
  }

  size_t columns_;
  bool utf8_;
  long count_ = 0;
  size_t used_ = 0;
  std::vector<Block> cellBlocks_;
  std::vector<Block> textBlocks_;
  std::vector<Block> longValues_;
  char* current_ = nullptr;
  size_t free_ = 0;
  SharedKinds kinds_;
  const Kind* kind_ = nullptr;  // kinds_'s
};

// The current row of a statement being stepped through, read in place: each
// value as a kept result would give it, for as long as the statement is on
// that row. Once the reading is over (end()) every value reads as empty.
class SqliteCurrentRow final : public RowSource {
 public:
  SqliteCurrentRow(sqlite3_stmt* s, bool utf8) : s_(s), utf8_(utf8) {}
  long count() const override { return 1; }
  void setTypes(const std::vector<int>& types) { kindsOf(types, kinds_); }
  void end() { s_ = nullptr; }
  QVariant value(long, int c) const override {
    if (!s_) return {};
    sqlite3_value* v = sqlite3_column_value(s_, c);
    const int storage = sqlite3_value_type(v);
    const Kind kind = kinds_[size_t(c)];
    switch (storage) {
      case SQLITE_INTEGER: return storedValue(storage, sqlite3_value_int64(v), 0, nullptr, 0, kind);
      case SQLITE_FLOAT: return sqlite3_value_double(v);
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        const char* p = storage == SQLITE_TEXT && !utf8_ ? reinterpret_cast<const char*>(sqlite3_value_text(v))
                                                         : static_cast<const char*>(sqlite3_value_blob(v));
        return storedValue(storage, 0, 0, p, sqlite3_value_bytes(v), kind);
      }
      default: return {};
    }
  }
  // As a kept result reads them (SqliteRows::text and number), in place.
  bool text(long, int c, QString& out) const override {
    if (!s_) return false;
    sqlite3_value* v = sqlite3_column_value(s_, c);
    if (sqlite3_value_type(v) != SQLITE_TEXT || kinds_[size_t(c)] == Kind::Date) return false;
    const char* p = !utf8_ ? reinterpret_cast<const char*>(sqlite3_value_text(v))
                           : static_cast<const char*>(sqlite3_value_blob(v));
    textInto(out, p, sqlite3_value_bytes(v));
    return true;
  }
  bool number(long, int c, double& out) const override {
    if (!s_) return false;
    sqlite3_value* v = sqlite3_column_value(s_, c);
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER: {
        const qint64 i = sqlite3_value_int64(v);
        out = kinds_[size_t(c)] == Kind::Flag ? double(i != 0) : double(i);
        return true;
      }
      case SQLITE_FLOAT: out = sqlite3_value_double(v); return true;
      default: return false;
    }
  }

 private:
  sqlite3_stmt* s_;
  bool utf8_;
  std::vector<Kind> kinds_;
};

class SqliteBackend final : public Backend {
 public:
  ~SqliteBackend() override { close(); }
  Engine engine() const override { return Engine::SQLite; }

  void open(const ConnectionInfo& info) override {
    folder_ = info.server;
    catalog_ = info.catalog.trimmed();
    if (!QFileInfo(folder_).isDir())
      throw Error(kErrGeneral, QString::fromUtf8("No se puede conectar con el servidor de la base de datos: no existe o no permite el acceso."));
    QString path = ":memory:";
    if (!catalog_.isEmpty()) {
      path = fileOf(folder_, catalog_);
      if (!QFileInfo::exists(path))
        throw Error(kErrGeneral, QString::fromUtf8("No se puede abrir la base de datos «%1»: el inicio de sesión ha fallado.")
                                     .arg(catalog_));
    }
    // A connection is used by one thread at a time (the pool is per thread),
    // so the engine need not lock it on every call.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      // The engine's own text is for the log; the user is told which file.
      qWarning("morvan: %s: %s", qPrintable(path), db_ ? sqlite3_errmsg(db_) : "out of memory");
      sqlite3_close(db_);
      db_ = nullptr;
      throw Error(kErrGeneral, QString::fromUtf8("No se puede abrir la base de datos «%1».")
                                   .arg(QDir::toNativeSeparators(path)));
    }
    sqlite3_extended_result_codes(db_, 1);
    // Opening waits for another workstation's write as long as the connection
    // time-out allows; the command time-out replaces this once open.
    sqlite3_busy_timeout(db_, info.connectTimeout <= 0 ? 600000 : info.connectTimeout * 1000);
    registerSqliteFunctions(db_);
    try {
      exec("PRAGMA foreign_keys = OFF");
      // Temporary files stay in memory: above all the journal of a savepoint,
      // which a run with one savepoint per document would otherwise write to
      // disk page by page.
      exec("PRAGMA temp_store = MEMORY");
      if (!catalog_.isEmpty()) tunePragmas("main");
    } catch (const Error& e) {
      // The file is there but is no database (or cannot be read): the open
      // fails as an open does, not as a statement.
      sqlite3_close_v2(db_);
      db_ = nullptr;
      throw Error(e.number() == kErrTimeout ? kErrTimeout : kErrGeneral, e.description());
    }
    {
      sqlite3_stmt* e = nullptr;
      if (sqlite3_prepare_v2(db_, "PRAGMA encoding", -1, &e, nullptr) == SQLITE_OK && sqlite3_step(e) == SQLITE_ROW)
        utf8_ = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(e, 0)), "UTF-8") == 0;
      sqlite3_finalize(e);
    }
    for (const QString& c : kSharedCatalogs) attachIfPresent(c);
  }

  void close() override {
    *alive_ = false;
    cache_.clear();
    clearControl();
    if (db_) {
      sqlite3_close_v2(db_);
      db_ = nullptr;
    }
    attached_.clear();
    tables_.reset();
  }
  bool isOpen() const override { return db_ != nullptr; }

  QString translate(const QString& sql) override { return translateFor(sql).text; }

  RecordsetPtr query(const QString& sql, const Params& params) override { return run(sql, params, true); }
  RecordsetPtr queryOnce(const QString& sql, const Params& params) override { return run(sql, params, false); }
  long long execute(const QString& sql, const Params& params) override { return change(sql, params, true); }
  long long executeOnce(const QString& sql, const Params& params) override { return change(sql, params, false); }

  // The engine's own answer: whether the prepared statement may write to the
  // database file. A statement that sets up the schema or the connection is
  // left as it comes; one the engine cannot prepare is judged by its words
  // (its run then fails with the engine's error).
  bool writesRows(const QString& sql, bool keep) override {
    const StatementKind k = statementKind(sql);
    if (k == StatementKind::SetsUp) return false;
    try {
      const Use u = use(sql, {}, keep);
      return !u.altered && !sqlite3_stmt_readonly(u.get());
    } catch (const Error&) {
      return k == StatementKind::Writes;
    }
  }

  RecordsetPtr run(const QString& sql, const Params& params, bool keep) {
    Use u = use(sql, params, keep);
    if (u.altered) return std::make_unique<Recordset>(std::vector<Column>{}, std::vector<QVariant>{});
    sqlite3_stmt* s = u.get();
    BindArena arena;
    bindAll(s, params, arena);
    ResetOnExit reset{s};
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw stepError(sql);
    // Column descriptions: as kept with the statement, unless the engine had
    // to prepare it again (another connection changed the table) or it is
    // run once only.
    CachedStmt once;
    CachedStmt& e = u.entry ? *u.entry : once;
    if (e.reprepared != sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0)) describe(s, e);
    const int nc = int(e.cols.size());
    auto rows = std::make_shared<SqliteRows>(size_t(nc), utf8_);
    if (e.unknown == 0) {
      // Every type declared: the description made once serves every run.
      for (; rc == SQLITE_ROW; rc = sqlite3_step(s)) rows->addRow(s, nullptr, nullptr);
      if (rc != SQLITE_DONE) throw stepError(sql);
      if (u.isDdl) schemaChanged();
      if (!e.shared) e.shared = std::make_shared<const ColumnSet>(e.cols);
      if (!e.kinds) e.kinds = sharedKindsOf(e.types);
      rows->setKinds(e.kinds);
      return std::make_unique<Recordset>(e.shared, std::move(rows));
    }
    std::vector<int> types = e.types;
    std::vector<bool> known = e.known;
    // Until every column's type is known, each value of a row is looked at
    // first.
    size_t unknown = e.unknown;
    for (; rc == SQLITE_ROW && unknown > 0; rc = sqlite3_step(s)) keepTyping(*rows, s, types, known, unknown);
    // then each value is kept as it comes
    for (; rc == SQLITE_ROW; rc = sqlite3_step(s)) rows->addRow(s, nullptr, nullptr);
    if (rc != SQLITE_DONE) throw stepError(sql);
    for (int c = 0; c < nc; ++c)
      if (!known[size_t(c)]) types[size_t(c)] = adVarWChar;
    if (u.isDdl) schemaChanged();
    // The types the values gave, most often the same as the last run's: that
    // description is shared again.
    if (!e.shared || !e.kinds || e.sharedTypes != types) {
      std::vector<Column> cols = e.cols;
      for (int c = 0; c < nc; ++c) cols[size_t(c)].type = types[size_t(c)];
      e.shared = std::make_shared<const ColumnSet>(std::move(cols));
      e.kinds = sharedKindsOf(types);
      e.sharedTypes = std::move(types);
    }
    rows->setKinds(e.kinds);
    return std::make_unique<Recordset>(e.shared, std::move(rows));
  }

  // The types that the statement's current row gives the columns that have
  // none yet: a column without a declared type takes that of its first value
  // that is not null. values and storage: the row's, as looked up.
  static void learnTypes(sqlite3_stmt* s, std::vector<int>& types, std::vector<bool>& known, size_t& unknown,
                         sqlite3_value** values, int* storage) {
    const int nc = int(types.size());
    for (int c = 0; c < nc; ++c) {
      sqlite3_value* v = sqlite3_column_value(s, c);
      const int st2 = sqlite3_value_type(v);
      values[c] = v;
      storage[c] = st2;
      if (!known[size_t(c)] && st2 != SQLITE_NULL) {
        int& type = types[size_t(c)];
        type = st2 == SQLITE_INTEGER ? (sqlite3_value_subtype(v) == kFlagSubtype ? adBoolean : adInteger)
               : st2 == SQLITE_FLOAT  ? adDouble
                                      : adVarWChar;
        // A computed column (MAX of a date, GETDATE()...) that gives a
        // stored date reads as a date, as the server engine gives it.
        if (st2 == SQLITE_TEXT && looksLikeStoredDate(s, c)) type = adDBTimeStamp;
        known[size_t(c)] = true;
        --unknown;
      }
    }
  }
  // Keeps the statement's current row while a column has no type yet.
  static void keepTyping(SqliteRows& rows, sqlite3_stmt* s, std::vector<int>& types, std::vector<bool>& known,
                         size_t& unknown) {
    const int nc = int(types.size());
    QVarLengthArray<sqlite3_value*, 32> values(nc);
    QVarLengthArray<int, 32> storage(nc);
    learnTypes(s, types, known, unknown, values.data(), storage.data());
    rows.addRow(s, values.constData(), storage.constData());
  }

  // Each row is handed out as the statement stands on it, read in place:
  // nothing is kept.
  void forEachRow(const QString& sql, const Params& params,
                  const std::function<void(const Recordset&)>& row) override {
    Use u = use(sql, params, true);
    if (u.altered) return;
    // A kept statement is out of the cache while its rows are read, so that
    // nothing the visitor runs resets or finalizes it (the same text run
    // meanwhile gets a statement of its own); it goes back once read.
    std::optional<CachedStmt> kept;
    if (u.entry) kept = cache_.take(sql);
    CachedStmt once;
    CachedStmt& e = kept ? *kept : once;
    sqlite3_stmt* s = kept ? kept->s : u.once->get();
    const quint64 generation = schemaGeneration_;
    const auto back = qScopeGuard([&] {
      if (!kept) return;
      sqlite3_reset(kept->s);
      if (kept->dependsOnTables && generation != schemaGeneration_) sqlite3_finalize(kept->s);
      else cache_.insert(sql, std::move(*kept));
    });
    BindArena arena;
    bindAll(s, params, arena);
    ResetOnExit reset{s};
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw stepError(sql);
    if (e.reprepared != sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0)) describe(s, e);
    const size_t nc = e.cols.size();
    std::vector<int> types = e.types;
    std::vector<bool> known = e.known;
    size_t unknown = e.unknown;
    auto current = std::make_shared<SqliteCurrentRow>(s, utf8_);
    const auto over = qScopeGuard([&] { current->end(); });
    std::optional<Recordset> rs;
    QVarLengthArray<sqlite3_value*, 32> values(static_cast<qsizetype>(nc));
    QVarLengthArray<int, 32> storage(static_cast<qsizetype>(nc));
    for (; rc == SQLITE_ROW; rc = sqlite3_step(s)) {
      const size_t before = unknown;
      if (unknown > 0) learnTypes(s, types, known, unknown, values.data(), storage.data());
      // The description as the types stand (again when a row gave a type).
      if (!rs || unknown != before) {
        current->setTypes(types);
        std::shared_ptr<const ColumnSet> columns;
        if (e.unknown == 0) {
          if (!e.shared) e.shared = std::make_shared<const ColumnSet>(e.cols);
          columns = e.shared;
        } else {
          std::vector<Column> cols = e.cols;
          for (size_t c = 0; c < nc; ++c) cols[c].type = types[c];
          columns = std::make_shared<const ColumnSet>(std::move(cols));
        }
        rs.emplace(std::move(columns), current);
      }
      row(*rs);
    }
    if (rc != SQLITE_DONE) throw stepError(sql);
    if (u.isDdl) schemaChanged();
  }

  long long change(const QString& sql, const Params& params, bool keep) {
    Use u = use(sql, params, keep);
    if (u.altered) return 0;
    sqlite3_stmt* s = u.get();
    BindArena arena;
    bindAll(s, params, arena);
    ResetOnExit reset{s};
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) throw stepError(sql);
    if (u.isDdl) schemaChanged();
    return sqlite3_changes64(db_);
  }

  // It outlives its connection only as a statement that can no longer run.
  struct SqlitePrepared final : Prepared {
    std::shared_ptr<bool> alive;
    std::unique_ptr<Stmt> st;
    QString sql;
    void run(const Params& params) override {
      if (!*alive) throw Error(kErrClosed, QString::fromUtf8("No se puede hacer la operación: la conexión o la consulta de la base de datos está cerrada."), sql);
      BindArena arena;
      bindAll(st->get(), params, arena);
      ResetOnExit reset{st->get()};
      int rc;
      while ((rc = sqlite3_step(st->get())) == SQLITE_ROW) {
      }
      if (rc != SQLITE_DONE) throw Stmt::errorOf(sqlite3_db_handle(st->get()), sql);
    }
  };
  std::unique_ptr<Prepared> prepare(const QString& sql) override {
    const Translation tr = translateFor(sql);
    auto p = std::make_unique<SqlitePrepared>();
    p->alive = alive_;
    p->sql = sql;
    p->st = std::make_unique<Stmt>(db_, tr.text, sql);
    p->writes = statementKind(sql) != StatementKind::SetsUp && !sqlite3_stmt_readonly(p->st->get());
    return p;
  }

  void begin() override { exec("BEGIN IMMEDIATE"); }
  void beginRead() override { exec("BEGIN"); }
  void beginWriteLater() override { exec("BEGIN"); }
  void commit() override { exec("COMMIT"); }
  void rollback() override {
    if (inTransaction()) exec("ROLLBACK");
  }
  bool inTransaction() const override { return db_ && sqlite3_get_autocommit(db_) == 0; }
  // A run that takes a savepoint per document names the same few again and
  // again: their statements are prepared once.
  void savepoint(const QString& name) override { control("SAVEPOINT " + name); }
  void releaseSavepoint(const QString& name) override { control("RELEASE SAVEPOINT " + name); }
  void rollbackToSavepoint(const QString& name) override {
    if (inTransaction()) control("ROLLBACK TO SAVEPOINT " + name);
  }
  void control(const QString& sql) {
    if (!db_) throw Error(kErrClosed, QString::fromUtf8("No se puede hacer la operación: la conexión o la consulta de la base de datos está cerrada."), sql);
    sqlite3_stmt*& s = control_[sql];
    if (!s && sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
      const Error e = Stmt::errorOf(db_, sql);
      control_.remove(sql);
      throw e;
    }
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) throw Stmt::errorOf(db_, sql);
  }
  void clearControl() {
    for (sqlite3_stmt* s : std::as_const(control_)) sqlite3_finalize(s);
    control_.clear();
  }
  // How long a statement waits for a lock that another connection holds;
  // past it the statement fails with the provider's time-out error. 0 waits
  // without limit, as the provider did.
  void setTimeout(int seconds) override {
    if (db_) sqlite3_busy_timeout(db_, seconds <= 0 ? std::numeric_limits<int>::max() : seconds * 1000);
  }

  bool catalogExists(const QString& c) override { return QFileInfo::exists(fileOf(folder_, c)); }

  void createCatalog(const QString& c) override {
    const QString path = fileOf(folder_, c);
    if (QFileInfo::exists(path))
      throw Error(kErrCommand, QString::fromUtf8("Ya existe la base de datos «%1» (%2).")
                                   .arg(c.trimmed(), QDir::toNativeSeparators(path)));
    // Laid out under a name of this run's own in the same folder, checked by
    // its reader, then given the catalog's name never over a file: another
    // program finds the catalog only whole (one that opened a file still
    // being laid out took it for a damaged one, and the maker then removed
    // it under that program), and of two making the same company only one
    // names it, a catalog made meanwhile never replaced.
    // Created for the owner and the group only: the office's data is not for
    // every user of the machine.
    // Not through the writer: the engine writes the file itself.
    const QByteArray final = QFile::encodeName(path);
    QByteArray privado;
    int fd = -1;
    for (int vez = 0; fd < 0 && vez < 100; ++vez) {
      privado = final + ".nueva." + QByteArray::number(::getpid()) + '.' +
                QByteArray::number(QRandomGenerator::global()->generate(), 16);
      fd = ::open(privado.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0660);
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0)
      throw Error(kErrCommand, QString::fromUtf8("No se puede crear la base de datos «%1»: %2")
                                   .arg(QDir::toNativeSeparators(path),
                                        ficheros::RazonSqlite(path, SQLITE_CANTOPEN, errno)));
    ::close(fd);
    const auto quita = [&] {
      for (const char* lado : {"-wal", "-shm", ""}) ::unlink((privado + lado).constData());
    };
    // A catalog left half made (the disk full while the engine laid it out)
    // goes, and the user reads why in Spanish; the engine's text is for the log.
    const auto falla = [&](sqlite3* h, int codigo, int sistema) {
      if (h) qWarning("morvan: %s: %s", qPrintable(path), sqlite3_errmsg(h));
      sqlite3_close(h);
      quita();
      throw Error(kErrCommand, QString::fromUtf8("No se puede crear la base de datos «%1»: %2")
                                   .arg(QDir::toNativeSeparators(path), ficheros::RazonSqlite(path, codigo, sistema)));
    };
    sqlite3* fresh = nullptr;
    if (const int rc = sqlite3_open_v2(privado.constData(), &fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        rc != SQLITE_OK)
      falla(fresh, fresh ? sqlite3_extended_errcode(fresh) : rc, fresh ? sqlite3_system_errno(fresh) : 0);
    if (sqlite3_exec(fresh, "PRAGMA journal_mode=WAL; PRAGMA user_version=1;", nullptr, nullptr, nullptr) != SQLITE_OK)
      falla(fresh, sqlite3_extended_errcode(fresh), sqlite3_system_errno(fresh));
    if (const int rc = sqlite3_close(fresh); rc != SQLITE_OK) falla(nullptr, rc, 0);
    if (const QString razon = ficheros::lector::Sqlite()(QFile::decodeName(privado)); !razon.isEmpty())
      falla(nullptr, SQLITE_CORRUPT, 0);
    // The reader's log and index of the private name hold nothing (the
    // engine's own went with its close): they go before the name is given.
    for (const char* lado : {"-wal", "-shm"}) ::unlink((privado + lado).constData());
    if (!ficheros::DaNombreSinReemplazar(QFile::decodeName(privado), path)) falla(nullptr, SQLITE_CANTOPEN, errno);
  }

  void dropCatalog(const QString& c) override {
    const QString name = c.trimmed().toLower();
    if (name == catalog_.toLower())
      throw Error(kErrCommand, QString::fromUtf8("No se puede borrar la base de datos «%1»: está en uso.").arg(c.trimmed()));
    if (attached_.contains(name)) {
      cache_.clear();  // statements that name it would no longer find it
      exec("DETACH DATABASE " + quotedName(name));
      attached_.remove(name);
    }
    const QString path = fileOf(folder_, c);
    if (!QFileInfo::exists(path))
      throw Error(kErrCommand, QString::fromUtf8("No se puede borrar la base de datos «%1»: no existe.").arg(c.trimmed()));
    QFile::remove(path + "-wal");
    QFile::remove(path + "-shm");
    if (!QFile::remove(path))
      throw Error(kErrCommand, QString::fromUtf8("No se puede borrar el fichero «%1» de la base de datos.").arg(QDir::toNativeSeparators(path)));
  }

  QStringList catalogs() override {
    QStringList out;
    for (const QString& f : QDir(folder_).entryList({"*.db"}, QDir::Files)) out << f.chopped(3);
    return out;
  }

  bool tableExists(const QString& table) override {
    QString schema = "main", name = table.trimmed();
    splitQualified(name, schema);
    if (schema != "main" && !attached_.contains(schema)) return false;  // no such catalog
    auto rs = query("SELECT 1 FROM " + quotedName(schema) +
                        ".sqlite_master WHERE type IN ('table','view') AND lower(name) = lower(?)",
                    {name});
    return !rs->eof();
  }

  std::vector<ColumnInfo> columns(const QString& table) override {
    QString schema = "main", name = table.trimmed();
    splitQualified(name, schema);
    std::vector<ColumnInfo> out;
    if (schema != "main" && !attached_.contains(schema)) return out;
    auto rs = query("PRAGMA " + quotedName(schema) + ".table_info(" + quote(name) + ")", {});
    for (; !rs->eof(); rs->moveNext()) {
      ColumnInfo ci;
      ci.name = rs->value("name").toString();
      const QString decl = rs->value("type").toString();
      ci.type = decl.section('(', 0, 0).trimmed().toUpper();
      ci.length = declaredLength(decl);
      ci.nullable = rs->value("notnull").toInt() == 0;
      out.push_back(ci);
    }
    return out;
  }

 private:
  static QString unquoted(QString name) {
    if (name.startsWith('"') && name.endsWith('"') && name.size() >= 2) name = name.mid(1, name.size() - 2);
    return name;
  }

  // The engine cannot change a column's type in place: the table is made
  // again with the new column definition, its rows copied over and its
  // indexes and triggers recreated, all in one step.
  void changeColumn(const QString& table, const QString& column, const QString& newDefinition,
                    const QString& original) {
    if (table.contains('.'))
      throw Error(kErrCommand, QString::fromUtf8("No se puede cambiar una columna de una tabla de otra base de datos: ") + table, original);
    QString createSql;
    QStringList indexes, triggers;
    {
      auto rs = query("SELECT type, sql FROM main.sqlite_master WHERE lower(tbl_name) = lower(?) AND sql IS NOT NULL", {table});
      for (; !rs->eof(); rs->moveNext()) {
        if (rs->value(0).toString() == "table") createSql = rs->value(1).toString();
        else if (rs->value(0).toString() == "index") indexes << rs->value(1).toString();
        else if (rs->value(0).toString() == "trigger") triggers << rs->value(1).toString();
      }
    }
    if (createSql.isEmpty()) throw Error(kErrObjectMissing, QString::fromUtf8("No existe la tabla: ") + table, original);
    const int open = int(createSql.indexOf('('));
    const int close = int(createSql.lastIndexOf(')'));
    if (open < 0 || close < open) throw Error(kErrCommand, QString::fromUtf8("No se puede leer la definición de la tabla ") + table, original);
    // Column definitions at the top level of the parentheses.
    QStringList parts;
    int depth = 0, start = open + 1;
    bool inQuote = false;
    for (int i = open + 1; i < close; ++i) {
      const QChar ch = createSql[i];
      if (ch == '\'') inQuote = !inQuote;
      if (inQuote) continue;
      if (ch == '(') ++depth;
      else if (ch == ')') --depth;
      else if (ch == ',' && depth == 0) {
        parts << createSql.mid(start, i - start);
        start = i + 1;
      }
    }
    parts << createSql.mid(start, close - start);
    bool found = false;
    static const QRegularExpression leadingName("^\\s*(\"[^\"]+\"|\\[[^\\]]+\\]|[^\\s]+)\\s*(.*)$",
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression typeAndCollation(
        "^[A-Za-z_]+(\\s*\\([^)]*\\))?(\\s+COLLATE\\s+[A-Za-z_]+)?(\\s+CHECK\\s*\\((?:[^()]|\\([^()]*\\))*\\))?",
        QRegularExpression::CaseInsensitiveOption);
    for (QString& part : parts) {
      const auto m = leadingName.match(part);
      if (!m.hasMatch()) continue;
      QString name = m.captured(1);
      if ((name.startsWith('"') && name.endsWith('"')) || (name.startsWith('[') && name.endsWith(']')))
        name = name.mid(1, name.size() - 2);
      if (name.compare(column, Qt::CaseInsensitive) != 0) continue;
      QString rest = m.captured(2);
      rest.remove(typeAndCollation);
      part = " " + m.captured(1) + " " + newDefinition + (rest.trimmed().isEmpty() ? QString() : " " + rest.trimmed());
      found = true;
      break;
    }
    if (!found) throw Error(kErrCommand, QString::fromUtf8("Nombre de columna no válido: «%1».").arg(column), original);
    const QString temp = table + "_morvan_cambio";
    const QString newCreate = "CREATE TABLE " + quotedName(temp) + " (" + parts.join(',') + ")";
    const bool outer = !inTransaction();
    exec(outer ? "BEGIN" : "SAVEPOINT morvan_cambio");
    try {
      exec(newCreate);
      exec("INSERT INTO " + quotedName(temp) + " SELECT * FROM " + quotedName(table));
      exec("DROP TABLE " + quotedName(table));
      // Views that name the table name it again once the copy takes its name;
      // the rename must not check them in between.
      exec("PRAGMA legacy_alter_table = ON");
      try {
        exec("ALTER TABLE " + quotedName(temp) + " RENAME TO " + quotedName(table));
      } catch (...) {
        exec("PRAGMA legacy_alter_table = OFF");
        throw;
      }
      exec("PRAGMA legacy_alter_table = OFF");
      for (const QString& ix : indexes) exec(ix);
      // The table's triggers went with it when it was dropped.
      for (const QString& tg : triggers) exec(tg);
      exec(outer ? "COMMIT" : "RELEASE morvan_cambio");
    } catch (const Error& e) {
      try {
        exec(outer ? "ROLLBACK" : "ROLLBACK TO morvan_cambio");
        if (!outer) exec("RELEASE morvan_cambio");
      } catch (...) {
      }
      throw Error(e.number(), e.description(), original);
    }
  }

  // A prepared statement kept for the next run of its text, with the column
  // descriptions it gave when it last ran.
  struct CachedStmt {
    sqlite3_stmt* s = nullptr;
    bool dependsOnTables = false;  // its translation asked which tables exist
    int reprepared = -1;           // the engine's count of new preparations when described
    std::vector<Column> cols;
    std::vector<bool> known;       // type known from the declaration
    std::vector<int> types;        // of cols
    size_t unknown = 0;            // columns without a declared type
    // The description the last run gave (the types of undeclared columns as
    // its values had them, sharedTypes); null until it runs.
    std::shared_ptr<const ColumnSet> shared;
    std::vector<int> sharedTypes;
    SharedKinds kinds;  // how shared's columns read their values
  };

  // The statement for a text: from the cache, or translated and prepared
  // now. A statement that changes the schema runs once and is not kept; an
  // ALTER COLUMN runs here already (altered).
  struct Use {
    CachedStmt* entry = nullptr;
    std::unique_ptr<Stmt> once;
    bool isDdl = false;
    bool altered = false;
    sqlite3_stmt* get() const { return entry ? entry->s : once->get(); }
  };
  // keep: a statement run once (its text holds its values) is prepared for
  // this run only, so that it does not push the statements run again and
  // again out of the cache.
  Use use(const QString& sql, const Params& params, bool keep = true) {
    Use u;
    if ((u.entry = cache_.find(sql))) return u;
    consultedTables_ = false;
    const Translation tr = translateFor(sql);
    if (tr.isDdl) {
      u.isDdl = true;
      static const QRegularExpression alterColumn(
          "^\\s*ALTER\\s+TABLE\\s+(\"[^\"]+\"|[^\\s]+)\\s+ALTER\\s+COLUMN\\s+(\"[^\"]+\"|[^\\s]+)\\s+(.+?)\\s*$",
          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
      const auto m = alterColumn.match(tr.text);
      if (m.hasMatch() && params.isEmpty()) {
        changeColumn(unquoted(m.captured(1)), unquoted(m.captured(2)), m.captured(3), sql);
        schemaChanged();
        u.altered = true;
        return u;
      }
      u.once = std::make_unique<Stmt>(db_, tr.text, sql);
      return u;
    }
    if (!keep) {
      u.once = std::make_unique<Stmt>(db_, tr.text, sql);
      return u;
    }
    Stmt st(db_, tr.text, sql);
    CachedStmt e;
    e.s = st.release();
    e.dependsOnTables = consultedTables_;
    u.entry = &cache_.insert(sql, std::move(e));
    return u;
  }

  // The schema of the own catalog changed through this connection: the
  // engine prepares its statements again by itself, but a translation that
  // asked which tables exist may now read differently.
  void schemaChanged() {
    ++schemaGeneration_;
    tables_.reset();
    QStringList stale;
    cache_.forEach([&](const QString& key, const CachedStmt& e) {
      if (e.dependsOnTables) stale << key;
    });
    for (const QString& k : stale) cache_.erase(k);
  }

  void describe(sqlite3_stmt* s, CachedStmt& e) {
    const int nc = sqlite3_column_count(s);
    e.cols.assign(size_t(nc), Column{});
    e.known.assign(size_t(nc), false);
    for (int c = 0; c < nc; ++c) {
      Column& col = e.cols[size_t(c)];
      col.name = QString::fromUtf8(sqlite3_column_name(s, c));
      if (const char* decl = sqlite3_column_decltype(s, c)) {
        const QString d = QString::fromUtf8(decl);
        col.type = fieldTypeFromDeclared(d);
        col.definedSize = declaredLength(d);
        e.known[size_t(c)] = true;
      }
      if (const char* t = sqlite3_column_table_name(s, c)) col.baseTable = QString::fromUtf8(t);
      if (const char* o = sqlite3_column_origin_name(s, c)) col.baseColumn = QString::fromUtf8(o);
      if (const char* d = sqlite3_column_database_name(s, c)) {
        const QString dbn = QString::fromUtf8(d);
        col.baseCatalog = dbn == "main" ? catalog_ : dbn;
      }
    }
    e.types.resize(size_t(nc));
    for (int c = 0; c < nc; ++c) e.types[size_t(c)] = e.cols[size_t(c)].type;
    e.unknown = size_t(std::count(e.known.begin(), e.known.end(), false));
    e.shared.reset();
    e.sharedTypes.clear();
    e.kinds.reset();
    e.reprepared = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
  }

  Error stepError(const QString& sql) { return Stmt::errorOf(db_, sql); }

  void splitQualified(QString& name, QString& schema) {
    QStringList parts = name.split('.');
    for (QString& p : parts) p = p.remove('[').remove(']').trimmed();
    parts.removeAll(QString());
    if (parts.size() >= 3 && parts[1].compare("dbo", Qt::CaseInsensitive) == 0) parts.removeAt(1);
    if (parts.size() == 2 && parts[0].compare("dbo", Qt::CaseInsensitive) == 0) parts.removeAt(0);  // dbo.table
    if (!parts.isEmpty()) name = parts.last();
    if (parts.size() >= 2) {
      const QString cat = parts.first().toLower();
      if (cat != catalog_.toLower()) {
        attachIfPresent(cat);
        schema = cat;
      }
    }
    name.remove('[').remove(']');
  }

  Translation translateFor(const QString& sql) {
    TranslateContext ctx{Engine::SQLite, catalog_, [this](const QString& t) {
                           consultedTables_ = true;
                           return ownHasTable(t);
                         }};
    Translation tr = translateSql(sql, ctx);
    for (const QString& q : tr.qualifiers) attachIfPresent(q);
    return tr;
  }

  bool ownHasTable(const QString& name) {
    if (!tables_) {
      tables_ = std::make_unique<QSet<QString>>();
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v2(db_, "SELECT lower(name) FROM main.sqlite_master WHERE type IN ('table','view')", -1, &s,
                             nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW)
          tables_->insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
      }
      sqlite3_finalize(s);
    }
    return tables_->contains(name.toLower());
  }

  void attachIfPresent(const QString& catalog) {
    // the own catalog or one attached already, as nearly every statement names it
    if (catalog == catalog_ || attached_.contains(catalog)) return;
    const QString name = catalog.trimmed().toLower();
    if (name.isEmpty() || name == catalog_.toLower() || attached_.contains(name) || name == "main" || name == "temp" ||
        !isCatalogName(name))
      return;
    const QString path = fileOf(folder_, name);
    if (!QFileInfo::exists(path)) return;
    if (attached_.size() >= 9) return;  // the engine attaches at most ten
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "ATTACH DATABASE ? AS ?", -1, &s, nullptr) != SQLITE_OK) return;
    const QByteArray p = path.toUtf8(), n = name.toUtf8();
    sqlite3_bind_text(s, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc == SQLITE_DONE) {
      attached_.insert(name);
      tunePragmas(name);
    }
  }

  void tunePragmas(const QString& schema) {
    const QString q = quotedName(schema);
    exec("PRAGMA " + q + ".journal_mode = WAL");
    exec("PRAGMA " + q + ".synchronous = NORMAL");
  }

  void exec(const QString& sql) {
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw Stmt::errorOf(db_, sql);
  }

  // "yyyy-MM-dd", with " HH:mm" or " HH:mm:ss", that reads as a date: the
  // shape checked on the bytes, which every computed text column's first
  // value goes through.
  static bool looksLikeStoredDate(sqlite3_stmt* s, int c) {
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
    const int n = sqlite3_column_bytes(s, c);
    if (!p || (n != 10 && n != 16 && n != 19)) return false;
    static constexpr char kForma[] = "dddd-dd-dd dd:dd:dd";
    for (int i = 0; i < n; ++i) {
      const char f = kForma[i];
      if (f == 'd' ? (p[i] < '0' || p[i] > '9') : p[i] != f) return false;
    }
    return parseStoredDate(QString::fromLatin1(p, n)).isValid();
  }

  sqlite3* db_ = nullptr;
  bool utf8_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QString folder_;
  QString catalog_;
  QSet<QString> attached_;
  std::unique_ptr<QSet<QString>> tables_;
  bool consultedTables_ = false;
  quint64 schemaGeneration_ = 0;  // schemaChanged() calls
  QHash<QString, sqlite3_stmt*> control_;
  StatementCache<CachedStmt> cache_{kStatementCacheSize, [](CachedStmt& e) {
                                      sqlite3_finalize(e.s);
                                      e.s = nullptr;
                                    }};
};

}  // namespace

std::unique_ptr<Backend> makeSqliteBackend() { return std::make_unique<SqliteBackend>(); }

}  // namespace db
