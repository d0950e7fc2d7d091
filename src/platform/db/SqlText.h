#pragma once
// Lexical carrying-over of statement text to an engine: identifier quoting,
// "dbo" in qualified names, the ISNULL function, N'' literals, placeholders and
// the column types of table definitions.

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
enum class Engine;

struct Translation {
  QString text;
  QStringList qualifiers;  // first parts of qualified names (possible catalogs)
  int placeholders = 0;
  bool isDdl = false;      // CREATE/ALTER/DROP: the schema may have changed
};

struct TranslateContext {
  Engine engine;
  QString ownCatalog;  // catalog of the connection, for the embedded engine
  // Embedded engine: does the own catalog hold this table? (to tell
  // "catalog.table" from "table.column" when both names coincide)
  std::function<bool(const QString&)> ownHasTable;
};

Translation translateSql(const QString& sql, const TranslateContext& ctx);

// What a statement does to the rows of its catalog, read from its words in
// any letter case, after the blanks, comments and opening parentheses that
// come before the first:
// - Reads: SELECT, VALUES or TABLE, SHOW, EXPLAIN without ANALYZE, and a
//   WITH whose parts and main statement only read;
// - SetsUp: the schema (CREATE, ALTER, DROP), the connection and its
//   transaction (SET, BEGIN, COMMIT, SAVEPOINT, PRAGMA, ATTACH...) and the
//   engine's upkeep (VACUUM, ANALYZE, REINDEX...);
// - Writes: every other statement (INSERT, UPDATE, DELETE, REPLACE, MERGE,
//   TRUNCATE, COPY, CALL, a word not known here), a query with a part that
//   inserts, updates, deletes or merges (WITH ... INSERT, a WITH of a
//   DELETE ... RETURNING), a SELECT ... INTO, an EXPLAIN ANALYZE of a write.
enum class StatementKind { Reads, Writes, SetsUp };
StatementKind statementKind(const QString& sql);

// The statements of a script, split at ';' outside literals and comments.
QStringList splitStatements(const QString& sql);

// Name of the PostgreSQL domain that stands for a case-insensitive text of n
// characters; lengths met in a translated statement are reported here.
QString pgTextDomain(int length);
QList<int> pgTextDomainsIn(const QString& translatedSql);

}  // namespace db
