#pragma once
// The data layer: connections, statements and recordsets on the embedded
// database (SQLite, one file per catalog in the server folder) or on a
// PostgreSQL server (one schema per catalog). Callers write statements the way
// the program always has (catalog.dbo.table, [name], ISNULL, LEN, YEAR ...);
// the layer carries them over to the engine. What cannot be carried over
// lexically (string concatenation, first-N rows, create-table-as, date
// literals) goes through the helpers at the end of this header.

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <vector>

namespace db {

// Error numbers as the original provider reported them (32-bit, negative).
constexpr std::int32_t kErrGeneral = std::int32_t(0x80004005);        // connection, login, engine
constexpr std::int32_t kErrCommand = std::int32_t(0x80040E14);        // statement failed
constexpr std::int32_t kErrObjectMissing = std::int32_t(0x80040E37);  // table or view missing
constexpr std::int32_t kErrTimeout = std::int32_t(0x80040E31);        // command time-out expired
constexpr std::int32_t kErrItemNotFound = 3265;                       // recordset field by name
constexpr std::int32_t kErrNoCurrentRecord = 3021;                    // EOF or BOF
constexpr std::int32_t kErrClosed = 3704;                             // object closed

class Error : public std::runtime_error {
 public:
  Error(std::int32_t number, const QString& description, const QString& statement = {});
  std::int32_t number() const { return number_; }
  const QString& description() const { return description_; }
  const QString& statement() const { return statement_; }
  // What the engine refused, from its own codes: a row breaking a rule of
  // its table, or a value its column cannot hold; Engine: another refusal of
  // the engine's, in its words; ConnectionLost: the server ended the
  // session (a restart, an administrator's end of it), and with it whatever
  // the interrupted step had not committed; Other: an error of the
  // program's own.
  // CatalogMissing: a session could not be opened because its database is
  // no longer on the server (removed meanwhile).
  enum class Reason { Other, Engine, Check, NotNull, Unique, ForeignKey, TooLong, OutOfRange, Type, ConnectionLost,
                      CatalogMissing };
  Reason reason() const { return reason_; }
  Error& withReason(Reason r) {
    reason_ = r;
    return *this;
  }

 private:
  std::int32_t number_;
  QString description_;
  QString statement_;
  Reason reason_ = Reason::Other;
};

// An error as a user reads it, in Spanish: what the database refused, never
// the engine's own text (the description stays for the log).
QString UserText(const Error& e);

enum class Engine { SQLite, PostgreSQL };

// Field type codes as recordsets report them.
enum FieldType : int {
  adEmpty = 0,
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDate = 7,
  adBoolean = 11,
  adTinyInt = 16,
  adUnsignedTinyInt = 17,
  adBigInt = 20,
  adChar = 129,
  adWChar = 130,
  adNumeric = 131,
  adDBDate = 133,
  adDBTimeStamp = 135,
  adVarChar = 200,
  adLongVarChar = 201,
  adVarWChar = 202,
  adLongVarWChar = 203,
};

// A connection string "...;Initial Catalog=X;Data Source=S;User ID=u;Password=p".
// Data Source is a folder (embedded database) or "postgresql://..." /
// "pg:<libpq conninfo>" (server). Keys are matched without regard to case and
// the values are trimmed.
struct ConnectionInfo {
  QString catalog;
  QString server;
  QString user;
  QString password;
  // Seconds that opening may take ("Connect Timeout" in the string); -1 when
  // the string does not say, 0 waits without limit.
  int connectTimeout = -1;
  static ConnectionInfo parse(const QString& connectionString);
  Engine engine() const;
};
bool isServerSource(const QString& dataSource);
// A value as it goes into a connection string: wrapped in quotes when it holds
// ';', a quote or blanks at its ends.
QString connectionValue(const QString& value);
// The text with every password it carries hidden ("Password=***",
// "password='***'" -> "password=***", "postgresql://user:***@host"). Used for
// every message, log line and panel that may show a connection or server
// string.
QString maskSecrets(const QString& text);

struct Column {
  QString name;
  int type = adVarWChar;
  int definedSize = 0;
  QString baseCatalog{};  // catalog of the column's table, when the engine knows it
  QString baseTable{};
  QString baseColumn{};
};

// The rows of a result as an engine keeps them; each value becomes a QVariant
// when it is read.
class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual long count() const = 0;
  virtual QVariant value(long row, int column) const = 0;
  // The value when it is stored as a text (outside a column of dates): true,
  // with `out` holding what value() would hold, made without a QVariant.
  // False for any other value, and where the engine does not tell.
  virtual bool text(long /*row*/, int /*column*/, QString& /*out*/) const { return false; }
  // The value when it is stored as a number: true, with `out` holding what
  // value().toDouble() would give, read without a QVariant. False for any
  // other value (a null among them), and where the engine does not tell.
  virtual bool number(long /*row*/, int /*column*/, double& /*out*/) const { return false; }
};

// The columns of a result with their names looked up without regard to
// case. Built once per description: the results of a statement that the
// connection keeps share one.
class ColumnSet {
 public:
  explicit ColumnSet(std::vector<Column> columns);
  const std::vector<Column>& columns() const { return columns_; }
  int size() const { return int(columns_.size()); }
  const Column& operator[](int index) const { return columns_[size_t(index)]; }
  int indexOf(const QString& name) const;  // the first of that name; -1 when absent

 private:
  std::vector<Column> columns_;
  // Open addressing over the names folded to lower case: index + 1, 0 free.
  std::vector<int> slots_;
  bool plain_ = true;  // every name ASCII (else names are compared one by one)
};

// A fully read result: rows are fetched when the statement runs, so the
// connection is free again at once. Values are converted when they are read.
class Recordset {
 public:
  Recordset() = default;
  // cells: the rows one after the other, each with one value per column
  Recordset(std::vector<Column> columns, std::vector<QVariant> cells);
  Recordset(std::vector<Column> columns, std::shared_ptr<const RowSource> rows);
  Recordset(std::shared_ptr<const ColumnSet> columns, std::shared_ptr<const RowSource> rows);
  // From rows of values (each with one value per column), as tests and
  // callers that build a recordset by hand have them.
  static Recordset fromRows(std::vector<Column> columns, const std::vector<std::vector<QVariant>>& rows);

  bool isOpen() const { return open_; }
  void close();
  int state() const { return open_ ? 1 : 0; }

  // eof, moveNext and value(index) are read once per row or value of every
  // result: their checks are inline, what they throw is not.
  bool eof() const { return !open_ || pos_ >= rowCount_; }
  bool bof() const;
  void moveFirst();
  void moveLast();
  void moveNext() {
    if (eof()) throwNoCurrentRecord();
    ++pos_;
  }
  void movePrevious();
  long recordCount() const;
  long absolutePosition() const;  // 1-based; 0 outside the rows
  void setAbsolutePosition(long position);

  int fieldCount() const;
  const Column& field(int index) const;
  int fieldIndex(const QString& name) const;  // -1 when absent; no regard to case
  QVariant value(int index) const {
    if (open_ && pos_ >= 0 && pos_ < rowCount_ && index >= 0 && index < columnCount_) return rows_->value(pos_, index);
    return valueOutside(index);
  }
  QVariant value(const QString& name) const;
  // The current row's value of a column when it is stored as a text: true,
  // with `out` holding the text value(index).toString() gives, read without
  // a QVariant between. False, `out` untouched, for a null, a number, a date,
  // or outside the rows: read those with value(index).
  bool text(int index, QString& out) const {
    return open_ && pos_ >= 0 && pos_ < rowCount_ && index >= 0 && index < columnCount_ &&
           rows_->text(pos_, index, out);
  }
  // The current row's value of a column when it is stored as a number: true,
  // with `out` holding value(index).toDouble(), read without a QVariant.
  // False, `out` untouched, for a null, a text, a date, where the engine does
  // not tell, or outside the rows: read those with value(index).
  bool number(int index, double& out) const {
    return open_ && pos_ >= 0 && pos_ < rowCount_ && index >= 0 && index < columnCount_ &&
           rows_->number(pos_, index, out);
  }
  QVariant operator[](const QString& name) const { return value(name); }
  bool isNull(const QString& name) const;

  // Forward search from the current row for the first row whose column equals
  // the value (texts compared without regard to case). Leaves the recordset at
  // that row, or at EOF when none matches.
  bool find(const QString& column, const QVariant& value);

  long rowCount() const { return rowCount_; }
  // The value of a row (0-based) and column without moving the recordset.
  QVariant cell(long row, int column) const { return rows_->value(row, column); }

 private:
  void checkCurrent() const;
  [[noreturn]] static void throwNoCurrentRecord();
  // value(index) where there is no value to read: throws as the checks say
  QVariant valueOutside(int index) const;
  int columnCount() const { return columnCount_; }
  std::shared_ptr<const ColumnSet> columns_;
  std::shared_ptr<const RowSource> rows_;
  int columnCount_ = 0;  // columns_'s, 0 without it
  long rowCount_ = 0;
  long pos_ = 0;
  bool open_ = false;
};
using RecordsetPtr = std::unique_ptr<Recordset>;
using Params = QVariantList;

class Backend;
struct QueuedAnswer;

// The rows a write changed. Inside a transaction on the server, a write the
// connection has run before is handed over without waiting for its answer
// (see Connection::execute): its count is read when it is asked for, by
// converting this value, which first reads the answers due and throws the
// write's failure (or that of a write queued before it, which undid the
// rest). A count never asked for costs no wait.
class Affected {
 public:
  explicit Affected(long long rows = 0) : rows_(rows) {}
  explicit Affected(std::shared_ptr<QueuedAnswer> pending) : pending_(std::move(pending)) {}
  operator long long() const;  // NOLINT: used as the count it is
  long long rows() const { return *this; }

 private:
  long long rows_ = 0;
  std::shared_ptr<QueuedAnswer> pending_;
};

// Column description as the schema reports it.
struct ColumnInfo {
  QString name;
  QString type;   // declared type, upper case, without length
  int length = 0; // declared length of text columns; 0 when unlimited or not text
  bool nullable = true;
};

class Connection {
 public:
  Connection();
  explicit Connection(const QString& connectionString);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void open(const QString& connectionString);
  void open();  // with the string set before
  void close();
  bool isOpen() const;
  int state() const { return isOpen() ? 1 : 0; }
  void setConnectionString(const QString& s) { connectionString_ = s; }
  const QString& connectionString() const { return connectionString_; }
  Engine engine() const;
  QString catalog() const;  // as named in the string, trimmed

  // Seconds a statement may wait for a lock that another connection holds
  // (30 unless set; 0 waits without limit). Past it the statement fails with
  // kErrTimeout, kTimeoutMessage.
  int commandTimeout() const { return commandTimeout_; }
  void setCommandTimeout(int seconds);
  // How long open() may wait for the server (default 15 seconds; 0 waits
  // without limit). A "Connect Timeout" in the string wins.
  int connectionTimeout() const { return connectionTimeout_; }
  void setConnectionTimeout(int seconds) { connectionTimeout_ = seconds; }

  // One statement, with '?' placeholders for bound parameters; a text that
  // holds a second statement is refused. The connection keeps the statements
  // it has prepared (the most recently used 200) and runs the same text again
  // without carrying it over or preparing it anew.
  // On the server, inside a transaction, a write (INSERT, UPDATE, DELETE)
  // whose text is already prepared is sent in libpq's pipeline without
  // waiting for its answer, and so is a Batch's run(): the answers are read
  // some hundreds at a time, and always before anything that needs one (the
  // count the write returns when it is asked for, a query, a statement run
  // at once, a savepoint, the commit, a call on another connection of this
  // thread). A run of writes costs one round trip per block instead of one
  // per row. A failure among them is thrown by the call that reads it, at
  // the latest the commit, which then does not commit. On the embedded
  // database every statement runs at once.
  RecordsetPtr query(const QString& sql, const Params& params = {});
  Affected execute(const QString& sql, const Params& params = {});
  // A statement whose text will not come again (values written into it): the
  // same rows as query(), but the server is not asked to keep it prepared,
  // which would cost a trip more and push out the statements that do come
  // again.
  RecordsetPtr queryOnce(const QString& sql, const Params& params = {});
  long long executeOnce(const QString& sql, const Params& params = {});
  // The rows of a query handed to `row` one after the other as they are
  // read, each value as query() would give it (value(i)), none kept: the
  // recordset `row` gets holds the current row alone and is good only during
  // that call. For a long result read once in order. While it runs the
  // connection may run other statements (rows written into another table),
  // but not change the schema nor write the tables the query reads. A column
  // without a declared type takes the type of its first value that is not
  // null, as in query(); until that value comes, its description
  // (field(i).type) is text.
  void forEachRow(const QString& sql, const Params& params, const std::function<void(const Recordset&)>& row);
  // A script: statements separated by ';' (outside literals and comments),
  // run one after the other without parameters. Returns the rows changed by
  // the last one. Only for texts that the program itself holds (creation and
  // update scripts), never for a text with values put into it.
  long long executeScript(const QString& script);

  // Runs one statement many times with different parameters (bulk inserts).
  class Batch {
   public:
    ~Batch();
    void run(const Params& params);
   private:
    friend class Connection;
    struct Impl;
    explicit Batch(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
   public:
    Batch(Batch&&) noexcept;
  };
  Batch prepare(const QString& sql);

  // Transactions. On the embedded database a transaction takes the write lock
  // when it begins (BEGIN IMMEDIATE), so two workstations never both read a
  // free number and then write it. A reading transaction (beginRead) takes no
  // write lock: on the server it refuses writes, on the embedded database it
  // must not write. The connection keeps who opened each unit of work (see
  // openUnits below) until the transaction ends.
  void begin(std::source_location where = std::source_location::current());
  void beginRead(std::source_location where = std::source_location::current());
  // A writing transaction that takes the write lock at its first write (on
  // the server the same as begin): see UnitKind::WriteLater.
  void beginWriteLater(std::source_location where = std::source_location::current());
  void commit();
  void rollback();
  bool inTransaction() const;
  // Who opened the unit of work open now (its caller's file and line), or
  // empty when none is (no transaction, or one a statement began by itself).
  QString unitOpener() const;
  // Savepoints, for a unit of work inside a transaction already open (see
  // NestedTransaction). Names are the layer's own (letters, digits, '_').
  // A savepoint taken outside a transaction opens one (a writing unit).
  void savepoint(const QString& name, std::source_location where = std::source_location::current());
  void releaseSavepoint(const QString& name);
  void rollbackToSavepoint(const QString& name);

  // Work that follows what the open transaction writes (telling the windows
  // that show a row written): run once the transaction has committed, after
  // every writing unit of this thread has ended (as afterWriteUnits), and
  // dropped when it rolls back; what was queued inside a savepoint that is
  // rolled back to goes with it. A non-empty `key` already queued in the
  // transaction is not queued again. Outside a transaction (the write
  // already stored) it runs as afterWriteUnits does. What it throws is
  // dropped: the commit stands.
  void afterCommit(const QString& key, std::function<void()> work);

  // Numbering across workstations: inside an open transaction, waits until no
  // other workstation's transaction holds the numbering of `name` (usually the
  // table that receives the number) and holds it until commit or rollback.
  // Take the number and write the row under it in the same transaction.
  // The numbering of one name in two catalogs is held apart.
  // Outside a transaction it does nothing.
  void lockNumbering(const QString& name);

  // Catalogs on the same server as this connection.
  bool catalogExists(const QString& catalog);
  void createCatalog(const QString& catalog);
  void dropCatalog(const QString& catalog);
  QStringList catalogs();

  // Schema of the connection's catalog (or "catalog.table").
  bool tableExists(const QString& table);
  std::vector<ColumnInfo> columns(const QString& table);
  // Widens a text column to `length` characters; a wider or unlimited column
  // (or a missing one) is left as it is. True when the column was changed.
  bool widenTextColumn(const QString& table, const QString& column, int length);

  // The text a statement becomes on this connection's engine.
  QString translate(const QString& sql) const;

  // Locks of the server session that outlast a unit of work (the mark of a
  // company open at this workstation, run locks), by key: taken here (a
  // session advisory lock on the key's hash, waiting as a statement waits
  // for a lock; `shared` takes it shared), given back by releaseSessionLock
  // or when the connection closes; nothing on the embedded database. A
  // session the server ended takes them with it: the connection that opens
  // a new one takes each again before any other statement; one that another
  // workstation holds now is lost, and every statement of this connection
  // is then refused with `lostText` (a text for the user) until it is given
  // back, so the run or window that relied on it stops with nothing more
  // written. The server lets the key go with the ended session, and another
  // workstation may take it and give it back before the new session is
  // there: every one that takes a key alone (an exclusive hold here,
  // takeAloneInTransaction) records on the server that it took it, and the
  // new session that finds a take it did not make counts the key as lost
  // too. While one is held on the program's main thread, a session ended
  // while the program waits between actions is opened anew on a thread of
  // its own, so the windows keep working, and its locks are taken again
  // within a second of its coming (keepSessionLocks), not only at the next
  // statement.
  // `record` is what the hold leaves on the server beside the lock, for
  // those who must know who holds it while the holder's session is gone (a
  // company open here); empty statements for none. `write` runs once the
  // lock is taken (a failure gives the lock back); `check` is read by every
  // new session after it took the lock again: no row, and the record went
  // meanwhile (another workstation settled it), so the lock is lost too;
  // `release` runs when the lock is given back or the connection closes
  // while its session lives (a record left by a session that is gone is
  // settled by its holder's next start). Given back while a unit of work is
  // open, the lock and its record stay until the unit ends; a connection
  // closed then undoes the unit first.
  struct Statement {
    QString sql;
    Params params;
  };
  struct SessionRecord {
    Statement write, check, release;
  };
  void holdSessionLock(const QString& key, bool shared, const QString& lostText, const SessionRecord& record);
  void releaseSessionLock(const QString& key);
  // The keys held now (each as often as it was taken), and those lost.
  QStringList sessionLocks() const;
  QStringList lostSessionLocks() const;
  // Inside an open transaction, takes `key` alone until the transaction
  // ends, without waiting: false when a session holds it (holdSessionLock of
  // a workstation). Taken, the take is recorded (as holdSessionLock says),
  // with the transaction: a take rolled back did nothing. True on the
  // embedded database, which has no session locks.
  bool takeAloneInTransaction(const QString& key);

 private:
  friend void keepSessionLocks();
  // The session is there and answers (isOpen() is also true for a
  // connection whose session the server ended: it opens a new one).
  bool live() const;
  Backend& backend() const;
  // As backend(), but the writes this connection has queued stay queued
  // (those of the thread's other connections are answered first).
  Backend& backendKeepingQueue() const;
  friend class QueuedWrites;
  friend class WritesAtOnce;
  int atOnce_ = 0;  // WritesAtOnce alive on this connection
  QString connectionString_;
  int commandTimeout_ = 30;
  int connectionTimeout_ = 15;
  std::unique_ptr<Backend> backend_;
  // A session the server ended: the connection opens a new one through the
  // same string at the next statement once no unit of work it interrupted
  // is still open here (Reason::ConnectionLost meanwhile). The ended
  // session's engine is kept closed until the connection goes, as prepared
  // statements and results may still name it.
  // A reopen that failed leaves the connection lost (`lost_`): the next
  // statement tries again, refused with Reason::ConnectionLost meanwhile.
  void reopenLost();
  std::vector<std::unique_ptr<Backend>> lostBackends_;
  bool lost_ = false;
  // A new session being opened on a thread of its own (keepSessionLocks);
  // the next statement waits for it rather than open another.
  struct PendingOpen;
  std::shared_ptr<PendingOpen> pending_;
  void reopenInBackground();
  enum class Pending { None, Opening, Failed, Opened };
  Pending pendingState() const;
  void takeNewSession(std::unique_ptr<Backend> b);
  [[nodiscard]] Error lostError(const Error& e);
  struct SessionLock {
    QString key;
    bool shared = false;
    QString lostText;
    bool lost = false;
    qint64 takes = 0;  // the key's recorded takes when this session took it
    SessionRecord record;
  };
  // The record of a live hold removed from the server (nothing said: its
  // holder's next start settles one left behind).
  void releaseRecord(const SessionLock& l);
  // Holds given back while a unit of work was open: given back when it ends.
  QStringList releaseAfterUnit_;
  std::vector<SessionLock> sessionLocks_;
  void retakeSessionLocks();
  int reading_ = 0;  // forEachRow running: its rows may turn the event loop
  // The numbers of the nested units open as savepoints: the next one takes
  // the highest plus one, so a run that opens a unit per document names the
  // same few savepoints again, and a unit never takes the name of one still
  // open (even when an outer unit ended before an inner one).
  friend class NestedTransaction;
  std::vector<int> openUnits_;
  // Who opened the units of work open now (the transaction first, then the
  // nested units): the caller and whether it writes.
  friend struct UnitRegistry;
  struct UnitRecord {
    QString caller;
    bool write = true;
    int savepoint = 0;  // the nested unit's number; 0 for the transaction
  };
  std::vector<UnitRecord> units_;
  // What waits for the commit (afterCommit), and where each savepoint open
  // now began in it.
  struct AfterCommit {
    QString key;
    std::function<void()> work;
  };
  std::vector<AfterCommit> afterCommit_;
  QSet<QString> afterCommitKeys_;
  std::vector<std::pair<QString, std::size_t>> afterCommitMarks_;
  void committed();
  void dropAfterCommit(std::size_t from);
  void unitOpened(const std::source_location& where, bool write, int savepoint);
  void unitClosed(int savepoint);
  void transactionEnded();
};

// Whether a unit of work writes. A reading unit only reads (a consistent view
// of several tables) and holds no write lock.
// A unit that writes late (WriteLater) reads first and takes the write lock
// of the embedded database only at its first write, so that while it reads
// (or its program stands still) it keeps no other workstation from writing;
// when another has written since it began reading, its first write is
// refused. On the server it is a writing unit like any other.
enum class UnitKind { Write, Read, WriteLater };

// What wraps every commit of this thread's transactions while it is set (the
// maintenance guard's lease): it is given the connection and the commit
// itself, and either commits through it or raises db::Error, leaving the
// transaction open for its owner to roll back. A commit made by the wrapper
// itself is not wrapped again. Returns the wrapper it replaces.
using CommitWrapper = std::function<void(Connection&, const std::function<void()>& commit)>;
CommitWrapper setCommitWrapper(CommitWrapper wrapper);

class Transaction {
 public:
  explicit Transaction(Connection& c, UnitKind kind = UnitKind::Write,
                       std::source_location where = std::source_location::current())
      : c_(c) {
    if (kind == UnitKind::Read) c_.beginRead(where);
    else if (kind == UnitKind::WriteLater) c_.beginWriteLater(where);
    else c_.begin(where);
  }
  ~Transaction() {
    if (!done_) try { c_.rollback(); } catch (...) {}
  }
  void commit() { c_.commit(); done_ = true; }
  // Undoes the work now, before the end of the scope (say, to show a message
  // without holding the transaction's locks).
  void rollback() {
    if (done_) return;
    done_ = true;
    c_.rollback();
  }
 private:
  Connection& c_;
  bool done_ = false;
};

// A stretch of writes whose answers a routine reads itself: the connection
// queues its writes inside a transaction on its own (Connection::execute),
// and also inside a WritesAtOnce, which it lifts while it lives (a run that
// tells each record's refusal where it is written may write a stretch whose
// failure it handles as one, without a round trip per statement); wait()
// reads the answers of what was queued now and throws the first failure
// among them here, for a routine that reports its own failures. A stretch
// that lifted a WritesAtOnce and ends without wait() reads its answers as it
// ends: a failure then fails the commit and the writes after it run at once
// again.
class QueuedWrites {
 public:
  explicit QueuedWrites(Connection& c) : c_(c), lifted_(c.atOnce_) { c_.atOnce_ = 0; }
  ~QueuedWrites();
  void wait() const { c_.backend(); }
  QueuedWrites(const QueuedWrites&) = delete;
  QueuedWrites& operator=(const QueuedWrites&) = delete;

 private:
  Connection& c_;
  int lifted_;  // the WritesAtOnce alive when it began
};

// While it lives, every write on the connection runs at once and waits for
// its answer, as outside a transaction: for a run whose records each report
// their own refusal where they are written (a record named in its message,
// a question asked per record).
class WritesAtOnce {
 public:
  explicit WritesAtOnce(Connection& c) : c_(c) {
    c_.backend();  // what was queued before is answered now
    ++c_.atOnce_;
  }
  ~WritesAtOnce() { --c_.atOnce_; }
  WritesAtOnce(const WritesAtOnce&) = delete;
  WritesAtOnce& operator=(const WritesAtOnce&) = delete;

 private:
  Connection& c_;
};

// A unit of work that nests: a transaction of its own when none is open on
// the connection, else a savepoint inside the caller's. commit() ends it (the
// savepoint's work then waits for the caller's commit); leaving it without
// commit undoes only its own work, and the caller's transaction stays open.
class NestedTransaction {
 public:
  explicit NestedTransaction(Connection& c, UnitKind kind = UnitKind::Write,
                             std::source_location where = std::source_location::current());
  ~NestedTransaction();
  NestedTransaction(const NestedTransaction&) = delete;
  NestedTransaction& operator=(const NestedTransaction&) = delete;
  void commit();
  void rollback();
  bool nested() const { return !savepoint_.isEmpty(); }
  bool active() const { return !done_; }

 private:
  void leave();
  Connection& c_;
  QString savepoint_;
  bool done_ = false;
  int unit_ = 0;  // its number among the connection's open units; 0 when not counted
};

// ---- Open units of work ------------------------------------------------------
// No message box, question or event-loop turn while a writing unit of work is
// open: the unit holds its locks (on the embedded database the write lock of
// the whole file and of every catalog attached to it) for as long as the box
// waits, and every other workstation's save waits with it. A run asks first,
// then writes (reading again under the lock), or shows its warnings after the
// commit. The message seam and the user interface's event-loop helper ask
// checkNoOpenWriteUnit before they show or turn.

// A unit of work open on one of this thread's connections.
struct OpenUnit {
  QString catalog;
  QString caller;  // "src/area/File.cpp:123 (Function)" where the unit was opened
  UnitKind kind = UnitKind::Write;
};
// This thread's open units, each connection's outermost first.
std::vector<OpenUnit> openUnits();
// The first writing unit open on any of this thread's connections.
std::optional<OpenUnit> openWriteUnit();

// What is done when a box or an event-loop turn comes while a writing unit is
// open (`what`: the box's text, or what turns the event loop). By default a
// warning on the debug output; the program writes it to the error log, the
// test programs fail the running test. Returns the one it replaces.
using OpenUnitReport = std::function<void(const QString& what, const OpenUnit& unit)>;
OpenUnitReport setOpenUnitReport(OpenUnitReport report);
// True when no writing unit is open; otherwise reports it and returns false.
// The box is shown all the same: the check names the fault, it does not
// change what the user sees.
bool checkNoOpenWriteUnit(const QString& what);

// Runs `show` (a box that only tells: an error window, a notice) at once when
// no writing unit of work is open on this thread and no run or numbering lock
// is held, else as soon as the last one has ended (committed or rolled back,
// the lock released), in the order given: what a run finds inside its unit or
// under its lock is shown after it. Exceptions `show` throws are
// dropped (it may run while a unit unwinds).
void afterWriteUnits(std::function<void()> show);

// A run over one catalog that spans several transactions (its work in one
// catalog, then its marks in another): while it is held, a run of the same
// name over the same catalog on another workstation waits. The wait lasts
// the connection's command timeout at most (0 waits without limit), then
// fails with kErrTimeout. On the embedded database it is a lock on a file
// beside the catalog's file (released by the system if the program dies);
// on the server a session lock of the connection. The connection must stay
// open while the lock is held.
// On the server a RunLock is one of the connection's session locks (see
// Connection::holdSessionLock): a lost session that another workstation's
// run took meanwhile stops this run at its next statement.
class RunLock {
 public:
  RunLock(Connection& c, const QString& name);
  ~RunLock();
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

 private:
  Connection& c_;
  QString key_;
  int fd_ = -1;
};

// An open connection for a connection string, shared by the calls that name the
// same string. Each call behaves as if on its own connection: a transaction
// an earlier call's statements began and left open ends (rolled back) with
// that call. A unit of work still open on it is never ended by another
// call: while one is, the call is refused (Error naming who opened it), as
// the unit's work would otherwise be lost or joined unseen.
Connection& pooled(const QString& connectionString);
void clearPool();

// For every connection of this thread that holds session locks and has no
// unit of work open: for a session the server ended a new one is opened on a
// thread of its own, and taken with its locks once it is there (a timer of
// the main thread's event loop does this every second while such a lock is
// held, never waiting for the server). A down server is tried again later.
void keepSessionLocks();

// ---- Text helpers (the same text serves both engines) --------------------
// A string literal: apostrophes doubled, wrapped in apostrophes. A text that
// holds NUL is refused (Error), as bound values are.
QString quote(const QString& text);
// Concatenation of expressions: "(a || b || c)".
QString concat(const QStringList& expressions);
// The tail that keeps the first n rows: " LIMIT n".
QString limit(int n);
// A date literal that every engine reads as day, month and year.
QString dateLiteral(const QDate& date);
QString dateTimeLiteral(const QDateTime& dateTime);
// CREATE TABLE <table> AS <select>  (in place of SELECT ... INTO).
QString createTableAs(const QString& table, const QString& select);

// The name of a work table that every workstation fills on its own:
// the cleaned computer name (letters and digits) followed by the base name,
// e.g. workTable("PC01", "lisfac") == "PC01lisfac".
QString workTable(const QString& cleanedComputerName, const QString& baseName);

// The empty date: 01/01/1900.
QDate emptyDate();

// Date and time field types.
bool isDateType(int fieldType);

}  // namespace db
