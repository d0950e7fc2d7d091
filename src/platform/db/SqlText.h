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

// The statements of a script, split at ';' outside literals and comments.
QStringList splitStatements(const QString& sql);

// Name of the PostgreSQL domain that stands for a case-insensitive text of n
// characters; lengths met in a translated statement are reported here.
QString pgTextDomain(int length);
QList<int> pgTextDomainsIn(const QString& translatedSql);

}  // namespace db
