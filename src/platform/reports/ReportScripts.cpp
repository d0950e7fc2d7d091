#include "reports/ReportScripts.h"

#include "reports/Report.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace reports {

namespace {

// What the expressions may call in C++; reached only through the closures
// made at start, never as an object of its own.
class Helper : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString format(const QJSValue& value, const QString& mask) const {
    return formatValue(ReportScripts::toVariant(value), mask);
  }
};

const char* kHelpers = R"js(
(function (h) {
  return {
    format: function (v, m) { return h.format(v, m === undefined || m === null ? "" : String(m)); },
    text: function (v) { return v === null || v === undefined ? "" : String(v); },
    iif: function (c, a, b) { return c ? a : b; },
    round: function (v, d) {
      var s = Math.pow(10, d || 0);
      var a = Math.floor(Math.abs(v) * s + 0.5 + 1e-9) / s;
      return v < 0 ? -a : a;
    }
  };
})
)js";

// The identifiers an expression uses, leaving out string contents and the
// names after a dot (properties).
QStringList identifiers(const QString& expr) {
  QStringList out;
  QChar quote;
  for (int i = 0; i < expr.size(); ++i) {
    const QChar c = expr[i];
    if (!quote.isNull()) {
      if (c == '\\') ++i;
      else if (c == quote) quote = QChar();
      continue;
    }
    if (c == '"' || c == '\'' || c == '`') {
      quote = c;
      continue;
    }
    if (c.isLetter() || c == '_' || c == '$') {
      int j = i;
      while (j < expr.size() && (expr[j].isLetterOrNumber() || expr[j] == '_' || expr[j] == '$')) ++j;
      int k = i - 1;
      while (k >= 0 && expr[k].isSpace()) --k;
      if (k < 0 || expr[k] != '.') out << expr.mid(i, j - i);
      i = j - 1;
    } else if (c.isDigit()) {
      while (i + 1 < expr.size() && (expr[i + 1].isLetterOrNumber() || expr[i + 1] == '.')) ++i;
    }
  }
  out.removeDuplicates();
  return out;
}

// format(argument, 'mask') or format(argument) as the whole expression, the
// mask a string written out (no escapes): the argument and the mask.
bool formatCall(const QString& expression, QString& argument, QString& mask) {
  const QString t = expression.trimmed();
  static const QRegularExpression head(QStringLiteral("^format\\s*\\("));
  const auto m = head.match(t);
  if (!m.hasMatch() || !t.endsWith(')')) return false;
  const qsizetype open = m.capturedEnd() - 1;
  // The parenthesis opened after format closes at the end, and the commas
  // outside strings, brackets and braces part its arguments.
  QList<qsizetype> commas;
  int depth = 0;
  QChar quote;
  for (qsizetype i = open; i < t.size(); ++i) {
    const QChar c = t[i];
    if (!quote.isNull()) {
      if (c == '\\') ++i;
      else if (c == quote) quote = QChar();
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else if (c == '/' || c == '`') return false;  // comments, regular expressions, templates: left to the engine
    else if (c == '(' || c == '[' || c == '{') ++depth;
    else if (c == ')' || c == ']' || c == '}') {
      if (--depth == 0 && i != t.size() - 1) return false;
    } else if (c == ',' && depth == 1) commas << i;
  }
  if (depth != 0 || !quote.isNull() || commas.size() > 1) return false;
  const qsizetype close = t.size() - 1;
  const qsizetype end = commas.isEmpty() ? close : commas.first();
  argument = t.mid(open + 1, end - open - 1).trimmed();
  if (argument.isEmpty()) return false;
  mask.clear();
  if (!commas.isEmpty()) {
    const QString lit = t.mid(end + 1, close - end - 1).trimmed();
    if (lit.size() < 2 || (lit[0] != '\'' && lit[0] != '"') || lit.back() != lit[0]) return false;
    mask = lit.mid(1, lit.size() - 2);
    if (mask.contains('\\') || mask.contains(lit[0])) return false;
  }
  return true;
}

bool reserved(const QString& id) {
  static const QSet<QString> words = {
      "break", "case", "catch", "class", "const", "continue", "debugger", "default", "delete", "do", "else",
      "export", "extends", "false", "finally", "for", "function", "if", "import", "in", "instanceof", "new",
      "null", "return", "super", "switch", "this", "throw", "true", "try", "typeof", "var", "void", "while",
      "with", "yield", "let", "static", "await", "enum", "undefined", "NaN", "Infinity", "Math", "Date",
      "String", "Number", "format", "text", "iif", "round", "arguments", "eval"};
  return words.contains(id);
}

}  // namespace

ReportScripts::ReportScripts(const Definition& def, const db::Recordset& rows, const QHash<QString, int>& columns)
    : def_(def), rows_(rows), columns_(columns), engine_(std::make_unique<QJSEngine>()),
      helper_(std::make_unique<Helper>()) {
  for (int i = 0; i < int(def.variables.size()); ++i) variables_.insert(def.variables[i].name.toUpper(), i);
  QJSValue make = engine_->evaluate(QString::fromLatin1(kHelpers));
  QJSValue helpers = make.call({engine_->newQObject(helper_.get())});
  // The helper object stays ours: the engine must not delete it.
  QJSEngine::setObjectOwnership(helper_.get(), QJSEngine::CppOwnership);
  QJSValue global = engine_->globalObject();
  for (const char* name : {"format", "text", "iif", "round"}) global.setProperty(name, helpers.property(name));
}

ReportScripts::~ReportScripts() = default;

int ReportScripts::compile(const QString& expression) {
  if (auto it = byText_.find(expression); it != byText_.end()) return *it;
  Function f;
  f.text = expression;
  QString argument, mask;
  int inner = -1;
  if (formatCall(expression, argument, mask)) {
    try {
      inner = compile(argument);
    } catch (const ReportError&) {
      inner = -1;  // compiled whole below, to say what does not compile
    }
  }
  if (inner >= 0) {
    f.inner = inner;
    f.mask = mask;
    functions_.push_back(std::move(f));
    const int id = int(functions_.size()) - 1;
    byText_.insert(expression, id);
    return id;
  }
  QStringList params;
  for (const QString& id : identifiers(expression)) {
    if (reserved(id)) continue;
    const QString key = id.toUpper();
    Binding b{Binding::Kind::Constant, 0, {}};
    if (auto c = columns_.find(key); c != columns_.end()) {
      b.kind = Binding::Kind::Column;
      b.index = *c;
    } else if (auto v = variables_.find(key); v != variables_.end()) {
      b.kind = Binding::Kind::Variable;
      b.index = *v;
    } else if (def_.hasFormula(id)) {
      b.constant = QJSValue(def_.formula(id));
    } else {
      continue;  // left to the language (a misspelt name fails when it runs)
    }
    params << id;
    f.args.push_back(std::move(b));
  }
  // An expression that is only a column, a variable or a formula ("Importe")
  // answers its value as it is: no function is called for it.
  f.direct = params.size() == 1 && expression.trimmed() == params.first();
  if (!f.direct) {
    const QString source = "(function(" + params.join(',') + ") {\nreturn (" + expression + "\n);\n})";
    f.code = engine_->evaluate(source, QStringLiteral("expresión"));
    if (f.code.isError() || !f.code.isCallable())
      throw ReportError("Expresión no válida \"" + expression + "\": " + f.code.toString());
  }
  functions_.push_back(std::move(f));
  const int id = int(functions_.size()) - 1;
  byText_.insert(expression, id);
  return id;
}

QJSValue ReportScripts::toJs(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QJSValue(QJSValue::NullValue);
  switch (v.typeId()) {
    case QMetaType::Bool: return QJSValue(v.toBool());
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
      return QJSValue(v.toDouble());
    case QMetaType::QDate: return engine_->toScriptValue(v.toDate().startOfDay());
    case QMetaType::QDateTime: return engine_->toScriptValue(v.toDateTime());
    default: return QJSValue(v.toString());
  }
}

QVariant ReportScripts::toVariant(const QJSValue& v) {
  if (v.isNull() || v.isUndefined() || v.isError()) return {};
  if (v.isBool()) return v.toBool();
  if (v.isNumber()) {
    const double d = v.toNumber();
    return std::isfinite(d) ? QVariant(d) : QVariant();
  }
  if (v.isDate()) return v.toDateTime();
  return v.toString();
}

QVariant ReportScripts::throughEngine(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: {
      const double d = v.toDouble();
      return std::isfinite(d) ? QVariant(d) : QVariant();
    }
    case QMetaType::QString: return v;
    case QMetaType::QDateTime: {
      // A local date and time comes back as the same instant in local time.
      const QDateTime d = v.toDateTime();
      if (d.isValid() && d.timeSpec() == Qt::LocalTime) return d;
      break;
    }
    default: break;
  }
  return toVariant(toJs(v));
}

QJSValue ReportScripts::run(int function, int row, const std::vector<QVariant>& variables) {
  QJSValue r = evaluate(function, row, variables);
  if (r.isError()) throw ReportError("Error en la expresión \"" + functions_[function].text + "\": " + r.toString());
  return r;
}

QJSValue ReportScripts::evaluate(int function, int row, const std::vector<QVariant>& variables) {
  const Function& f = functions_[function];
  if (f.inner >= 0) {
    const Function& in = functions_[f.inner];
    QVariant v;
    if (in.direct && in.args.front().kind == Binding::Kind::Column) {
      const int c = in.args.front().index;
      v = row >= 0 && row < rows_.rowCount() ? throughEngine(rows_.cell(row, c)) : QVariant();
    } else {
      const QJSValue r = evaluate(f.inner, row, variables);
      if (r.isError()) return r;
      v = toVariant(r);
    }
    return QJSValue(formatValue(v, f.mask));
  }
  QJSValueList args;
  args.reserve(f.args.size());
  for (const Binding& b : f.args) {
    switch (b.kind) {
      case Binding::Kind::Column:
        args << (row >= 0 && row < rows_.rowCount() ? toJs(rows_.cell(row, b.index)) : QJSValue(QJSValue::NullValue));
        break;
      case Binding::Kind::Variable: args << toJs(variables[b.index]); break;
      case Binding::Kind::Constant: args << b.constant; break;
    }
  }
  if (f.direct) return args.first();
  return f.code.call(args);
}

}  // namespace reports

#include "ReportScripts.moc"
