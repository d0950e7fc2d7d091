#pragma once
// What one engine provides to the data layer. Internal to src/platform/db.

#include "db/Database.h"
#include "db/OfficeGroup.h"
#include "db/SqlText.h"

#include <cstring>

namespace db {

// The answer of a write queued without waiting (see db::Affected): filled
// when the engine's answers are read; `owner` is the engine still to answer,
// null once answered (or once the connection closed, with its error).
struct QueuedAnswer {
  Backend* owner = nullptr;
  long long rows = 0;
  std::optional<Error> error;
};

// The engines of this thread that hold writes queued: a call on any
// connection reads the others' answers first (their failures kept for
// their own commit), so that no write waits on the server behind work of
// this thread that would wait for it.
void queueOpened(Backend* b);
void queueClosed(Backend* b);
void drainOtherQueues(const Backend* except);
bool otherQueuesOpen(const Backend* except);

class Backend {
 public:
  virtual ~Backend() = default;
  virtual Engine engine() const = 0;
  virtual void open(const ConnectionInfo& info) = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // Whether the session is still open, reading what the server sent on its
  // own while the connection stood idle (the end of the session it gave).
  // Asked only between units of work.
  virtual bool stillOpen() { return isOpen(); }
  virtual RecordsetPtr query(const QString& sql, const Params& params) = 0;
  // A text run once: where preparing costs a trip to the server, not kept.
  virtual RecordsetPtr queryOnce(const QString& sql, const Params& params) { return query(sql, params); }
  virtual long long executeOnce(const QString& sql, const Params& params) { return execute(sql, params); }
  virtual long long execute(const QString& sql, const Params& params) = 0;
  // A write handed to the engine without waiting for its answer (see
  // Connection::execute): its answer-to-be when queued; none when it must run as
  // execute() (the engine does not queue, no transaction is open, or the
  // text is not prepared yet), the answers queued before it read first.
  virtual std::shared_ptr<QueuedAnswer> queue(const QString& /*sql*/, const Params& /*params*/) { return {}; }
  // Reads the answers of the queued writes; with `report` the first
  // failure among them is thrown, once all are read. Without it the
  // failure is kept: the transaction's commit throws it.
  virtual void drainQueued(bool /*report*/) {}
  // A query run once the queued writes are answered (the first failure
  // among them thrown); the server's engine sends it behind them, so that
  // their answers and its rows come back in one trip.
  virtual RecordsetPtr queryBehindQueued(const QString& sql, const Params& params) {
    drainQueued(true);
    return query(sql, params);
  }
  virtual bool hasQueued() const { return false; }
  // Connection::forEachRow; by default over the whole result of query().
  virtual void forEachRow(const QString& sql, const Params& params, const std::function<void(const Recordset&)>& row) {
    const RecordsetPtr rs = query(sql, params);
    for (; !rs->eof(); rs->moveNext()) row(*rs);
  }

  // Whether the statement may change rows of its catalog: by default as its
  // words tell (statementKind(sql) == Writes); the embedded engine asks its
  // own preparation of the statement (kept for the run when `keep`).
  virtual bool writesRows(const QString& sql, bool /*keep*/) { return statementKind(sql) == StatementKind::Writes; }

  struct Prepared {
    virtual ~Prepared() = default;
    // Whether its runs may change rows (as writesRows).
    bool writes = true;
    virtual void run(const Params& params) = 0;
    // As Backend::queue: true when handed over without waiting.
    virtual bool queue(const Params& /*params*/) { return false; }
  };
  virtual std::unique_ptr<Prepared> prepare(const QString& sql) = 0;

  virtual void begin() = 0;
  // A transaction that only reads: no write lock taken at its start.
  virtual void beginRead() = 0;
  // A writing transaction whose write lock waits for its first write.
  virtual void beginWriteLater() { begin(); }
  virtual void commit() = 0;
  virtual void rollback() = 0;
  virtual bool inTransaction() const = 0;
  // Savepoints inside an open transaction; the name is the layer's own.
  virtual void savepoint(const QString& name) = 0;
  virtual void releaseSavepoint(const QString& name) = 0;
  virtual void rollbackToSavepoint(const QString& name) = 0;
  virtual void setTimeout(int seconds) = 0;

  virtual bool catalogExists(const QString& catalog) = 0;
  virtual void createCatalog(const QString& catalog) = 0;
  virtual void dropCatalog(const QString& catalog) = 0;
  virtual QStringList catalogs() = 0;
  virtual bool tableExists(const QString& table) = 0;
  virtual std::vector<ColumnInfo> columns(const QString& table) = 0;
  virtual QString translate(const QString& sql) = 0;
};

std::unique_ptr<Backend> makeSqliteBackend();
std::unique_ptr<Backend> makePgBackend();
OfficeGroupSetUp pgPrepareOfficeGroup(const ConnectionInfo& info, const QString& group, const QString& login);

// Shared conversions
int fieldTypeFromDeclared(const QString& declaredType);
QString paramText(const QVariant& v);  // text form of a bound value
QDateTime parseStoredDate(const QString& text);
int declaredLength(const QString& declaredType);
// A catalog name that names a catalog and nothing else: letters, digits and
// '_', at most 63 characters.
bool isCatalogName(const QString& catalog);
// The error text for a bound or quoted text that holds NUL.
extern const QString kNulMessage;
// The error text for bytes bound where a text is wanted.
extern const QString kBytesInTextMessage;
// The text of the provider's error for a statement that waited past the
// command time-out (for a lock that another connection held).
extern const QString kTimeoutMessage;
// Marks the description of an engine's refusal for a full disk (SQLite's
// SQLITE_FULL, PostgreSQL's disk_full): what follows it is where the data
// lies (the catalog's file, or the server). db::UserText says it in Spanish
// naming that disk; the description stays the engine's for the log.
extern const QString kMarcaDiscoLleno;
// Whether a stored text (UTF-8) is plain ASCII, which reads the same as
// Latin-1: widening those bytes costs a fraction of what the UTF-8 decoder
// takes for a short text. The check reads eight bytes at a time (four for a
// text of four to seven), the last read overlapping the one before it rather
// than going byte by byte.
inline bool isAscii(const char* p, qsizetype n) {
  quint64 bits = 0;
  if (n >= 8) {
    quint64 w;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
      std::memcpy(&w, p + i, 8);
      bits |= w;
    }
    if (i < n) {
      std::memcpy(&w, p + n - 8, 8);
      bits |= w;
    }
  } else if (n >= 4) {
    quint32 a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    bits = a | b;
  } else {
    for (qsizetype i = 0; i < n; ++i) bits |= static_cast<unsigned char>(p[i]);
  }
  return (bits & 0x8080808080808080ull) == 0;
}
// A stored text (UTF-8) as a QString.
inline QString textOf(const char* p, qsizetype n) {
  if (n <= 0) return QString::fromUtf8(p, n);
  return isAscii(p, n) ? QString::fromLatin1(p, n) : QString::fromUtf8(p, n);
}
// The same text written into `out`, in its own memory when `out` holds it
// alone and has room: a reader that takes one column row after row into the
// same string allocates nothing for a plain text.
inline void textInto(QString& out, const char* p, qsizetype n) {
  if (n <= 0 || !isAscii(p, n)) {
    out = textOf(p, n);
    return;
  }
  if (out.isDetached() && out.capacity() >= n) out.resize(n);
  else out = QString(n, Qt::Uninitialized);
  char16_t* d = reinterpret_cast<char16_t*>(out.data());
  for (qsizetype i = 0; i < n; ++i) d[i] = static_cast<unsigned char>(p[i]);
}
// Statements a connection keeps prepared.
constexpr size_t kStatementCacheSize = 200;

}  // namespace db
