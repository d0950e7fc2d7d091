#pragma once
// Functions and the text collation that statements expect from the server,
// for the embedded engine; and the ordering of texts as a Spanish user expects
// it (letter case ignored, accents kept, "ñ" after "n").

#include <QString>

struct sqlite3;

namespace db {
void registerSqliteFunctions(sqlite3* db);
int compareSpanish(const QString& a, const QString& b);
bool likeSpanish(const QString& text, const QString& pattern, QChar escape = QChar());
// The SQL run once per PostgreSQL database to provide the same functions.
QString pgSupportScript();
// Run before it as the login itself: the one object only the server's
// administrator may create.
QString pgCastScript();
// The subtype of a value that is a flag (the result of CAST(x AS BIT)).
constexpr unsigned kFlagSubtype = 'B';
constexpr int kPgSupportVersion = 8;
}  // namespace db
