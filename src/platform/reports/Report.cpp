#include "reports/Report.h"
#include "db/Importes.h"

#include "files/Escritura.h"
#include "paths/Paths.h"
#include "reports/ReportScripts.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QJsonObject>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <tuple>

namespace reports {

ReportError::ReportError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}

// ---- values and masks ------------------------------------------------------------

namespace {

bool isNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::UChar:
    case QMetaType::SChar:
      return true;
    default:
      return false;
  }
}

bool isDate(const QVariant& v) {
  return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

bool isDateMask(const QString& mask) {
  // No digit placeholder and a letter of a date or time (d, m, y, h, n, s in
  // either case), read by hand: a listing asks for every masked value.
  bool letra = false;
  for (const QChar q : mask) {
    const char16_t c = q.unicode();
    if (c == u'#' || c == u'0') return false;
    const char16_t b = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    letra = letra || b == u'd' || b == u'm' || b == u'y' || b == u'h' || b == u'n' || b == u's';
  }
  return letra;
}

// A text read as a number: "1234.5", "1234,5" or "1.234,5".
bool textNumber(const QString& s, double& out) {
  QString t = s.trimmed();
  if (t.isEmpty()) return false;
  bool ok = false;
  out = t.toDouble(&ok);
  if (ok) return true;
  if (t.contains(',')) {
    t.remove('.');
    t.replace(',', '.');
    out = t.toDouble(&ok);
  }
  return ok;
}

bool textDate(const QString& s, QDateTime& out) {
  const QString t = s.trimmed();
  for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "dd/MM/yyyy HH:mm:ss",
                        "dd/MM/yyyy"}) {
    out = QDateTime::fromString(t, QLatin1String(f));
    if (out.isValid()) return true;
  }
  return false;
}

QString groupDigits(const QString& digits) {
  QString out;
  const int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

// One section of a number mask: literal prefix, digits, literal suffix.
struct NumberSection {
  bool literal = true;  // no digits: the section is shown as it is
  QString prefix, suffix;
  bool grouping = false, percent = false;
  int minInt = 0, maxDec = 0, minDec = 0;
  double scale = 1;  // 10 to the maxDec
};

NumberSection parseSection(const QString& section) {
  NumberSection n;
  int first = -1, last = -1;
  for (int i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    if (c == '#' || c == '0' || ((c == ',' || c == '.') && first >= 0)) {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (first < 0) return n;  // only literal text (for example an empty zero section)
  n.literal = false;
  n.prefix = section.left(first);
  n.suffix = section.mid(last + 1);
  const QString pattern = section.mid(first, last - first + 1);
  const int dot = int(pattern.indexOf('.'));
  const QString intPart = dot >= 0 ? pattern.left(dot) : pattern;
  const QString decPart = dot >= 0 ? pattern.mid(dot + 1) : QString();
  n.grouping = intPart.contains(',');
  n.minInt = int(intPart.count('0'));
  n.maxDec = int(decPart.count('0') + decPart.count('#'));
  n.minDec = int(decPart.count('0'));
  n.percent = section.contains('%');
  n.scale = std::pow(10.0, n.maxDec);
  return n;
}

QString numberSection(double v, const QString& section) {
  // A listing uses a few masks on every row: each is read once.
  thread_local QHash<QString, NumberSection> leidas;
  // The mask of the last call, kept at hand: a column asks for the same one
  // row after row.
  thread_local QString ultima;
  thread_local NumberSection ultimaLeida;
  thread_local bool leida = false;
  if (!leida || section != ultima) {
    auto k = leidas.constFind(section);
    if (k == leidas.cend()) {
      if (leidas.size() >= 256) leidas.clear();
      k = leidas.insert(section, parseSection(section));
    }
    ultima = section;
    ultimaLeida = *k;
    leida = true;
  }
  const NumberSection& n = ultimaLeida;
  if (n.literal) return section;
  const QString& prefix = n.prefix;
  const QString& suffix = n.suffix;
  const bool grouping = n.grouping;
  const int minInt = n.minInt, maxDec = n.maxDec, minDec = n.minDec;
  if (n.percent) v *= 100;
  // Halves round away from zero by the one rounding of money, judged on the
  // decimal the value stands for (2,675 shows 2,68 under "0.00", so does
  // 20.456.183,685 show 20.456.183,69).
  const double scale = n.scale;
  const double unidades =
      maxDec <= 15 ? std::round(db::importes::redondea(std::fabs(v), maxDec) * scale) : std::fabs(v) * scale;
  if (unidades < 4e15 && maxDec <= 15 && minInt <= 20) {
    // Written from the whole number of units (below 4e15 the digits the
    // general formatter gives for units / scale are the units' own).
    auto u = static_cast<unsigned long long>(unidades);
    char16_t cifras[20];
    int nc = 0;
    do {
      cifras[nc++] = char16_t(u'0' + u % 10);
      u /= 10;
    } while (u > 0);
    while (nc <= maxDec) cifras[nc++] = u'0';  // a zero before the decimals
    // cifras holds the digits from the last: the decimals first.
    int desde = 0;  // decimals dropped from the end
    while (maxDec - desde > minDec && cifras[desde] == u'0') ++desde;
    const int enteras = nc - maxDec;
    const bool sinEntera = enteras == 1 && cifras[nc - 1] == u'0' && minInt == 0;
    char16_t out[64];
    int no = 0;
    const int ceros = sinEntera ? 0 : qMax(0, minInt - enteras);
    const int total = sinEntera ? 0 : enteras + ceros;
    for (int i = 0; i < total; ++i) {
      if (grouping && i > 0 && (total - i) % 3 == 0) out[no++] = u'.';
      out[no++] = i < ceros ? u'0' : cifras[nc - 1 - (i - ceros)];
    }
    if (maxDec - desde > 0) {
      out[no++] = u',';
      for (int i = maxDec - 1; i >= desde; --i) out[no++] = cifras[i];
    }
    QString r;
    r.reserve(prefix.size() + no + suffix.size());
    r += prefix;
    r.append(reinterpret_cast<const QChar*>(out), no);
    r += suffix;
    return r;
  }
  QString s = QString::number(unidades / scale, 'f', maxDec);
  QString ip = s, dp;
  if (int p = int(s.indexOf('.')); p >= 0) { ip = s.left(p); dp = s.mid(p + 1); }
  while (dp.size() > minDec && dp.endsWith('0')) dp.chop(1);
  if (ip == "0" && minInt == 0) ip.clear();
  while (ip.size() < minInt) ip.prepend('0');
  if (grouping) ip = groupDigits(ip);
  QString out = ip;
  if (!dp.isEmpty()) out += ',' + dp;
  return prefix + out + suffix;
}

QString numberMask(double v, const QString& mask) {
  const bool partes = mask.contains(u';');
  const QStringList sections = partes ? mask.split(';') : QStringList();
  if (v == 0 && sections.size() >= 3) return numberSection(0, sections[2]);
  if (v < 0 && sections.size() >= 2) return numberSection(v, sections[1]);
  QString s = numberSection(v, partes ? sections[0] : mask);
  // A negative value rounded to zero prints without sign.
  if (v < 0 && std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; })) s.prepend('-');
  return s;
}

QString dateMask(const QDateTime& d, const QString& mask) {
  // The program's masks use "mm" for months and "nn" for minutes; a listing
  // uses a few of them on every row, each is read once.
  thread_local QHash<QString, QString> leidas;
  auto k = leidas.constFind(mask);
  if (k == leidas.cend()) {
    QString f;
    for (const QChar c : mask) {
      if (c == 'm' || c == 'M') f += 'M';
      else if (c == 'n' || c == 'N') f += 'm';
      else if (c == 'D') f += 'd';
      else if (c == 'Y') f += 'y';
      else if (c == 'h' || c == 'H') f += 'H';
      else f += c;
    }
    if (leidas.size() >= 256) leidas.clear();
    k = leidas.insert(mask, f);
  }
  const QString& f = *k;
  // The day as most listings write it, without the general formatter.
  if (f == u"dd/MM/yyyy" && d.isValid()) {
    int ano = 0, mes = 0, dia = 0;
    d.date().getDate(&ano, &mes, &dia);
    if (ano >= 1000 && ano <= 9999) {
      const int n[] = {dia / 10, dia % 10, mes / 10, mes % 10, ano / 1000, ano / 100 % 10, ano / 10 % 10, ano % 10};
      const char16_t t[] = {char16_t(u'0' + n[0]), char16_t(u'0' + n[1]), u'/', char16_t(u'0' + n[2]),
                            char16_t(u'0' + n[3]), u'/', char16_t(u'0' + n[4]), char16_t(u'0' + n[5]),
                            char16_t(u'0' + n[6]), char16_t(u'0' + n[7])};
      return QString(reinterpret_cast<const QChar*>(t), 10);
    }
  }
  static const QLocale spanish(QLocale::Spanish, QLocale::Spain);
  return spanish.toString(d, f);
}

QString plainNumber(const QVariant& v) {
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
    // The shortest digits that read back as the same double: 999999999.99
    // prints as such, not with the noise of its binary form.
    QString s = QLocale::c().toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    if (s.contains('.')) {
      while (s.endsWith('0')) s.chop(1);
      if (s.endsWith('.')) s.chop(1);
    }
    if (s == "-0") s = "0";
    return s.replace('.', ',');
  }
  return v.toString();
}

}  // namespace

QString plainText(QString text) {
  for (qsizetype i = 0; i < text.size();) {
    const char16_t c = text.at(i).unicode();
    const bool control = c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
                         (c >= 0x2066 && c <= 0x2069) || c == pageCountMark;
    if (control) text.remove(i, 1);
    else ++i;
  }
  return text;
}

QString formatValue(const QVariant& value, const QString& mask) {
  if (!value.isValid() || value.isNull()) return {};
  // The program keeps an empty date as a day of 1900 or before (the old
  // databases' zero date): it prints empty, never as "01/01/1900".
  const auto vacia = [](const QDateTime& d) { return d.isValid() && d.date().year() <= 1900; };
  if (isDate(value)) {
    const QDateTime d = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
    if (vacia(d)) return {};
    return dateMask(d, mask.isEmpty() || !isDateMask(mask) ? QStringLiteral("dd/mm/yyyy") : mask);
  }
  if (isNumber(value)) return mask.isEmpty() || isDateMask(mask) ? plainNumber(value) : numberMask(value.toDouble(), mask);
  const QString text = value.toString();
  if (mask.isEmpty()) return text;
  if (isDateMask(mask)) {
    QDateTime d;
    if (!textDate(text, d)) return text;
    return vacia(d) ? QString() : dateMask(d, mask);
  }
  double n;
  return textNumber(text, n) ? numberMask(n, mask) : text;
}

// ---- layout ------------------------------------------------------------------------

namespace {

constexpr double kDu = 10.0;  // tenths of a millimetre per millimetre
// What a line may pass the foot of its box by and still count as inside it
// (rounding of the measures), tenths of a millimetre.
constexpr double kHolgura = 0.5;
// The smallest size, in points, a number is drawn at to fit its box, and
// what a box too narrow even then shows instead of a number cut short.
constexpr double kMenorCuerpo = 6;
constexpr auto kNoCabe = QLatin1StringView("###");

QSizeF pageSizeMm(const Definition& d) {
  static const QRegularExpression custom(QStringLiteral("^\\s*([0-9.]+)\\s*[xX]\\s*([0-9.]+)\\s*$"));
  QSizeF s;
  if (auto m = custom.match(d.pageSize); m.hasMatch()) {
    s = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
  } else {
    const QString n = d.pageSize.trimmed().toUpper();
    QPageSize::PageSizeId id = n == "A5" ? QPageSize::A5 : n == "A3" ? QPageSize::A3
                             : n == "LETTER" ? QPageSize::Letter : n == "LEGAL" ? QPageSize::Legal
                             : QPageSize::A4;
    s = QPageSize(id).size(QPageSize::Millimeter);
  }
  if (d.landscape && s.width() < s.height()) s.transpose();
  return s;
}

struct Range {
  int begin = 0, end = 0;
};

// A wrapped text laid out in lines inside its box: a line breaks at a word
// boundary, and a word wider than the box breaks inside it. Measuring, the cut
// at a page break and painting all go through here, so the lines measured are
// the lines drawn.
// The font an element is drawn in, its size in tenths of a millimetre.
QFont fuenteDe(const Definition& def, const Element& e) {
  QFont f(e.font.family.isEmpty() ? def.font.family : e.font.family);
  double size = e.font.size > 0 ? e.font.size : def.font.size > 0 ? def.font.size : 9;
  if (!e.fontSizeFrom.isEmpty()) {
    double v;
    if (textNumber(def.formula(e.fontSizeFrom), v) && v > 0) size = v;
  }
  f.setPixelSize(qMax(1, int(std::lround(size * 254.0 / 72.0))));  // points to tenths of a mm
  // Bold, italic and underline: the element's own when it says, else the report's.
  const QJsonObject own = e.raw["font"].toObject();
  f.setBold(own.contains("bold") ? e.font.bold : def.font.bold);
  f.setItalic(own.contains("italic") ? e.font.italic : def.font.italic);
  f.setUnderline(own.contains("underline") ? e.font.underline : def.font.underline);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

struct TextLines {
  std::vector<int> starts;      // where each line starts in the text
  std::vector<double> bottoms;  // the bottom of each line from the box's top
};
QString layoutText(const QString& text) {
  QString t = text;
  t.replace('\n', QChar::LineSeparator);
  return t;
}
TextLines wrapText(QTextLayout& tl, double width, int flags) {
  TextLines out;
  QTextOption opt;
  opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  opt.setAlignment(Qt::Alignment(flags & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
  tl.setTextOption(opt);
  const double leading = qMax(0.0, QFontMetricsF(tl.font()).leading());
  double y = 0;
  tl.beginLayout();
  for (QTextLine l = tl.createLine(); l.isValid(); l = tl.createLine()) {
    l.setLineWidth(width);
    if (!out.starts.empty()) y += leading;
    l.setPosition(QPointF(0, y));
    y += l.height();
    out.starts.push_back(l.textStart());
    out.bottoms.push_back(y);
  }
  tl.endLayout();
  return out;
}
TextLines wrapText(const QString& text, const QFont& font, double width, int flags) {
  QTextLayout tl(layoutText(text), font);
  return wrapText(tl, width, flags);
}

// The measures of a font: its metrics and, read as they are needed, the
// advances of the Latin letters, figures and signs.
struct Metricas {
  explicit Metricas(const QFont& f)
      : fm(f),
        llano(f.wordSpacing() == 0 && f.capitalization() == QFont::MixedCase &&
              (f.stretch() == QFont::AnyStretch || f.stretch() == QFont::Unstretched) &&
              (f.letterSpacing() == 0 ||
               (f.letterSpacingType() == QFont::PercentageSpacing && f.letterSpacing() == 100))),
        holgura(0.25 * fm.height()),
        masAncho(fm.maxWidth()) {
    avance.fill(-1);
  }
  // A width the text cannot pass once shaped: the sum of its characters'
  // advances plus a quarter of the line's height for each one (far more
  // than any kerning pair moves them apart). -1 when the text has anything
  // else (marks, other scripts, controls) or the font is spaced out.
  double cota(const QString& text) {
    if (!llano) return -1;
    double w = 0;
    for (const QChar c : text) {
      const char16_t u = c.unicode();
      if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u >= char16_t(avance.size())) return -1;
      double& a = avance[u];
      if (a < 0) a = fm.horizontalAdvance(c);
      w += a + holgura;
    }
    return w;
  }
  // The shaped width of a text of figures and the signs of an amount
  // ("-1.234,56"), summed from their advances: only when the font moves none
  // of these for the one beside it (every pair shaped once per font and
  // checked against its two advances). False for any other text or font.
  bool anchoDeCifras(const QString& text, double& width) {
    static constexpr char16_t kCifras[] = u"0123456789.,-";
    auto esCifra = [](char16_t u) { return (u >= u'0' && u <= u'9') || u == u'.' || u == u',' || u == u'-'; };
    auto de = [&](char16_t u) -> double {
      double& a = avance[u];
      if (a < 0) a = fm.horizontalAdvance(QChar(u));
      return a;
    };
    if (cifrasSueltas < 0) {
      cifrasSueltas = llano ? 1 : 0;
      for (const char16_t a : std::u16string_view(kCifras))
        for (const char16_t b : std::u16string_view(kCifras))
          if (cifrasSueltas && fm.horizontalAdvance(QString(QChar(a)) + QChar(b)) != de(a) + de(b)) cifrasSueltas = 0;
    }
    if (!cifrasSueltas || text.isEmpty()) return false;
    double w = 0;
    for (const QChar c : text) {
      if (!esCifra(c.unicode())) return false;
      w += de(c.unicode());
    }
    width = w;
    return true;
  }
  // Whether a text of one line fits a width without shaping it: short
  // enough for its widest character, or its characters' own advances with
  // room for kerning well inside the width. False when only shaping tells.
  bool cabeSinMedir(const QString& text, double width) {
    if (text.contains(QLatin1Char('\n'))) return false;
    if (text.size() * masAncho <= width) return true;
    const double c = cota(text);
    return c >= 0 && c <= width;
  }
  // The shaped width of a line; a listing shows the same texts again and
  // again (dates, names), each is shaped once.
  double ancho(const QString& linea) {
    if (const auto k = medidas.constFind(linea); k != medidas.cend()) return *k;
    const double w = fm.horizontalAdvance(linea);
    if (medidas.size() >= 4096) medidas.clear();
    medidas.insert(linea, w);
    return w;
  }
  QFontMetricsF fm;
  bool llano;
  double holgura;
  double masAncho;  // the font's widest character
  std::array<double, 0x250> avance;  // up to the end of Latin Extended-B, -1 until read
  QHash<QString, double> medidas;
  int cifrasSueltas = -1;  // anchoDeCifras(): -1 until tried
};

// The pages of a layout handed to the painter as each is finished, while the
// layout goes on in its own thread: a page is finished once the next one is
// opened (or the layout has ended). The pages stay where they were laid out
// (a deque does not move them as it grows), so the painter reads a finished
// page without holding the lock.
struct Entrega {
  std::mutex m;
  std::condition_variable cv;
  std::deque<LaidOutPage>* paginas = nullptr;  // the layout's, read under the lock
  size_t listas = 0;                           // finished pages
  bool fin = false;                            // the layout ended (error tells how)
  bool pintado = false;                        // the painter is done with the pages
  std::exception_ptr error;
  std::vector<int> segmentos;                  // LaidOut::segmentPages, once fin
};

class Layouter {
 public:
  Layouter(const Definition& def, const db::Recordset& rows) : def_(def), rows_(rows), celdas_(rows) {
    for (int i = 0; i < rows.fieldCount(); ++i) columns_.insert(rows.field(i).name.toUpper(), i);
    const QSizeF mm = pageSizeMm(def);
    out_.pageSize = mm * kDu;
    out_.landscape = def.landscape;
    left_ = def.marginLeft * kDu;
    contentWidth_ = out_.pageSize.width() - (def.marginLeft + def.marginRight) * kDu;
    footerTop_ = out_.pageSize.height() - def.marginBottom * kDu -
                 (def.pageFooter.present ? def.pageFooter.height * kDu : 0);
    for (const auto& g : def.groups) {
      std::vector<int> idx;
      for (const auto& f : g.fields) idx.push_back(column(f));
      groupColumns_.push_back(idx);
    }
    groupRange_.resize(def.groups.size());
    marcaCortes();
    if (!def.variables.empty()) {
      vars_.resize(def.variables.size());
      for (int i = 0; i < int(vars_.size()); ++i) resetVariable(i);
      for (const auto& v : def.variables) {
        varExpr_.push_back(v.expression.isEmpty() ? -1 : scripts().compile(v.expression));
        varWhen_.push_back(v.when.isEmpty() ? -1 : scripts().compile(v.when));
        const int level = v.groupLevel >= 0 ? v.groupLevel : int(def.groups.size()) - 1;
        varLevel_.push_back(v.reset == Variable::Reset::Group ? level : -1);
      }
      for (int i = 0; i < int(def.variables.size()); ++i) varIndex_.insert(def.variables[i].name.toUpper(), i);
    }
  }

  LaidOut run() {
    lay();
    return take();
  }

  // Hands each finished page to `e` as the layout goes (see Entrega).
  void entrega(Entrega* e) {
    entrega_ = e;
    e->paginas = &paginas_;
  }

  // Lays the rows out into the pages.
  void lay() {
    const int n = int(rows_.rowCount());
    const int levels = int(def_.groups.size());
    openPage();
    for (int r = 0; r < n; ++r) {
      const int changed = corte_[size_t(r)];
      if (changed < levels) {
        if (r > 0) closeGroups(changed, r - 1);
        openGroups(changed, r);
      }
      detail(r);
    }
    if (n > 0) closeGroups(0, n - 1);
    flushColumns();
    row_ = n - 1;
    emitBand(def_.summary, {0, n});
    closePage();
    for (const auto& p : paginas_) {
      if (int(out_.segmentPages.size()) <= p.segment) out_.segmentPages.resize(p.segment + 1, 0);
      out_.segmentPages[p.segment]++;
    }
  }

  const std::vector<int>& segmentos() const { return out_.segmentPages; }

  // What lay() laid out (once the painter, if any, is done with its pages).
  LaidOut take() {
    out_.pages.reserve(paginas_.size());
    for (auto& p : paginas_) out_.pages.push_back(std::move(p));
    paginas_.clear();
    return std::move(out_);
  }

 private:
  // A name as the definition writes it, looked up once.
  int column(const QString& name) const {
    if (const auto k = columnaDe_.constFind(name); k != columnaDe_.cend()) return *k;
    const int c = columns_.value(name.trimmed().toUpper(), -1);
    columnaDe_.insert(name, c);
    return c;
  }

  const QVariant& value(int r, int c) { return celdas_.cell(r, c); }

  // Where the groups change: for each row, the first level whose key differs
  // from the row before's (keys compared trimmed and without regard to case),
  // or the number of levels when none does; 0 for the first row. Read once
  // before the layout, each row's keys converted once.
  void marcaCortes() {
    const int n = int(rows_.rowCount());
    const int levels = int(def_.groups.size());
    corte_.assign(size_t(n), levels);
    if (n > 0) corte_[0] = 0;
    std::vector<QString> antes, ahora;
    for (int r = 0; r < n; ++r) {
      ahora.clear();
      for (const auto& cols : groupColumns_)
        for (int c : cols) ahora.push_back(c < 0 ? QString() : rows_.cell(r, c).toString());
      if (r > 0) {
        size_t k = 0;
        for (int l = 0; l < levels && corte_[size_t(r)] == levels; ++l)
          for (size_t j = 0; j < groupColumns_[size_t(l)].size(); ++j, ++k) {
            const QString &x = antes[k], &y = ahora[k];
            if (x != y && QStringView(x).trimmed().compare(QStringView(y).trimmed(), Qt::CaseInsensitive) != 0) {
              corte_[size_t(r)] = l;
              break;
            }
          }
      }
      std::swap(antes, ahora);
    }
  }

  // ---- expressions and running values ----
  ReportScripts& scripts() {
    if (!scripts_) scripts_ = std::make_unique<ReportScripts>(def_, celdas_, columns_);
    return *scripts_;
  }
  // An expression of the definition, compiled once: the definition's texts
  // stay put while it is laid out, so each is known by where it lies.
  int compiled(const QString& expression) {
    auto k = compiladas_.constFind(expression.constData());
    if (k == compiladas_.cend()) k = compiladas_.insert(expression.constData(), scripts().compile(expression));
    return *k;
  }

  void resetVariable(int i) {
    const auto calc = def_.variables[i].calc;
    vars_[i] = calc == Variable::Calc::Sum || calc == Variable::Calc::Count ? QVariant(0.0) : QVariant();
  }

  // The running values take in row r.
  void advance(int r) {
    for (int i = 0; i < int(vars_.size()); ++i) {
      const Variable& v = def_.variables[i];
      if (varWhen_[i] >= 0 && !scripts().condition(varWhen_[i], r, vars_)) continue;
      if (v.calc == Variable::Calc::Count) {
        vars_[i] = vars_[i].toDouble() + 1;
        continue;
      }
      const QVariant x = scripts().value(varExpr_[i], r, vars_);
      switch (v.calc) {
        case Variable::Calc::Sum:
          if (x.isValid()) {
            double d = x.toDouble();
            if (x.typeId() == QMetaType::QString && !textNumber(x.toString(), d)) d = 0;
            vars_[i] = vars_[i].toDouble() + d;
          }
          break;
        case Variable::Calc::Min: case Variable::Calc::Max: {
          if (!x.isValid()) break;
          if (!vars_[i].isValid()) { vars_[i] = x; break; }
          const bool less = QVariant::compare(x, vars_[i]) == QPartialOrdering::Less;
          if ((v.calc == Variable::Calc::Min) == less) vars_[i] = x;
          break;
        }
        default: vars_[i] = x; break;
      }
    }
  }

  void resetVariables(Variable::Reset reset, int fromLevel = 0) {
    for (int i = 0; i < int(vars_.size()); ++i) {
      const Variable& v = def_.variables[i];
      if (v.reset != reset) continue;
      if (reset == Variable::Reset::Group && varLevel_[i] < fromLevel) continue;
      resetVariable(i);
    }
  }

  QVariant variable(const QString& name) const {
    const int i = varIndex_.value(name.trimmed().toUpper(), -1);
    return i >= 0 ? vars_[i] : QVariant();
  }

  // ---- evaluation ----
  QString conditionValue(const Condition& c) {
    if (c.source == Condition::Source::Formula) return def_.formula(c.name);
    return formatValue(value(row_, column(c.name)));
  }

  bool visible(const Condition& c) {
    if (!c.isSet()) return true;
    if (c.source == Condition::Source::Expression) return scripts().condition(compiled(c.name), row_, vars_);
    const QString v = conditionValue(c).trimmed();
    auto among = [&] {
      for (const auto& x : c.values)
        if (x.trimmed().compare(v, Qt::CaseInsensitive) == 0) return true;
      return false;
    };
    switch (c.op) {
      case Condition::Op::Equals: case Condition::Op::In: return among();
      case Condition::Op::NotEquals: case Condition::Op::NotIn: return !among();
      case Condition::Op::Empty: return v.isEmpty();
      case Condition::Op::NotEmpty: return !v.isEmpty();
    }
    return true;
  }

  QVariant aggregate(TemplatePart::Kind kind, const QString& col, Range range) {
    const int c = col.isEmpty() ? -1 : column(col);
    auto key = std::make_tuple(int(kind), c, range.begin, range.end);
    if (auto it = aggregates_.find(key); it != aggregates_.end()) return it->second;
    QVariant result;
    if (kind == TemplatePart::Kind::Count && c < 0 && col.isEmpty()) {
      result = range.end - range.begin;
    } else if (c >= 0) {
      double sum = 0;
      long long count = 0;
      QVariant best;
      for (int r = range.begin; r < range.end; ++r) {
        const QVariant v = rows_.cell(r, c);
        if (v.isNull()) continue;
        ++count;
        double d = 0;
        bool numeric = isNumber(v) || textNumber(v.toString(), d);
        if (isNumber(v)) d = v.toDouble();
        if (numeric) sum += d;
        if (kind == TemplatePart::Kind::Min || kind == TemplatePart::Kind::Max) {
          if (!best.isValid()) { best = v; continue; }
          bool less = numeric ? d < best.toDouble()
                              : v.toString().compare(best.toString(), Qt::CaseInsensitive) < 0;
          if ((kind == TemplatePart::Kind::Min) == less) best = v;
        }
      }
      switch (kind) {
        case TemplatePart::Kind::Sum: result = sum; break;
        case TemplatePart::Kind::Count: result = count; break;
        case TemplatePart::Kind::Avg: result = count ? QVariant(sum / double(count)) : QVariant(); break;
        default: result = best; break;
      }
    } else if (kind == TemplatePart::Kind::Count || kind == TemplatePart::Kind::Sum) {
      result = 0;  // a column the table does not have
    }
    aggregates_[key] = result;
    return result;
  }

  // `numeric`, when given, learns whether a number was printed in the text
  // (a number, or a text read as one under a number mask): such a text is
  // drawn smaller rather than cut.
  QString eval(const Template& t, Range range, bool* numeric = nullptr) {
    QString s;
    // Whether the part being written is a number, measured when the caller
    // asks; the parts are then noted for achica().
    bool esNumero = false;
    // Whether a part printed a text that is not a number (a name beside a
    // code): the whole is then a text, cut or wrapped as one, never "###".
    bool esTexto = false;
    const bool anota = numeric != nullptr;
    if (anota) piezas_.clear();
    auto valor = [&](const QVariant& v, const QString& mask, bool formula = false) {
      QString r = plainText(formatValue(v, mask));
      if (anota && !v.isNull()) {
        double d;
        esNumero = isNumber(v) || (!mask.isEmpty() && !isDateMask(mask) && !isDate(v) && textNumber(v.toString(), d)) ||
                   (formula && textIsNumber(r));
        if (!esNumero && !isDate(v) && !(!mask.isEmpty() && isDateMask(mask)) && !r.trimmed().isEmpty()) esTexto = true;
      }
      return r;
    };
    for (size_t i = 0; i < t.parts.size(); ++i) {
      const auto& p = t.parts[i];
      const qsizetype inicio = s.size();
      esNumero = false;
      using K = TemplatePart::Kind;
      switch (p.kind) {
        case K::Literal: s += p.text; break;
        case K::Field: s += valor(value(row_, column(p.text)), p.mask); break;
        case K::Formula: s += valor(def_.formula(p.text), p.mask, true); break;
        case K::Expression: {
          const QVariant v = scripts().value(compiled(p.text), row_, vars_);
          const QString r = plainText(formatValue(v));
          if (anota) {
            esNumero = isNumber(v) || (v.typeId() == QMetaType::QString ? textIsNumber(*static_cast<const QString*>(v.constData()))
                                                                         : textIsNumber(v.toString()));
            if (!esNumero && !isDate(v) && !r.trimmed().isEmpty()) esTexto = true;
          }
          s += r;
          break;
        }
        case K::Variable: s += valor(variable(p.text), p.mask); break;
        case K::Page: s += formatValue(page().number, p.mask); break;
        case K::Pages: s += QChar(pageCountMark); break;
        case K::PrintDate: s += formatValue(QDate::currentDate(), p.mask); break;
        case K::RecordNo: s += row_ >= 0 ? formatValue(row_ + 1, p.mask) : QString(); break;
        default: s += valor(aggregate(p.kind, p.text, range), p.mask); break;
      }
      if (anota) {
        if (esNumero) *numeric = true;
        if (p.kind != K::Literal && s.size() > inicio) piezas_.push_back({inicio, s.size() - inicio, esNumero, i});
      }
    }
    if (anota && esTexto) *numeric = false;
    return s;
  }

  // An expression's text answer that is a formatted number ("1.234,50",
  // "-12,5 %"): format() hands amounts back as text.
  static bool textIsNumber(const QString& t) {
    // ^\s*[-+]?[0-9][0-9.,]*\s*[%€]?\s*$, read by hand: it runs for every
    // expression of every row.
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && t.at(i).isSpace()) ++i;
    if (i < n && (t.at(i) == u'-' || t.at(i) == u'+')) ++i;
    if (i >= n || !(t.at(i) >= u'0' && t.at(i) <= u'9')) return false;
    while (i < n && ((t.at(i) >= u'0' && t.at(i) <= u'9') || t.at(i) == u'.' || t.at(i) == u',')) ++i;
    while (i < n && t.at(i).isSpace()) ++i;
    if (i < n && (t.at(i) == u'%' || t.at(i) == QChar(0x20AC))) ++i;
    while (i < n && t.at(i).isSpace()) ++i;
    return i == n;
  }

  // The font of an element does not change while the report is laid out.
  const QFont& font(const Element& e) {
    auto it = fonts_.find(&e);
    if (it == fonts_.end()) it = fonts_.insert(&e, makeFont(e));
    return *it;
  }

  QFont makeFont(const Element& e) const { return fuenteDe(def_, e); }

  int alignment(const Element& e) const {
    int a = e.align;
    if (!e.alignFrom.isEmpty()) {
      const QString v = def_.formula(e.alignFrom).trimmed().toUpper();
      if (v == "I" || v == "L" || v == "LEFT" || v == "IZQUIERDA") a = Qt::AlignLeft;
      else if (v == "D" || v == "R" || v == "RIGHT" || v == "DERECHA") a = Qt::AlignRight;
      else if (v == "C" || v == "CENTER" || v == "CENTRO") a = Qt::AlignHCenter;
      else if (v == "J" || v == "JUSTIFY") a = Qt::AlignJustify;
    }
    return a;
  }

  QImage image(const QString& file) {
    if (file.isEmpty()) return {};
    if (auto it = images_.find(file); it != images_.end()) return *it;
    QString path = file;
    if (!QFileInfo::exists(path)) path = paths::local(file);
    QImage img(path);
    images_.insert(file, img);
    return img;
  }

  // The band's items relative to its top left corner, and its height.
  double build(const Band& b, Range range, std::vector<PageItem>& items) {
    items.clear();
    items.reserve(b.elements.size());
    double height = b.height * kDu;
    // Hidden elements that collapse take their strip out of the band: what
    // lies below them moves up.
    std::vector<char> shown(b.elements.size());
    std::vector<std::pair<double, double>> gaps;  // top and height, tenths of a millimetre
    for (size_t i = 0; i < b.elements.size(); ++i) {
      const Element& e = b.elements[i];
      shown[i] = visible(e.visible);
      if (!shown[i] && e.collapse) {
        const double top = e.type == Element::Type::Line ? qMin(e.y, e.y2) : e.y;
        const double h = e.type == Element::Type::Line ? std::fabs(e.y2 - e.y) : e.height;
        gaps.push_back({top * kDu, h * kDu});
        height -= h * kDu;
      }
    }
    height = qMax(0.0, height);
    // Where each item stood as designed and how much a growing text grew:
    // what lies below a grown text moves down with it.
    struct Designed {
      double top, bottom, growth, left, right;
    };
    std::vector<Designed> designed;
    bool grew = false;
    const double designedHeight = height;
    for (size_t i = 0; i < b.elements.size(); ++i) {
      const Element& e = b.elements[i];
      if (!shown[i]) continue;
      double up = 0;
      const double top = (e.type == Element::Type::Line ? qMin(e.y, e.y2) : e.y) * kDu;
      for (const auto& g : gaps)
        if (g.first + g.second <= top + 1e-6) up += g.second;
      PageItem it;
      const QRectF rect(e.x * kDu, e.y * kDu - up, e.width * kDu, e.height * kDu);
      switch (e.type) {
        case Element::Type::Text: {
          it.kind = PageItem::Kind::Text;
          bool numero = false;
          it.text = eval(e.text, range, &numero);
          it.font = font(e);
          it.color = e.color;
          if (!e.colorExpression.isEmpty()) {
            const QString c = scripts().value(compiled(e.colorExpression), row_, vars_).toString().trimmed();
            if (!c.isEmpty()) {
              // The few colours a layout names are read once.
              auto k = colors_.find(c);
              if (k == colors_.end())
                k = colors_.insert(c, QColor::isValidColorName(c) ? QColor::fromString(c) : QColor());
              if (k->isValid()) it.color = *k;
            }
          }
          it.flags = alignment(e) | Qt::AlignTop | (e.wrap ? Qt::TextWordWrap : 0);
          it.rect = rect;
          if (e.grow && !it.text.isEmpty()) {
            const TextLines ls = wrapText(it.text, it.font, rect.width(), it.flags);
            const double h = ls.bottoms.empty() ? 0 : ls.bottoms.back();
            if (h > rect.height()) it.rect.setHeight(h);
          } else if (e.wrap && !it.text.isEmpty()) {
            recorta(it);
          } else if (!e.wrap && !it.text.isEmpty()) {
            if (!numero || !achica(it, e)) {
              // A text its box cannot hold is cut as a text (a code and a
              // name beside it too, never "###"), and the log says so.
              const QString todo = it.text;
              if (cortaAlAncho(it))
                out_.log << QStringLiteral("%1: el texto «%2» no cabe en su caja de %3 mm: se imprime «%4»")
                                .arg(def_.title.isEmpty() ? QStringLiteral("Informe") : def_.title, todo.simplified())
                                .arg(it.rect.width() / kDu, 0, 'f', 1)
                                .arg(it.text);
            }
          }
          break;
        }
        case Element::Type::Line:
          it.kind = PageItem::Kind::Line;
          it.line = QLineF(e.x * kDu, e.y * kDu - up, e.x2 * kDu, e.y2 * kDu - up);
          it.lineWidth = e.lineWidth * kDu;
          break;
        case Element::Type::Box:
          it.kind = PageItem::Kind::Box;
          it.rect = rect;
          it.lineWidth = e.lineWidth * kDu;
          it.fill = e.fill;
          break;
        case Element::Type::Image: {
          it.kind = PageItem::Kind::Image;
          it.rect = rect;
          if (!e.sideFrom.isEmpty()) {
            const QString side = def_.formula(e.sideFrom).trimmed().toUpper();
            if (side.isEmpty()) continue;
            if (side == "D") it.rect.moveLeft(contentWidth_ - rect.right());
          }
          it.image = image(eval(e.text, range).trimmed());
          if (it.image.isNull()) continue;  // a missing logo does not stop the report
          break;
        }
      }
      const double itemTop = it.kind == PageItem::Kind::Line ? qMin(it.line.y1(), it.line.y2()) : it.rect.top();
      const double itemBottom = it.kind == PageItem::Kind::Line ? qMax(it.line.y1(), it.line.y2()) : rect.bottom();
      const double growth = it.kind == PageItem::Kind::Text ? qMax(0.0, it.rect.height() - rect.height()) : 0.0;
      if (growth > 0) grew = true;
      const double itemLeft = it.kind == PageItem::Kind::Line ? qMin(it.line.x1(), it.line.x2()) : it.rect.left();
      const double itemRight = it.kind == PageItem::Kind::Line ? qMax(it.line.x1(), it.line.x2()) : it.rect.right();
      designed.push_back({itemTop, itemBottom, growth, itemLeft, itemRight});
      items.push_back(std::move(it));
    }
    if (!grew) return height;
    // Each item moves down by the most that a text ending above it grew (with
    // what that text itself was moved); an item under a text that grew,
    // starting below the text's top but above its designed bottom, moves
    // below the grown text's foot. The band grows by the most any moved.
    std::vector<int> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int c) { return designed[a].top < designed[c].top; });
    std::vector<double> shift(items.size(), 0.0);
    double extra = 0;
    for (size_t k = 0; k < order.size(); ++k) {
      const int i = order[k];
      for (size_t j = 0; j < k; ++j) {
        const int g = order[j];
        const Designed &a = designed[g], &b = designed[i];
        if ((a.growth > 0 || shift[g] > 0) && a.bottom <= b.top + 1e-6)
          shift[i] = qMax(shift[i], shift[g] + a.growth);
        else if (a.growth > 0 && b.top > a.top + 1e-6 && b.left < a.right - 1e-6 && b.right > a.left + 1e-6)
          shift[i] = qMax(shift[i], shift[g] + a.growth + a.bottom - b.top);
      }
      extra = qMax(extra, shift[i] + designed[i].growth);
    }
    // A box keeps what was drawn inside it: it grows by the most that an
    // item within it went down past the box's own move (a text that grew, or
    // one pushed down by a text beside it), inner boxes first.
    std::vector<int> cajas;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].kind == PageItem::Kind::Box) cajas.push_back(int(i));
    std::stable_sort(cajas.begin(), cajas.end(), [&](int a, int c) {
      return items[a].rect.width() * items[a].rect.height() < items[c].rect.width() * items[c].rect.height();
    });
    std::vector<double> crece(items.size(), 0.0);
    for (int i : cajas) {
      const double izq = items[i].rect.left() - 1e-6, der = items[i].rect.right() + 1e-6;
      double mas = 0;
      for (size_t j = 0; j < items.size(); ++j) {
        if (int(j) == i) continue;
        const double l = items[j].kind == PageItem::Kind::Line ? qMin(items[j].line.x1(), items[j].line.x2())
                                                               : items[j].rect.left();
        const double r = items[j].kind == PageItem::Kind::Line ? qMax(items[j].line.x1(), items[j].line.x2())
                                                               : items[j].rect.right();
        if (l < izq || r > der || designed[j].top < designed[i].top - 1e-6 ||
            designed[j].bottom > designed[i].bottom + 1e-6)
          continue;
        mas = qMax(mas, shift[j] + designed[j].growth + crece[j] - shift[i]);
      }
      crece[i] = mas;
      items[i].rect.setHeight(items[i].rect.height() + mas);
    }
    for (size_t i = 0; i < items.size(); ++i) {
      items[i].rect.translate(0, shift[i]);
      items[i].line.translate(0, shift[i]);
      const double bottom = items[i].kind == PageItem::Kind::Line ? qMax(items[i].line.y1(), items[i].line.y2())
                                                                  : items[i].rect.bottom();
      height = qMax(height, bottom);
    }
    return qMax(height, designedHeight + extra);
  }

  void place(std::vector<PageItem>& items, double x, double y) {
    auto& page = this->page();
    for (auto& it : items) {
      it.rect.translate(left_ + x, y);
      it.line.translate(left_ + x, y);
      page.items.push_back(std::move(it));
    }
  }

  LaidOutPage& page() { return paginas_.back(); }
  bool fresh() const { return y_ <= contentTop_ + 1e-6 && col_ == 0; }

  // Emits a band at the current position, on a new page when it does not fit;
  // a band taller than a whole page continues over the next pages.
  void emitBand(const Band& b, Range range) {
    if (!b.present || !visible(b.visible)) return;
    flushColumns();
    std::vector<PageItem> items;
    double h = build(b, range, items);
    if (y_ + h > footerTop_ + 1e-6 && !fresh() && h <= footerTop_ - contentTop_ + 1e-6) {
      breakPage();
      h = build(b, range, items);
    }
    if (y_ + h > footerTop_ + 1e-6) {
      split(items, h);
      return;
    }
    place(items, 0, y_);
    y_ += h;
  }

  // The lines of a wrapped text: where each starts in the text and its bottom.
  static TextLines lines(const PageItem& it) { return wrapText(it.text, it.font, it.rect.width(), it.flags); }

  // A wrapped text that does not grow stays inside its box: it keeps the
  // lines the box holds, and the report's log says what was left out.
  void recorta(PageItem& it) {
    const TextLines ls = lines(it);
    int cabe = 0;
    while (cabe < int(ls.bottoms.size()) && ls.bottoms[cabe] <= it.rect.height() + kHolgura) ++cabe;
    if (cabe == int(ls.bottoms.size())) return;
    const QString todo = it.text.simplified();
    it.text = it.text.left(ls.starts[cabe]);
    while (it.text.endsWith(' ') || it.text.endsWith('\n')) it.text.chop(1);
    out_.log << QStringLiteral("%1: el texto «%2» no cabe en su caja de %3 x %4 mm: se imprimen %5 de sus %6 líneas")
                    .arg(def_.title.isEmpty() ? QStringLiteral("Informe") : def_.title,
                         todo.size() > 40 ? todo.left(40) + QStringLiteral("…") : todo)
                    .arg(it.rect.width() / kDu, 0, 'f', 1)
                    .arg(it.rect.height() / kDu, 0, 'f', 1)
                    .arg(cabe)
                    .arg(ls.bottoms.size());
  }

  // A text with a number that neither wraps nor grows never loses a digit:
  // when it does not fit its box it is drawn smaller, a step at a time, down
  // to kMenorCuerpo; narrower still, the numbers that do not fit show
  // kNoCabe (never a number cut short), the widest first, and what was
  // written round them stays ("Base: ###"); when even that does not fit,
  // the box shows kNoCabe alone. The report's log names the fields. False
  // when the text holds the page count, whose width is known only when
  // painted. The parts are those eval() noted for this text.
  bool achica(PageItem& it, const Element& e) {
    if (it.text.contains(QChar(pageCountMark))) return false;
    const double ancho = it.rect.width() + kHolgura;
    auto medidas = [&](const QFont& f) -> Metricas& { return metricas(f); };
    auto cabe = [&](const QFont& f, const QString& texto) {
      Metricas& k = medidas(f);
      if (k.cabeSinMedir(texto, ancho)) return true;
      if (!texto.contains(QLatin1Char('\n'))) return k.ancho(texto) <= ancho;
      for (const QString& l : texto.split(QLatin1Char('\n')))
        if (k.ancho(l) > ancho) return false;
      return true;
    };
    // The largest size from the element's own down to kMenorCuerpo that
    // holds the text. A text's width grows with the size, about in
    // proportion: the size its width at the element's own size points to is
    // tried first, then the sizes next to it up or down, so a text is shaped
    // two or three times, not once per size.
    const int menor = int(std::lround(kMenorCuerpo * 254.0 / 72.0));
    const QFont propia = it.font;
    auto a = [&](int px) {
      QFont f = propia;
      f.setPixelSize(px);
      return f;
    };
    auto ajusta = [&](const QString& texto) {
      const int mayor = propia.pixelSize();
      if (mayor < menor) return false;
      // At its own size the text keeps the element's font itself (not a copy
      // set to the same size), which the items of the element share.
      const QFont& f0 = propia;
      if (cabe(f0, texto)) {
        it.font = f0;
        return true;
      }
      if (mayor == menor) return false;
      double w0 = 0;
      if (!texto.contains(QLatin1Char('\n'))) w0 = medidas(f0).ancho(texto);
      else
        for (const QString& l : texto.split(QLatin1Char('\n'))) w0 = qMax(w0, medidas(f0).ancho(l));
      int px = w0 > 0 ? int(std::floor(mayor * ancho / w0)) : mayor - 1;
      px = qBound(menor, px, mayor - 1);
      QFont f = a(px);
      if (cabe(f, texto)) {
        while (px + 1 < mayor) {
          QFont g = a(px + 1);
          if (!cabe(g, texto)) break;
          f = g;
          ++px;
        }
        it.font = f;
        return true;
      }
      while (--px >= menor) {
        f = a(px);
        if (cabe(f, texto)) {
          it.font = f;
          return true;
        }
      }
      return false;
    };
    if (ajusta(it.text)) return true;
    const QString todo = it.text;
    // The numbers, the widest at the smallest size first.
    QFont pequena = propia;
    pequena.setPixelSize(menor);
    const QFontMetricsF fm(pequena);
    std::vector<std::pair<double, size_t>> numeros;
    for (size_t i = 0; i < piezas_.size(); ++i)
      if (piezas_[i].numero) numeros.emplace_back(-fm.horizontalAdvance(todo.mid(piezas_[i].inicio, piezas_[i].largo)), i);
    std::stable_sort(numeros.begin(), numeros.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<bool> marcada(piezas_.size(), false);
    QStringList campos;
    bool cupo = false;
    for (const auto& numero : numeros) {
      const size_t n = numero.second;
      marcada[n] = true;
      campos << e.text.parts[piezas_[n].parte].text;
      QString texto;
      qsizetype desde = 0;
      for (size_t i = 0; i < piezas_.size(); ++i) {
        if (!marcada[i]) continue;
        texto += QStringView(todo).mid(desde, piezas_[i].inicio - desde);
        texto += kNoCabe;
        desde = piezas_[i].inicio + piezas_[i].largo;
      }
      texto += QStringView(todo).mid(desde);
      if (ajusta(texto)) {
        it.text = texto;
        cupo = true;
        break;
      }
    }
    if (!cupo) {
      it.text = kNoCabe;
      if (campos.isEmpty())
        for (const auto& p : e.text.parts)
          if (p.kind != TemplatePart::Kind::Literal && !p.text.isEmpty()) campos << p.text;
    }
    out_.log << QStringLiteral("%1: el importe «%2» del campo %3 no cabe en su caja de %4 mm ni a %5 puntos: se imprime «%6»")
                    .arg(def_.title.isEmpty() ? QStringLiteral("Informe") : def_.title, todo.simplified(),
                         campos.isEmpty() ? e.raw["text"].toString() : campos.join(QStringLiteral(", ")))
                    .arg(it.rect.width() / kDu, 0, 'f', 1)
                    .arg(kMenorCuerpo)
                    .arg(it.text);
    return true;
  }

  // A text that neither wraps nor grows shows what its box holds: each of
  // its lines keeps the characters from its start that the box's width
  // holds (whatever its alignment, a cut text reads from its start), so the
  // file holds the text the page shows and nothing runs into the next column.
  // True when it cut.
  bool cortaAlAncho(PageItem& it) {
    if (it.text.contains(QChar(pageCountMark))) return false;  // its length is known only when painted
    Metricas& medidas = metricas(it.font);
    const QFontMetricsF& fm = medidas.fm;
    const double ancho = it.rect.width() + kHolgura;
    if (medidas.cabeSinMedir(it.text, ancho)) return false;
    // Blanks at the end of a line take no room: a street whose empty
    // floor and door leave blanks after its number fits when its words do.
    auto sinBlancos = [](QString l) {
      while (l.endsWith(QLatin1Char(' '))) l.chop(1);
      return l;
    };
    if (!it.text.contains(QLatin1Char('\n')) && medidas.ancho(sinBlancos(it.text)) <= ancho) return false;
    QStringList lineas = it.text.split(QLatin1Char('\n'));
    bool cortado = false;
    for (QString& l : lineas) {
      if (medidas.ancho(sinBlancos(l)) <= ancho) continue;
      // The most characters that fit, found by halving; a character outside
      // the basic plane is not parted.
      auto trozo = [&](int n) {
        if (n > 0 && n < l.size() && l.at(n).isLowSurrogate()) --n;
        return l.left(n);
      };
      int cabe = 0, sobra = int(l.size());
      while (sobra - cabe > 1) {
        const int m = (cabe + sobra) / 2;
        (fm.horizontalAdvance(trozo(m)) <= ancho ? cabe : sobra) = m;
      }
      l = trozo(cabe);
      while (l.endsWith(QLatin1Char(' '))) l.chop(1);
      cortado = true;
    }
    if (cortado) it.text = lineas.join(QLatin1Char('\n'));
    return cortado;
  }

  static double bottomOf(const PageItem& it) {
    return it.kind == PageItem::Kind::Line ? qMax(it.line.y1(), it.line.y2()) : it.rect.bottom();
  }

  // Lays out a band that does not fit from the current position to the foot
  // of the page: what lies above the cut stays, a text crossing it keeps the
  // lines that fit and takes the rest to the next page, where the band goes on
  // below the page header.
  void split(std::vector<PageItem> rest, double h) {
    pending_ = false;  // the row is on this page now, whatever follows
    double offset = 0;  // band position at the top of this page's slice
    for (;;) {
      const double room = footerTop_ - y_;
      // What is left of the band reaches as far as its lowest item: a text cut
      // in two may take a little more room than it was measured with whole.
      double left = h - offset;
      for (const auto& it : rest) left = qMax(left, bottomOf(it) - offset);
      if (left <= room + 1e-6) break;
      const double cut = offset + qMax(0.0, room);
      std::vector<PageItem> now, later;
      // What went down to the cut: a text's first line on the next page, a
      // text of one line, a picture. What lay below it goes down as much.
      struct Bajada {
        double bottom, by;
      };
      std::vector<Bajada> bajadas;
      std::vector<char> bajado;  // per item of `later`
      auto baja = [&](PageItem&& it, double bottom, double by) {
        if (by > 1e-6) bajadas.push_back({bottom, by});
        later.push_back(std::move(it));
        bajado.push_back(1);
      };
      for (auto& it : rest) {
        const double top = it.kind == PageItem::Kind::Line ? qMin(it.line.y1(), it.line.y2()) : it.rect.top();
        const double bottom = it.kind == PageItem::Kind::Line ? qMax(it.line.y1(), it.line.y2()) : it.rect.bottom();
        if (bottom <= cut + 1e-6) {
          now.push_back(std::move(it));
        } else if (top >= cut - 1e-6) {
          later.push_back(std::move(it));
          bajado.push_back(0);
        } else if (it.kind == PageItem::Kind::Text && (it.flags & Qt::TextWordWrap)) {
          const TextLines ls = lines(it);
          int fit = 0;
          while (fit < int(ls.starts.size()) && top + ls.bottoms[fit] <= cut + 1e-6) ++fit;
          if (fit == 0) {
            it.rect.moveTop(cut);
            baja(std::move(it), bottom, cut - top);
          } else if (fit == int(ls.starts.size())) {
            now.push_back(std::move(it));
          } else {
            PageItem tail = it;
            const int at = ls.starts[fit];
            it.text = it.text.left(at);
            while (it.text.endsWith(' ') || it.text.endsWith('\n')) it.text.chop(1);
            it.rect.setHeight(ls.bottoms[fit - 1]);
            tail.text = tail.text.mid(at);
            tail.rect = QRectF(tail.rect.left(), cut, tail.rect.width(), ls.bottoms.back() - ls.bottoms[fit - 1]);
            now.push_back(std::move(it));
            baja(std::move(tail), bottom, cut - (top + ls.bottoms[fit - 1]));
          }
        } else if (it.kind == PageItem::Kind::Box) {
          PageItem tail = it;
          it.rect.setBottom(cut);
          tail.rect.setTop(cut);
          now.push_back(std::move(it));
          later.push_back(std::move(tail));
          bajado.push_back(0);
        } else if (it.kind == PageItem::Kind::Line) {
          // A line crossing the cut is drawn in two, each on its page.
          const QLineF l = it.line;
          const double t = (cut - l.y1()) / (l.y2() - l.y1());
          const QPointF at = l.pointAt(t);
          PageItem tail = it;
          it.line = l.y1() < l.y2() ? QLineF(l.p1(), at) : QLineF(at, l.p2());
          tail.line = l.y1() < l.y2() ? QLineF(at, l.p2()) : QLineF(l.p1(), at);
          now.push_back(std::move(it));
          later.push_back(std::move(tail));
          bajado.push_back(0);
        } else {
          // A text of one line or a picture is not cut: it goes on whole to
          // the next page rather than over the footer.
          it.rect.moveTop(cut);
          baja(std::move(it), bottom, cut - top);
        }
      }
      // What lies wholly below an item that went down keeps its distance to
      // it (a rule under a note stays under its last line), and the band is
      // taller by as much.
      double mas = 0;
      for (size_t j = 0; j < later.size(); ++j) {
        if (bajado[j]) continue;
        const double top = later[j].kind == PageItem::Kind::Line ? qMin(later[j].line.y1(), later[j].line.y2())
                                                                 : later[j].rect.top();
        double by = 0;
        for (const Bajada& b : bajadas)
          if (top >= b.bottom - 1e-6) by = qMax(by, b.by);
        later[j].rect.translate(0, by);
        later[j].line.translate(0, by);
      }
      for (const Bajada& b : bajadas) mas = qMax(mas, b.by);
      h += mas;
      if (now.empty() && fresh()) {  // nothing fits even on an empty page: print it as it is
        rest = std::move(later);
        break;
      }
      if (later.empty()) {  // only blank space of the band is left: it fills the page
        for (auto& it : now) {
          it.rect.translate(0, -offset);
          it.line.translate(0, -offset);
        }
        place(now, 0, y_);
        y_ = footerTop_;
        return;
      }
      for (auto& it : now) {
        it.rect.translate(0, -offset);
        it.line.translate(0, -offset);
      }
      place(now, 0, y_);
      breakPage();
      rest = std::move(later);
      offset = cut;
    }
    // The band ends below what it still holds.
    double end = h - offset;
    for (auto& it : rest) {
      it.rect.translate(0, -offset);
      it.line.translate(0, -offset);
      end = qMax(end, bottomOf(it));
    }
    place(rest, 0, y_);
    y_ += end;
  }

  void detail(int r) {
    row_ = r;
    // The running values take the row in; should the row go to the next
    // page, the page footer shows them without it (breakPage).
    saved_ = vars_;
    if (!vars_.empty()) advance(r);
    pending_ = true;
    struct Done {
      bool& p;
      ~Done() { p = false; }
    } done{pending_};
    const Band& b = def_.detail;
    if (!b.present || !visible(b.visible)) {
      lastRowOnPage_ = r;
      return;
    }
    Range all{0, int(rows_.rowCount())};
    if (b.columns <= 1) {
      emitBand(b, all);
      lastRowOnPage_ = r;
      return;
    }
    std::vector<PageItem> items;
    const qsizetype notas = out_.log.size();  // the label laid out again on a new page tells its cuts once
    double h = etiqueta(b, all, items);
    if (col_ == 0 && y_ + h > footerTop_ + 1e-6 && !fresh()) {
      breakPage();
      out_.log.erase(out_.log.begin() + notas, out_.log.end());
      h = etiqueta(b, all, items);
    }
    out_.labels.push_back(etiqueta_);
    lastRowOnPage_ = r;
    place(items, col_ * (b.columnWidth + b.columnGap) * kDu, y_);
    rowHeight_ = qMax(col_ == 0 ? 0.0 : rowHeight_, h);
    if (++col_ >= b.columns) flushColumns();
  }

  // One label of a sheet, at the size its texts are given. A label whose
  // lines run past its pitch is laid out again, its texts sized by a formula
  // (the size the user chose) half a point smaller at a time, down to
  // kMenorCuerpo, until it holds them all; the log says at what size it
  // printed. What still does not fit is cut (alPaso).
  double etiqueta(const Band& b, Range all, std::vector<PageItem>& items) {
    const double paso = b.height * kDu;
    const double menor = qMax(kMenorCuerpo, b.minFontSize);
    // What the label's items reach, not the band's height (which a grown
    // text adds its growth to, whatever room was left below).
    const auto fondo = [&] {
      double f = 0;
      for (const auto& it : items) f = qMax(f, bottomOf(it));
      return f;
    };
    const qsizetype notas = out_.log.size();  // what a smaller try cuts replaces what the last one cut
    double h = build(b, all, items);
    std::vector<std::pair<const Element*, int>> propias;  // the element and its size, tenths of a millimetre
    for (const auto& e : b.elements)
      if (e.type == Element::Type::Text && !e.fontSizeFrom.isEmpty()) propias.emplace_back(&e, font(e).pixelSize());
    double puntos = 0;
    if (!propias.empty() && (!textNumber(def_.formula(propias.front().first->fontSizeFrom), puntos) || puntos <= 0))
      puntos = propias.front().second * 72.0 / 254.0;
    // Whole: inside its pitch, and no box of it cut its text.
    const auto entera = [&] { return fondo() <= paso + kHolgura && out_.log.size() == notas; };
    etiqueta_ = {puntos, entera()};
    if (fondo() <= paso + kHolgura) return qMin(h, paso);
    if (propias.empty()) return alPaso(h, paso, items);
    double p = puntos;
    while (fondo() > paso + kHolgura && p - 0.5 >= menor - 1e-6) {
      p -= 0.5;
      out_.log.erase(out_.log.begin() + notas, out_.log.end());
      for (const auto& [e, tam] : propias) {
        QFont f = makeFont(*e);
        f.setPixelSize(qMax(1, int(std::lround(tam * p / puntos))));
        fonts_[e] = f;
      }
      h = build(b, all, items);
    }
    QString primera;
    for (const auto& it : items)
      if (it.kind == PageItem::Kind::Text && !it.text.trimmed().isEmpty()) {
        primera = it.text.simplified();
        break;
      }
    etiqueta_ = {p, entera()};
    if (fondo() <= paso + kHolgura)
      out_.log << QStringLiteral("%1: la etiqueta de «%2» no cabe a %3 puntos: se imprime a %4 puntos")
                      .arg(def_.title.isEmpty() ? QStringLiteral("Informe") : def_.title, primera,
                           QLocale(QLocale::Spanish).toString(puntos, 'g', 3), QLocale(QLocale::Spanish).toString(p, 'g', 3));
    for (const auto& [e, tam] : propias) fonts_.remove(e);
    return fondo() <= paso + kHolgura ? qMin(h, paso) : alPaso(qMax(h, fondo()), paso, items);
  }

  // A band laid in columns is a sheet of labels, whose pitch is fixed: its
  // growing lines push down what follows them inside the label, and what
  // they push past the label's foot is not printed. A text crossing it keeps
  // its lines that fit; one below it is left out; the log tells each.
  double alPaso(double alto, double paso, std::vector<PageItem>& items) {
    if (alto <= paso + kHolgura) return alto;
    const QString titulo = def_.title.isEmpty() ? QStringLiteral("Informe") : def_.title;
    for (size_t i = 0; i < items.size();) {
      PageItem& it = items[i];
      const bool linea = it.kind == PageItem::Kind::Line;
      const double arriba = linea ? qMin(it.line.y1(), it.line.y2()) : it.rect.top();
      const double abajo = linea ? qMax(it.line.y1(), it.line.y2()) : it.rect.bottom();
      if (abajo <= paso + kHolgura) {
        ++i;
        continue;
      }
      if (it.kind == PageItem::Kind::Box && arriba < paso) {
        it.rect.setBottom(paso);
        ++i;
        continue;
      }
      QString impreso;
      const QString todo = it.text.simplified();
      if (it.kind == PageItem::Kind::Text && !todo.isEmpty()) {
        const TextLines ls = lines(it);
        int cabe = 0;
        while (cabe < int(ls.bottoms.size()) && arriba + ls.bottoms[cabe] <= paso + kHolgura) ++cabe;
        if (cabe == int(ls.bottoms.size())) {  // its lines fit: only its box ran past the foot
          it.rect.setBottom(paso);
          ++i;
          continue;
        }
        if (cabe > 0) {
          impreso = it.text.left(ls.starts[cabe]);
          while (impreso.endsWith(' ') || impreso.endsWith('\n')) impreso.chop(1);
        }
        out_.log << (impreso.isEmpty()
                         ? QStringLiteral("%1: el texto «%2» no cabe en su etiqueta: no se imprime").arg(titulo, todo)
                         : QStringLiteral("%1: el texto «%2» no cabe en su etiqueta: se imprime «%3»")
                               .arg(titulo, todo, impreso.simplified()));
      }
      if (impreso.isEmpty()) {
        items.erase(items.begin() + std::ptrdiff_t(i));
        continue;
      }
      it.text = impreso;
      it.rect.setBottom(paso);
      ++i;
    }
    return paso;
  }

  void flushColumns() {
    if (col_ == 0) return;
    y_ += rowHeight_;
    col_ = 0;
    rowHeight_ = 0;
  }

  void openGroups(int from, int r) {
    const int n = int(rows_.rowCount());
    for (int l = from; l < int(def_.groups.size()); ++l) {
      const Group& g = def_.groups[l];
      int end = r + 1;
      while (end < n && corte_[size_t(end)] > l) ++end;
      groupRange_[l] = {r, end};
      row_ = r;
      if (!vars_.empty()) resetVariables(Variable::Reset::Group, l);
      flushColumns();
      if (g.ownPageNumbers && r > 0) resetNumbers_ = true;
      if (g.newPage && !fresh()) {
        closePage();
        openPage();
      } else if (g.ownPageNumbers && r > 0 && fresh()) {
        // Already at the top of a page: that page starts the group's numbering.
        resetNumbers_ = false;
        page().number = 1;
        page().segment = ++segment_;
        pageNo_ = 1;
      }
      // A group header is not left alone at the foot of a page: it goes to
      // the next page together with the group's first row.
      if (g.header.present && visible(g.header.visible) && !fresh()) {
        std::vector<PageItem> items;
        const double need = build(g.header, groupRange_[l], items) +
                            (def_.detail.present ? def_.detail.height * kDu : 0);
        if (y_ + need > footerTop_ + 1e-6) breakPage();
      }
      emitBand(g.header, groupRange_[l]);
      openLevels_ = l + 1;
    }
  }

  void closeGroups(int downTo, int lastRow) {
    for (int l = int(def_.groups.size()) - 1; l >= downTo; --l) {
      const Group& g = def_.groups[l];
      row_ = lastRow;
      openLevels_ = l + 1;  // the group is still open while its footer prints
      flushColumns();
      if (g.footerAtBottom && g.footer.present && visible(g.footer.visible)) {
        std::vector<PageItem> items;
        double h = build(g.footer, groupRange_[l], items);
        if (y_ > footerTop_ - h + 1e-6) {
          breakPage();
          h = build(g.footer, groupRange_[l], items);
        }
        if (y_ > footerTop_ - h + 1e-6) {
          // Taller than what the page leaves below its headers: it starts
          // below them and goes on over the next pages, over nothing.
          split(items, h);
        } else {
          place(items, 0, footerTop_ - h);
          y_ = footerTop_;
        }
      } else {
        emitBand(g.footer, groupRange_[l]);
      }
      openLevels_ = l;
    }
  }

  void openPage() {
    if (resetNumbers_) {
      pageNo_ = 0;
      ++segment_;
      resetNumbers_ = false;
    }
    LaidOutPage p;
    // As many items as the page before held, without moving them as they come.
    if (!paginas_.empty()) p.items.reserve(paginas_.back().items.size());
    p.number = ++pageNo_;
    p.segment = segment_;
    if (entrega_) {
      {
        const std::lock_guard<std::mutex> l(entrega_->m);
        paginas_.push_back(std::move(p));
        entrega_->listas = paginas_.size() - 1;
      }
      entrega_->cv.notify_all();
    } else {
      paginas_.push_back(std::move(p));
    }
    lastRowOnPage_ = -1;
    if (!vars_.empty()) resetVariables(Variable::Reset::Page);
    y_ = def_.marginTop * kDu;
    const Range all{0, int(rows_.rowCount())};
    // The report header flows as any band: one taller than the first page
    // goes on over the next pages, below their page headers. The page header
    // of the first page follows it where it ends there.
    if (paginas_.size() == 1 && def_.reportHeader.present) {
      contentTop_ = y_;
      const size_t antes = paginas_.size();
      emitBand(def_.reportHeader, all);
      if (paginas_.size() != antes) return;  // the next page placed its own headers
    }
    contentTop_ = -1;  // nothing may break the page while its headers print
    // The page header and the group headers repeated on each page never run
    // over the page footer: what does not fit above it is left out.
    auto header = [&](const Band& b, Range range) {
      if (!b.present || !visible(b.visible)) return;
      std::vector<PageItem> items;
      double h = build(b, range, items);
      const double room = footerTop_ - y_;
      if (h > room + 1e-6) {
        std::vector<PageItem> fit;
        for (auto& it : items) {
          if (bottomOf(it) <= room + 1e-6) {
            fit.push_back(std::move(it));
          } else if (it.kind == PageItem::Kind::Text && (it.flags & Qt::TextWordWrap) && it.rect.top() < room) {
            const TextLines ls = lines(it);
            int n = 0;
            while (n < int(ls.starts.size()) && it.rect.top() + ls.bottoms[n] <= room + 1e-6) ++n;
            if (n == 0) continue;
            if (n < int(ls.starts.size())) {
              it.text = it.text.left(ls.starts[n]);
              while (it.text.endsWith(' ') || it.text.endsWith('\n')) it.text.chop(1);
            }
            it.rect.setHeight(ls.bottoms[n - 1]);
            fit.push_back(std::move(it));
          }
        }
        items = std::move(fit);
        h = qMax(0.0, room);
      }
      place(items, 0, y_);
      y_ += h;
    };
    header(def_.pageHeader, all);
    for (int l = 0; l < openLevels_; ++l)
      if (def_.groups[l].repeatHeader) header(def_.groups[l].header, groupRange_[l]);
    contentTop_ = y_;
  }

  void closePage() {
    flushColumns();
    const Band& f = def_.pageFooter;
    const int keep = row_;
    if (lastRowOnPage_ >= 0) row_ = lastRowOnPage_;
    if (f.present && visible(f.visible)) {
      std::vector<PageItem> items;
      build(f, {0, int(rows_.rowCount())}, items);
      place(items, 0, footerTop_);
    }
    row_ = keep;
  }

  void breakPage() {
    const bool again = pending_ && !vars_.empty();
    if (again) vars_ = saved_;
    closePage();
    openPage();
    if (again) {
      saved_ = vars_;
      advance(row_);
    }
  }

  const Definition& def_;
  const db::Recordset& rows_;
  Celdas celdas_;
  std::vector<int> corte_;  // marcaCortes()
  QHash<QString, int> columns_;
  mutable QHash<QString, int> columnaDe_;
  std::vector<std::vector<int>> groupColumns_;
  std::vector<Range> groupRange_;
  std::map<std::tuple<int, int, int, int>, QVariant> aggregates_;
  QHash<QString, QImage> images_;
  QHash<const Element*, QFont> fonts_;
  QHash<QString, QColor> colors_;
  // The parts of the text eval() wrote last that are not literal: where each
  // stands in the text, whether it is a number and which part it is.
  struct Pieza {
    qsizetype inicio, largo;
    bool numero;
    size_t parte;
  };
  std::vector<Pieza> piezas_;
  // One per font the texts use; the last asked for kept at hand (the
  // items of a band mostly share their font, and hashing a font costs).
  QHash<QFont, std::shared_ptr<Metricas>> metricas_;
  QFont ultimaFuente_;
  Metricas* ultimas_ = nullptr;
  Metricas& metricas(const QFont& f) {
    if (ultimas_ && f == ultimaFuente_) return *ultimas_;
    auto k = metricas_.find(f);
    if (k == metricas_.end()) k = metricas_.insert(f, std::make_shared<Metricas>(f));
    ultimaFuente_ = f;
    ultimas_ = k->get();
    return *ultimas_;
  }
  std::unique_ptr<ReportScripts> scripts_;
  QHash<const QChar*, int> compiladas_;
  std::vector<QVariant> vars_, saved_;
  std::vector<int> varExpr_, varWhen_, varLevel_;
  QHash<QString, int> varIndex_;
  bool pending_ = false;  // a detail row is being placed
  LaidOut out_;
  LaidOut::Label etiqueta_;  // the last label etiqueta() laid out
  std::deque<LaidOutPage> paginas_;  // taken into out_ by take()
  Entrega* entrega_ = nullptr;
  double left_ = 0, contentWidth_ = 0, footerTop_ = 0, y_ = 0, contentTop_ = 0, rowHeight_ = 0;
  int col_ = 0, row_ = -1, lastRowOnPage_ = -1, openLevels_ = 0, pageNo_ = 0, segment_ = 0;
  bool resetNumbers_ = false;
};

}  // namespace

// ---- the report ----------------------------------------------------------------------

Report::Report(Definition definition) : def_(std::move(definition)) {}
Report::~Report() = default;

void Report::setSource(db::Connection& connection, const QString& table) {
  connection_ = &connection;
  table_ = table.trimmed();
  auto rs = connection.query("SELECT * FROM " + table_ + db::limit(1));
  fields_.clear();
  for (int i = 0; i < rs->fieldCount(); ++i) fields_ << rs->field(i).name;
  laidOut_.reset();
}

void Report::setSort(const QStringList& columns) {
  def_.sort = columns;
  laidOut_.reset();
}

void Report::readRows() {
  if (!connection_) throw ReportError("El informe no tiene tabla de datos");
  // Only names that are columns of the table go into the statement.
  auto known = [&](const QString& name) -> QString {
    for (const auto& f : fields_)
      if (f.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return f;
    return {};
  };
  QStringList order, seen;
  auto add = [&](const QString& name, bool descending) {
    const QString k = known(name);
    if (k.isEmpty() || seen.contains(k, Qt::CaseInsensitive)) return;
    seen << k;
    order << "[" + k + "]" + (descending ? " DESC" : "");
  };
  for (const auto& g : def_.groups)
    for (const auto& f : g.fields) add(f, g.descending);
  for (const auto& s : def_.sort) {
    const bool descending = s.trimmed().startsWith('-');
    add(descending ? s.trimmed().mid(1) : s, descending);
  }
  QString sql = "SELECT * FROM " + table_;
  if (!order.isEmpty()) sql += " ORDER BY " + order.join(", ");
  rows_ = *connection_->query(sql);
  laidOut_.reset();
}

void Report::setRows(db::Recordset rows) {
  rows_ = std::move(rows);
  fields_.clear();
  for (int i = 0; i < rows_.fieldCount(); ++i) fields_ << rows_.field(i).name;
  laidOut_.reset();
}

const LaidOut& Report::layout() {
  if (!laidOut_) laidOut_ = std::make_unique<LaidOut>(Layouter(def_, rows_).run());
  return *laidOut_;
}

void Report::scalePainter(QPainter& painter, double dotsPerInch) {
  const double s = dotsPerInch / 254.0;
  painter.scale(s, s);
}

namespace {

// A text of one line at the top of its box is drawn from its baseline's
// start, not through a layout of the box: where the layout puts it (the
// box's top plus the font's ascent; the left of the box, or for an amount
// aligned right the box's right less its width). Only for what the layout
// draws the same way: nothing it treats otherwise (line ends, tabs, soft
// hyphens, marks, other scripts, spaces at an end, lines drawn under or
// through the letters), and inside its box whole (a text passing its box is
// clipped to it). False when it must go through the layout.
bool dibujaEnLinea(QPainter& p, const PageItem& it, const QString& t, Metricas& m) {
  const int horizontal = it.flags & Qt::AlignHorizontal_Mask;
  if ((it.flags & ~Qt::AlignHorizontal_Mask) != Qt::AlignTop || t.isEmpty() || t.front().isSpace() ||
      t.back().isSpace())
    return false;
  if (t.contains(QChar(0xAD)) || it.font.underline() || it.font.strikeOut() || it.font.overline()) return false;
  if (m.fm.ascent() + m.fm.descent() > it.rect.height()) return false;
  const double base = it.rect.top() + m.fm.ascent();
  if (horizontal == Qt::AlignLeft) {
    const double cota = m.cota(t);  // -1 for anything but plain Latin
    if (cota < 0 || cota > it.rect.width()) return false;
    p.drawText(QPointF(it.rect.left(), base), t);
    return true;
  }
  double ancho = 0;
  if (horizontal != Qt::AlignRight || !m.anchoDeCifras(t, ancho) || ancho > it.rect.width()) return false;
  p.drawText(QPointF(it.rect.left() + (it.rect.width() - ancho), base), t);
  return true;
}

}  // namespace

namespace {

// Whether a page shows the page count (known once the layout has ended).
bool cuentaPaginas(const LaidOutPage& page) {
  for (const auto& it : page.items)
    if (it.kind == PageItem::Kind::Text && it.text.contains(QChar(pageCountMark))) return true;
  return false;
}

QString paginasDe(const LaidOutPage& page, const std::vector<int>& segmentos) {
  return QString::number(page.segment < int(segmentos.size()) ? segmentos[size_t(page.segment)] : 1);
}

// Paints one laid-out page, `count` standing for the page count.
void pintaPagina(QPainter& p, const LaidOutPage& page, const QString& count) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QFont* current = nullptr;
  p.setPen(Qt::black);
  // The pen of the texts, set again only when it changes: each change is
  // written to the page (and compressed with it).
  QColor tinta = QColor(Qt::black);
  bool tintaPuesta = true;
  // The measures of the fonts drawn, kept from page to page.
  thread_local QHash<QFont, std::shared_ptr<Metricas>> fuentes;
  const QFont* medida = nullptr;
  Metricas* deMedida = nullptr;
  auto medidas = [&](const QFont& f) -> Metricas& {
    if (medida && (medida == &f || *medida == f)) return *deMedida;
    auto k = fuentes.find(f);
    if (k == fuentes.end()) {
      if (fuentes.size() >= 64) fuentes.clear();
      k = fuentes.insert(f, std::make_shared<Metricas>(f));
    }
    medida = &f;
    deMedida = k->get();
    return *deMedida;
  };
  for (const auto& it : page.items) {
    switch (it.kind) {
      case PageItem::Kind::Text: {
        if (!current || !(*current == it.font)) {
          p.setFont(it.font);
          current = &it.font;
        }
        const QColor color = it.color.isValid() ? it.color : QColor(Qt::black);
        if (!tintaPuesta || color != tinta) {
          p.setPen(color);
          tinta = color;
          tintaPuesta = true;
        }
        QString t = it.text;
        t.replace(QChar(pageCountMark), count);
        if (it.flags & Qt::TextWordWrap) {
          // In the lines it was measured in, a long word broken inside the
          // box; only the lines the box holds (the page count filled in may
          // make the text a little longer than it was measured).
          QTextLayout tl(layoutText(t), it.font);
          const TextLines ls = wrapText(tl, it.rect.width(), it.flags);
          for (int i = 0; i < tl.lineCount(); ++i)
            if (ls.bottoms[size_t(i)] <= it.rect.height() + kHolgura) tl.lineAt(i).draw(&p, it.rect.topLeft());
        } else if (!dibujaEnLinea(p, it, t, medidas(it.font))) {
          p.drawText(it.rect, it.flags, t);
        }
        break;
      }
      case PageItem::Kind::Line:
        p.setPen(QPen(Qt::black, it.lineWidth));
        tintaPuesta = false;
        p.drawLine(it.line);
        break;
      case PageItem::Kind::Box:
        p.setPen(it.lineWidth > 0 ? QPen(Qt::black, it.lineWidth) : QPen(Qt::NoPen));
        tintaPuesta = false;
        p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
        p.drawRect(it.rect);
        p.setBrush(Qt::NoBrush);
        break;
      case PageItem::Kind::Image: {
        QSizeF s = QSizeF(it.image.size()).scaled(it.rect.size(), Qt::KeepAspectRatio);
        QRectF r(it.rect.topLeft(), s);
        r.moveCenter(it.rect.center());
        p.drawImage(r, it.image);
        break;
      }
    }
  }
  p.restore();
}

}  // namespace

void Report::paintPage(QPainter& p, int index) {
  const LaidOut& lo = layout();
  if (index < 0 || index >= int(lo.pages.size())) return;
  const LaidOutPage& page = lo.pages[size_t(index)];
  pintaPagina(p, page, paginasDe(page, lo.segmentPages));
}

void Report::applyPageLayout(QPagedPaintDevice& device) {
  const QSizeF mm = pageSizeMm(def_);
  QSizeF portrait = mm;
  if (portrait.width() > portrait.height()) portrait.transpose();
  device.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter), def_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0)));
}

LaidOut::Label Report::fitLabel(const Definition& definition, db::Recordset rows) {
  Report r(definition);
  r.setRows(std::move(rows));
  const LaidOut& l = r.layout();
  return l.labels.empty() ? LaidOut::Label{} : l.labels.front();
}

bool Report::holds(const Definition& definition, const Element& element, const QString& text) {
  if (element.grow) return true;
  QString t = text;
  while (t.endsWith(QLatin1Char(' '))) t.chop(1);
  if (t.isEmpty()) return true;
  const QFont f = fuenteDe(definition, element);
  const double ancho = element.width * kDu + kHolgura;
  if (!element.wrap) {
    const QFontMetricsF fm(f);
    for (const QString& l : t.split(QLatin1Char('\n')))
      if (fm.horizontalAdvance(l) > ancho) return false;
    return true;
  }
  const TextLines ls = wrapText(t, f, element.width * kDu, element.align);
  return ls.bottoms.empty() || ls.bottoms.back() <= element.height * kDu + kHolgura;
}

int Report::lineCount(const Definition& definition, const Element& element, const QString& text) {
  QString t = text;
  while (t.endsWith(QLatin1Char(' '))) t.chop(1);
  if (t.isEmpty()) return 0;
  return int(wrapText(t, fuenteDe(definition, element), element.width * kDu,
                      element.align | Qt::AlignTop | Qt::TextWordWrap)
                 .bottoms.size());
}

void Report::toPdf(const QString& file) {
  // Written under the private name of the outgoing-file routine and given
  // its name only once whole: a run stopped half-way leaves nothing under
  // the final name.
  try {
    ficheros::EscribeYColoca(file, ficheros::lector::Pdf(), [&](const QString& privado) {
      QPdfWriter writer(privado);
      writer.setResolution(600);
      writer.setTitle(def_.title);
      writer.setCreator(QStringLiteral("Morvan"));
      applyPageLayout(writer);
      QPainter p;
      if (!p.begin(&writer)) throw ReportError("No se puede escribir el fichero " + file);
      scalePainter(p, writer.resolution());
      if (laidOut_) {
        for (size_t i = 0; i < laidOut_->pages.size(); ++i) {
          if (i > 0) writer.newPage();
          pintaPagina(p, laidOut_->pages[i], paginasDe(laidOut_->pages[i], laidOut_->segmentPages));
        }
      } else {
        pintaMientrasMaqueta(p, writer);
      }
      p.end();
    });
  } catch (const ficheros::Error& e) {
    // Why, naming the file: the disk full, another run writing it now...
    throw ReportError(e.texto());
  }
}

// Not laid out yet: the layout runs in a thread of its own and each page is
// painted as soon as it is finished (a page showing the page count once the
// layout has ended), so the layout's time goes under the painting's. The
// layout's objects (its expressions' engine among them) live and die in its
// thread; its pages are taken only once the painter is done with them.
void Report::pintaMientrasMaqueta(QPainter& p, QPagedPaintDevice& device) {
  Entrega e;
  std::optional<LaidOut> hecho;
  std::thread maqueta([&] {
    std::optional<Layouter> l;
    try {
      l.emplace(def_, rows_);
      l->entrega(&e);
      l->lay();
    } catch (...) {
      e.error = std::current_exception();
    }
    {
      std::unique_lock<std::mutex> k(e.m);
      e.fin = true;
      if (!e.error) e.segmentos = l->segmentos();
      e.cv.notify_all();
      e.cv.wait(k, [&] { return e.pintado; });
    }
    try {
      if (!e.error) hecho.emplace(l->take());
    } catch (...) {
      e.error = std::current_exception();  // read once joined
    }
  });
  std::exception_ptr fallo;
  try {
    for (size_t i = 0;; ++i) {
      const LaidOutPage* page = nullptr;
      std::vector<int> segmentos;
      {
        std::unique_lock<std::mutex> k(e.m);
        e.cv.wait(k, [&] { return e.fin || e.listas > i; });
        if (e.error) break;
        if (e.fin && i >= e.paginas->size()) break;
        page = &(*e.paginas)[i];
        if (cuentaPaginas(*page)) {
          e.cv.wait(k, [&] { return e.fin; });
          if (e.error) break;
          segmentos = e.segmentos;
        }
      }
      if (i > 0) device.newPage();
      pintaPagina(p, *page, paginasDe(*page, segmentos));
    }
  } catch (...) {
    fallo = std::current_exception();
  }
  {
    const std::lock_guard<std::mutex> k(e.m);
    e.pintado = true;
  }
  e.cv.notify_all();
  maqueta.join();
  if (fallo) std::rethrow_exception(fallo);
  if (e.error) std::rethrow_exception(e.error);
  laidOut_ = std::make_unique<LaidOut>(std::move(*hecho));
}

std::vector<int> Report::printOrder(int pageCount, int from, int to, int copies, bool collate) {
  std::vector<int> out;
  if (pageCount <= 0) return out;
  int first = 1, last = pageCount;
  if (from > 0 || to > 0) {
    first = qBound(1, from > 0 ? from : 1, pageCount);
    last = qBound(1, to > 0 ? to : pageCount, pageCount);
  }
  if (first > last) return out;
  copies = qMax(1, copies);
  if (collate) {
    for (int c = 0; c < copies; ++c)
      for (int p = first; p <= last; ++p) out.push_back(p - 1);
  } else {
    for (int p = first; p <= last; ++p)
      for (int c = 0; c < copies; ++c) out.push_back(p - 1);
  }
  return out;
}

void Report::print(QPrinter& printer) {
  layout();
  const bool range = printer.printRange() == QPrinter::PageRange;
  // A printer that makes the copies itself gets each page once.
  const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
  const std::vector<int> order = printOrder(int(laidOut_->pages.size()), range ? printer.fromPage() : 0,
                                            range ? printer.toPage() : 0, copies, printer.collateCopies());
  if (order.empty()) throw ReportError("No hay páginas que imprimir en el intervalo pedido");
  printer.setFullPage(true);
  applyPageLayout(printer);
  QPainter p;
  if (!p.begin(&printer)) throw ReportError("No se puede imprimir en " + printer.printerName());
  scalePainter(p, printer.resolution());
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0) printer.newPage();
    paintPage(p, order[i]);
  }
  p.end();
}

}  // namespace reports
