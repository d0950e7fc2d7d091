// The server engine: one PostgreSQL database for the office, one schema per
// catalog. The connection's catalog comes first on the search path; the
// functions the statements expect live in schema morvan_sys.

#include "db/Backend.h"
#include "db/SqlFunctions.h"
#include "db/StatementCache.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <QSet>
#include <QUrl>

#include <poll.h>
#include <libpq-fe.h>

namespace db {
namespace {

constexpr unsigned kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700, kFloat8 = 701,
                   kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184,
                   kNumeric = 1700, kBytea = 17;

QString conninfoOf(const ConnectionInfo& info) {
  QString s = info.server.trimmed();
  if (s.startsWith("pg:", Qt::CaseInsensitive)) s = s.mid(3).trimmed();
  // Credentials named in the connection string; otherwise libpq takes them
  // from its environment or password file.
  QString extra;
  auto esc = [](QString v) { return "'" + v.replace('\\', "\\\\").replace('\'', "\\'") + "'"; };
  if (!info.user.isEmpty()) extra += " user=" + esc(info.user);
  if (!info.password.isEmpty()) extra += " password=" + esc(info.password);
  // libpq waits at least 2 seconds; 0 would wait without limit
  const int timeout = info.connectTimeout < 0 ? 15 : info.connectTimeout;
  if (timeout > 0) extra += QStringLiteral(" connect_timeout=%1").arg(qMax(2, timeout));
  if (s.startsWith("postgres", Qt::CaseInsensitive)) {
    // URI form: credentials go as parameters
    if (!extra.isEmpty()) {
      QString q;
      if (!info.user.isEmpty()) q += "user=" + QUrl::toPercentEncoding(info.user);
      if (!info.password.isEmpty()) q += QString(q.isEmpty() ? "" : "&") + "password=" + QUrl::toPercentEncoding(info.password);
      s += (s.contains('?') ? "&" : "?") + q;
    }
    if (timeout > 0) s += QStringLiteral("%1connect_timeout=%2").arg(s.contains('?') ? "&" : "?").arg(qMax(2, timeout));
    return s;
  }
  return s + extra;
}

QString schemaOf(const QString& catalog) { return catalog.trimmed().toLower(); }

QString qi(const QString& ident) {
  QString t = ident;
  t.replace('"', "\"\"");
  return '"' + t + '"';
}

Error pgError(PGresult* r, PGconn* c, const QString& statement) {
  QString msg = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(c)).trimmed();
  const char* st = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  const QString state = st ? QString::fromLatin1(st) : QString();
  // A statement cancelled by the command time-out (statement_timeout), a lock
  // not granted in time: the provider's time-out error.
  if (state == "57014" || state == "55P03") return Error(kErrTimeout, kTimeoutMessage, statement);
  const bool missing = state == "42P01";
  Error e(missing ? kErrObjectMissing : kErrCommand, msg, statement);
  using R = Error::Reason;
  // The session ended by the server (an administrator's end of it, a
  // shutdown, a broken link): the connection is lost, not the statement refused.
  if ((c && PQstatus(c) != CONNECTION_OK) || state.startsWith(QLatin1String("08")) || state == "57P01" ||
      state == "57P02" || state == "57P03")
    return e.withReason(R::ConnectionLost);
  e.withReason(R::Engine);
  static const std::pair<const char*, R> motivos[] = {{"23514", R::Check},      {"23502", R::NotNull},
                                                      {"23505", R::Unique},     {"23503", R::ForeignKey},
                                                      {"22001", R::TooLong},    {"22003", R::OutOfRange},
                                                      {"22P02", R::Type},       {"22007", R::Type},
                                                      {"22008", R::OutOfRange}};
  for (const auto& [codigo, motivo] : motivos)
    if (state == QLatin1String(codigo)) e.withReason(motivo);
  // disk_full: the server's disk, named by the server
  if (state == "53100") {
    const char* h = c ? PQhost(c) : nullptr;
    return Error(e.number(), msg + kMarcaDiscoLleno + (h && *h ? QString::fromUtf8(h) : QStringLiteral("servidor")),
                 statement)
        .withReason(R::Engine);
  }
  return e;
}

struct Result {
  PGresult* r = nullptr;
  ~Result() { PQclear(r); }
};

// A result as the server sent it; values become QVariants as they are read.
class PgRows final : public RowSource {
 public:
  PgRows(PGresult* r, std::vector<unsigned> oids) : r_(r), oids_(std::move(oids)), count_(PQntuples(r)) {}
  ~PgRows() override { PQclear(r_); }
  long count() const override { return count_; }
  QVariant value(long row, int c) const override {
    const int i = int(row);
    // a null has no bytes: only an empty value need be asked whether it is one
    const int len = PQgetlength(r_, i, c);
    if (len == 0 && PQgetisnull(r_, i, c)) return {};
    const char* v = PQgetvalue(r_, i, c);
    switch (oids_[size_t(c)]) {
      case kBool: return int(v[0] == 't');  // flags read as 0 or 1 on every engine
      case kInt8: return QByteArrayView(v, len).toLongLong();
      case kInt2:
      case kInt4: return QByteArrayView(v, len).toInt();
      case kFloat4:
      case kFloat8:
      case kNumeric: return QByteArrayView(v, len).toDouble();
      case kDate:
      case kTimestamp:
      case kTimestampTz: return parseStoredDate(QString::fromLatin1(v, len));
      case kBytea: {
        size_t n = 0;
        unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
        QByteArray out(reinterpret_cast<const char*>(b), qsizetype(n));
        PQfreemem(b);
        return out;
      }
      default: return textOf(v, len);
    }
  }
  // A text as value() gives it, without the QVariant.
  bool text(long row, int c, QString& out) const override {
    switch (oids_[size_t(c)]) {
      case kBool:
      case kInt8:
      case kInt2:
      case kInt4:
      case kFloat4:
      case kFloat8:
      case kNumeric:
      case kDate:
      case kTimestamp:
      case kTimestampTz:
      case kBytea: return false;
      default: break;
    }
    const int i = int(row);
    const int len = PQgetlength(r_, i, c);
    if (len == 0 && PQgetisnull(r_, i, c)) return false;
    textInto(out, PQgetvalue(r_, i, c), len);
    return true;
  }
  // A number as value().toDouble() gives it, without the QVariant: a whole
  // number as it is, a decimal's text read to the nearest double (as Qt's
  // reading gives it; any text that is not a plain decimal, an infinity or
  // a NaN, read by Qt itself).
  bool number(long row, int c, double& out) const override {
    const unsigned oid = oids_[size_t(c)];
    if (oid != kBool && oid != kInt2 && oid != kInt4 && oid != kInt8 && oid != kFloat4 && oid != kFloat8 &&
        oid != kNumeric)
      return false;
    const int i = int(row);
    const int len = PQgetlength(r_, i, c);
    if (len == 0 && PQgetisnull(r_, i, c)) return false;
    const char* v = PQgetvalue(r_, i, c);
    if (oid == kBool) {
      out = v[0] == 't' ? 1.0 : 0.0;
      return true;
    }
    if (oid == kInt2 || oid == kInt4 || oid == kInt8) {
      long long n = 0;
      const auto [fin, ec] = std::from_chars(v, v + len, n);
      out = ec == std::errc() && fin == v + len ? double(n) : value(row, c).toDouble();
      return true;
    }
    const auto [fin, ec] = std::from_chars(v, v + len, out);
    if (ec != std::errc() || fin != v + len) out = QByteArrayView(v, len).toDouble();
    return true;
  }

 private:
  PGresult* r_;
  std::vector<unsigned> oids_;
  long count_;
};

class PgBackend final : public Backend {
 public:
  ~PgBackend() override { close(); }
  Engine engine() const override { return Engine::PostgreSQL; }

  void open(const ConnectionInfo& info) override {
    catalog_ = info.catalog.trimmed();
    const QByteArray conninfo = conninfoOf(info).toUtf8();
    static const QString kRefused =
        QString::fromUtf8("No se puede conectar con el servidor de la base de datos: no existe o no permite el acceso. ");
    {
      // A server string libpq cannot read: its own message would quote the
      // string, password included.
      char* err = nullptr;
      PQconninfoOption* opts = PQconninfoParse(conninfo.constData(), &err);
      if (!opts) {
        PQfreemem(err);
        throw Error(kErrGeneral, kRefused + QString::fromUtf8("No se puede leer la cadena de conexión del servidor."));
      }
      PQconninfoFree(opts);
    }
    conn_ = PQconnectdb(conninfo.constData());
    if (PQstatus(conn_) != CONNECTION_OK) {
      const QString msg = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
      PQfinish(conn_);
      conn_ = nullptr;
      qWarning("morvan: %s", qPrintable(msg));  // the library's text, for the log
      throw Error(kErrGeneral, kRefused.trimmed());
    }
    // Notices are dropped, except while the support is installed: what could
    // not be installed goes to the program's warnings.
    // The server's word that it ends an idle session (a restart, an
    // administrator's end of it) comes as such a notice: the session counts
    // as lost from then on (stillOpen), before the socket's end is read.
    PQsetNoticeReceiver(
        conn_,
        [](void* self, const PGresult* r) {
          auto* b = static_cast<PgBackend*>(self);
          const char* gravedad = PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED);
          if (gravedad && (qstrcmp(gravedad, "FATAL") == 0 || qstrcmp(gravedad, "PANIC") == 0)) b->ended_ = true;
          if (b->installing_) b->installNotices_ << QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        },
        this);
    // Literals keep backslashes as ordinary characters whatever the server,
    // the role or the environment set: db::quote relies on it.
    run("SET standard_conforming_strings TO on");
    if (QByteArray(PQparameterStatus(conn_, "standard_conforming_strings")) != "on") {
      close();
      throw Error(kErrGeneral, kRefused + QString::fromUtf8("El servidor no conserva las barras inversas de los textos (standard_conforming_strings)."));
    }
    ensureSupport();
    if (!catalog_.isEmpty() && !catalogExists(catalog_)) {
      close();
      throw Error(kErrGeneral,
                  QString::fromUtf8("No se puede abrir la base de datos «%1»: el inicio de sesión ha fallado.").arg(catalog_))
          .withReason(Error::Reason::CatalogMissing);
    }
    QString path = catalog_.isEmpty() ? QString() : qi(schemaOf(catalog_)) + ", ";
    run("SET search_path TO " + path + "morvan_sys, public");
    run("SET datestyle TO 'ISO, DMY'");
    run("SET client_min_messages TO warning");
  }

  void close() override {
    *alive_ = false;
    for (Queued& q : queued_)
      if (q.answer) {
        q.answer->owner = nullptr;
        q.answer->error = Error(kErrClosed, QString::fromUtf8("No se puede hacer la operación: la conexión o la consulta de la base de datos está cerrada."), q.sql);
      }
    queued_.clear();
    pipelined_ = false;
    failure_.reset();
    queueClosed(this);
    cache_.clear();
    pendingDeallocate_.clear();
    if (conn_) {
      PQfinish(conn_);
      conn_ = nullptr;
    }
  }
  // A connection the server has dropped counts as closed, so that the pool
  // opens a fresh one.
  bool isOpen() const override { return conn_ != nullptr && !ended_ && PQstatus(conn_) == CONNECTION_OK; }
  // An idle session the server ended has its word (and the socket's end)
  // waiting to be read: read now, without waiting, it marks the connection
  // lost before a statement is sent on it.
  bool stillOpen() override {
    if (!isOpen()) return false;
    if (pipelined_ || PQtransactionStatus(conn_) != PQTRANS_IDLE) return true;
    // The server's word and then the socket's end: read while there is
    // something to read (a few times at most: a notice may come any time).
    // What was read is parsed (PQisBusy), so the word is heard even when
    // the socket's end has not come yet.
    pollfd p{PQsocket(conn_), POLLIN, 0};
    for (int vez = 0; vez < 4 && ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0; ++vez) {
      if (PQconsumeInput(conn_) == 0 || PQstatus(conn_) != CONNECTION_OK) return false;
      PQisBusy(conn_);
      if (ended_) return false;
      p.revents = 0;
    }
    return !ended_ && PQstatus(conn_) == CONNECTION_OK;
  }

  QString translate(const QString& sql) override { return translateFor(sql).text; }

  RecordsetPtr query(const QString& sql, const Params& params) override {
    PgCached* e = nullptr;
    PGresult* r = runStatement(sql, params, false, &e);
    return toRecordset(r, true, e);
  }

  // Carried over and run unprepared, in one trip; the kept statements stay.
  RecordsetPtr queryOnce(const QString& sql, const Params& params) override {
    const Translation tr = translateFor(sql);
    if (tr.isDdl) return query(sql, params);
    return toRecordset(exec(tr, params, sql));
  }
  long long executeOnce(const QString& sql, const Params& params) override {
    const Translation tr = translateFor(sql);
    if (tr.isDdl) return execute(sql, params);
    Result res{exec(tr, params, sql)};
    return QByteArray(PQcmdTuples(res.r)).toLongLong();
  }

  long long execute(const QString& sql, const Params& params) override {
    Result res{runStatement(sql, params)};
    return QByteArray(PQcmdTuples(res.r)).toLongLong();
  }

  // A statement prepared on the server; released there when it is no longer
  // needed. It outlives its connection only as a statement that can no longer
  // run.
  struct PgPrepared final : Prepared {
    PgBackend* owner;
    std::shared_ptr<bool> alive;
    QByteArray name;
    QString sql;
    int nparams = 0;
    std::vector<bool> textParams;  // the values that meet a text
    ~PgPrepared() override {
      if (!*alive || !owner->conn_) return;
      // with answers still to come it goes at the next chance: reading them
      // here would lose a failure that the commit must report
      if (owner->pipelined_) owner->pendingDeallocate_ += "DEALLOCATE " + name + ";";
      else PQclear(PQexec(owner->conn_, ("DEALLOCATE " + name).constData()));
    }
    void check(const Params& params) const {
      if (!*alive || !owner->conn_) throw Error(kErrClosed, QString::fromUtf8("No se puede hacer la operación: la conexión o la consulta de la base de datos está cerrada."), sql);
      for (qsizetype i = 0; i < params.size() && size_t(i) < textParams.size(); ++i)
        if (textParams[size_t(i)] && params[i].typeId() == QMetaType::QByteArray)
          throw Error(kErrCommand, kBytesInTextMessage, sql);
    }
    bool queue(const Params& params) override {
      check(params);
      if (!owner->pipelined_ && PQtransactionStatus(owner->conn_) != PQTRANS_INTRANS) return false;
      QByteArray texts;
      std::vector<const char*> values;
      owner->paramArrays(params, texts, values);
      return owner->send(name, values, sql, nullptr);
    }
    void run(const Params& params) override {
      check(params);
      owner->drainQueued(true);
      QByteArray texts;
      std::vector<const char*> values;
      owner->paramArrays(params, texts, values);
      Result r{PQexecPrepared(owner->conn_, name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0)};
      const auto st = PQresultStatus(r.r);
      if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw pgError(r.r, owner->conn_, sql);
    }
  };
  std::unique_ptr<Prepared> prepare(const QString& sql) override {
    const Translation tr = translateFor(sql);
    ensureDomains(tr.text);
    auto p = std::make_unique<PgPrepared>();
    p->owner = this;
    p->alive = alive_;
    p->sql = sql;
    p->writes = statementKind(sql) == StatementKind::Writes;
    p->name = QByteArray("morvan_stmt_") + QByteArray::number(++stmtCounter_);
    Result r{PQprepare(conn_, p->name.constData(), tr.text.toUtf8().constData(), 0, nullptr)};
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK) throw pgError(r.r, conn_, sql);
    // what each value meets, so that bytes never go into a text
    Result d{PQdescribePrepared(conn_, p->name.constData())};
    if (PQresultStatus(d.r) == PGRES_COMMAND_OK)
      for (int i = 0; i < PQnparams(d.r); ++i) p->textParams.push_back(isTextType(PQparamtype(d.r, i)));
    return p;
  }

  void begin() override {
    failure_.reset();
    run("BEGIN");
  }
  void beginRead() override {
    failure_.reset();
    run("BEGIN READ ONLY");
  }
  // A queued write that failed has ended the transaction on the server,
  // whose COMMIT would then roll back without a word: the failure is thrown
  // and the transaction is left for its owner to roll back.
  void commit() override {
    if (failure_) throw *failure_;
    run("COMMIT");
  }
  void rollback() override {
    failure_.reset();
    if (inTransaction()) run("ROLLBACK");
  }
  bool inTransaction() const override {
    if (!conn_) return false;
    // writes are queued only inside a transaction, which they keep open
    if (pipelined_) return true;
    const auto s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
  }
  void savepoint(const QString& name) override { run("SAVEPOINT " + name); }
  void releaseSavepoint(const QString& name) override { run("RELEASE SAVEPOINT " + name); }
  void rollbackToSavepoint(const QString& name) override {
    // a failure queued since the savepoint goes with it (what came before
    // it was read when the savepoint was taken)
    failure_.reset();
    if (inTransaction()) run("ROLLBACK TO SAVEPOINT " + name);
  }
  void setTimeout(int seconds) override {
    if (conn_) run(QStringLiteral("SET statement_timeout TO %1").arg(qMax(0, seconds) * 1000));
  }

  bool catalogExists(const QString& c) override {
    auto rs = rawQuery("SELECT 1 FROM pg_namespace WHERE nspname = $1", {schemaOf(c)});
    return !rs->eof();
  }
  void createCatalog(const QString& c) override {
    if (catalogExists(c)) throw Error(kErrCommand, QString::fromUtf8("Ya existe la base de datos «%1».").arg(c.trimmed()));
    run("CREATE SCHEMA " + qi(schemaOf(c)));
  }
  void dropCatalog(const QString& c) override {
    if (!catalogExists(c))
      throw Error(kErrCommand, QString::fromUtf8("No se puede borrar la base de datos «%1»: no existe.").arg(c.trimmed()));
    run("DROP SCHEMA " + qi(schemaOf(c)) + " CASCADE");
  }
  QStringList catalogs() override {
    QStringList out;
    auto rs = rawQuery(
        "SELECT nspname FROM pg_namespace WHERE nspname NOT LIKE 'pg\\_%' AND nspname NOT IN "
        "('information_schema','public','morvan_sys') ORDER BY 1",
        {});
    for (; !rs->eof(); rs->moveNext()) out << rs->value(0).toString();
    return out;
  }

  bool tableExists(const QString& table) override {
    QString schema, name;
    split(table, schema, name);
    auto rs = rawQuery("SELECT 1 FROM information_schema.tables WHERE table_schema = $1 AND table_name = $2",
                       {schema, name});
    return !rs->eof();
  }

  std::vector<ColumnInfo> columns(const QString& table) override {
    QString schema, name;
    split(table, schema, name);
    // What the standard columns view gives (the type's name, a domain's
    // through its base type; the length of a text; the domain; whether a
    // Null is allowed), read from the catalog itself: the view takes the
    // server some milliseconds to plan on every read.
    auto rs = rawQuery(
        "SELECT a.attname, format_type(CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE a.atttypid END, NULL), "
        "information_schema._pg_char_max_length(information_schema._pg_truetypid(a.*, t.*), "
        "information_schema._pg_truetypmod(a.*, t.*)), CASE WHEN t.typtype = 'd' THEN t.typname END, "
        "CASE WHEN a.attnotnull OR (t.typtype = 'd' AND t.typnotnull) THEN 'NO' ELSE 'YES' END "
        "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
        "JOIN pg_type t ON t.oid = a.atttypid WHERE n.nspname = $1 AND c.relname = $2 "
        "AND c.relkind IN ('r', 'v', 'f', 'p') AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
        {schema, name});
    std::vector<ColumnInfo> out;
    for (; !rs->eof(); rs->moveNext()) {
      ColumnInfo ci;
      ci.name = rs->value(0).toString();
      const QString domain = rs->value(3).toString();
      if (domain.startsWith("vchar_")) {
        ci.type = "NVARCHAR";
        ci.length = domain.mid(6).toInt();
      } else if (domain == "vtext") {
        ci.type = "NTEXT";
      } else if (domain == "vbit") {
        ci.type = "BIT";
      } else {
        ci.type = rs->value(1).toString().toUpper();
        ci.length = rs->value(2).toInt();
      }
      ci.nullable = rs->value(4).toString() == "YES";
      out.push_back(ci);
    }
    return out;
  }

 private:
  friend struct PgPrepared;

  void split(const QString& table, QString& schema, QString& name) {
    QStringList parts = table.trimmed().split('.');
    for (QString& p : parts) p = p.remove('[').remove(']').trimmed();
    parts.removeAll(QString());
    if (parts.size() >= 3 && parts[1].compare("dbo", Qt::CaseInsensitive) == 0) parts.removeAt(1);
    if (parts.size() == 2 && parts[0].compare("dbo", Qt::CaseInsensitive) == 0) parts.removeAt(0);  // dbo.table
    name = parts.isEmpty() ? QString() : parts.last();
    name = name.toLower();
    schema = parts.size() >= 2 ? schemaOf(parts.first()) : schemaOf(catalog_);
  }

  Translation translateFor(const QString& sql) {
    TranslateContext ctx{Engine::PostgreSQL, catalog_, {}};
    return translateSql(sql, ctx);
  }

  // One row of one column, or empty (the query failed or gave no row).
  QString single(const QString& sql, const QStringList& params = {}) {
    try {
      auto rs = rawQuery(sql, params);
      return rs->eof() ? QString() : rs->value(0).toString();
    } catch (const Error&) {
      return {};
    }
  }

  // From here on the session acts as the role (its rights, the owner of what
  // it creates).
  void actAs(const QString& role) { run("SET ROLE " + qi(role)); }

  // An office shared by several logins: the session acts as the group that
  // owns morvan_sys, when this login is one of its members, so that every
  // workstation reads, changes and creates the office's objects with the same
  // rights and everything the program creates belongs to the group.
  void actAsOfficeGroup() {
    const QString owner = single(
        "SELECT o.rolname FROM pg_namespace n JOIN pg_roles o ON o.oid = n.nspowner WHERE n.nspname = 'morvan_sys' "
        "AND o.rolname <> current_user AND NOT o.rolsuper AND pg_has_role(o.oid, 'MEMBER')");
    if (!owner.isEmpty()) actAs(owner);
  }

  // The group a new database is set up for: the office's group setting, when
  // such a role exists and this login may act as it. The group may then need
  // the right to create schemas in the database, which its owner gives.
  QString groupForSetUp() {
    const QString group = officeGroup();
    const QString member = single(
        "SELECT rolname FROM pg_roles WHERE rolname = $1 AND rolname <> current_user AND NOT rolsuper "
        "AND pg_has_role(oid, 'MEMBER')",
        {group});
    if (member.isEmpty()) return {};
    if (single("SELECT has_database_privilege($1, current_database(), 'CREATE')", {group}) != "1") {
      Result g{PQexec(conn_, ("GRANT CONNECT, CREATE, TEMPORARY ON DATABASE " + qi(single("SELECT current_database()")) +
                              " TO " + qi(group))
                                 .toUtf8()
                                 .constData())};
      if (PQresultStatus(g.r) != PGRES_COMMAND_OK) {
        qWarning("morvan: the group %s may not create schemas in this database (GRANT CREATE ON DATABASE ... TO %s, "
                 "as its owner); the database is set up for this login alone",
                 qPrintable(group), qPrintable(group));
        return {};
      }
    }
    return group;
  }

  void ensureSupport() {
    actAsOfficeGroup();
    auto installed = [&] {
      Result r{PQexec(conn_, "SELECT morvan_sys.support_version()")};
      return PQresultStatus(r.r) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(r.r, 0, 0)).toInt() >= kPgSupportVersion;
    };
    if (installed()) return;
    // An office that belongs to a group this login is not a member of: say
    // so, rather than try to set the database up again.
    const QString grupo = single(
        "SELECT o.rolname FROM pg_namespace n JOIN pg_roles o ON o.oid = n.nspowner WHERE n.nspname = 'morvan_sys' "
        "AND NOT o.rolcanlogin AND NOT o.rolsuper AND NOT pg_has_role(o.oid, 'MEMBER') AND NOT (SELECT rolsuper FROM "
        "pg_roles WHERE rolname = current_user)");
    if (!grupo.isEmpty())
      throw Error(kErrNotInOfficeGroup,
                  QStringLiteral("El usuario %1 del servidor no es del grupo %2 de la oficina: no puede trabajar en "
                                 "ella. El administrador del servidor lo añade al grupo (MorvanInstala --server ... "
                                 "--puesto %1).")
                      .arg(single("SELECT session_user"), grupo));
    // First use of this database: install the functions once, under a lock so
    // that two workstations starting together do not collide. The wait for
    // the other one is bounded like any statement's.
    run("SET statement_timeout TO 60000");
    run("SELECT pg_advisory_lock(774411)");
    QString err;
    bool ok = true;
    actAsOfficeGroup();  // another workstation may have set it up meanwhile
    if (!installed()) {
      const bool fresh = single("SELECT 1 FROM pg_namespace WHERE nspname = 'morvan_sys'").isEmpty();
      const QString group = fresh ? groupForSetUp() : QString();
      installing_ = true;
      // what only the administrator may create, as the login itself
      Result k{PQexec(conn_, pgCastScript().toUtf8().constData())};
      if (!group.isEmpty()) actAs(group);
      Result s{PQexec(conn_, pgSupportScript().toUtf8().constData())};
      installing_ = false;
      for (const QString& n : std::as_const(installNotices_)) qWarning("%s", qPrintable(n));
      installNotices_.clear();
      ok = PQresultStatus(s.r) == PGRES_COMMAND_OK || PQresultStatus(s.r) == PGRES_TUPLES_OK;
      if (!ok) err = QString::fromUtf8(PQresultErrorMessage(s.r));
    }
    run("SELECT pg_advisory_unlock(774411)");
    if (!ok) throw Error(kErrGeneral, QString::fromUtf8("Al servidor de la base de datos le falta lo que este programa necesita: ") + err);
  }

  void ensureDomains(const QString& translated) {
    for (int len : pgTextDomainsIn(translated)) {
      if (domains_.contains(len)) continue;
      const QString name = QStringLiteral("vchar_%1").arg(len);
      auto rs = rawQuery(
          "SELECT 1 FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace "
          "WHERE n.nspname = 'morvan_sys' AND t.typname = $1",
          {name});
      if (rs->eof()) {
        // Inside the caller's transaction a failed creation must not abort it.
        const bool dentro = inTransaction();
        if (dentro) run("SAVEPOINT morvan_dominio");
        Result r{PQexec(conn_, QStringLiteral("CREATE DOMAIN morvan_sys.%1 AS bpchar COLLATE morvan_sys.es_ci "
                                                  "CHECK (char_length(concat(VALUE)) <= %2)")
                                   .arg(name)
                                   .arg(len)
                                   .toUtf8()
                                   .constData())};
        // A concurrent creation (another workstation's, committed or about to
        // be) is as good as ours.
        if (PQresultStatus(r.r) != PGRES_COMMAND_OK) {
          const char* st = PQresultErrorField(r.r, PG_DIAG_SQLSTATE);
          const bool otroPuesto = st && (QByteArray(st) == "42710" || QByteArray(st) == "23505");
          if (dentro) run("ROLLBACK TO SAVEPOINT morvan_dominio");
          if (!otroPuesto) throw pgError(r.r, conn_, translated);
        }
        if (dentro) run("RELEASE SAVEPOINT morvan_dominio");
      }
      domains_.insert(len);
    }
  }

  // Texts of the bound values and, for fractional numbers, their type: left
  // untyped, a value compared with a whole-number column would have to be a
  // whole number. Other values take the type of what they meet. The texts go
  // one after another into `texts`, each ended by a NUL (a statement of many
  // rows binds thousands: one buffer, not a text apiece); `values` points
  // into it and holds while it is not changed.
  void paramArrays(const Params& params, QByteArray& texts, std::vector<const char*>& values,
                   std::vector<unsigned>* types = nullptr) {
    constexpr qsizetype kNulo = -1;
    std::vector<qsizetype> inicios;
    inicios.reserve(size_t(params.size()));
    texts.reserve(params.size() * 12);
    // A text as UTF-8 (ASCII copied as is); the server would cut it at NUL.
    const auto anade = [&texts](const QString& t) {
      const QChar* p = t.constData();
      const qsizetype n = t.size();
      qsizetype i = 0;
      while (i < n && p[i].unicode() < 0x80 && p[i].unicode() != 0) ++i;
      if (i == n) {
        const qsizetype at = texts.size();
        texts.resize(at + n);
        char* d = texts.data() + at;
        for (qsizetype k = 0; k < n; ++k) d[k] = char(p[k].unicode());
      } else {
        if (t.contains(QChar(0))) throw Error(kErrCommand, kNulMessage);
        texts += t.toUtf8();
      }
    };
    for (const QVariant& v : params) {
      const int id = v.typeId();
      const bool fractional = id == QMetaType::Double || id == QMetaType::Float;
      // bytes stay bytes: into a text column they are refused, never stored
      // as their hexadecimal text
      const bool bytes = id == QMetaType::QByteArray;
      if (types) types->push_back(v.isNull() ? 0u : fractional ? kNumeric : bytes ? kBytea : 0u);
      if (v.isNull() || !v.isValid()) {
        inicios.push_back(kNulo);
        continue;
      }
      inicios.push_back(texts.size());
      char numero[32];
      switch (id) {
        case QMetaType::QByteArray:
          // binary data in the server's hexadecimal form
          texts += "\\x";
          texts += v.toByteArray().toHex();
          break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short: {
          const auto r = std::to_chars(numero, numero + sizeof numero, v.toLongLong());
          texts.append(numero, r.ptr - numero);
          break;
        }
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::UShort: {
          const auto r = std::to_chars(numero, numero + sizeof numero, v.toULongLong());
          texts.append(numero, r.ptr - numero);
          break;
        }
        case QMetaType::Double: {
          // the shortest text that reads back as the same double (as
          // paramText writes it)
          const double d = v.toDouble();
          if (std::isfinite(d)) {
            const auto r = std::to_chars(numero, numero + sizeof numero, d);
            texts.append(numero, r.ptr - numero);
          } else {
            anade(paramText(v));
          }
          break;
        }
        case QMetaType::QString:
          anade(v.toString());
          break;
        default:
          anade(paramText(v));
      }
      texts += '\0';
    }
    values.reserve(inicios.size());
    for (const qsizetype i : inicios) values.push_back(i == kNulo ? nullptr : texts.constData() + i);
  }

  PGresult* exec(const Translation& tr, const Params& params, const QString& original) {
    if (tr.isDdl) ensureDomains(tr.text);
    PGresult* r;
    // Always the extended protocol: one call runs one statement, whatever
    // the text holds.
    {
      QByteArray texts;
      std::vector<const char*> values;
      std::vector<unsigned> types;
      paramArrays(params, texts, values, &types);
      while (int(values.size()) < tr.placeholders) {
        values.push_back(nullptr);
        types.push_back(0u);
      }
      r = PQexecParams(conn_, tr.text.toUtf8().constData(), int(values.size()), types.data(), values.data(),
                       nullptr, nullptr, 0);
    }
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY) {
      Error e = pgError(r, conn_, original);
      PQclear(r);
      throw e;
    }
    return r;
  }

  // ---- queued writes (db::QueuedWrites) ----
  bool hasQueued() const override { return pipelined_; }

  std::shared_ptr<QueuedAnswer> queue(const QString& sql, const Params& params) override {
    if (!conn_ || (!pipelined_ && PQtransactionStatus(conn_) != PQTRANS_INTRANS)) return {};
    QByteArray texts;
    std::vector<const char*> values;
    PgCached* e = preparado(sql, params, texts, values);
    if (!e) {
      // prepared by execute(), in its own trip; queued from its next run
      drainQueued(true);
      return {};
    }
    auto answer = std::make_shared<QueuedAnswer>();
    answer->owner = this;
    if (!send(e->name, values, sql, answer)) return {};
    return answer;
  }

  // Sends a prepared statement in the pipeline (entered if need be).
  bool send(const QByteArray& name, const std::vector<const char*>& values, const QString& sql,
            std::shared_ptr<QueuedAnswer> answer) {
    if (!pipelined_) {
      if (PQenterPipelineMode(conn_) != 1) return false;
      pipelined_ = true;
      queueOpened(this);
    }
    if (PQsendQueryPrepared(conn_, name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0) != 1) {
      const QString msg = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
      const bool perdida = PQstatus(conn_) != CONNECTION_OK;
      drainQueued(false);
      // The library's text is kept for the log; the user is told by its reason.
      throw Error(kErrGeneral, msg, sql).withReason(perdida ? Error::Reason::ConnectionLost : Error::Reason::Engine);
    }
    queued_.push_back({sql, std::move(answer)});
    // the answers of a block fit the socket's buffers: neither side waits
    // on the other while the client is still sending
    if (queued_.size() >= kQueueBlock) drainQueued(true);
    return true;
  }

  RecordsetPtr queryBehindQueued(const QString& sql, const Params& params) override {
    if (!pipelined_) return query(sql, params);
    QByteArray texts;
    std::vector<const char*> values;
    PgCached* e = preparado(sql, params, texts, values);
    if (!e) {
      // prepared by query(), in its own trip
      drainQueued(true);
      return query(sql, params);
    }
    if (PQsendQueryPrepared(conn_, e->name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0) != 1) {
      const QString msg = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
      const bool perdida = PQstatus(conn_) != CONNECTION_OK;
      drainQueued(false);
      // The library's text is kept for the log; the user is told by its reason.
      throw Error(kErrGeneral, msg, sql).withReason(perdida ? Error::Reason::ConnectionLost : Error::Reason::Engine);
    }
    queued_.push_back({sql, nullptr});
    // the writes' first failure thrown here; the query's own is its own
    Result res;
    drain(true, &res.r);
    if (!res.r) throw Error(kErrGeneral, QString::fromUtf8("El servidor de la base de datos no ha respondido."), sql);
    const auto st = PQresultStatus(res.r);
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) throw pgError(res.r, conn_, sql);
    PGresult* r = res.r;
    res.r = nullptr;
    return toRecordset(r, true, e);
  }

  void drainQueued(bool report) override { drain(report, nullptr); }

  // As drainQueued; with `last`, the answer of the last statement queued (a
  // query) is handed over there instead of being read as a write's.
  void drain(bool report, PGresult** last) {
    if (!pipelined_) return;
    std::optional<Error> first;
    const bool synced = PQpipelineSync(conn_) == 1;
    size_t i = 0;
    while (synced) {
      PGresult* r = PQgetResult(conn_);
      if (!r) {
        // the end of one statement's answer
        if (PQstatus(conn_) != CONNECTION_OK) break;
        ++i;
        continue;
      }
      const auto st = PQresultStatus(r);
      if (st == PGRES_PIPELINE_SYNC) {
        PQclear(r);
        break;
      }
      if (last && i + 1 == queued_.size()) {
        queued_[i].answered = true;
        PQclear(*last);
        *last = r;
        continue;
      }
      QueuedAnswer* a = nullptr;
      if (i < queued_.size()) {
        queued_[i].answered = true;
        a = queued_[i].answer.get();
      }
      if (st == PGRES_FATAL_ERROR && !first) first = pgError(r, conn_, i < queued_.size() ? queued_[i].sql : QString());
      if (a) {
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) a->rows = QByteArray(PQcmdTuples(r)).toLongLong();
        else if (first) a->error = *first;  // its own failure, or the one that undid it
      }
      PQclear(r);
    }
    if (!first && (!synced || PQstatus(conn_) != CONNECTION_OK)) {
      first = Error(kErrGeneral, QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
      if (PQstatus(conn_) != CONNECTION_OK) first->withReason(Error::Reason::ConnectionLost);
    }
    PQexitPipelineMode(conn_);
    pipelined_ = false;
    for (Queued& q : queued_)
      if (q.answer) {
        q.answer->owner = nullptr;
        if (!q.answered && !q.answer->error)  // the connection failed before its answer came
          q.answer->error = first ? *first : Error(kErrGeneral, QString::fromUtf8("El servidor de la base de datos no ha respondido."), q.sql);
      }
    queued_.clear();
    queueClosed(this);
    if (first && !failure_) failure_ = first;
    if (first && report) throw *first;
  }

  static constexpr size_t kQueueBlock = 256;
  bool pipelined_ = false;
  struct Queued {
    QString sql;
    std::shared_ptr<QueuedAnswer> answer;  // none for a batch's run
    bool answered = false;
  };
  std::vector<Queued> queued_;  // the writes whose answers are still to come
  // The first failure of a queued write in the open transaction, until it
  // is rolled back (to a savepoint taken before it).
  std::optional<Error> failure_;

  // The key of a kept statement: its text and the kinds of its values.
  static QString keyOf(const QString& sql, const std::vector<unsigned>& types) {
    QString key;
    key.reserve(sql.size() + 1 + qsizetype(types.size()));
    key += sql;
    key += QChar(1);
    for (unsigned t : types) key += t == kNumeric ? QChar('n') : t == kBytea ? QChar('b') : QChar('-');
    return key;
  }

  // A statement prepared on the server under a name of its own, kept for
  // the next run of the same text with values of the same kinds.
  struct PgCached {
    QByteArray name;
    int placeholders = 0;
    // The description of its last result (the columns, their types and
    // modifiers as the server gave them), shared by the results after it
    // while the server gives the same.
    std::shared_ptr<const ColumnSet> columns;
    std::vector<unsigned> oids;
    std::vector<int> mods;
  };

  // The statement this connection prepared for `sql` with the types of
  // `params` (null when it has not), its values bound into `texts` and
  // `values` (one a placeholder).
  PgCached* preparado(const QString& sql, const Params& params, QByteArray& texts, std::vector<const char*>& values) {
    std::vector<unsigned> types;
    paramArrays(params, texts, values, &types);
    PgCached* e = cache_.find(keyOf(sql, types));
    if (e)
      while (int(values.size()) < e->placeholders) values.push_back(nullptr);
    return e;
  }

  // Runs one statement: from the connection's prepared statements, or
  // carried over and prepared now. A statement that changes the schema runs
  // once, unprepared, and the kept ones are let go (their results may no
  // longer have the same columns).
  PGresult* runStatement(const QString& sql, const Params& params, bool again = false, PgCached** ran = nullptr) {
    QByteArray texts;
    std::vector<const char*> values;
    std::vector<unsigned> types;
    paramArrays(params, texts, values, &types);
    // The kinds of the values are part of what was prepared: fractional
    // numbers and bytes travel typed, everything else untyped.
    const QString key = keyOf(sql, types);
    PgCached* e = cache_.find(key);
    if (!e) {
      const Translation tr = translateFor(sql);
      if (tr.isDdl) {
        PGresult* r = exec(tr, params, sql);
        forgetPrepared();
        return r;
      }
      while (int(types.size()) < tr.placeholders) types.push_back(0u);
      deallocatePending();
      PgCached fresh;
      fresh.name = QByteArray("morvan_c") + QByteArray::number(++stmtCounter_);
      fresh.placeholders = tr.placeholders;
      prepareTyped(fresh.name, tr.text.toUtf8(), types, sql);
      e = &cache_.insert(key, std::move(fresh));
    }
    while (int(values.size()) < e->placeholders) values.push_back(nullptr);
    PGresult* r = PQexecPrepared(conn_, e->name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0);
    const auto st = PQresultStatus(r);
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY) {
      if (ran) *ran = e;
      return r;
    }
    // Another connection changed the columns of a table that the statement
    // reads: prepared again, once. Inside a transaction the failure has
    // already ended it, so it is reported as it is.
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    const bool planChanged = state && QByteArray(state) == "0A000" &&
                             QByteArray(PQresultErrorMessage(r)).contains("cached plan must not change result type");
    if (planChanged) cache_.erase(key);
    if (planChanged && !again && !inTransaction()) {
      PQclear(r);
      return runStatement(sql, params, true, ran);
    }
    Error err = pgError(r, conn_, sql);
    PQclear(r);
    throw err;
  }

  // Prepares a statement whose values travel with the kinds given (0: the
  // type of what the value meets; kNumeric: a fractional number; kBytea:
  // bytes). Fractional numbers and bytes are first left untyped, so that the
  // server says what each one meets: bytes where a text is wanted are refused
  // here, on every server; a fractional number that meets a text goes as its
  // text, one that meets a whole number as a fractional number (so that 1.5
  // is not taken for 2); what meets no type in particular keeps its kind.
  void prepareTyped(const QByteArray& name, const QByteArray& text, std::vector<unsigned>& types,
                    const QString& original) {
    const bool probe = std::any_of(types.begin(), types.end(), [](unsigned t) { return t != 0u; });
    if (probe) {
      const std::vector<unsigned> untyped(types.size(), 0u);
      // a statement the server cannot type on its own (an overloaded
      // function) is prepared typed, as its values are; inside a transaction
      // the attempt must not end the caller's work
      const bool inside = inTransaction();
      if (inside) run("SAVEPOINT morvan_tipos");
      Result p{PQprepare(conn_, name.constData(), text.constData(), int(untyped.size()), untyped.data())};
      const bool typedByServer = PQresultStatus(p.r) == PGRES_COMMAND_OK;
      if (inside) run(typedByServer ? "RELEASE SAVEPOINT morvan_tipos" : "ROLLBACK TO SAVEPOINT morvan_tipos");
      if (typedByServer) {
        Result d{PQdescribePrepared(conn_, name.constData())};
        std::vector<unsigned> chosen(types.size(), 0u);
        bool refused = false;
        if (PQresultStatus(d.r) == PGRES_COMMAND_OK) {
          for (size_t i = 0; i < types.size() && int(i) < PQnparams(d.r); ++i) {
            const unsigned met = PQparamtype(d.r, int(i));
            if (types[i] == kBytea) {
              if (isTextType(met)) refused = true;
              chosen[i] = met == kText || met == 0u ? kBytea : 0u;
            } else if (types[i] == kNumeric) {
              chosen[i] = isTextType(met) || isFractionalType(met) ? 0u : kNumeric;
            }
          }
        }
        if (refused || chosen != untyped) PQclear(PQexec(conn_, ("DEALLOCATE " + name).constData()));
        if (refused) throw Error(kErrCommand, kBytesInTextMessage, original);
        if (chosen == untyped) {
          types = chosen;
          return;
        }
        types = chosen;
      }
    }
    Result p{PQprepare(conn_, name.constData(), text.constData(), int(types.size()), types.data())};
    if (PQresultStatus(p.r) != PGRES_COMMAND_OK) throw pgError(p.r, conn_, original);
  }

  // The base type of a type (a domain's, through every level).
  unsigned baseType(unsigned oid) {
    if (oid < 10000 && oid != 0) return oid;  // the server's own types are no domains
    auto it = baseTypes_.find(oid);
    if (it == baseTypes_.end()) {
      unsigned base = oid;
      Result r{PQexec(conn_, QStringLiteral("WITH RECURSIVE b(o, t) AS (SELECT oid, typbasetype FROM pg_type WHERE oid = %1 "
                                            "UNION ALL SELECT p.oid, p.typbasetype FROM pg_type p JOIN b ON p.oid = b.t) "
                                            "SELECT o FROM b WHERE t = 0")
                                 .arg(oid)
                                 .toUtf8()
                                 .constData())};
      if (PQresultStatus(r.r) == PGRES_TUPLES_OK && PQntuples(r.r) == 1) base = QByteArray(PQgetvalue(r.r, 0, 0)).toUInt();
      it = baseTypes_.insert(oid, base);
    }
    return *it;
  }
  // The blank-padded texts of the text columns (and other texts of a length).
  bool isTextType(unsigned oid) {
    const unsigned b = baseType(oid);
    return b == kBpchar || b == kVarchar;
  }
  bool isFractionalType(unsigned oid) {
    const unsigned b = baseType(oid);
    return b == kFloat4 || b == kFloat8 || b == kNumeric;
  }

  // The prepared statements go; the server lets them go at the next chance
  // (outside a transaction, where a failure cannot end the caller's work).
  void forgetPrepared() { cache_.clear(); }
  void deallocatePending() {
    if (pendingDeallocate_.isEmpty() || PQtransactionStatus(conn_) != PQTRANS_IDLE) return;
    Result r{PQexec(conn_, pendingDeallocate_.constData())};
    pendingDeallocate_.clear();
  }

  void run(const QString& sql) {
    Result r{PQexec(conn_, sql.toUtf8().constData())};
    const auto st = PQresultStatus(r.r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw pgError(r.r, conn_, sql);
  }

  RecordsetPtr rawQuery(const QString& sql, const QStringList& params) {
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    for (const QString& p : params) texts.push_back(p.toUtf8());
    for (const QByteArray& t : texts) values.push_back(t.constData());
    Result r{PQexecParams(conn_, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr,
                          nullptr, 0)};
    if (PQresultStatus(r.r) != PGRES_TUPLES_OK) throw pgError(r.r, conn_, sql);
    PGresult* owned = r.r;
    r.r = nullptr;
    return toRecordset(owned, false);
  }

  int fieldTypeOf(unsigned oid, int mod) {
    switch (oid) {
      case kBool: return adBoolean;
      case kInt8: return adBigInt;
      case kInt2: return adSmallInt;
      case kInt4: return adInteger;
      case kFloat4: return adSingle;
      case kFloat8: return adDouble;
      // money columns are created as numeric(19,4) (smallmoney as (10,4)):
      // they read as money, as on the embedded database.
      case kNumeric:
        return (mod == ((19 << 16) | 4) + 4 || mod == ((10 << 16) | 4) + 4) ? adCurrency : adNumeric;
      case kDate: return adDBDate;
      case kTimestamp:
      case kTimestampTz: return adDBTimeStamp;
      case kText: return adLongVarWChar;
      case kBpchar: return adLongVarWChar;  // texts computed from text columns
      case kVarchar: return adVarWChar;
      case kBytea: return 205;
      default: break;
    }
    auto it = typeNames_.find(oid);
    if (it == typeNames_.end()) {
      QString name;
      Result r{PQexec(conn_, QStringLiteral("SELECT t.typname, b.typname FROM pg_type t LEFT JOIN pg_type b ON "
                                            "b.oid = t.typbasetype WHERE t.oid = %1")
                                 .arg(oid)
                                 .toUtf8()
                                 .constData())};
      if (PQresultStatus(r.r) == PGRES_TUPLES_OK && PQntuples(r.r) == 1) name = QString::fromUtf8(PQgetvalue(r.r, 0, 0));
      it = typeNames_.insert(oid, name);
    }
    if (it->startsWith("vchar_")) return adVarWChar;
    return adLongVarWChar;  // citext and anything else read as text
  }

  void baseOf(unsigned table, int col, Column& out) {
    if (table == 0 || col <= 0) return;
    const quint64 key = (quint64(table) << 16) | quint64(col);
    auto it = bases_.find(key);
    if (it == bases_.end()) {
      Result r{PQexec(conn_, QStringLiteral("SELECT n.nspname, c.relname, a.attname, t.typname FROM pg_class c JOIN pg_namespace n ON "
                                            "n.oid = c.relnamespace JOIN pg_attribute a ON a.attrelid = c.oid AND "
                                            "a.attnum = %2 JOIN pg_type t ON t.oid = a.atttypid WHERE c.oid = %1")
                                 .arg(table)
                                 .arg(col)
                                 .toUtf8()
                                 .constData())};
      QStringList v;
      if (PQresultStatus(r.r) == PGRES_TUPLES_OK && PQntuples(r.r) == 1)
        v = {QString::fromUtf8(PQgetvalue(r.r, 0, 0)), QString::fromUtf8(PQgetvalue(r.r, 0, 1)),
             QString::fromUtf8(PQgetvalue(r.r, 0, 2)), QString::fromUtf8(PQgetvalue(r.r, 0, 3))};
      it = bases_.insert(key, v);
    }
    if (it->size() == 4) {
      out.baseCatalog = (*it)[0];
      out.baseTable = (*it)[1];
      out.baseColumn = (*it)[2];
      // Text columns of a declared length are domains over the
      // case-insensitive text type; the result names only the latter.
      const QString& type = (*it)[3];
      if (type.startsWith("vchar_")) {
        out.type = adVarWChar;
        out.definedSize = type.mid(6).toInt();
      } else if (type == "vbit") {
        out.type = adBoolean;  // flags (BIT) are whole numbers that read as flags
      }
    }
  }

  // Takes the result over: the recordset keeps it and converts each value
  // when it is read.
  // A prepared statement's results share the description its first one
  // made (`kept`), while the server gives the same columns' types.
  RecordsetPtr toRecordset(PGresult* r, bool describe = true, PgCached* kept = nullptr) {
    Result guard{r};
    const int nc = PQnfields(r);
    if (kept && describe && kept->columns && kept->oids.size() == size_t(nc)) {
      bool same = true;
      for (int c = 0; c < nc && same; ++c)
        same = PQftype(r, c) == kept->oids[size_t(c)] && PQfmod(r, c) == kept->mods[size_t(c)];
      if (same) {
        guard.r = nullptr;
        return std::make_unique<Recordset>(kept->columns, std::make_shared<PgRows>(r, kept->oids));
      }
    }
    std::vector<Column> cols(static_cast<size_t>(nc));
    std::vector<unsigned> oids(static_cast<size_t>(nc));
    std::vector<int> mods(static_cast<size_t>(nc));
    for (int c = 0; c < nc; ++c) {
      Column& col = cols[size_t(c)];
      col.name = QString::fromUtf8(PQfname(r, c));
      oids[size_t(c)] = PQftype(r, c);
      const int mod = mods[size_t(c)] = PQfmod(r, c);
      col.type = describe ? fieldTypeOf(oids[size_t(c)], mod) : adVarWChar;
      if (oids[size_t(c)] == kVarchar || oids[size_t(c)] == kBpchar) col.definedSize = mod > 4 ? mod - 4 : 0;
      if (describe) baseOf(PQftable(r, c), PQftablecol(r, c), col);
    }
    guard.r = nullptr;
    if (kept && describe) {
      kept->columns = std::make_shared<const ColumnSet>(std::move(cols));
      kept->oids = oids;
      kept->mods = std::move(mods);
      return std::make_unique<Recordset>(kept->columns, std::make_shared<PgRows>(r, std::move(oids)));
    }
    return std::make_unique<Recordset>(std::move(cols), std::make_shared<PgRows>(r, std::move(oids)));
  }

  PGconn* conn_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QString catalog_;
  QSet<int> domains_;
  QHash<unsigned, QString> typeNames_;
  QHash<quint64, QStringList> bases_;
  QHash<unsigned, unsigned> baseTypes_;
  int stmtCounter_ = 0;
  QByteArray pendingDeallocate_;
  bool installing_ = false;
  QStringList installNotices_;
  bool ended_ = false;  // the server said it ends the session
  StatementCache<PgCached> cache_{kStatementCacheSize,
                                  [this](PgCached& e) { pendingDeallocate_ += "DEALLOCATE " + e.name + ";"; }};
};

}  // namespace

std::unique_ptr<Backend> makePgBackend() { return std::make_unique<PgBackend>(); }

namespace {

// An office set up before its group existed belongs to the login that set it
// up (the owner of morvan_sys): its schemas, and what that login owns in
// them, become the group's. All in one transaction: the server refuses a
// change of owner to a role that may not act as the group, and then nothing
// has changed.
void handOverOffice(PGconn* c, const QString& group, OfficeGroupSetUp& out) {
  auto rows = [&](const QString& sql, const QStringList& params) {
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    for (const QString& p : params) texts.push_back(p.toUtf8());
    for (const QByteArray& t : texts) values.push_back(t.constData());
    Result r{PQexecParams(c, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0)};
    if (PQresultStatus(r.r) != PGRES_TUPLES_OK) throw pgError(r.r, c, sql);
    QList<QStringList> out;
    for (int i = 0; i < PQntuples(r.r); ++i) {
      QStringList row;
      for (int j = 0; j < PQnfields(r.r); ++j) row << QString::fromUtf8(PQgetvalue(r.r, i, j));
      out << row;
    }
    return out;
  };
  auto run = [&](const QString& sql) {
    Result r{PQexec(c, sql.toUtf8().constData())};
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK) throw pgError(r.r, c, sql);
  };
  const auto owner = rows(
      "SELECT o.rolname, o.rolsuper, pg_has_role(o.oid, (SELECT oid FROM pg_roles WHERE rolname = $1), 'MEMBER') FROM pg_namespace n "
      "JOIN pg_roles o ON o.oid = n.nspowner WHERE n.nspname = 'morvan_sys'",
      {group});
  if (owner.isEmpty() || owner[0][0] == group) return;
  const QString previous = owner[0][0];
  // Names as the server writes them, every one with its schema.
  run("SET search_path TO pg_catalog");
  run("BEGIN");
  try {
    QStringList changes;
    if (owner[0][1] != "t" && owner[0][2] != "t") {
      run("GRANT " + qi(group) + " TO " + qi(previous));
      out.previousOwnerAdded = true;
    }
    // The office's schemas: morvan_sys and the catalogs, those its owner owns.
    const QString schemas =
        "SELECT n.oid FROM pg_namespace n WHERE n.nspowner = (SELECT oid FROM pg_roles WHERE rolname = $1) AND n.nspname NOT LIKE 'pg\\_%' "
        "AND n.nspname NOT IN ('information_schema', 'public')";
    for (const QStringList& r : rows("SELECT quote_ident(nspname) FROM pg_namespace WHERE oid IN (" + schemas +
                                         ") ORDER BY nspname",
                                     {previous}))
      changes << "ALTER SCHEMA " + r[0];
    // Tables, views and sequences (indexes, and the sequences of columns,
    // go with their tables).
    for (const QStringList& r :
         rows("SELECT CASE c.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW' WHEN 'S' THEN 'SEQUENCE' "
              "WHEN 'f' THEN 'FOREIGN TABLE' ELSE 'TABLE' END, c.oid::regclass::text FROM pg_class c "
              "WHERE c.relnamespace IN (" + schemas + ") AND c.relowner = (SELECT oid FROM pg_roles WHERE rolname = $1) "
              "AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f') AND NOT (c.relkind = 'S' AND EXISTS (SELECT 1 FROM "
              "pg_depend d WHERE d.classid = 'pg_class'::regclass AND d.objid = c.oid AND d.deptype IN ('a', 'i'))) "
              "ORDER BY 2",
              {previous}))
      changes << "ALTER " + r[0] + " " + r[1];
    // Domains and types of their own (a table's row type goes with it).
    for (const QStringList& r :
         rows("SELECT CASE t.typtype WHEN 'd' THEN 'DOMAIN' ELSE 'TYPE' END, t.oid::regtype::text FROM pg_type t "
              "WHERE t.typnamespace IN (" + schemas + ") AND t.typowner = (SELECT oid FROM pg_roles WHERE rolname = $1) AND (t.typtype IN ('d', 'e', "
              "'r') OR (t.typtype = 'c' AND (SELECT relkind FROM pg_class WHERE oid = t.typrelid) = 'c')) ORDER BY 2",
              {previous}))
      changes << "ALTER " + r[0] + " " + r[1];
    for (const QStringList& r :
         rows("SELECT CASE p.prokind WHEN 'a' THEN 'AGGREGATE' WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, "
              "p.oid::regprocedure::text FROM pg_proc p WHERE p.pronamespace IN (" + schemas + ") "
              "AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = $1) ORDER BY 2",
              {previous}))
      changes << "ALTER " + r[0] + " " + r[1];
    for (const QStringList& r : rows("SELECT o.oid::regoperator::text FROM pg_operator o WHERE o.oprnamespace IN (" +
                                         schemas + ") AND o.oprowner = (SELECT oid FROM pg_roles WHERE rolname = $1) ORDER BY 1",
                                     {previous}))
      changes << "ALTER OPERATOR " + r[0];
    for (const QStringList& r : rows("SELECT l.oid::regcollation::text FROM pg_collation l WHERE l.collnamespace IN (" +
                                         schemas + ") AND l.collowner = (SELECT oid FROM pg_roles WHERE rolname = $1) ORDER BY 1",
                                     {previous}))
      changes << "ALTER COLLATION " + r[0];
    for (const QString& change : std::as_const(changes)) run(change + " OWNER TO " + qi(group));
    run("COMMIT");
    out.previousOwner = previous;
    out.objectsHandedOver = int(changes.size());
  } catch (const Error& e) {
    Result r{PQexec(c, "ROLLBACK")};
    out.previousOwnerAdded = false;
    throw Error(e.number(),
                QString::fromUtf8("La oficina pertenece al usuario «%1» y no se ha podido pasar al grupo «%2» "
                                 "(ejecute la instalación como «%1» o como administrador del servidor): %3")
                    .arg(previous, group, e.description()),
                e.statement());
  }
}

}  // namespace

OfficeGroupSetUp pgPrepareOfficeGroup(const ConnectionInfo& info, const QString& group, const QString& login) {
  OfficeGroupSetUp out;
  out.group = group;
  PGconn* c = PQconnectdb(conninfoOf(info).toUtf8().constData());
  struct Closer {
    PGconn* c;
    ~Closer() { PQfinish(c); }
  } closer{c};
  if (PQstatus(c) != CONNECTION_OK)
    throw Error(kErrGeneral, QString::fromUtf8("No se puede conectar con el servidor de la base de datos: no existe o no permite el acceso. ") +
                                 QString::fromUtf8(PQerrorMessage(c)).trimmed());
  auto value = [&](const QString& sql, const QStringList& params) {
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    for (const QString& p : params) texts.push_back(p.toUtf8());
    for (const QByteArray& t : texts) values.push_back(t.constData());
    Result r{PQexecParams(c, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0)};
    if (PQresultStatus(r.r) != PGRES_TUPLES_OK) throw pgError(r.r, c, sql);
    return PQntuples(r.r) == 0 ? QString() : QString::fromUtf8(PQgetvalue(r.r, 0, 0));
  };
  auto run = [&](const QString& sql) {
    Result r{PQexec(c, sql.toUtf8().constData())};
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK) throw pgError(r.r, c, sql);
  };
  out.database = value("SELECT current_database()", {});
  if (value("SELECT 1 FROM pg_roles WHERE rolname = $1", {group}).isEmpty()) {
    run("CREATE ROLE " + qi(group) + " NOLOGIN");
    out.groupCreated = true;
  }
  if (value("SELECT has_database_privilege($1, current_database(), 'CREATE')", {group}) != "t") {
    run("GRANT CONNECT, CREATE, TEMPORARY ON DATABASE " + qi(out.database) + " TO " + qi(group));
    out.databaseGranted = true;
  }
  // The office the installer lays out after this belongs to the group only
  // when the installer acts as it (actAsOfficeGroup): it becomes a member.
  if (value("SELECT NOT rolsuper AND NOT pg_has_role(current_user, $1, 'MEMBER') FROM pg_roles WHERE rolname = "
            "current_user",
            {group}) == "t") {
    // A role that may not join it sets the office up for itself, as before.
    const QString installer = value("SELECT current_user", {});
    Result g{PQexec(c, ("GRANT " + qi(group) + " TO " + qi(installer)).toUtf8().constData())};
    if (PQresultStatus(g.r) == PGRES_COMMAND_OK) out.installerAdded = installer;
  }
  if (!login.isEmpty()) {
    if (value("SELECT 1 FROM pg_roles WHERE rolname = $1", {login}).isEmpty())
      throw Error(kErrCommand, QString::fromUtf8("El usuario «%1» no existe en el servidor.").arg(login));
    if (value("SELECT pg_has_role($1, $2, 'MEMBER')", {login, group}) != "t") {
      run("GRANT " + qi(group) + " TO " + qi(login));
      out.loginAdded = true;
    }
  }
  handOverOffice(c, group, out);
  return out;
}

}  // namespace db
