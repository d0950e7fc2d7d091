#include "reports/ReportScripts.h"

#include "reports/Report.h"
#include "db/Importes.h"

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
  // A report's round() is the program's one rounding of money.
  Q_INVOKABLE double round(double value, int decimals) const { return db::importes::redondea(value, decimals); }
};

const char* kHelpers = R"js(
(function (h) {
  return {
    format: function (v, m) { return h.format(v, m === undefined || m === null ? "" : String(m)); },
    text: function (v) { return v === null || v === undefined ? "" : String(v); },
    iif: function (c, a, b) { return c ? a : b; },
    round: function (v, d) { return h.round(Number(v), d || 0); }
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

// Reads an expression of the forms ReportScripts::Nodo holds into nodes;
// false for anything else (calls, properties, escapes, other literals).
template <typename Nodo>
class Lector {
 public:
  Lector(const QString& t, const QStringList& params, std::vector<Nodo>& nodos) : t_(t), params_(params), n_(nodos) {}
  int lee() {
    const int r = condicion();
    espacios();
    return ok_ && i_ == t_.size() ? r : -1;
  }

 private:
  using T = typename Nodo::Tipo;
  void espacios() {
    while (i_ < t_.size() && t_.at(i_).isSpace()) ++i_;
  }
  bool es(QStringView op) {
    espacios();
    if (!QStringView(t_).mid(i_).startsWith(op)) return false;
    i_ += op.size();
    return true;
  }
  int nodo(Nodo x) {
    n_.push_back(std::move(x));
    return int(n_.size()) - 1;
  }
  int binario(const QString& op, int a, int b) {
    Nodo x;
    x.tipo = T::Binario;
    x.op = op == u"<=" ? u'L' : op == u">=" ? u'G' : op == u"==" ? u'=' : op == u"!=" ? u'!'
         : op == u"===" ? u'E' : op == u"!==" ? u'N' : op == u"&&" ? u'&' : op == u"||" ? u'|' : op.at(0).unicode();
    x.a = a;
    x.b = b;
    return nodo(std::move(x));
  }
  int condicion() {
    const int c = o();
    if (!ok_ || !es(u"?")) return c;
    const int a = condicion();
    if (!ok_ || !es(u":")) return falla();
    const int b = condicion();
    Nodo x;
    x.tipo = T::Condicion;
    x.a = c;
    x.b = a;
    x.c = b;
    return nodo(std::move(x));
  }
  int o() {
    int a = y();
    while (ok_ && es(u"||")) a = binario(QStringLiteral("||"), a, y());
    return a;
  }
  int y() {
    int a = igualdad();
    while (ok_ && es(u"&&")) a = binario(QStringLiteral("&&"), a, igualdad());
    return a;
  }
  int igualdad() {
    int a = relacion();
    while (ok_) {
      QString op;
      for (const char16_t* o : {u"===", u"!==", u"==", u"!="})
        if (es(o)) {
          op = QString::fromUtf16(o);
          break;
        }
      if (op.isEmpty()) break;
      a = binario(op, a, relacion());
    }
    return a;
  }
  int relacion() {
    int a = suma();
    while (ok_) {
      QString op;
      for (const char16_t* o : {u"<=", u">=", u"<", u">"})
        if (es(o)) {
          op = QString::fromUtf16(o);
          break;
        }
      if (op.isEmpty()) break;
      if ((op == u"<" || op == u">") && i_ < t_.size() && (t_.at(i_) == u'<' || t_.at(i_) == u'>')) return falla();
      a = binario(op, a, suma());
    }
    return a;
  }
  int suma() {
    int a = producto();
    while (ok_) {
      espacios();
      if (i_ >= t_.size() || (t_.at(i_) != u'+' && t_.at(i_) != u'-')) break;
      const QString op(t_.at(i_++));
      if (i_ < t_.size() && (t_.at(i_) == u'+' || t_.at(i_) == u'-' || t_.at(i_) == u'=')) return falla();
      a = binario(op, a, producto());
    }
    return a;
  }
  int producto() {
    int a = unario();
    while (ok_) {
      espacios();
      if (i_ >= t_.size() || (t_.at(i_) != u'*' && t_.at(i_) != u'/')) break;
      const QString op(t_.at(i_++));
      // ** , *=, /=, comments and regular expressions are the engine's
      if (i_ < t_.size() && (t_.at(i_) == u'*' || t_.at(i_) == u'/' || t_.at(i_) == u'=')) return falla();
      a = binario(op, a, unario());
    }
    return a;
  }
  int unario() {
    espacios();
    if (i_ < t_.size() && t_.at(i_) == u'!' && !(i_ + 1 < t_.size() && t_.at(i_ + 1) == u'=')) {
      ++i_;
      Nodo x;
    x.tipo = T::No;
      x.a = unario();
      return nodo(std::move(x));
    }
    if (i_ < t_.size() && t_.at(i_) == u'-') {
      ++i_;
      if (i_ < t_.size() && t_.at(i_) == u'-') return falla();
      Nodo x;
    x.tipo = T::Menos;
      x.a = unario();
      return nodo(std::move(x));
    }
    return primario();
  }
  int primario() {
    espacios();
    if (i_ >= t_.size()) return falla();
    const QChar c = t_.at(i_);
    if (c == u'(') {
      ++i_;
      const int r = condicion();
      if (!ok_ || !es(u")")) return falla();
      return r;
    }
    if (c == u'\'' || c == u'"') {
      const qsizetype fin = t_.indexOf(c, i_ + 1);
      if (fin < 0) return falla();
      const QString texto = t_.mid(i_ + 1, fin - i_ - 1);
      if (texto.contains(u'\\') || texto.contains(u'\n') || texto.contains(u'\r')) return falla();
      i_ = fin + 1;
      Nodo x;
    x.tipo = T::Texto;
      x.texto = texto;
      return nodo(std::move(x));
    }
    if (c.isDigit()) {
      // Decimal digits with an optional fraction; other numbers are the engine's.
      qsizetype j = i_;
      while (j < t_.size() && t_.at(j).isDigit()) ++j;
      if (j < t_.size() && t_.at(j) == u'.') {
        ++j;
        if (j >= t_.size() || !t_.at(j).isDigit()) return falla();
        while (j < t_.size() && t_.at(j).isDigit()) ++j;
      }
      if (j < t_.size() && (t_.at(j).isLetterOrNumber() || t_.at(j) == u'_' || t_.at(j) == u'$' || t_.at(j) == u'.'))
        return falla();
      const QString cifras = t_.mid(i_, j - i_);
      // 0 followed by digits is an old octal form
      if (cifras.size() > 1 && cifras.at(0) == u'0' && cifras.at(1).isDigit()) return falla();
      bool bien = false;
      Nodo x;
    x.tipo = T::Numero;
      x.numero = cifras.toDouble(&bien);
      if (!bien) return falla();
      i_ = j;
      return nodo(std::move(x));
    }
    if (c.isLetter() || c == u'_' || c == u'$') {
      qsizetype j = i_;
      while (j < t_.size() && (t_.at(j).isLetterOrNumber() || t_.at(j) == u'_' || t_.at(j) == u'$')) ++j;
      const QString id = t_.mid(i_, j - i_);
      i_ = j;
      espacios();
      if (i_ < t_.size() && (t_.at(i_) == u'(' || t_.at(i_) == u'.' || t_.at(i_) == u'[')) return falla();
      if (id == u"true" || id == u"false") {
        Nodo x;
    x.tipo = T::Logico;
        x.numero = id == u"true" ? 1 : 0;
        return nodo(std::move(x));
      }
      if (id == u"null") {
        Nodo x;
        x.tipo = T::Nulo;
        return nodo(std::move(x));
      }
      const qsizetype k = params_.indexOf(id);
      if (k < 0) return falla();
      Nodo x;
    x.tipo = T::Nombre;
      x.nombre = int(k);
      return nodo(std::move(x));
    }
    return falla();
  }
  int falla() {
    ok_ = false;
    return -1;
  }
  const QString& t_;
  const QStringList& params_;
  std::vector<Nodo>& n_;
  qsizetype i_ = 0;
  bool ok_ = true;
};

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

ReportScripts::ReportScripts(const Definition& def, Celdas& rows, const QHash<QString, int>& columns)
    : def_(def), rows_(rows), columns_(columns) {
  for (int i = 0; i < int(def.variables.size()); ++i) variables_.insert(def.variables[i].name.toUpper(), i);
}

// The engine is started when an expression first needs it: a listing whose
// expressions are all worked out here never starts one.
QJSEngine& ReportScripts::engine() {
  if (engine_) return *engine_;
  engine_ = std::make_unique<QJSEngine>();
  helper_ = std::make_unique<Helper>();
  QJSValue make = engine_->evaluate(QString::fromLatin1(kHelpers));
  QJSValue helpers = make.call({engine_->newQObject(helper_.get())});
  // The helper object stays ours: the engine must not delete it.
  QJSEngine::setObjectOwnership(helper_.get(), QJSEngine::CppOwnership);
  QJSValue global = engine_->globalObject();
  for (const char* name : {"format", "text", "iif", "round"}) global.setProperty(name, helpers.property(name));
  return *engine_;
}

// The engine's function of an expression, made the first time it is run
// there; undefined, with `error` holding the engine's error, when it does
// not compile.
QJSValue ReportScripts::code(Function& f, QJSValue* error) {
  if (f.code.isUndefined()) {
    f.code = engine().evaluate(f.source, QStringLiteral("expresión"));
    if (f.code.isError() || !f.code.isCallable()) {
      if (error) *error = f.code;
      const QJSValue e = f.code;
      f.code = QJSValue();
      return e.isError() ? e : QJSValue();
    }
  }
  return f.code;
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
    f.raiz = Lector<Nodo>(expression, params, f.nodos).lee();
    if (f.raiz < 0) f.nodos.clear();
    f.source = "(function(" + params.join(',') + ") {\nreturn (" + expression + "\n);\n})";
    // One read here is a valid expression of the language: its function is
    // made only if a row's values need the engine.
    if (f.raiz < 0) {
      QJSValue error;
      if (code(f, &error).isUndefined())
        throw ReportError("Expresión no válida \"" + expression + "\": " + error.toString());
    }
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
    case QMetaType::QDate: return engine().toScriptValue(v.toDate().startOfDay());
    case QMetaType::QDateTime: return engine().toScriptValue(v.toDateTime());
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

QVariant ReportScripts::value(int function, int row, const std::vector<QVariant>& variables) {
  const Function& f = functions_[size_t(function)];
  if (f.raiz >= 0) {
    Valor v;
    if (calcula(f.nodos, f.raiz, f.args, row, variables, v)) return v.variant();
  } else if (f.inner >= 0) {
    const Function& in = functions_[size_t(f.inner)];
    if (in.direct && in.args.front().kind == Binding::Kind::Column)
      return formatValue(throughEngine(rows_.cell(row, in.args.front().index)), f.mask);
    if (in.inner < 0 && in.raiz >= 0) {
      // The inner value worked out here, formatted as evaluate() formats it.
      Valor v;
      if (calcula(in.nodos, in.raiz, in.args, row, variables, v))
        return toVariant(QJSValue(formatValue(v.variant(), f.mask)));
    }
  } else if (f.direct && f.args.front().kind == Binding::Kind::Column) {
    return throughEngine(rows_.cell(row, f.args.front().index));
  } else if (f.direct && f.args.front().kind == Binding::Kind::Variable) {
    return throughEngine(variables[size_t(f.args.front().index)]);
  }
  return toVariant(run(function, row, variables));
}

bool ReportScripts::condition(int function, int row, const std::vector<QVariant>& variables) {
  const Function& f = functions_[size_t(function)];
  if (f.raiz >= 0) {
    Valor v;
    if (calcula(f.nodos, f.raiz, f.args, row, variables, v)) return v.cierto();
  }
  return truthy(run(function, row, variables));
}

QJSValue ReportScripts::evaluate(int function, int row, const std::vector<QVariant>& variables) {
  const Function& f = functions_[function];
  if (f.inner >= 0) {
    const Function& in = functions_[f.inner];
    QVariant v;
    if (in.direct && in.args.front().kind == Binding::Kind::Column) {
      const int c = in.args.front().index;
      v = throughEngine(rows_.cell(row, c));
    } else {
      const QJSValue r = evaluate(f.inner, row, variables);
      if (r.isError()) return r;
      v = toVariant(r);
    }
    return QJSValue(formatValue(v, f.mask));
  }
  if (f.raiz >= 0) {
    Valor v;
    if (calcula(f.nodos, f.raiz, f.args, row, variables, v)) return v.js();
  }
  QJSValueList args;
  args.reserve(f.args.size());
  for (const Binding& b : f.args) {
    switch (b.kind) {
      case Binding::Kind::Column:
        args << toJs(rows_.cell(row, b.index));
        break;
      case Binding::Kind::Variable: args << toJs(variables[b.index]); break;
      case Binding::Kind::Constant: args << b.constant; break;
    }
  }
  if (f.direct) return args.first();
  const QJSValue fn = code(functions_[size_t(function)]);
  if (!fn.isCallable()) return fn.isError() ? fn : engine().newErrorObject(QJSValue::SyntaxError, f.text);
  return fn.call(args);
}

// False when a value met is one the language would treat otherwise (a date,
// a text added to a number): the engine then runs the whole expression.
bool ReportScripts::calcula(const std::vector<Nodo>& nodos, int n, const std::vector<Binding>& args, int row,
                            const std::vector<QVariant>& variables, Valor& out) {
  using V = Valor::Tipo;
  const Nodo& x = nodos[size_t(n)];
  auto deVariant = [&](const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
      out.tipo = V::Nulo;
      return true;
    }
    switch (v.typeId()) {
      case QMetaType::Bool: out.tipo = V::Logico; out.numero = v.toBool() ? 1 : 0; return true;
      case QMetaType::Double: out.tipo = V::Numero; out.numero = *static_cast<const double*>(v.constData()); return true;
      case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
      case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
      case QMetaType::Long: case QMetaType::ULong:
        out.tipo = V::Numero;
        out.numero = v.toDouble();
        return true;
      case QMetaType::QDate: case QMetaType::QDateTime: return false;
      case QMetaType::QString: out.tipo = V::Texto; out.texto = *static_cast<const QString*>(v.constData()); return true;
      default: out.tipo = V::Texto; out.texto = v.toString(); return true;
    }
  };
  switch (x.tipo) {
    case Nodo::Tipo::Numero: out.tipo = V::Numero; out.numero = x.numero; return true;
    case Nodo::Tipo::Texto: out.tipo = V::Texto; out.texto = x.texto; return true;
    case Nodo::Tipo::Logico: out.tipo = V::Logico; out.numero = x.numero; return true;
    case Nodo::Tipo::Nulo: out.tipo = V::Nulo; return true;
    case Nodo::Tipo::Nombre: {
      const Binding& b = args[size_t(x.nombre)];
      switch (b.kind) {
        case Binding::Kind::Column: return deVariant(rows_.cell(row, b.index));
        case Binding::Kind::Variable: return deVariant(variables[size_t(b.index)]);
        case Binding::Kind::Constant:
          if (!b.constant.isString()) return false;
          out.tipo = V::Texto;
          out.texto = b.constant.toString();
          return true;
      }
      return false;
    }
    case Nodo::Tipo::No: {
      Valor a;
      if (!calcula(nodos, x.a, args, row, variables, a)) return false;
      out.tipo = V::Logico;
      out.numero = a.cierto() ? 0 : 1;
      return true;
    }
    case Nodo::Tipo::Menos: {
      Valor a;
      if (!calcula(nodos, x.a, args, row, variables, a) || a.tipo != V::Numero) return false;
      out.tipo = V::Numero;
      out.numero = -a.numero;
      return true;
    }
    case Nodo::Tipo::Condicion: {
      Valor c;
      if (!calcula(nodos, x.a, args, row, variables, c)) return false;
      return calcula(nodos, c.cierto() ? x.b : x.c, args, row, variables, out);
    }
    case Nodo::Tipo::Binario: break;
  }
  const char16_t op = x.op;
  Valor a;
  if (!calcula(nodos, x.a, args, row, variables, a)) return false;
  if (op == u'&' || op == u'|') {
    // The language answers one of the two values, the second only when it is needed.
    if (a.cierto() == (op == u'|')) {
      out = std::move(a);
      return true;
    }
    return calcula(nodos, x.b, args, row, variables, out);
  }
  Valor b;
  if (!calcula(nodos, x.b, args, row, variables, b)) return false;
  const bool numeros = a.tipo == V::Numero && b.tipo == V::Numero;
  if (op == u'+') {
    if (numeros) {
      out.tipo = V::Numero;
      out.numero = a.numero + b.numero;
      return true;
    }
    if (a.tipo == V::Texto && b.tipo == V::Texto) {
      out.tipo = V::Texto;
      out.texto = a.texto + b.texto;
      return true;
    }
    return false;
  }
  if (op == u'-' || op == u'*' || op == u'/') {
    if (!numeros) return false;
    out.tipo = V::Numero;
    out.numero = op == u'-' ? a.numero - b.numero : op == u'*' ? a.numero * b.numero : a.numero / b.numero;
    return true;
  }
  out.tipo = V::Logico;
  if (op == u'<' || op == u'L' || op == u'>' || op == u'G') {
    if (!numeros) return false;
    const bool r = op == u'<' ? a.numero < b.numero : op == u'L' ? a.numero <= b.numero
                 : op == u'>' ? a.numero > b.numero : a.numero >= b.numero;
    out.numero = r ? 1 : 0;
    return true;
  }
  // == != === !==: values of one kind, or null beside a number, a text or a
  // boolean (never equal); other mixes the language converts.
  bool igual;
  if (a.tipo == b.tipo) {
    switch (a.tipo) {
      case V::Nulo: igual = true; break;
      case V::Texto: igual = a.texto == b.texto; break;
      default: igual = a.numero == b.numero; break;
    }
  } else if (a.tipo == V::Nulo || b.tipo == V::Nulo || op == u'E' || op == u'N') {
    igual = false;
  } else {
    return false;
  }
  out.numero = (igual == (op == u'=' || op == u'E')) ? 1 : 0;
  return true;
}

}  // namespace reports

#include "ReportScripts.moc"
