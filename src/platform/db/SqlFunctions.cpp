#include <cstring>
#include <cctype>
#include <string>
#include "db/SqlFunctions.h"

#include "db/Backend.h"
#include "db/Importes.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <QRegularExpression>

#include <sqlite3.h>

namespace db {
namespace {

// Primary weight (base letter, upper case) and secondary weight (accent).
struct Weight {
  uint primary;
  uint secondary;
};

Weight weightOf(QChar c) {
  const ushort u = c.unicode();
  if (u < 128) {
    const ushort up = (u >= 'a' && u <= 'z') ? ushort(u - 32) : u;
    return {uint(up) * 4u, 0u};
  }
  if (u == 0x00D1 || u == 0x00F1) return {uint('N') * 4u + 2u, 0u};  // Ñ after N
  const QString d = c.decomposition();
  if (!d.isEmpty() && d[0].unicode() < 128 && d[0].isLetter()) {
    const ushort base = d[0].toUpper().unicode();
    return {uint(base) * 4u, d.size() > 1 ? uint(d[1].unicode()) : 1u};
  }
  return {uint(c.toUpper().unicode()) * 4u + 0x100000u, 0u};
}

QString foldForLike(const QString& s) { return s.toUpper(); }

QString argText(sqlite3_value* v) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s) {
  const QByteArray b = s.toUtf8();
  sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Texts counted and cut by characters, as the server counts them: a
// character outside the basic plane (two UTF-16 units) is one and is never
// parted, so a cut never leaves half of it to be stored as U+FFFD.
qsizetype unitsOfFirst(const QString& s, qsizetype chars) {
  qsizetype i = 0;
  for (qsizetype k = 0; k < chars && i < s.size(); ++k)
    i += i + 1 < s.size() && s.at(i).isHighSurrogate() && s.at(i + 1).isLowSurrogate() ? 2 : 1;
  return i;
}
qsizetype charCount(const QString& s, qsizetype units) {
  qsizetype k = 0;
  for (qsizetype i = 0; i < units; ++k)
    i += i + 1 < units && s.at(i).isHighSurrogate() && s.at(i + 1).isLowSurrogate() ? 2 : 1;
  return k;
}

bool anyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

// Two ASCII texts as compareSpanish orders them, read in place: letters
// without regard to case, no accents to weigh, trailing blanks not counted.
int compareAscii(const unsigned char* a, int la, const unsigned char* b, int lb) {
  const int n = qMin(la, lb);
  for (int i = 0; i < n; ++i) {
    const unsigned ua = (a[i] >= 'a' && a[i] <= 'z') ? a[i] - 32u : a[i];
    const unsigned ub = (b[i] >= 'a' && b[i] <= 'z') ? b[i] - 32u : b[i];
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  for (int i = n; i < la; ++i)
    if (a[i] != ' ') return 1;
  for (int i = n; i < lb; ++i)
    if (b[i] != ' ') return -1;
  return 0;
}

bool isAscii(const unsigned char* p, int n) {
  for (int i = 0; i < n; ++i)
    if (p[i] >= 0x80) return false;
  return true;
}

int collate(void*, int la, const void* a, int lb, const void* b) {
  const auto* ua = static_cast<const unsigned char*>(a);
  const auto* ub = static_cast<const unsigned char*>(b);
  // The same text (a sort meets the same group's key again and again).
  if (la == lb && (la == 0 || std::memcmp(ua, ub, size_t(la)) == 0)) return 0;
  if (isAscii(ua, la) && isAscii(ub, lb)) return compareAscii(ua, la, ub, lb);
  const QString sa = QString::fromUtf8(static_cast<const char*>(a), la);
  const QString sb = QString::fromUtf8(static_cast<const char*>(b), lb);
  return compareSpanish(sa, sb);
}

void fnLen(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  QString s = argText(argv[0]);
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  sqlite3_result_int(ctx, int(charCount(s, n)));
}

void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const int n = sqlite3_value_int(argv[1]);
  if (n < 0) return sqlite3_result_error(ctx, "Invalid length parameter passed to the left function.", -1);
  const QString s = argText(argv[0]);
  resultText(ctx, s.left(unitsOfFirst(s, n)));
}

void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const int n = sqlite3_value_int(argv[1]);
  if (n < 0) return sqlite3_result_error(ctx, "Invalid length parameter passed to the right function.", -1);
  const QString s = argText(argv[0]);
  const qsizetype total = charCount(s, s.size());
  resultText(ctx, n >= total ? s : s.mid(unitsOfFirst(s, total - n)));
}

void fnSpace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const int n = sqlite3_value_int(argv[0]);
  if (n < 0) return sqlite3_result_null(ctx);
  resultText(ctx, QString(n, ' '));
}

void fnReplicate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const int n = sqlite3_value_int(argv[1]);
  if (n < 0) return sqlite3_result_null(ctx);
  resultText(ctx, argText(argv[0]).repeated(n));
}

void fnCharindex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const QString needle = foldForLike(argText(argv[0]));
  const QString hay = foldForLike(argText(argv[1]));
  int start = argc > 2 ? sqlite3_value_int(argv[2]) : 1;
  if (start < 1) start = 1;
  if (needle.isEmpty()) return sqlite3_result_int(ctx, 0);
  const qsizetype at = hay.indexOf(needle, start - 1);
  sqlite3_result_int(ctx, at < 0 ? 0 : int(at) + 1);
}

void fnIsnumeric(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const int t = sqlite3_value_type(argv[0]);
  if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_result_int(ctx, 1);
  if (t == SQLITE_NULL) return sqlite3_result_int(ctx, 0);
  static const QRegularExpression re("^\\s*[-+]?(\\d+[.,]?\\d*|[.,]\\d+)([eE][-+]?\\d+)?\\s*$");
  sqlite3_result_int(ctx, re.match(argText(argv[0])).hasMatch() ? 1 : 0);
}

// A text read as a date the way the server read it: ISO as stored, or day
// first (dd/mm/yyyy, the date order of the program's logins), with an
// optional time.
QDateTime textDate(const QString& text) {
  const QDateTime iso = parseStoredDate(text);
  if (iso.isValid()) return iso;
  static const QRegularExpression dayFirst(
      "^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4}|\\d{2})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$");
  const auto m = dayFirst.match(text);
  if (!m.hasMatch()) return {};
  int year = m.captured(3).toInt();
  if (m.captured(3).size() == 2) year += year < 50 ? 2000 : 1900;
  const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
  const QTime t = m.captured(4).isEmpty()
                      ? QTime(0, 0)
                      : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
  if (!d.isValid() || !t.isValid()) return {};
  return QDateTime(d, t);
}

QDateTime dateArg(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT:
      return textDate(argText(v));
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
      // a day count from 01/01/1900 (day 0), as the server took numbers for
      // dates; the fraction is the time of day
      const double days = sqlite3_value_double(v);
      return QDateTime(QDate(1900, 1, 1), QTime(0, 0)).addMSecs(qint64(std::llround(days * 86400000.0)));
    }
    default:
      return {};
  }
}

// CAST(x AS BIT): a flag, 1 for any number but 0 (and for the text of one),
// marked so that the result reads as a flag.
void fnBit(sqlite3_context* ctx, int, sqlite3_value** argv) {
  double d = 0;
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: d = sqlite3_value_double(argv[0]); break;
    default: {
      bool ok = false;
      d = argText(argv[0]).trimmed().toDouble(&ok);
      if (!ok) return sqlite3_result_error(ctx, "Conversion failed when converting the value to data type bit.", -1);
    }
  }
  sqlite3_result_int(ctx, d != 0 ? 1 : 0);
  sqlite3_result_subtype(ctx, kFlagSubtype);
}

// CAST(x AS DATETIME): the date as the engine stores it (ISO text).
void fnFecha(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const QDateTime dt = dateArg(argv[0]);
  if (!dt.isValid())
    return sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string.", -1);
  resultText(ctx, dt.time() == QTime(0, 0) ? dt.date().toString("yyyy-MM-dd") : dt.toString("yyyy-MM-dd HH:mm:ss"));
}

template <int Part>
void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const QDateTime dt = dateArg(argv[0]);
  if (!dt.isValid()) return sqlite3_result_null(ctx);
  const QDate d = dt.date();
  sqlite3_result_int(ctx, Part == 0 ? d.year() : Part == 1 ? d.month() : d.day());
}

void fnGetdate(sqlite3_context* ctx, int, sqlite3_value**) {
  resultText(ctx, QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"));
}

// REPLACE: what it replaces is found without regard to letter case, as the
// texts compare.
void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  QString s = argText(argv[0]);
  const QString f = argText(argv[1]);
  if (f.isEmpty()) return resultText(ctx, s);
  resultText(ctx, s.replace(f, argText(argv[2]), Qt::CaseInsensitive));
}

void fnUpper(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  resultText(ctx, argText(argv[0]).toUpper());
}

void fnLower(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  resultText(ctx, argText(argv[0]).toLower());
}

// Characters of a text seen one by one: QString (any text) or plain bytes
// (the ASCII fast path of LIKE, which folds case without decoding).
struct Bytes {
  const char* d;
  int n;
  int size() const { return n; }
  char operator[](int i) const { return d[i]; }
};

template <typename V, typename C>
bool likeAt(const V& t, int ti, const V& p, int pi, C esc) {
  while (pi < p.size()) {
    const C pc = p[pi];
    if (esc != C() && pc == esc && pi + 1 < p.size()) {
      if (ti >= t.size() || t[ti] != p[pi + 1]) return false;
      ++ti;
      pi += 2;
      continue;
    }
    if (pc == '%') {
      while (pi < p.size() && p[pi] == '%') ++pi;
      if (pi == p.size()) return true;
      for (int k = ti; k <= t.size(); ++k)
        if (likeAt(t, k, p, pi, esc)) return true;
      return false;
    }
    if (ti >= t.size()) return false;
    if (pc == '[') {
      // [abc], [a-c], [^a]: one character of (or not of) the class
      int close = -1;
      for (int k = pi + 2; k < p.size(); ++k)
        if (p[k] == ']') {
          close = k;
          break;
        }
      if (close > pi) {
        int k = pi + 1;
        const bool negated = p[k] == '^';
        if (negated) ++k;
        bool match = false;
        for (; k < close; ++k) {
          if (k + 2 < close && p[k + 1] == '-') {
            if (t[ti] >= p[k] && t[ti] <= p[k + 2]) match = true;
            k += 2;
          } else if (p[k] == t[ti]) {
            match = true;
          }
        }
        if (match == negated) return false;
        ++ti;
        pi = close + 1;
        continue;
      }
    }
    if (pc != '_' && pc != t[ti]) return false;
    ++ti;
    ++pi;
  }
  return ti == t.size();
}


void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // like(pattern, text [, escape])
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
    return sqlite3_result_null(ctx);
  QChar esc;
  if (argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
    const QString e = argText(argv[2]);
    if (e.size() != 1) return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
    esc = e[0];
  }
  // Plain ASCII on both sides (most codes and names): the bytes folded to
  // upper case, the folded pattern kept for the statement's other rows.
  const auto* pat = sqlite3_value_text(argv[0]);
  const int patLen = sqlite3_value_bytes(argv[0]);
  const auto* txt = sqlite3_value_text(argv[1]);
  const int txtLen = sqlite3_value_bytes(argv[1]);
  if (esc.unicode() < 0x80 && isAscii(pat, patLen) && isAscii(txt, txtLen)) {
    auto* folded = static_cast<std::string*>(sqlite3_get_auxdata(ctx, 0));
    if (!folded) {
      folded = new std::string(reinterpret_cast<const char*>(pat), size_t(patLen));
      for (char& c : *folded) c = char(std::toupper(static_cast<unsigned char>(c)));
      sqlite3_set_auxdata(ctx, 0, folded, [](void* p) { delete static_cast<std::string*>(p); });
      folded = static_cast<std::string*>(sqlite3_get_auxdata(ctx, 0));
      if (!folded) return sqlite3_result_int(ctx, likeSpanish(argText(argv[1]), argText(argv[0]), esc) ? 1 : 0);
    }
    thread_local std::string texto;
    texto.assign(reinterpret_cast<const char*>(txt), size_t(txtLen));
    for (char& c : texto) c = char(std::toupper(static_cast<unsigned char>(c)));
    const char e = esc.isNull() ? char() : char(std::toupper(esc.toLatin1()));
    const bool si = likeAt(Bytes{texto.data(), int(texto.size())}, 0, Bytes{folded->data(), int(folded->size())}, 0, e);
    return sqlite3_result_int(ctx, si ? 1 : 0);
  }
  sqlite3_result_int(ctx, likeSpanish(argText(argv[1]), argText(argv[0]), esc) ? 1 : 0);
}

// ROUND(x[, n]) and REDONDEA(x, n): the program's one rounding of money
// (db::importes::redondea), so a statement rounds on this engine as the
// program does and as the server does (morvan_sys.round and
// morvan_sys.redondea: the double read as the program reads it, half away
// from zero). Null stays null; a text is read as a number, as the engine's own
// ROUND reads it.
void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_NULL)) {
    sqlite3_result_null(ctx);
    return;
  }
  const int n = argc > 1 ? std::clamp(sqlite3_value_int(argv[1]), -30, 30) : 0;
  sqlite3_result_double(ctx, importes::redondea(sqlite3_value_double(argv[0]), n));
}

}  // namespace

int compareSpanish(const QString& a, const QString& b) {
  const int n = int(qMin(a.size(), b.size()));
  int secondary = 0;
  for (int i = 0; i < n; ++i) {
    const Weight wa = weightOf(a[i]);
    const Weight wb = weightOf(b[i]);
    if (wa.primary != wb.primary) return wa.primary < wb.primary ? -1 : 1;
    if (secondary == 0 && wa.secondary != wb.secondary) secondary = wa.secondary < wb.secondary ? -1 : 1;
  }
  // Trailing blanks do not count, as on the server.
  auto rest = [](const QString& s, int from) {
    for (int i = from; i < s.size(); ++i)
      if (s[i] != ' ') return true;
    return false;
  };
  if (a.size() != b.size()) {
    if (a.size() > b.size() && rest(a, n)) return 1;
    if (b.size() > a.size() && rest(b, n)) return -1;
  }
  return secondary;
}

bool likeSpanish(const QString& text, const QString& pattern, QChar escape) {
  return likeAt(foldForLike(text), 0, foldForLike(pattern), 0, escape.isNull() ? QChar() : escape.toUpper());
}

void registerSqliteFunctions(sqlite3* db) {
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_collation_v2(db, "ES_CI", SQLITE_UTF8, nullptr, collate, nullptr);
  sqlite3_create_function_v2(db, "len", 1, flags, nullptr, fnLen, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "morvan_left", 2, flags, nullptr, fnLeft, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "morvan_right", 2, flags, nullptr, fnRight, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "space", 1, flags, nullptr, fnSpace, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "replicate", 2, flags, nullptr, fnReplicate, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "charindex", 2, flags, nullptr, fnCharindex, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "charindex", 3, flags, nullptr, fnCharindex, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "isnumeric", 1, flags, nullptr, fnIsnumeric, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "year", 1, flags, nullptr, fnDatePart<0>, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "month", 1, flags, nullptr, fnDatePart<1>, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "day", 1, flags, nullptr, fnDatePart<2>, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "morvan_fecha", 1, flags, nullptr, fnFecha, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "morvan_bit", 1, flags, nullptr, fnBit, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "getdate", 0, SQLITE_UTF8, nullptr, fnGetdate, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "morvan_replace", 3, flags, nullptr, fnReplace, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "upper", 1, flags, nullptr, fnUpper, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "lower", 1, flags, nullptr, fnLower, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "like", 2, flags, nullptr, fnLike, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "like", 3, flags, nullptr, fnLike, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "round", 1, flags, nullptr, fnRound, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "round", 2, flags, nullptr, fnRound, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "redondea", 2, flags, nullptr, fnRound, nullptr, nullptr, nullptr);
}

QString pgCastScript() {
  return QStringLiteral(R"SQL(
-- A fractional number written in a statement's text and met by a text
-- compares as its text, as on the embedded engine (bound values are typed by
-- the data layer itself and need no cast). The cast needs the owner of the
-- types, the server's administrator: without that right the warning says
-- what is missing, and the rest works.
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_cast WHERE castsource = 'numeric'::regtype AND casttarget = 'bpchar'::regtype) THEN
    CREATE CAST (numeric AS bpchar) WITH INOUT AS IMPLICIT;
  END IF;
EXCEPTION WHEN insufficient_privilege OR undefined_object THEN
  RAISE WARNING 'morvan: set up without the server administrator, this database lacks one thing only: a fractional number written in a statement''s text (not bound) and compared with a text column fails; bound values, bytes in text columns and everything else behave as on a database the administrator set up';
END $$;
)SQL");
}

QString pgSupportScript() {
  return QStringLiteral(R"SQL(
CREATE SCHEMA IF NOT EXISTS morvan_sys;
-- Text columns: blank-padded semantics (trailing blanks do not count in
-- comparisons, keys and grouping) under a Spanish collation that ignores
-- letter case. The values are stored as written, blanks included.
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_collation c JOIN pg_namespace n ON n.oid = c.collnamespace
                 WHERE n.nspname = 'morvan_sys' AND c.collname = 'es_ci') THEN
    CREATE COLLATION morvan_sys.es_ci (provider = icu, locale = 'es-u-ks-level2', deterministic = false);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace
                 WHERE n.nspname = 'morvan_sys' AND t.typname = 'vtext') THEN
    CREATE DOMAIN morvan_sys.vtext AS bpchar COLLATE morvan_sys.es_ci;
  END IF;
  -- Flags (BIT): whole numbers that the recordsets report as flags.
  IF NOT EXISTS (SELECT 1 FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace
                 WHERE n.nspname = 'morvan_sys' AND t.typname = 'vbit') THEN
    CREATE DOMAIN morvan_sys.vbit AS smallint;
  END IF;
END $$;
-- Joining texts keeps their trailing blanks (a blank-padded text loses them
-- when it becomes a plain text) and their collation, and gives a text that
-- compares as the columns it joins.
CREATE OR REPLACE FUNCTION morvan_sys.padcat(bpchar, bpchar) RETURNS bpchar LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN $1 IS NULL OR $2 IS NULL THEN NULL ELSE concat($1, $2)::bpchar END $$;
CREATE OR REPLACE FUNCTION morvan_sys.padcat(bpchar, text) RETURNS bpchar LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN $1 IS NULL OR $2 IS NULL THEN NULL ELSE concat($1, $2)::bpchar END $$;
CREATE OR REPLACE FUNCTION morvan_sys.padcat(text, bpchar) RETURNS bpchar LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN $1 IS NULL OR $2 IS NULL THEN NULL ELSE concat($1, $2)::bpchar END $$;
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace
                 WHERE n.nspname = 'morvan_sys' AND o.oprname = '||' AND o.oprleft = 'bpchar'::regtype) THEN
    CREATE OPERATOR morvan_sys.|| (LEFTARG = bpchar, RIGHTARG = bpchar, FUNCTION = morvan_sys.padcat);
    CREATE OPERATOR morvan_sys.|| (LEFTARG = bpchar, RIGHTARG = text, FUNCTION = morvan_sys.padcat);
    CREATE OPERATOR morvan_sys.|| (LEFTARG = text, RIGHTARG = bpchar, FUNCTION = morvan_sys.padcat);
  END IF;
END $$;
CREATE OR REPLACE FUNCTION morvan_sys.len(text) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT length(rtrim($1, ' ')) $$;
CREATE OR REPLACE FUNCTION morvan_sys.len(numeric) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT length($1::text) $$;
CREATE OR REPLACE FUNCTION morvan_sys.space(integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN $1 < 0 THEN NULL ELSE repeat(' ', $1) END $$;
CREATE OR REPLACE FUNCTION morvan_sys.replicate(text, integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN $2 < 0 THEN NULL ELSE repeat($1, $2) END $$;
CREATE OR REPLACE FUNCTION morvan_sys.charindex(text, text) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN $1 = '' THEN 0 ELSE strpos(upper($2) COLLATE "C", upper($1) COLLATE "C") END $$;
CREATE OR REPLACE FUNCTION morvan_sys.charindex(text, text, integer) RETURNS integer LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN $1 = '' THEN 0
              WHEN strpos(upper(substr($2, greatest($3,1))) COLLATE "C", upper($1) COLLATE "C") = 0 THEN 0
              ELSE strpos(upper(substr($2, greatest($3,1))) COLLATE "C", upper($1) COLLATE "C") + greatest($3,1) - 1 END $$;
CREATE OR REPLACE FUNCTION morvan_sys.isnumeric(text) RETURNS integer LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN $1 IS NULL THEN 0 WHEN $1 COLLATE "C" ~ '^\s*[-+]?([0-9]+[.,]?[0-9]*|[.,][0-9]+)([eE][-+]?[0-9]+)?\s*$' THEN 1 ELSE 0 END $$;
CREATE OR REPLACE FUNCTION morvan_sys.isnumeric(numeric) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN $1 IS NULL THEN 0 ELSE 1 END $$;
CREATE OR REPLACE FUNCTION morvan_sys.year(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT extract(year FROM $1)::integer $$;
CREATE OR REPLACE FUNCTION morvan_sys.month(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT extract(month FROM $1)::integer $$;
CREATE OR REPLACE FUNCTION morvan_sys.day(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT extract(day FROM $1)::integer $$;
CREATE OR REPLACE FUNCTION morvan_sys.getdate() RETURNS timestamp LANGUAGE sql STABLE AS $$ SELECT localtimestamp(0) $$;
-- An amount as the program reads a double (db::importes::decimal): its 15
-- significant digits, or, from 10^11 to 2^39, its shortest text when that
-- has four decimals at most (171908086030.1948).
CREATE OR REPLACE FUNCTION morvan_sys.importe(double precision) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN abs($1) >= 1e11 AND abs($1) < 549755813888 AND scale(($1::text)::numeric) <= 4
              THEN ($1::text)::numeric ELSE $1::numeric END $$;
CREATE OR REPLACE FUNCTION morvan_sys.round(double precision, integer) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT round(morvan_sys.importe($1), $2)::double precision $$;
-- The same rounding for an argument the server would not write into the
-- statement (a subquery, or more than ten operators, as a rounding within a
-- rounding): morvan_sys.importe reads its argument four times, so there
-- morvan_sys.round would run as a query of its own for every row; this one
-- reads it once, in one call.
CREATE OR REPLACE FUNCTION morvan_sys.redondea(double precision, integer) RETURNS double precision LANGUAGE plpgsql IMMUTABLE STRICT AS $$ BEGIN RETURN round(morvan_sys.importe($1), $2)::double precision; END $$;
-- CAST(x AS DATETIME): numbers count days from 01/01/1900, texts are read
-- day first.
CREATE OR REPLACE FUNCTION morvan_sys.morvan_fecha(numeric) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT timestamp '1900-01-01' + $1 * interval '1 day' $$;
CREATE OR REPLACE FUNCTION morvan_sys.morvan_fecha(text) RETURNS timestamp LANGUAGE sql STABLE AS $$ SELECT $1::timestamp $$;
CREATE OR REPLACE FUNCTION morvan_sys.morvan_fecha(timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT $1 $$;
-- A pattern matched against a number matches the number's text, as the
-- server converted it. The pattern comes with its escapes already resolved.
CREATE OR REPLACE FUNCTION morvan_sys.numlike(numeric, text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT $1::text ILIKE $2 COLLATE "default" $$;
CREATE OR REPLACE FUNCTION morvan_sys.numnotlike(numeric, text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT $1::text NOT ILIKE $2 COLLATE "default" $$;
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace
                 WHERE n.nspname = 'morvan_sys' AND o.oprname = '~~*') THEN
    CREATE OPERATOR morvan_sys.~~* (LEFTARG = numeric, RIGHTARG = text, FUNCTION = morvan_sys.numlike);
    CREATE OPERATOR morvan_sys.!~~* (LEFTARG = numeric, RIGHTARG = text, FUNCTION = morvan_sys.numnotlike);
  END IF;
END $$;
-- The same for REAL and FLOAT columns (their text as the engine writes it).
CREATE OR REPLACE FUNCTION morvan_sys.numlike(double precision, text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT $1::text ILIKE $2 COLLATE "default" $$;
CREATE OR REPLACE FUNCTION morvan_sys.numnotlike(double precision, text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT $1::text NOT ILIKE $2 COLLATE "default" $$;
CREATE OR REPLACE FUNCTION morvan_sys.numlike(real, text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT $1::text ILIKE $2 COLLATE "default" $$;
CREATE OR REPLACE FUNCTION morvan_sys.numnotlike(real, text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT $1::text NOT ILIKE $2 COLLATE "default" $$;
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace
                 WHERE n.nspname = 'morvan_sys' AND o.oprname = '~~*' AND o.oprleft = 'float8'::regtype) THEN
    CREATE OPERATOR morvan_sys.~~* (LEFTARG = double precision, RIGHTARG = text, FUNCTION = morvan_sys.numlike);
    CREATE OPERATOR morvan_sys.!~~* (LEFTARG = double precision, RIGHTARG = text, FUNCTION = morvan_sys.numnotlike);
    CREATE OPERATOR morvan_sys.~~* (LEFTARG = real, RIGHTARG = text, FUNCTION = morvan_sys.numlike);
    CREATE OPERATOR morvan_sys.!~~* (LEFTARG = real, RIGHTARG = text, FUNCTION = morvan_sys.numnotlike);
  END IF;
END $$;
-- REPLACE finds what it replaces without regard to letter case, as the
-- comparisons of texts do (the plain function cannot search under the
-- case-insensitive collation at all).
CREATE OR REPLACE FUNCTION morvan_sys.morvan_replace(s text, f text, r text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  result text := '';
  rest text := s;
  wanted text;
  at integer;
BEGIN
  IF s IS NULL OR f IS NULL OR r IS NULL THEN RETURN NULL; END IF;
  IF length(f) = 0 THEN RETURN s; END IF;
  wanted := upper(f) COLLATE "C";
  LOOP
    at := strpos(upper(rest) COLLATE "C", wanted);
    EXIT WHEN at = 0;
    result := result || substr(rest, 1, at - 1) || r;
    rest := substr(rest, at + length(f));
  END LOOP;
  RETURN result || rest;
END $$;
-- Every take of a session lock alone (a run's, a company taken to be
-- removed), counted by key: a workstation whose session ended, and with it
-- the lock it held, finds by the count whether another took the key before
-- its new session took it again.
CREATE TABLE IF NOT EXISTS morvan_sys.session_lock_takes (lock_key text PRIMARY KEY, takes bigint NOT NULL);
-- Who has each company open: a row per holder (a run of an install, with
-- its machine, its boot and the computer's name for messages) beside the
-- shared session lock that marks it. It outlives the holder's server
-- session, so a company stays counted open while the holder's session is
-- gone (a restart, a broken link); the holder removes it when it closes
-- the company, its next start those of its ended runs, and a removal one
-- whose holder holds no lock only when the user says so.
CREATE TABLE IF NOT EXISTS morvan_sys.open_marks (
  mark_no bigserial UNIQUE,
  lock_key text NOT NULL,
  install_id text NOT NULL,
  run_id text NOT NULL,
  machine text NOT NULL,
  boot text NOT NULL,
  computer text NOT NULL,
  PRIMARY KEY (lock_key, install_id, run_id));
CREATE OR REPLACE FUNCTION morvan_sys.support_version() RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT 8 $$;
)SQL");
}

}  // namespace db
