#include "db/SqlText.h"

#include "db/Database.h"

#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace db {
namespace {

enum class Tok { Space, Comment, String, Ident, QuotedIdent, Number, Param, Dot, Punct };

struct Token {
  Tok kind;
  QString text;   // raw text
  QString name;   // identifiers: the bare name
};

bool isIdentStart(QChar c) { return c.isLetter() || c == '_' || c == '@' || c == '#'; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '@' || c == '#' || c == '$'; }

// The one-character texts of punctuation, made once: a statement has many.
const QString& punctText(QChar c) {
  static const std::vector<QString> ascii = [] {
    std::vector<QString> v(128);
    for (int k = 0; k < 128; ++k) v[size_t(k)] = QString(QChar(k));
    return v;
  }();
  return ascii[c.unicode()];
}

std::vector<Token> lex(const QString& s) {
  static const QString oneBlank = QStringLiteral(" ");
  std::vector<Token> out;
  const int n = s.size();
  out.reserve(size_t(n / 3 + 4));
  int i = 0;
  while (i < n) {
    const QChar c = s[i];
    const int start = i;
    if (c.isSpace()) {
      while (i < n && s[i].isSpace()) ++i;
      if (i - start == 1 && c == u' ') out.push_back({Tok::Space, oneBlank, {}});
      else out.push_back({Tok::Space, s.mid(start, i - start), {}});
    } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      while (i < n && s[i] != '\n') ++i;
      out.push_back({Tok::Comment, s.mid(start, i - start), {}});
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      i += 2;
      while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) ++i;
      i = qMin(n, i + 2);
      out.push_back({Tok::Comment, s.mid(start, i - start), {}});
    } else if (c == '\'') {
      ++i;
      while (i < n) {
        if (s[i] == '\'') {
          if (i + 1 < n && s[i + 1] == '\'') { i += 2; continue; }
          ++i;
          break;
        }
        ++i;
      }
      out.push_back({Tok::String, s.mid(start, i - start), {}});
    } else if (c == '[' || c == '"') {
      // [name] or "name"; the closing character doubled stands for itself
      const QChar close = c == '[' ? QChar(']') : QChar('"');
      QString name;
      ++i;
      while (i < n) {
        if (s[i] == close) {
          if (i + 1 < n && s[i + 1] == close) {
            name += close;
            i += 2;
            continue;
          }
          break;
        }
        name += s[i++];
      }
      if (i < n) ++i;
      out.push_back({Tok::QuotedIdent, s.mid(start, i - start), name});
    } else if (c.isDigit()) {
      while (i < n && (s[i].isDigit() || s[i] == '.' ||
                       ((s[i] == 'e' || s[i] == 'E') && i + 1 < n &&
                        (s[i + 1].isDigit() || s[i + 1] == '-' || s[i + 1] == '+'))))
        i += (s[i] == 'e' || s[i] == 'E') ? 2 : 1;
      out.push_back({Tok::Number, s.mid(start, i - start), {}});
    } else if ((c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\'') {
      // N'text': a national-character literal is a plain literal here
      ++i;
      continue;
    } else if (isIdentStart(c)) {
      while (i < n && isIdentPart(s[i])) ++i;
      const QString w = s.mid(start, i - start);
      out.push_back({Tok::Ident, w, w});
    } else if (c == '?') {
      ++i;
      out.push_back({Tok::Param, punctText(c), {}});
    } else if (c == '.') {
      ++i;
      out.push_back({Tok::Dot, punctText(c), {}});
    } else {
      ++i;
      out.push_back({Tok::Punct, c.unicode() < 128 ? punctText(c) : QString(c), {}});
    }
  }
  return out;
}

bool isName(const Token& t) { return t.kind == Tok::Ident || t.kind == Tok::QuotedIdent; }

// A word in lower case, to look it up among the words below. A plain ASCII
// word of up to 64 characters is folded into a buffer of its own, not into a
// fresh text: the look-ups run for nearly every word of every statement.
// Lives only as long as the look-up that uses it.
class Lower {
 public:
  explicit Lower(const QString& s) {
    const qsizetype n = s.size();
    if (n <= qsizetype(sizeof(buf_) / sizeof(buf_[0]))) {
      const ushort* p = s.utf16();
      bool ascii = true, changed = false;
      for (qsizetype i = 0; i < n && ascii; ++i) {
        char16_t c = char16_t(p[i]);
        if (c >= 128) {
          ascii = false;
        } else {
          if (c >= 'A' && c <= 'Z') {
            c = char16_t(c + 32);
            changed = true;
          }
          buf_[i] = c;
        }
      }
      if (ascii) {
        text_ = changed ? QString::fromRawData(reinterpret_cast<const QChar*>(buf_), n) : s;
        return;
      }
    }
    text_ = s.toLower();
  }
  Lower(const Lower&) = delete;
  Lower& operator=(const Lower&) = delete;
  const QString& text() const { return text_; }
  operator const QString&() const { return text_; }

 private:
  char16_t buf_[64];
  QString text_;
};

const QSet<QString>& keywords() {
  static const QSet<QString> k = {
      "select", "from", "where", "and", "or", "not", "null", "is", "in", "on", "as", "join",
      "inner", "left", "right", "outer", "cross", "full", "group", "order", "by", "having",
      "union", "all", "distinct", "insert", "into", "values", "update", "set", "delete",
      "create", "alter", "drop", "table", "add", "column", "index", "unique", "primary", "key",
      "default", "like", "between", "case", "when", "then", "else", "end", "exists", "asc",
      "desc", "limit", "top", "with", "cast", "constraint", "references", "foreign", "view"};
  return k;
}

struct TypeMap {
  QString pg;      // PostgreSQL type (empty: keep)
  bool text;       // a text type (case-insensitive collation applies)
  bool sized;      // takes a length
};

const QHash<QString, TypeMap>& typeMap() {
  static const QHash<QString, TypeMap> m = {
      {"nvarchar", {"varchar", true, true}},   {"varchar", {"varchar", true, true}},
      {"nchar", {"char", true, true}},          {"char", {"char", true, true}},
      {"ntext", {"text", true, false}},         {"text", {"text", true, false}},
      {"tinyint", {"smallint", false, false}},  {"bit", {"morvan_sys.vbit", false, false}},
      {"smallint", {"", false, false}},         {"int", {"", false, false}},
      {"integer", {"", false, false}},          {"bigint", {"", false, false}},
      {"float", {"double precision", false, false}}, {"real", {"", false, false}},
      {"money", {"numeric(19,4)", false, false}}, {"smallmoney", {"numeric(10,4)", false, false}},
      {"datetime", {"timestamp", false, false}}, {"smalldatetime", {"timestamp", false, false}},
      {"date", {"", false, false}},             {"image", {"bytea", false, false}},
      {"uniqueidentifier", {"varchar(36)", false, false}},
  };
  return m;
}

QString quoteIdent(const QString& name, Engine engine) {
  QString n = name;
  if (engine == Engine::PostgreSQL) n = n.toLower();
  n.replace('"', "\"\"");
  return '"' + n + '"';
}

bool hasNonAscii(const QString& s) {
  for (const QChar ch : s)
    if (ch.unicode() >= 128) return true;
  return false;
}

QString emitName(const Token& t, Engine engine) {
  // Neither engine folds the case of letters beyond ASCII in names: such a
  // name goes out in lower case and quoted, so that Por_Año and POR_AÑO are
  // one column.
  if (hasNonAscii(t.name)) {
    QString n = t.name.toLower();
    n.replace('"', "\"\"");
    return '"' + n + '"';
  }
  if (t.kind == Tok::Ident) return t.text;
  // bracketed or quoted: plain names go out bare so that the engine folds case
  static const QRegularExpression plain("^[A-Za-z_][A-Za-z0-9_]*$");
  if (plain.match(t.name).hasMatch() && !keywords().contains(Lower(t.name))) return t.name;
  return quoteIdent(t.name, engine);
}

// ---- passes over the tokens before they are carried over ----------------

bool isWord(const Token& t, const char* word) {
  if (t.kind != Tok::Ident) return false;
  // ASCII letters folded here; a word with anything beyond ASCII through
  // Qt's case folding
  const ushort* p = t.text.utf16();
  const qsizetype n = t.text.size();
  qsizetype i = 0;
  for (; i < n; ++i) {
    char16_t c = char16_t(p[i]);
    if (c >= 128) return t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    char w = word[i];
    if (w == 0) return false;
    if (c >= 'A' && c <= 'Z') c = char16_t(c + 32);
    if (w >= 'A' && w <= 'Z') w = char(w + 32);
    if (c != char16_t(static_cast<unsigned char>(w))) return false;
  }
  return word[i] == 0;
}
bool isPunct(const Token& t, const char* p) { return t.kind == Tok::Punct && t.text == QLatin1String(p); }
bool significant(const Token& t) { return t.kind != Tok::Space && t.kind != Tok::Comment; }

Token word(const QString& w) { return {Tok::Ident, w, w}; }
Token blank() { return {Tok::Space, QStringLiteral(" "), {}}; }

// Words that end an operand at its own level of parentheses.
bool endsOperand(const Token& t) {
  static const QSet<QString> words = {"and", "or", "escape", "then", "when", "else", "end", "order", "group",
                                      "having", "union", "except", "intersect", "limit", "offset", "from",
                                      "where", "into", "as", "asc", "desc", "is", "not", "in", "between",
                                      "like", "collate", "nulls", "on", "join", "inner", "left", "right",
                                      "cross", "full", "outer", "set", "values", "select"};
  if (t.kind == Tok::Punct) return t.text == "," || t.text == ";" || t.text == ")";
  return t.kind == Tok::Ident && words.contains(Lower(t.text));
}

// The first token at or after `from` that is neither blank nor comment; the
// end when none is.
size_t nextSignificantToken(const std::vector<Token>& toks, size_t from) {
  while (from < toks.size() && !significant(toks[from])) ++from;
  return from;
}
// The last such token at or before `from`; -1 when none is.
long prevSignificantToken(const std::vector<Token>& toks, long from) {
  for (long j = from; j >= 0; --j)
    if (significant(toks[size_t(j)])) return j;
  return -1;
}

// Index of the ")" that closes the "(" at `open`; the end when none does.
// Each token directly inside the parentheses (not nested deeper) is shown to
// `atTopLevel` with its index.
template <typename Visit>
size_t closingParen(const std::vector<Token>& toks, size_t open, Visit atTopLevel) {
  int depth = 0;
  for (size_t j = open + 1; j < toks.size(); ++j) {
    if (isPunct(toks[j], "(")) ++depth;
    else if (isPunct(toks[j], ")")) {
      if (depth == 0) return j;
      --depth;
    } else if (depth == 0) {
      atTopLevel(j);
    }
  }
  return toks.size();
}
size_t closingParen(const std::vector<Token>& toks, size_t open) {
  return closingParen(toks, open, [](size_t) {});
}

// Index of the token that ends the operand starting after `from` (the
// operand's own CASE ... END and parentheses included).
size_t operandEnd(const std::vector<Token>& toks, size_t from) {
  int depth = 0;
  int cases = 0;
  bool started = false;
  for (size_t j = from; j < toks.size(); ++j) {
    const Token& t = toks[j];
    if (!significant(t)) continue;
    if (depth == 0 && cases == 0 && started && endsOperand(t)) return j;
    if (depth == 0 && cases == 0 && !started && isPunct(t, ")")) return j;
    started = true;
    if (isPunct(t, "(")) ++depth;
    else if (isPunct(t, ")")) --depth;
    else if (depth == 0 && isWord(t, "case")) ++cases;
    else if (depth == 0 && isWord(t, "end") && cases > 0) --cases;
  }
  return toks.size();
}

// Index of the END of the CASE at `at` (nested CASEs and parentheses
// skipped); toks.size() when it has none.
size_t caseEnd(const std::vector<Token>& toks, size_t at) {
  int depth = 0;
  int cases = 0;
  for (size_t j = at + 1; j < toks.size(); ++j) {
    if (isPunct(toks[j], "(")) {
      ++depth;
    } else if (isPunct(toks[j], ")")) {
      if (depth == 0) break;
      --depth;
    } else if (depth == 0 && isWord(toks[j], "case")) {
      ++cases;
    } else if (depth == 0 && isWord(toks[j], "end")) {
      if (cases == 0) return j;
      --cases;
    }
  }
  return toks.size();
}

// Whether the token at `at` stands directly inside CAST( ... ) or
// CONVERT( ... ): an AS there names a type, elsewhere an alias.
bool insideCast(const std::vector<Token>& toks, size_t at) {
  int depth = 0;
  for (long j = long(at) - 1; j >= 0; --j) {
    const Token& t = toks[size_t(j)];
    if (isPunct(t, ")")) ++depth;
    else if (isPunct(t, "(")) {
      if (depth == 0) {
        const long fn = prevSignificantToken(toks, j - 1);
        return fn >= 0 && (isWord(toks[size_t(fn)], "cast") || isWord(toks[size_t(fn)], "convert"));
      }
      --depth;
    }
  }
  return false;
}

// Where the parts of CAST ( x AS type ... ) stand, for the CAST at toks[i];
// none when toks[i] starts no complete one.
struct Cast {
  size_t open, as, close, type;
};
std::optional<Cast> castAt(const std::vector<Token>& toks, size_t i) {
  if (!isWord(toks[i], "cast")) return std::nullopt;
  const size_t open = nextSignificantToken(toks, i + 1);
  if (open >= toks.size() || !isPunct(toks[open], "(")) return std::nullopt;
  size_t as = 0;
  const size_t close = closingParen(toks, open, [&](size_t j) {
    if (isWord(toks[j], "as")) as = j;
  });
  if (close == toks.size() || as == 0) return std::nullopt;
  const size_t type = nextSignificantToken(toks, as + 1);
  if (type >= close) return std::nullopt;
  return Cast{open, as, close, type};
}

// CAST(x AS type) becomes morvan_fecha(x): AS and the type go, with the
// blanks before AS.
void castAsFecha(std::vector<Token>& toks, size_t i, const Cast& c) {
  size_t from = c.as;
  while (from > c.open + 1 && !significant(toks[from - 1])) --from;
  toks.erase(toks.begin() + std::ptrdiff_t(from), toks.begin() + std::ptrdiff_t(c.type + 1));
  toks[i] = word(QStringLiteral("morvan_fecha"));
}

// The embedded engine: CAST(x AS NVARCHAR(n)) (and the other text types with
// a length) cuts the text to n characters, as the server did;
// CAST(x AS DATE) keeps the day of a date, text or day count.
void castsOfTheEmbeddedEngine(std::vector<Token>& toks) {
  auto nextSig = [&](size_t from) { return nextSignificantToken(toks, from); };
  for (size_t i = 0; i < toks.size(); ++i) {
    const std::optional<Cast> cast = castAt(toks, i);
    if (!cast) continue;
    const size_t open = cast->open, close = cast->close, type = cast->type;
    if (isWord(toks[type], "date") && nextSig(type + 1) == close) {
      // date(morvan_fecha(x))
      castAsFecha(toks, i, *cast);
      const size_t end = closingParen(toks, open);
      toks.insert(toks.begin() + std::ptrdiff_t(end + 1), Token{Tok::Punct, QStringLiteral(")"), {}});
      toks.insert(toks.begin() + std::ptrdiff_t(i), {word(QStringLiteral("date")), Token{Tok::Punct, QStringLiteral("("), {}}});
      i += 2;
      continue;
    }
    if (isWord(toks[type], "bit") && nextSig(type + 1) == close) {
      // morvan_bit(x): a flag, 0 or 1, that reads as one
      castAsFecha(toks, i, *cast);
      toks[i] = word(QStringLiteral("morvan_bit"));
      continue;
    }
    static const QSet<QString> texts = {"nvarchar", "varchar", "nchar", "char"};
    if (!(toks[type].kind == Tok::Ident && texts.contains(Lower(toks[type].text)))) continue;
    const size_t p1 = nextSig(type + 1);
    const size_t p2 = p1 < close ? nextSig(p1 + 1) : close;
    const size_t p3 = p2 < close ? nextSig(p2 + 1) : close;
    if (p1 >= close || !isPunct(toks[p1], "(") || toks[p2].kind != Tok::Number || p3 >= close ||
        !isPunct(toks[p3], ")") || nextSig(p3 + 1) != close)
      continue;
    const QString length = toks[p2].text;
    // substr(CAST(x AS NVARCHAR(n)), 1, n)
    toks.insert(toks.begin() + std::ptrdiff_t(close + 1),
                {Token{Tok::Punct, QStringLiteral(","), {}}, Token{Tok::Number, QStringLiteral("1"), {}},
                 Token{Tok::Punct, QStringLiteral(","), {}}, Token{Tok::Number, length, {}},
                 Token{Tok::Punct, QStringLiteral(")"), {}}});
    toks.insert(toks.begin() + std::ptrdiff_t(i), {word(QStringLiteral("substr")), Token{Tok::Punct, QStringLiteral("("), {}}});
    i += 2;
  }
}

// The server engine: CAST(x AS BIT) is a flag, as on the embedded engine:
// (CAST(x AS numeric) <> 0), which reads as 0 or 1 and reports the flags'
// type.
void castToFlagOnTheServer(std::vector<Token>& toks) {
  for (size_t i = 0; i < toks.size(); ++i) {
    const std::optional<Cast> cast = castAt(toks, i);
    if (!cast || !isWord(toks[cast->type], "bit") || nextSignificantToken(toks, cast->type + 1) != cast->close) continue;
    toks[cast->type] = word(QStringLiteral("numeric"));
    toks.insert(toks.begin() + std::ptrdiff_t(cast->close + 1),
                {blank(), Token{Tok::Punct, QStringLiteral("<"), {}}, Token{Tok::Punct, QStringLiteral(">"), {}}, blank(),
                 Token{Tok::Number, QStringLiteral("0"), {}}, Token{Tok::Punct, QStringLiteral(")"), {}}});
    toks.insert(toks.begin() + std::ptrdiff_t(i), Token{Tok::Punct, QStringLiteral("("), {}});
    ++i;
  }
}

// CAST(x AS DATETIME) and CAST(x AS SMALLDATETIME) become morvan_fecha(x):
// the engines know no such type, and the server read numbers as day counts
// (CAST(0 AS SMALLDATETIME) is the empty date) and texts day first.
void castToDateTime(std::vector<Token>& toks) {
  for (size_t i = 0; i < toks.size(); ++i) {
    const std::optional<Cast> cast = castAt(toks, i);
    if (!cast || nextSignificantToken(toks, cast->type + 1) != cast->close ||
        !(isWord(toks[cast->type], "datetime") || isWord(toks[cast->type], "smalldatetime")))
      continue;
    castAsFecha(toks, i, *cast);
  }
}

// The server engine types a CASE whose results are all written texts (or
// NULL) as a plain text of its own collation: it would compare letter for
// letter and report a long text. It becomes a text of the collation of the
// text columns, as its results would be on the embedded engine and as a CASE
// over text columns is: "CASE WHEN Id = 1 THEN 'abc' END = 'ABC'" holds.
void literalCaseOnTheServer(std::vector<Token>& toks) {
  for (size_t i = 0; i < toks.size(); ++i) {
    if (!isWord(toks[i], "case")) continue;
    const size_t end = caseEnd(toks, i);
    if (end >= toks.size()) continue;
    // the results: what follows THEN and ELSE at this CASE's own level
    bool literal = false;
    bool onlyLiterals = true;
    int depth = 0;
    int cases = 0;
    bool inResult = false;
    int resultTokens = 0;
    for (size_t j = i + 1; j < end && onlyLiterals; ++j) {
      const Token& t = toks[j];
      if (!significant(t)) continue;
      const bool level = depth == 0 && cases == 0;
      if (level && (isWord(t, "then") || isWord(t, "else"))) {
        if (inResult && resultTokens != 1) onlyLiterals = false;
        inResult = true;
        resultTokens = 0;
        continue;
      }
      if (level && isWord(t, "when")) {
        if (inResult && resultTokens != 1) onlyLiterals = false;
        inResult = false;
        continue;
      }
      if (isPunct(t, "(")) ++depth;
      else if (isPunct(t, ")")) --depth;
      else if (depth == 0 && isWord(t, "case")) ++cases;
      else if (depth == 0 && isWord(t, "end") && cases > 0) --cases;
      if (!inResult) continue;
      ++resultTokens;
      if (t.kind == Tok::String) literal = true;
      else if (!isWord(t, "null")) onlyLiterals = false;
    }
    if (inResult && resultTokens != 1) onlyLiterals = false;
    if (!literal || !onlyLiterals) continue;
    const size_t after = nextSignificantToken(toks, end + 1);
    if (after < toks.size() && (isWord(toks[after], "collate") || isPunct(toks[after], ":"))) continue;
    toks.insert(toks.begin() + std::ptrdiff_t(end + 1),
                Token{Tok::Punct, QStringLiteral("::varchar COLLATE morvan_sys.es_ci"), {}});
  }
}

// The server engine: LIKE there knows letter case on computed texts and takes
// the backslash as its escape character. Patterns are matched without regard
// to case (ILIKE) and with no escape character unless the statement names one.
// A LIKE pattern with bracket classes ([a-c], [^x]) as the anchored regular
// expression that means the same; empty when the pattern has none.
QString bracketPatternAsRegex(const QString& literal) {
  const QString p = literal.mid(1, literal.size() - 2).replace("''", "'");
  if (!p.contains('[')) return {};
  QString re = "^";
  for (int i = 0; i < p.size(); ++i) {
    const QChar c = p[i];
    if (c == '%') re += ".*";
    else if (c == '_') re += '.';
    else if (c == '[') {
      const int close = int(p.indexOf(']', i + 2));
      if (close < 0) return {};
      QString set = p.mid(i + 1, close - i - 1);
      set.replace('\\', "\\\\");
      re += '[' + set + ']';
      i = close;
    } else if (QStringLiteral(".^$*+?(){}|\\]").contains(c)) {
      re += '\\';
      re += c;
    } else {
      re += c;
    }
  }
  re += '$';
  re.replace('\'', "''");
  return '\'' + re + '\'';
}

// Text columns compare under a collation that patterns cannot use: the
// pattern names the database's own, which then applies to the whole match.
void patternCollation(std::vector<Token>& toks, size_t from, size_t end) {
  for (size_t j = from; j < end; ++j)
    if (isWord(toks[j], "collate")) return;
  size_t at = end;  // right after the operand's last token
  while (at > from && !significant(toks[at - 1])) --at;
  toks.insert(toks.begin() + std::ptrdiff_t(at),
              {blank(), word(QStringLiteral("COLLATE")), blank(), Token{Tok::QuotedIdent, QStringLiteral("\"default\""), QStringLiteral("default")}});
}

void likeWithoutCaseNorBackslash(std::vector<Token>& toks) {
  for (size_t i = 0; i < toks.size(); ++i) {
    if (!isWord(toks[i], "like")) continue;
    toks[i] = word(QStringLiteral("ILIKE"));
    const size_t end = operandEnd(toks, i + 1);
    if (end < toks.size() && isWord(toks[end], "escape")) {
      patternCollation(toks, i + 1, end);
      continue;
    }
    // a literal pattern with bracket classes becomes a regular expression
    const size_t pat = nextSignificantToken(toks, i + 1);
    if (pat < toks.size() && toks[pat].kind == Tok::String && nextSignificantToken(toks, pat + 1) == end) {
      const QString re = bracketPatternAsRegex(toks[pat].text);
      if (!re.isEmpty()) {
        const long before = prevSignificantToken(toks, long(i) - 1);
        const bool negated = before >= 0 && isWord(toks[size_t(before)], "not");
        if (negated) toks[size_t(before)] = blank();
        toks[i] = Token{Tok::Punct, negated ? QStringLiteral("!~*") : QStringLiteral("~*"), {}};
        toks[pat].text = re;
        patternCollation(toks, i + 1, end);
        continue;
      }
    }
    size_t at = end;  // right after the operand's last token
    while (at > i + 1 && !significant(toks[at - 1])) --at;
    toks.insert(toks.begin() + std::ptrdiff_t(at),
                {blank(), word(QStringLiteral("ESCAPE")), blank(), Token{Tok::String, QStringLiteral("''"), {}}});
    patternCollation(toks, i + 1, at);
  }
}

// Whether the "(" at `open` starts a sub-query that stands for one value (an
// operand of a comparison, a select-list item, a function's argument), and
// not a derived table (FROM, JOIN), an IN or EXISTS list, nor a part of a
// UNION.
bool singleValueSubquery(const std::vector<Token>& toks, size_t open) {
  const size_t first = nextSignificantToken(toks, open + 1);
  if (first >= toks.size() || !isWord(toks[first], "select")) return false;
  const long p = prevSignificantToken(toks, long(open) - 1);
  if (p < 0) return false;
  const Token& t = toks[size_t(p)];
  // the clause the "(" stands in, at its own level of parentheses
  auto inFromClause = [&]() {
    int depth = 0;
    for (long j = long(open) - 1; j >= 0; --j) {
      const Token& k = toks[size_t(j)];
      if (isPunct(k, ")")) ++depth;
      else if (isPunct(k, "(")) {
        if (depth == 0) return false;
        --depth;
      } else if (depth == 0 && k.kind == Tok::Ident) {
        if (isWord(k, "from") || isWord(k, "join")) return true;
        for (const char* w : {"select", "where", "on", "set", "values", "having", "by", "when", "then", "else"})
          if (isWord(k, w)) return false;
      }
    }
    return false;
  };
  if (t.kind == Tok::Punct) {
    static const QSet<QString> operators = {"=", "<", ">", "!", "+", "-", "*", "/", "%", "|"};
    if (operators.contains(t.text)) return true;
    if (t.text == "," || t.text == "(") return !inFromClause();
    return false;
  }
  if (t.kind != Tok::Ident) return false;
  static const QSet<QString> operandWords = {"select", "where", "and", "or", "on", "then", "else", "when", "by",
                                             "having", "like", "between", "set", "distinct", "return", "case"};
  return operandWords.contains(Lower(t.text));
}

// The embedded engine compares and sorts a computed text byte by byte. A
// concatenation "(a || b)", the result of a text function (LTRIM, LEFT,
// SUBSTRING, REPLACE ...) and a CAST to a text type take the case-insensitive
// Spanish collation of the text columns (letter case and trailing blanks do
// not count), and so does every ORDER BY term (numbers and dates do not use
// it).
void spanishCollation(std::vector<Token>& toks) {
  const Token collate[] = {blank(), word(QStringLiteral("COLLATE")), blank(), word(QStringLiteral("ES_CI"))};
  auto nextSig = [&](size_t from) { return nextSignificantToken(toks, from); };
  auto prevSig = [&](size_t from) { return prevSignificantToken(toks, long(from)); };
  // Text functions and casts to text.
  static const QSet<QString> textFunctions = {"ltrim", "rtrim", "trim", "left", "right", "substring", "substr",
                                              "upper", "lower", "replace", "replicate", "space"};
  static const QSet<QString> textTypes = {"nvarchar", "varchar", "nchar", "char", "ntext", "text"};
  for (size_t i = 0; i < toks.size(); ++i) {
    if (toks[i].kind != Tok::Ident) continue;
    size_t close = toks.size();
    if (const std::optional<Cast> cast = castAt(toks, i)) {
      if (toks[cast->type].kind == Tok::Ident && textTypes.contains(Lower(toks[cast->type].text))) close = cast->close;
    } else if (textFunctions.contains(Lower(toks[i].text))) {
      const long before = prevSig(i == 0 ? 0 : i - 1);
      if (i > 0 && before >= 0 && toks[size_t(before)].kind == Tok::Dot) continue;  // a qualified name
      const size_t open = nextSig(i + 1);
      if (open < toks.size() && isPunct(toks[open], "(")) close = closingParen(toks, open);
    }
    if (close >= toks.size()) continue;
    const size_t after = nextSig(close + 1);
    if (after < toks.size() && isWord(toks[after], "collate")) continue;
    toks.insert(toks.begin() + std::ptrdiff_t(close + 1), std::begin(collate), std::end(collate));
  }
  // Concatenations in parentheses.
  for (size_t i = 0; i < toks.size(); ++i) {
    if (!isPunct(toks[i], "(")) continue;
    const long before = prevSig(i == 0 ? 0 : i - 1);
    if (i == 0 || before < 0) {
      // nothing before: still a candidate
    } else if (isWord(toks[size_t(before)], "values") || isWord(toks[size_t(before)], "in") ||
               toks[size_t(before)].kind == Tok::Ident || toks[size_t(before)].kind == Tok::QuotedIdent) {
      // a list or a function's arguments; a word such as WHERE or AND is fine
      static const QSet<QString> operandWords = {"select", "where", "and", "or", "on", "by", "then", "else",
                                                 "when", "like", "not", "set", "having", "case", "return",
                                                 "distinct", "all", "between", "escape"};
      if (!(toks[size_t(before)].kind == Tok::Ident && operandWords.contains(Lower(toks[size_t(before)].text))))
        continue;
    }
    const size_t first = nextSig(i + 1);
    if (first < toks.size() && isWord(toks[first], "select")) continue;
    bool bar = false;
    bool comma = false;
    const size_t close = closingParen(toks, i, [&](size_t j) {
      if (isPunct(toks[j], ",")) comma = true;
      else if (isPunct(toks[j], "|") && j + 1 < toks.size() && isPunct(toks[j + 1], "|")) bar = true;
    });
    if (close == toks.size() || !bar || comma) continue;
    const size_t after = nextSig(close + 1);
    if (after < toks.size() && isWord(toks[after], "collate")) continue;
    toks.insert(toks.begin() + std::ptrdiff_t(close + 1), std::begin(collate), std::end(collate));
  }
  // ISNULL/COALESCE keep the collation of the text they give back, as they
  // do on the server engine.
  for (size_t i = 0; i < toks.size(); ++i) {
    if (!isWord(toks[i], "isnull") && !isWord(toks[i], "coalesce")) continue;
    const size_t open = nextSig(i + 1);
    if (open >= toks.size() || !isPunct(toks[open], "(")) continue;
    const size_t close = closingParen(toks, open);
    if (close == toks.size()) continue;
    const size_t after = nextSig(close + 1);
    if (after < toks.size() && isWord(toks[after], "collate")) continue;
    toks.insert(toks.begin() + std::ptrdiff_t(close + 1), std::begin(collate), std::end(collate));
  }
  // A CASE result and a single-value sub-query compare as the texts they
  // give back do on the server engine: under the collation of the text
  // columns (numbers and dates do not use it).
  for (size_t i = 0; i < toks.size(); ++i) {
    size_t close = toks.size();
    if (isWord(toks[i], "case")) {
      close = caseEnd(toks, i);
    } else if (isPunct(toks[i], "(") && singleValueSubquery(toks, i)) {
      close = closingParen(toks, i);
    }
    if (close >= toks.size()) continue;
    const size_t after = nextSig(close + 1);
    if (after < toks.size() && isWord(toks[after], "collate")) continue;
    toks.insert(toks.begin() + std::ptrdiff_t(close + 1), std::begin(collate), std::end(collate));
  }
  // ORDER BY terms. A plain column keeps its own collation (and its index);
  // names given with AS stand for computed values.
  QSet<QString> aliases;
  for (size_t i = 0; i < toks.size(); ++i) {
    if (!isWord(toks[i], "as")) continue;
    const size_t a = nextSig(i + 1);
    if (a < toks.size() && isName(toks[a])) aliases.insert(toks[a].name.toLower());
  }
  for (size_t i = 0; i < toks.size(); ++i) {
    if (!isWord(toks[i], "order")) continue;
    const size_t by = nextSig(i + 1);
    if (by >= toks.size() || !isWord(toks[by], "by")) continue;
    size_t j = by + 1;
    for (;;) {
      // one term: up to a comma, ASC/DESC/NULLS or the end of the clause
      int depth = 0;
      int cases = 0;
      size_t k = j;
      bool hasCollate = false;
      for (; k < toks.size(); ++k) {
        const Token& t = toks[k];
        if (!significant(t)) continue;
        if (depth == 0 && cases == 0 &&
            (isPunct(t, ",") || isPunct(t, ")") || isPunct(t, ";") || isWord(t, "asc") || isWord(t, "desc") ||
             isWord(t, "nulls") || isWord(t, "limit") || isWord(t, "offset") || isWord(t, "union") ||
             isWord(t, "for")))
          break;
        if (isPunct(t, "(")) ++depth;
        else if (isPunct(t, ")")) --depth;
        else if (depth == 0 && isWord(t, "case")) ++cases;
        else if (depth == 0 && isWord(t, "end") && cases > 0) --cases;
        else if (depth == 0 && isWord(t, "collate")) hasCollate = true;
      }
      const long last = prevSig(k - 1);
      // a plain column: names and dots only, the last one not an alias
      bool plainColumn = last > long(by) && isName(toks[size_t(last)]) &&
                         !aliases.contains(Lower(toks[size_t(last)].name));
      for (size_t m = j; plainColumn && long(m) <= last; ++m)
        if (significant(toks[m]) && !isName(toks[m]) && toks[m].kind != Tok::Dot) plainColumn = false;
      if (!hasCollate && !plainColumn && last > long(by)) {
        toks.insert(toks.begin() + std::ptrdiff_t(last + 1), std::begin(collate), std::end(collate));
        k += std::size(collate);
      }
      // past ASC/DESC/NULLS ... to the next comma
      while (k < toks.size() && (isWord(toks[k], "asc") || isWord(toks[k], "desc") || isWord(toks[k], "nulls") ||
                                 isWord(toks[k], "first") || isWord(toks[k], "last") || !significant(toks[k])))
        ++k;
      if (k < toks.size() && isPunct(toks[k], ",")) {
        j = k + 1;
        continue;
      }
      i = k;
      break;
    }
  }
}

}  // namespace

QStringList splitStatements(const QString& sql) {
  QStringList out;
  QString current;
  for (const Token& t : lex(sql)) {
    if (t.kind == Tok::Punct && t.text == ";") {
      if (!current.trimmed().isEmpty()) out << current.trimmed();
      current.clear();
      continue;
    }
    // a comment still parts the words on either side: "n -/*c*/-10" is "n - -10"
    if (t.kind == Tok::Comment) {
      current += ' ';
      continue;
    }
    current += t.text;
  }
  if (!current.trimmed().isEmpty()) out << current.trimmed();
  return out;
}

QString pgTextDomain(int length) { return QStringLiteral("morvan_sys.vchar_%1").arg(length); }

QList<int> pgTextDomainsIn(const QString& sql) {
  static const QRegularExpression re("morvan_sys\\.vchar_(\\d+)");
  QList<int> out;
  auto it = re.globalMatch(sql);
  while (it.hasNext()) {
    const int n = it.next().captured(1).toInt();
    if (!out.contains(n)) out << n;
  }
  return out;
}

Translation translateSql(const QString& sql, const TranslateContext& ctx) {
  std::vector<Token> toks = lex(sql);
  castToDateTime(toks);
  if (ctx.engine == Engine::PostgreSQL) {
    castToFlagOnTheServer(toks);
    likeWithoutCaseNorBackslash(toks);
    literalCaseOnTheServer(toks);
  } else {
    castsOfTheEmbeddedEngine(toks);
    spanishCollation(toks);
  }
  Translation tr;

  // Statement kind: first word.
  QString first;
  QString second;
  for (const Token& t : toks) {
    if (t.kind == Tok::Ident) {
      if (first.isEmpty()) first = t.text.toLower();
      else { second = t.text.toLower(); break; }
    } else if (t.kind != Tok::Space && t.kind != Tok::Comment) {
      break;
    }
  }
  const bool ddlTable = (first == "create" || first == "alter") && second == "table";
  tr.isDdl = first == "create" || first == "alter" || first == "drop";

  QString out;
  out.reserve(sql.size() + 16);
  const int n = int(toks.size());
  int paramNo = 0;
  auto nextSignificant = [&](int from) { return int(nextSignificantToken(toks, size_t(qMax(from, 0)))); };
  auto prevSignificant = [&](int from) { return int(prevSignificantToken(toks, from)); };

  int i = 0;
  while (i < n) {
    const Token& t = toks[i];
    if (t.kind == Tok::Param) {
      ++paramNo;
      out += ctx.engine == Engine::PostgreSQL ? QStringLiteral("$%1").arg(paramNo) : QStringLiteral("?");
      ++i;
      continue;
    }
    if (!isName(t)) {
      out += t.text;
      ++i;
      continue;
    }
    // A chain of names: a.b.c, a..c, a.[dbo].c
    std::vector<const Token*> parts{&t};
    std::vector<bool> empty{false};
    int j = i + 1;
    while (j < n && toks[j].kind == Tok::Dot) {
      if (j + 1 < n && isName(toks[j + 1])) {
        parts.push_back(&toks[j + 1]);
        empty.push_back(false);
        j += 2;
      } else if (j + 1 < n && toks[j + 1].kind == Tok::Dot) {
        parts.push_back(nullptr);  // catalog..table
        empty.push_back(true);
        j += 1;
      } else if (j + 1 < n && toks[j + 1].kind == Tok::Punct && toks[j + 1].text == "*") {
        break;  // alias.*
      } else {
        break;
      }
    }
    // Drop the schema part of catalog.dbo.table[.column] and catalog..table
    bool hadCatalog = false;
    if (parts.size() >= 3 &&
        (parts[1] == nullptr || parts[1]->name.compare("dbo", Qt::CaseInsensitive) == 0)) {
      parts.erase(parts.begin() + 1);
      hadCatalog = true;
    }
    if (parts.size() >= 2 && parts[0]) tr.qualifiers << parts[0]->name;

    // Embedded engine: the own catalog is "main".
    if (ctx.engine == Engine::SQLite && parts.size() >= 2 && parts[0] && !ctx.ownCatalog.isEmpty() &&
        parts[0]->name.compare(ctx.ownCatalog, Qt::CaseInsensitive) == 0) {
      const bool tableFollows = parts[1] && ctx.ownHasTable && ctx.ownHasTable(parts[1]->name);
      if (hadCatalog || tableFollows) parts.erase(parts.begin());
    }

    if (parts.size() == 1) {
      const Token& w = *parts[0];
      const Lower lowerName(w.name);
      const QString& lower = lowerName.text();
      // Texts are case-insensitive on the server engine whatever collation a
      // statement names: the named collation applies to the plain text.
      if (ctx.engine == Engine::PostgreSQL && w.kind == Tok::Ident && lower == "collate") {
        out += "::text COLLATE";
        i = j;
        continue;
      }
      const int nx = nextSignificant(j);
      const bool call = nx < n && toks[nx].kind == Tok::Punct && toks[nx].text == "(";
      if (w.kind == Tok::Ident && lower == "isnull" && call) {
        out += "COALESCE";
        i = j;
        continue;
      }
      // REPLACE finds what it replaces without regard to letter case.
      if (w.kind == Tok::Ident && lower == "replace" && call) {
        out += "morvan_replace";
        i = j;
        continue;
      }
      // NEWID(): 32 hexadecimal digits of 128 random bits, new on every call
      // (a record's identity, a column default), with the engine's own
      // functions only, so that a program that registers no function of its
      // own gets one too.
      if (w.kind == Tok::Ident && lower == "newid" && call) {
        const int cierra = nextSignificant(nx + 1);
        if (cierra < n && toks[cierra].kind == Tok::Punct && toks[cierra].text == ")") {
          out += ctx.engine == Engine::PostgreSQL ? QStringLiteral("(md5(gen_random_uuid()::text))")
                                                  : QStringLiteral("(hex(randomblob(16)))");
          i = cierra + 1;
          continue;
        }
      }
      // The embedded engine reads LEFT and RIGHT as join words.
      if (ctx.engine == Engine::SQLite && w.kind == Tok::Ident && call && (lower == "left" || lower == "right")) {
        out += "morvan_" + lower;
        i = j;
        continue;
      }
      // A collation keeps the spelling and quotes it was given.
      {
        const int pv = prevSignificant(i - 1);
        if (pv >= 0 && isWord(toks[pv], "collate")) {
          if (ctx.engine == Engine::SQLite && w.name.compare("C", Qt::CaseSensitive) == 0) out += "BINARY";
          else out += w.text;
          i = j;
          continue;
        }
      }
      // Column types: in table definitions, and after AS inside CAST(...)
      const auto tm = typeMap().constFind(lower);
      if (w.kind == Tok::Ident && tm != typeMap().constEnd()) {
        const int pv = prevSignificant(i - 1);
        const bool afterAs = pv >= 0 && toks[pv].kind == Tok::Ident &&
                             toks[pv].text.compare("as", Qt::CaseInsensitive) == 0 && insideCast(toks, size_t(pv));
        const bool afterName = pv >= 0 && isName(toks[pv]) && !keywords().contains(Lower(toks[pv].text));
        const bool afterAddOrType = pv >= 0 && toks[pv].kind == Tok::Ident &&
                                    (toks[pv].text.compare("type", Qt::CaseInsensitive) == 0);
        const bool typeContext = afterAs || (ddlTable && (afterName || afterAddOrType));
        if (typeContext && !(afterAs && ddlTable && first == "create" && lower == "select")) {
          // length "(n)" or "(max)"
          int length = 0;
          int k = j;
          if (tm->sized) {
            const int p1 = nextSignificant(j);
            if (p1 < n && toks[p1].text == "(") {
              const int p2 = nextSignificant(p1 + 1);
              const int p3 = nextSignificant(p2 + 1);
              if (p2 < n && p3 < n && toks[p3].text == ")") {
                length = toks[p2].kind == Tok::Number ? toks[p2].text.toInt() : 0;
                k = p3 + 1;
              }
            }
          }
          QString typeText;
          // ALTER TABLE t ALTER COLUMN c <type>: the server engine names the change
          if (ctx.engine == Engine::PostgreSQL && ddlTable && afterName && pv >= 2) {
            const int pc = prevSignificant(pv - 1);
            const int pa = pc >= 0 ? prevSignificant(pc - 1) : -1;
            if (pc >= 0 && pa >= 0 && toks[pc].text.compare("column", Qt::CaseInsensitive) == 0 &&
                toks[pa].text.compare("alter", Qt::CaseInsensitive) == 0)
              typeText = "TYPE ";
          }
          if (ctx.engine == Engine::PostgreSQL) {
            if (tm->text && ddlTable && !afterAs) {
              typeText += (tm->sized && length > 0) ? pgTextDomain(length) : QStringLiteral("morvan_sys.vtext");
            } else if (tm->text) {
              typeText += (tm->sized && length > 0) ? QStringLiteral("%1(%2)").arg(tm->pg).arg(length) : tm->pg;
            } else {
              typeText += tm->pg.isEmpty() ? w.text : tm->pg;
            }
          } else {
            typeText = w.text;
            if (tm->sized && length > 0) typeText += QStringLiteral("(%1)").arg(length);
            if (tm->text && ddlTable && !afterAs) {
              typeText += " COLLATE ES_CI";
              // Over-long texts are refused, as the server did, and so are
              // bytes (a text column holds text on both engines).
              if (afterName) {
                const QString name = emitName(toks[pv], ctx.engine);
                if (tm->sized && length > 0)
                  typeText += QStringLiteral(" CHECK (length(%1) <= %2 AND typeof(%1) <> 'blob')").arg(name).arg(length);
                else
                  typeText += QStringLiteral(" CHECK (typeof(%1) <> 'blob')").arg(name);
              }
            }
          }
          out += typeText;
          i = k;
          continue;
        }
      }
      out += emitName(w, ctx.engine);
      i = j;
      continue;
    }
    QStringList emitted;
    for (const Token* p : parts) emitted << (p ? emitName(*p, ctx.engine) : QString());
    out += emitted.join('.');
    i = j;
  }
  tr.text = out;
  tr.placeholders = paramNo;
  return tr;
}

namespace {

// The kind of the statement whose first significant token is `at` (blanks,
// comments and opening parentheses before it already skipped).
StatementKind kindFrom(const std::vector<Token>& toks, size_t at) {
  while (at < toks.size() && toks[at].kind == Tok::Punct && toks[at].text == "(")
    at = nextSignificantToken(toks, at + 1);
  if (at >= toks.size()) return StatementKind::Reads;  // nothing but blanks and comments
  if (toks[at].kind != Tok::Ident) return StatementKind::Writes;
  const QString first = toks[at].text.toLower();
  // The schema, the connection and its transaction, and the engine's
  // upkeep: run as they come (some of them cannot run inside a unit).
  static const QSet<QString> setsUp = {"create", "alter", "drop", "set", "reset", "begin", "start", "commit",
                                       "end", "rollback", "abort", "savepoint", "release", "pragma", "attach",
                                       "detach", "vacuum", "analyze", "analyse", "reindex", "checkpoint",
                                       "grant", "revoke", "comment"};
  if (setsUp.contains(first)) return StatementKind::SetsUp;
  if (first == "show") return StatementKind::Reads;
  if (first == "explain") {
    // Only EXPLAIN ANALYZE runs the statement it explains.
    bool analiza = false;
    size_t i = nextSignificantToken(toks, at + 1);
    if (i < toks.size() && toks[i].kind == Tok::Punct && toks[i].text == "(") {
      const size_t close = closingParen(toks, i, [&](size_t j) {
        if (isWord(toks[j], "analyze") || isWord(toks[j], "analyse")) analiza = true;
      });
      i = nextSignificantToken(toks, close + 1);
    } else {
      for (; i < toks.size() && (isWord(toks[i], "analyze") || isWord(toks[i], "analyse") ||
                                 isWord(toks[i], "verbose") || isWord(toks[i], "query") || isWord(toks[i], "plan"));
           i = nextSignificantToken(toks, i + 1))
        if (isWord(toks[i], "analyze") || isWord(toks[i], "analyse")) analiza = true;
    }
    return analiza ? kindFrom(toks, i) : StatementKind::Reads;
  }
  if (first != "select" && first != "values" && first != "table" && first != "with") return StatementKind::Writes;
  // A query: it writes when a part of it does (a WITH whose part or main
  // statement inserts, updates, deletes or merges), or when it makes a
  // table of its rows (SELECT ... INTO at its own level). A row lock
  // (FOR UPDATE, FOR NO KEY UPDATE) writes nothing.
  int nivel = 0;
  for (size_t i = at; i < toks.size(); ++i) {
    const Token& t = toks[i];
    if (t.kind == Tok::Punct) {
      if (t.text == "(") ++nivel;
      else if (t.text == ")") --nivel;
      continue;
    }
    if (t.kind != Tok::Ident) continue;
    if (nivel == 0 && isWord(t, "into")) return StatementKind::Writes;
    if (isWord(t, "insert") || isWord(t, "delete") || isWord(t, "merge")) return StatementKind::Writes;
    if (isWord(t, "update")) {
      const long antes = prevSignificantToken(toks, long(i) - 1);
      if (antes < 0 || !(isWord(toks[size_t(antes)], "for") || isWord(toks[size_t(antes)], "key")))
        return StatementKind::Writes;
    }
  }
  return StatementKind::Reads;
}

}  // namespace

StatementKind statementKind(const QString& sql) {
  const std::vector<Token> toks = lex(sql);
  return kindFrom(toks, nextSignificantToken(toks, 0));
}

}  // namespace db
