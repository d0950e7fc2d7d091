#include "files/FalloFichero.h"
#include "reports/ReportDefinition.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace reports {

DefinitionError::DefinitionError(const QString& text)
    : std::runtime_error(text.toStdString()), text_(text) {}

// ---- templates --------------------------------------------------------------

bool Template::isLiteral() const {
  for (const auto& p : parts)
    if (p.kind != TemplatePart::Kind::Literal) return false;
  return true;
}

namespace {

TemplatePart reference(const QString& inside, const QString& whole) {
  TemplatePart p;
  QString body = inside;
  int bar = body.indexOf('|');
  if (bar >= 0) {
    p.mask = body.mid(bar + 1);
    body = body.left(bar);
  }
  body = body.trimmed();
  if (body.isEmpty()) throw DefinitionError("Referencia vacía en el texto \"" + whole + "\"");
  if (body.startsWith('$')) {
    p.kind = TemplatePart::Kind::Variable;
    p.text = body.mid(1).trimmed();
    return p;
  }
  if (body.startsWith('@')) {
    p.kind = TemplatePart::Kind::Formula;
    p.text = body.mid(1).trimmed();
    return p;
  }
  if (body.startsWith('#')) {
    const QString w = body.mid(1).trimmed().toLower();
    if (w == "page") p.kind = TemplatePart::Kind::Page;
    else if (w == "pages") p.kind = TemplatePart::Kind::Pages;
    else if (w == "date") p.kind = TemplatePart::Kind::PrintDate;
    else if (w == "record") p.kind = TemplatePart::Kind::RecordNo;
    else throw DefinitionError("Valor especial desconocido {" + body + "} en el texto \"" + whole + "\"");
    return p;
  }
  int colon = body.indexOf(':');
  const QString fn = (colon >= 0 ? body.left(colon) : body).trimmed().toLower();
  static const struct { const char* name; TemplatePart::Kind kind; } aggregates[] = {
      {"sum", TemplatePart::Kind::Sum}, {"count", TemplatePart::Kind::Count},
      {"avg", TemplatePart::Kind::Avg}, {"min", TemplatePart::Kind::Min},
      {"max", TemplatePart::Kind::Max}};
  for (const auto& a : aggregates) {
    if (fn == QLatin1String(a.name) && (colon >= 0 || a.kind == TemplatePart::Kind::Count)) {
      p.kind = a.kind;
      p.text = colon >= 0 ? body.mid(colon + 1).trimmed() : QString();
      if (p.text.isEmpty() && a.kind != TemplatePart::Kind::Count)
        throw DefinitionError("Falta la columna en {" + body + "} del texto \"" + whole + "\"");
      return p;
    }
  }
  p.kind = TemplatePart::Kind::Field;
  p.text = body;
  return p;
}

}  // namespace

Template Template::parse(const QString& text) {
  Template t;
  QString literal;
  auto flush = [&] {
    if (!literal.isEmpty()) t.parts.push_back({TemplatePart::Kind::Literal, literal, {}});
    literal.clear();
  };
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') { literal += '{'; ++i; continue; }
    if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') { literal += '}'; ++i; continue; }
    if (c == '{' && i + 1 < text.size() && text[i + 1] == '=') {
      // {=expression}: the expression runs to the brace that closes it,
      // braces and quotes inside it kept.
      int depth = 0, end = -1;
      QChar quote;
      for (int j = i + 2; j < text.size() && end < 0; ++j) {
        const QChar d = text[j];
        if (!quote.isNull()) {
          if (d == '\\') ++j;
          else if (d == quote) quote = QChar();
        } else if (d == '"' || d == '\'' || d == '`') quote = d;
        else if (d == '{') ++depth;
        else if (d == '}' && depth-- == 0) end = j;
      }
      if (end < 0) throw DefinitionError("Falta \"}\" en el texto \"" + text + "\"");
      const QString expr = text.mid(i + 2, end - i - 2).trimmed();
      if (expr.isEmpty()) throw DefinitionError("Expresión vacía en el texto \"" + text + "\"");
      flush();
      t.parts.push_back({TemplatePart::Kind::Expression, expr, {}});
      i = end;
      continue;
    }
    if (c == '{') {
      int end = text.indexOf('}', i + 1);
      if (end < 0) throw DefinitionError("Falta \"}\" en el texto \"" + text + "\"");
      flush();
      t.parts.push_back(reference(text.mid(i + 1, end - i - 1), text));
      i = end;
      continue;
    }
    literal += c;
  }
  flush();
  return t;
}

// ---- reading ------------------------------------------------------------------

namespace {

struct Reader {
  QString where;

  [[noreturn]] void fail(const QString& what) const {
    throw DefinitionError((where.isEmpty() ? QString() : where + ": ") + what);
  }

  Condition condition(const QJsonValue& v) const {
    Condition c;
    if (v.isUndefined() || v.isNull()) return c;
    if (!v.isObject()) fail("\"visible\" debe ser un objeto");
    QJsonObject o = v.toObject();
    c.raw = o;
    if (o.contains("formula")) { c.source = Condition::Source::Formula; c.name = o["formula"].toString(); }
    else if (o.contains("field")) { c.source = Condition::Source::Field; c.name = o["field"].toString(); }
    else if (o.contains("expression")) {
      c.source = Condition::Source::Expression;
      c.name = o["expression"].toString().trimmed();
      if (c.name.isEmpty()) fail("\"visible\" con una expresión vacía");
    } else fail("\"visible\" necesita \"formula\", \"field\" o \"expression\"");
    auto list = [](const QJsonValue& x) {
      QStringList l;
      if (x.isArray()) for (const auto& e : x.toArray()) l << e.toVariant().toString();
      else l << x.toVariant().toString();
      return l;
    };
    if (o.contains("equals")) { c.op = Condition::Op::Equals; c.values = list(o["equals"]); }
    else if (o.contains("notEquals")) { c.op = Condition::Op::NotEquals; c.values = list(o["notEquals"]); }
    else if (o.contains("in")) { c.op = Condition::Op::In; c.values = list(o["in"]); }
    else if (o.contains("notIn")) { c.op = Condition::Op::NotIn; c.values = list(o["notIn"]); }
    else if (o.contains("empty")) c.op = o["empty"].toBool() ? Condition::Op::Empty : Condition::Op::NotEmpty;
    else c.op = Condition::Op::NotEmpty;
    return c;
  }

  FontSpec font(const QJsonValue& v, FontSpec f = {}) const {
    if (!v.isObject()) return f;
    QJsonObject o = v.toObject();
    if (o.contains("family")) f.family = o["family"].toString();
    if (o.contains("size")) f.size = o["size"].toDouble();
    if (o.contains("bold")) f.bold = o["bold"].toBool();
    if (o.contains("italic")) f.italic = o["italic"].toBool();
    if (o.contains("underline")) f.underline = o["underline"].toBool();
    return f;
  }

  static int align(const QString& s) {
    const QString a = s.toLower();
    if (a == "right") return 0x0002;    // Qt::AlignRight
    if (a == "center") return 0x0004;   // Qt::AlignHCenter
    if (a == "justify") return 0x0008;  // Qt::AlignJustify
    return 0x0001;                      // Qt::AlignLeft
  }

  Template templ(const QJsonValue& v) const {
    try {
      return Template::parse(v.toString());
    } catch (const DefinitionError& e) {
      fail(e.text());
    }
  }

  Element element(const QJsonValue& v) const {
    if (!v.isObject()) fail("un elemento debe ser un objeto");
    QJsonObject o = v.toObject();
    Element e;
    e.raw = o;
    const QString type = o["type"].toString().toLower();
    if (type == "text") e.type = Element::Type::Text;
    else if (type == "line") e.type = Element::Type::Line;
    else if (type == "box") e.type = Element::Type::Box;
    else if (type == "image") e.type = Element::Type::Image;
    else fail("tipo de elemento desconocido \"" + o["type"].toString() + "\"");
    e.x = o["x"].toDouble();
    e.y = o["y"].toDouble();
    e.width = o["width"].toDouble();
    e.height = o["height"].toDouble();
    e.x2 = o.contains("x2") ? o["x2"].toDouble() : e.x + e.width;
    e.y2 = o.contains("y2") ? o["y2"].toDouble() : e.y + e.height;
    if (e.type == Element::Type::Image) e.text = templ(o["file"]);
    else e.text = templ(o["text"]);
    e.font = font(o["font"]);
    e.align = align(o["align"].toString());
    e.alignFrom = o["alignFrom"].toString();
    e.fontSizeFrom = o["fontSizeFrom"].toString();
    e.sideFrom = o["sideFrom"].toString();
    e.grow = o["grow"].toBool();
    e.wrap = o["wrap"].toBool() || e.grow;
    if (o.contains("lineWidth")) e.lineWidth = o["lineWidth"].toDouble();
    if (o.contains("fill")) {
      e.fill = QColor(o["fill"].toString());
      if (!e.fill.isValid()) fail("color no válido \"" + o["fill"].toString() + "\"");
    }
    if (o.contains("color")) {
      e.color = QColor(o["color"].toString());
      if (!e.color.isValid()) fail("color no válido \"" + o["color"].toString() + "\"");
    }
    e.colorExpression = o["colorExpression"].toString().trimmed();
    e.collapse = o["collapse"].toBool();
    e.visible = condition(o["visible"]);
    return e;
  }

  Band band(const QJsonValue& v, const QString& name) const {
    Band b;
    if (v.isUndefined() || v.isNull()) return b;
    if (!v.isObject()) fail("la banda \"" + name + "\" debe ser un objeto");
    QJsonObject o = v.toObject();
    b.raw = o;
    b.present = true;
    b.height = o["height"].toDouble();
    b.visible = condition(o["visible"]);
    b.columns = qMax(1, o["columns"].toInt(1));
    b.columnWidth = o["columnWidth"].toDouble();
    b.columnGap = o["columnGap"].toDouble();
    b.minFontSize = o["minFontSize"].toDouble();
    for (const auto& e : o["elements"].toArray()) b.elements.push_back(element(e));
    return b;
  }
};

QStringList strings(const QJsonValue& v) {
  QStringList l;
  if (v.isString()) l << v.toString();
  for (const auto& e : v.toArray()) l << e.toString();
  return l;
}

QJsonArray array(const QStringList& l) {
  QJsonArray a;
  for (const auto& s : l) a.append(s);
  return a;
}

}  // namespace

Definition Definition::load(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw DefinitionError(fallofichero::Describe(f));
  return fromJson(f.readAll(), path);
}

Definition Definition::fromJson(const QByteArray& json, const QString& where) {
  Reader r{where};
  QJsonParseError pe;
  QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
  if (pe.error != QJsonParseError::NoError)
    r.fail("JSON no válido en la posición " + QString::number(pe.offset) + ": el texto no es JSON bien formado");
  if (!doc.isObject()) r.fail("la definición debe ser un objeto JSON");
  QJsonObject o = doc.object();
  Definition d;
  d.raw = o;
  d.title = o["title"].toString();
  d.table = o["table"].toString();
  QJsonObject page = o["page"].toObject();
  if (page.contains("size")) d.pageSize = page["size"].toString();
  d.landscape = page["orientation"].toString().toLower() == "landscape";
  QJsonObject m = page["margins"].toObject();
  if (m.contains("left")) d.marginLeft = m["left"].toDouble();
  if (m.contains("top")) d.marginTop = m["top"].toDouble();
  if (m.contains("right")) d.marginRight = m["right"].toDouble();
  if (m.contains("bottom")) d.marginBottom = m["bottom"].toDouble();
  d.font = r.font(o["font"], d.font);
  d.sort = strings(o["sort"]);
  for (const auto& f : o["formulas"].toArray()) {
    QJsonObject fo = f.toObject();
    if (fo["name"].toString().trimmed().isEmpty()) r.fail("fórmula sin nombre");
    d.formulas.push_back({fo["name"].toString().trimmed(), fo["value"].toVariant().toString()});
  }
  for (const auto& vv : o["variables"].toArray()) {
    const QJsonObject vo = vv.toObject();
    Variable v;
    v.raw = vo;
    v.name = vo["name"].toString().trimmed();
    if (v.name.isEmpty()) r.fail("variable sin nombre");
    v.expression = vo["expression"].toString().trimmed();
    v.when = vo["when"].toString().trimmed();
    const QString calc = vo["calculation"].toString("sum").toLower();
    if (calc == "sum") v.calc = Variable::Calc::Sum;
    else if (calc == "count") v.calc = Variable::Calc::Count;
    else if (calc == "min") v.calc = Variable::Calc::Min;
    else if (calc == "max") v.calc = Variable::Calc::Max;
    else if (calc == "value") v.calc = Variable::Calc::Value;
    else r.fail("cálculo desconocido \"" + calc + "\" en la variable " + v.name);
    if (v.expression.isEmpty() && v.calc != Variable::Calc::Count) r.fail("variable " + v.name + " sin expresión");
    const QString reset = vo["reset"].toString("report").toLower();
    if (reset == "report") v.reset = Variable::Reset::Report;
    else if (reset == "page") v.reset = Variable::Reset::Page;
    else if (reset == "group") v.reset = Variable::Reset::Group;
    else r.fail("\"reset\" desconocido \"" + reset + "\" en la variable " + v.name);
    v.groupLevel = vo.contains("group") ? vo["group"].toInt() - 1 : -1;
    d.variables.push_back(std::move(v));
  }
  for (const auto& gv : o["groups"].toArray()) {
    QJsonObject go = gv.toObject();
    Group g;
    g.raw = go;
    g.fields = strings(go["fields"]);
    if (g.fields.isEmpty()) r.fail("grupo sin columnas (\"fields\")");
    g.newPage = go["newPage"].toBool();
    g.repeatHeader = go["repeatHeader"].toBool();
    g.ownPageNumbers = go["ownPageNumbers"].toBool();
    g.footerAtBottom = go["footerAtBottom"].toBool();
    g.descending = go["descending"].toBool();
    g.header = r.band(go["header"], "header");
    g.footer = r.band(go["footer"], "footer");
    d.groups.push_back(std::move(g));
  }
  d.reportHeader = r.band(o["reportHeader"], "reportHeader");
  d.pageHeader = r.band(o["pageHeader"], "pageHeader");
  d.detail = r.band(o["detail"], "detail");
  d.pageFooter = r.band(o["pageFooter"], "pageFooter");
  d.summary = r.band(o["summary"], "summary");
  return d;
}

// ---- formulas -------------------------------------------------------------------

bool Definition::setFormula(const QString& name, const QString& value) {
  const QString n = name.trimmed();
  bool found = false;
  for (auto& f : formulas)
    if (f.name.compare(n, Qt::CaseInsensitive) == 0) { f.value = value; found = true; break; }
  return found;
}

bool Definition::hasFormula(const QString& name) const {
  for (const auto& f : formulas)
    if (f.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString Definition::formula(const QString& name) const {
  for (const auto& f : formulas)
    if (f.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return f.value;
  return {};
}

// ---- writing ----------------------------------------------------------------------
// Every object starts from the keys it was read with, so that keys this
// program does not know survive; the known ones are written from the model.

namespace {

QJsonObject fontJson(const FontSpec& f, QJsonObject o = {}) {
  if (!f.family.isEmpty()) o["family"] = f.family;
  if (f.size > 0) o["size"] = f.size;
  // A false flag is kept when it was written: it overrides the report's font.
  if (f.bold || o.contains("bold")) o["bold"] = f.bold;
  if (f.italic || o.contains("italic")) o["italic"] = f.italic;
  if (f.underline || o.contains("underline")) o["underline"] = f.underline;
  return o;
}

QJsonValue conditionJson(const Condition& c) {
  if (!c.isSet()) return QJsonValue::Undefined;
  QJsonObject o = c.raw;
  for (const char* k : {"formula", "field", "expression", "equals", "notEquals", "in", "notIn", "empty"}) o.remove(k);
  if (c.source == Condition::Source::Expression) {
    o["expression"] = c.name;
    return o;
  }
  o[c.source == Condition::Source::Formula ? "formula" : "field"] = c.name;
  auto one = [&](const char* key) {
    o[key] = c.values.size() == 1 ? QJsonValue(c.values[0]) : QJsonValue(array(c.values));
  };
  switch (c.op) {
    case Condition::Op::Equals: one("equals"); break;
    case Condition::Op::NotEquals: one("notEquals"); break;
    case Condition::Op::In: o["in"] = array(c.values); break;
    case Condition::Op::NotIn: o["notIn"] = array(c.values); break;
    case Condition::Op::Empty: o["empty"] = true; break;
    case Condition::Op::NotEmpty: o["empty"] = false; break;
  }
  return o;
}

QString templateText(const Template& t) {
  QString s;
  for (const auto& p : t.parts) {
    using K = TemplatePart::Kind;
    QString ref;
    switch (p.kind) {
      case K::Literal: {
        QString lit = p.text;
        lit.replace("{", "{{").replace("}", "}}");
        s += lit;
        continue;
      }
      case K::Field: ref = p.text; break;
      case K::Formula: ref = "@" + p.text; break;
      case K::Page: ref = "#page"; break;
      case K::Pages: ref = "#pages"; break;
      case K::PrintDate: ref = "#date"; break;
      case K::RecordNo: ref = "#record"; break;
      case K::Sum: ref = "sum:" + p.text; break;
      case K::Count: ref = p.text.isEmpty() ? "count" : "count:" + p.text; break;
      case K::Avg: ref = "avg:" + p.text; break;
      case K::Min: ref = "min:" + p.text; break;
      case K::Max: ref = "max:" + p.text; break;
      case K::Expression: s += "{=" + p.text + "}"; continue;
      case K::Variable: ref = "$" + p.text; break;
    }
    if (!p.mask.isEmpty()) ref += "|" + p.mask;
    s += "{" + ref + "}";
  }
  return s;
}

void put(QJsonObject& o, const char* key, const QJsonValue& v) {
  if (v.isUndefined()) o.remove(key); else o[key] = v;
}

QJsonObject elementJson(const Element& e) {
  QJsonObject o = e.raw;
  static const char* types[] = {"text", "line", "box", "image"};
  o["type"] = types[int(e.type)];
  o["x"] = e.x;
  o["y"] = e.y;
  if (e.type == Element::Type::Line) {
    o["x2"] = e.x2;
    o["y2"] = e.y2;
    o.remove("width");
    o.remove("height");
  } else {
    o["width"] = e.width;
    o["height"] = e.height;
  }
  if (e.type == Element::Type::Image) o["file"] = templateText(e.text);
  else if (e.type == Element::Type::Text) o["text"] = templateText(e.text);
  if (e.type == Element::Type::Text) {
    QJsonObject f = fontJson(e.font, e.raw["font"].toObject());
    put(o, "font", f.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(f));
    const char* al = e.align == 0x0002 ? "right" : e.align == 0x0004 ? "center" : e.align == 0x0008 ? "justify" : "left";
    if (e.align != 0x0001 || o.contains("align")) o["align"] = al;
  }
  auto text = [&](const char* key, const QString& v) {
    put(o, key, v.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(v));
  };
  text("alignFrom", e.alignFrom);
  text("fontSizeFrom", e.fontSizeFrom);
  text("sideFrom", e.sideFrom);
  put(o, "grow", e.grow ? QJsonValue(true) : QJsonValue(QJsonValue::Undefined));
  put(o, "wrap", e.wrap && !e.grow ? QJsonValue(true) : QJsonValue(QJsonValue::Undefined));
  if (e.type == Element::Type::Line || e.type == Element::Type::Box) o["lineWidth"] = e.lineWidth;
  put(o, "fill", e.fill.isValid() ? QJsonValue(e.fill.name()) : QJsonValue(QJsonValue::Undefined));
  put(o, "color", e.color.isValid() ? QJsonValue(e.color.name()) : QJsonValue(QJsonValue::Undefined));
  put(o, "colorExpression", e.colorExpression.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(e.colorExpression));
  put(o, "collapse", e.collapse ? QJsonValue(true) : QJsonValue(QJsonValue::Undefined));
  put(o, "visible", conditionJson(e.visible));
  return o;
}

QJsonValue bandJson(const Band& b) {
  if (!b.present) return QJsonValue::Undefined;
  QJsonObject o = b.raw;
  o["height"] = b.height;
  put(o, "visible", conditionJson(b.visible));
  if (b.columns > 1) {
    o["columns"] = b.columns;
    o["columnWidth"] = b.columnWidth;
    o["columnGap"] = b.columnGap;
  } else {
    o.remove("columns");
    o.remove("columnWidth");
    o.remove("columnGap");
  }
  QJsonArray els;
  for (const auto& e : b.elements) els.append(elementJson(e));
  o["elements"] = els;
  return o;
}

}  // namespace

QByteArray Definition::toJson() const {
  QJsonObject o = raw;
  if (!o.contains("format")) o["format"] = "morvan-informe";
  if (!o.contains("version")) o["version"] = 1;
  put(o, "title", title.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(title));
  put(o, "table", table.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(table));
  QJsonObject page = raw["page"].toObject();
  page["size"] = pageSize;
  page["orientation"] = landscape ? "landscape" : "portrait";
  QJsonObject m = page["margins"].toObject();
  m["left"] = marginLeft;
  m["top"] = marginTop;
  m["right"] = marginRight;
  m["bottom"] = marginBottom;
  page["margins"] = m;
  o["page"] = page;
  o["font"] = fontJson(font, raw["font"].toObject());
  put(o, "sort", sort.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(array(sort)));
  QJsonArray fs;
  const QJsonArray rawFs = raw["formulas"].toArray();
  for (size_t i = 0; i < formulas.size(); ++i) {
    QJsonObject fo = int(i) < rawFs.size() ? rawFs[int(i)].toObject() : QJsonObject();
    fo["name"] = formulas[i].name;
    fo["value"] = formulas[i].value;
    fs.append(fo);
  }
  put(o, "formulas", fs.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(fs));
  QJsonArray vs;
  for (const auto& v : variables) {
    QJsonObject vo = v.raw;
    static const char* calcs[] = {"sum", "count", "min", "max", "value"};
    static const char* resets[] = {"report", "page", "group"};
    vo["name"] = v.name;
    put(vo, "expression", v.expression.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(v.expression));
    put(vo, "when", v.when.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(v.when));
    vo["calculation"] = calcs[int(v.calc)];
    vo["reset"] = resets[int(v.reset)];
    put(vo, "group", v.reset == Variable::Reset::Group && v.groupLevel >= 0 ? QJsonValue(v.groupLevel + 1)
                                                                            : QJsonValue(QJsonValue::Undefined));
    vs.append(vo);
  }
  put(o, "variables", vs.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(vs));
  QJsonArray gs;
  for (const auto& g : groups) {
    QJsonObject go = g.raw;
    go["fields"] = array(g.fields);
    auto flag = [&](const char* k, bool v) { put(go, k, v ? QJsonValue(true) : QJsonValue(QJsonValue::Undefined)); };
    flag("newPage", g.newPage);
    flag("repeatHeader", g.repeatHeader);
    flag("ownPageNumbers", g.ownPageNumbers);
    flag("footerAtBottom", g.footerAtBottom);
    flag("descending", g.descending);
    put(go, "header", bandJson(g.header));
    put(go, "footer", bandJson(g.footer));
    gs.append(go);
  }
  put(o, "groups", gs.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(gs));
  put(o, "reportHeader", bandJson(reportHeader));
  put(o, "pageHeader", bandJson(pageHeader));
  put(o, "detail", bandJson(detail));
  put(o, "pageFooter", bandJson(pageFooter));
  put(o, "summary", bandJson(summary));
  return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

}  // namespace reports
