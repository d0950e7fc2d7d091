#include "db/SqlText.h"

#include "db/Database.h"

#include <QRegularExpression>
#include <QSet>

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

std::vector<Token> lex(const QString& s) {
  std::vector<Token> out;
  const int n = s.size();
  int i = 0;
  while (i < n) {
    const QChar c = s[i];
    const int start = i;
    if (c.isSpace()) {
      while (i < n && s[i].isSpace()) ++i;
      out.push_back({Tok::Space, s.mid(start, i - start), {}});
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
    } else if (c == '[') {
      ++i;
      while (i < n && s[i] != ']') ++i;
      const QString name = s.mid(start + 1, i - start - 1);
      if (i < n) ++i;
      out.push_back({Tok::QuotedIdent, s.mid(start, i - start), name});
    } else if (c == '"') {
      ++i;
      while (i < n && s[i] != '"') ++i;
      const QString name = s.mid(start + 1, i - start - 1);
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
      out.push_back({Tok::Param, "?", {}});
    } else if (c == '.') {
      ++i;
      out.push_back({Tok::Dot, ".", {}});
    } else {
      ++i;
      out.push_back({Tok::Punct, QString(c), {}});
    }
  }
  return out;
}

bool isName(const Token& t) { return t.kind == Tok::Ident || t.kind == Tok::QuotedIdent; }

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
      {"tinyint", {"smallint", false, false}},  {"bit", {"smallint", false, false}},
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

QString emitName(const Token& t, Engine engine) {
  if (t.kind == Tok::Ident) return t.text;
  // bracketed or quoted: plain names go out bare so that the engine folds case
  static const QRegularExpression plain("^[A-Za-z_][A-Za-z0-9_]*$");
  if (plain.match(t.name).hasMatch() && !keywords().contains(t.name.toLower())) return t.name;
  return quoteIdent(t.name, engine);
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
    if (t.kind == Tok::Comment) continue;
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
  auto nextSignificant = [&](int from) {
    for (int j = from; j < n; ++j)
      if (toks[j].kind != Tok::Space && toks[j].kind != Tok::Comment) return j;
    return n;
  };
  auto prevSignificant = [&](int from) {
    for (int j = from; j >= 0; --j)
      if (toks[j].kind != Tok::Space && toks[j].kind != Tok::Comment) return j;
    return -1;
  };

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
      const QString lower = w.name.toLower();
      const int nx = nextSignificant(j);
      const bool call = nx < n && toks[nx].kind == Tok::Punct && toks[nx].text == "(";
      if (w.kind == Tok::Ident && lower == "isnull" && call) {
        out += "COALESCE";
        i = j;
        continue;
      }
      // The embedded engine reads LEFT and RIGHT as join words.
      if (ctx.engine == Engine::SQLite && w.kind == Tok::Ident && call && (lower == "left" || lower == "right")) {
        out += "morvan_" + lower;
        i = j;
        continue;
      }
      // Column types: in table definitions, and after AS inside CAST(...)
      const auto tm = typeMap().constFind(lower);
      if (w.kind == Tok::Ident && tm != typeMap().constEnd()) {
        const int pv = prevSignificant(i - 1);
        const bool afterAs = pv >= 0 && toks[pv].kind == Tok::Ident && toks[pv].text.compare("as", Qt::CaseInsensitive) == 0;
        const bool afterName = pv >= 0 && isName(toks[pv]) && !keywords().contains(toks[pv].text.toLower());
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
              typeText += (tm->sized && length > 0) ? pgTextDomain(length) : QStringLiteral("public.citext");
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
              // Over-long texts are refused, as the server did.
              if (tm->sized && length > 0 && afterName)
                typeText += QStringLiteral(" CHECK (length(%1) <= %2)").arg(emitName(toks[pv], ctx.engine)).arg(length);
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

}  // namespace db
