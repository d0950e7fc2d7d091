#include "files/FalloFichero.h"
#include "output/Fdf.h"

#include "files/Escritura.h"
#include "ini/Ansi.h"
#include "output/TextoPlano.h"
#include "seam/MessageSeam.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRawFont>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>
#include <functional>
#include <memory>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFJob.hh>
#include <qpdf/QPDFLogger.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>

namespace {

std::unique_ptr<ficheros::Escritura>& fdf() {
  static std::unique_ptr<ficheros::Escritura> f;
  return f;
}

void linea(const QByteArray& bytes) {
  auto& f = fdf();
  if (!f) throw std::logic_error("No hay ningún fichero FDF abierto");
  f->escribe(bytes + "\r\n");
}

// A text as a PDF literal string: "\", "(" and ")" escaped, line ends and
// other control characters as escapes, so a value of several lines stays on
// its line of the file. A text PDFDocEncoding reads as it is (printable
// ASCII and Latin-1 letters) goes in single bytes; any other ("€", "Œ",
// ...) as UTF-16 with its byte-order mark, as PDF readers expect. The
// no-break space and the soft hyphen are among those: PDFDocEncoding reads
// the byte A0 as "€" and has no character at AD.
QByteArray cadenaPdf(const QString& texto) {
  bool unicode = false;
  for (QChar c : texto) {
    const char16_t u = c.unicode();
    if (u > 0xFF || (u >= 0x7F && u <= 0xA0) || u == 0xAD) unicode = true;
  }
  QByteArray bytes;
  if (unicode) {
    bytes = QByteArray("\xFE\xFF");
    for (QChar c : texto) {
      bytes += char(c.unicode() >> 8);
      bytes += char(c.unicode() & 0xFF);
    }
  } else {
    bytes = texto.toLatin1();
  }
  QByteArray r;
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '(' || c == ')') {
      r += '\\';
      r += c;
    } else if (c == '\r') {
      r += "\\r";
    } else if (c == '\n') {
      r += "\\n";
    } else if (u < 0x20 || u == 0x7F) {
      r += '\\' + QByteArray::number(u, 8).rightJustified(3, '0');
    } else {
      r += c;
    }
  }
  return r;
}

std::shared_ptr<QPDFLogger> silencioso() {
  auto l = QPDFLogger::create();
  l->setInfo(l->discard());
  l->setWarn(l->discard());
  l->setError(l->discard());
  return l;
}

std::string local8(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

// Reads a PDF whole (qpdf keeps reading its source while writing).
// qpdf's own text is not for the user: the file is named instead.
std::runtime_error pdfIlegible(const QString& ruta) {
  return std::runtime_error(
      QString::fromUtf8("El fichero «%1» no es un PDF que se pueda leer o está dañado").arg(QDir::toNativeSeparators(ruta)).toStdString());
}

void abrePdf(QPDF& pdf, const QString& ruta) {
  pdf.setLogger(silencioso());
  pdf.setSuppressWarnings(true);
  try {
    pdf.processFile(local8(ruta).c_str());
  } catch (const std::exception&) {
    throw pdfIlegible(ruta);
  }
}

QByteArray escribePdf(QPDF& pdf) {
  QPDFWriter w(pdf);
  w.setOutputMemory();
  w.write();
  auto b = w.getBufferSharedPointer();
  return QByteArray(reinterpret_cast<const char*>(b->getBuffer()), qsizetype(b->getSize()));
}

void avisa(const QString& texto) { seam::message(texto, 64); }

}  // namespace

namespace ActBD {

void AbrirFdf(const QString& ruta) {
  auto& f = fdf();
  f.reset();  // one left unfinished is dropped
  // A private file of an outgoing file is written in place (its run holds it).
  f = std::make_unique<ficheros::Escritura>(ruta, ficheros::lector::Texto());
  linea("%FDF-1.2");
  linea(QByteArray("%\xE2\xE3\xCF\xD3"));
  linea("1 0 obj");
  linea("<</FDF<</Fields[");
}

void EscribirCampoFdf(const QString& nombre, const QString& valor) {
  if (!fdf()) throw std::logic_error("No hay ningún fichero FDF abierto");
  if (valor.isEmpty() || valor == QLatin1String("0:00:00")) return;
  linea("<</T(" + cadenaPdf(nombre) + ")/V(" + cadenaPdf(valor) + ")>>");
}

}  // namespace ActBD

namespace ModRutPdf {

void CierreFdf(const QString& destino) {
  const QByteArray d = cadenaPdf(destino);
  linea("]/ID[<B4B3CBB9D9AE884289D0E5DDE19007DA><EE09390666BF6B47BE9473491F4A2A98>]/UF(" + d + ")/F(" + d + ")>>>>");
  linea("endobj");
  linea("trailer");
  linea("<</Root 1 0 R>>");
  linea("%%EOF");
  const std::unique_ptr<ficheros::Escritura> f = std::move(fdf());
  f->termina();
}

bool UnePdf(const QString& prefijo, const QString& salida, int numero) {
  if (numero < 1) return false;
  try {
    int paginas = 0;
    QStringList entradas;
    for (int i = 1; i <= numero; ++i) {
      const QString e = prefijo + QString::number(i) + ".pdf";
      if (!QFileInfo::exists(e)) {
        avisa("Error 53. No se encuentra el fichero " + e + ".");
        return false;
      }
      QPDF pdf;
      abrePdf(pdf, e);
      paginas += int(pdf.getAllPages().size());
      entradas << e;
    }
    QTemporaryDir tmp;
    const QString union_ = tmp.filePath(QStringLiteral("union.pdf"));
    QPDFJob job;
    job.setLogger(silencioso());
    auto c = job.config();
    c->emptyInput();
    auto p = c->pages();
    for (const QString& e : entradas) p->pageSpec(local8(e), "1-z");
    p->endPages();
    c->outputFile(local8(union_));
    bool unido = true;
    try {
      c->checkConfiguration();
      job.run();
    } catch (const std::exception&) {
      unido = false;  // qpdf's text: said as the files not joined
    }
    if (!unido || job.getExitCode() == QPDFJob::EXIT_ERROR)
      throw std::runtime_error(QString::fromUtf8("No se han podido unir los PDF en el fichero «%1»")
                                   .arg(QDir::toNativeSeparators(salida))
                                   .toStdString());
    // The result must read back with every page.
    QPDF comprobado;
    abrePdf(comprobado, union_);
    if (int(comprobado.getAllPages().size()) != paginas)
      throw std::runtime_error("el fichero unido no tiene todas las páginas");
    QFile f(union_);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(fallofichero::Describe(f).toStdString());
    try {
      ficheros::EscribeEntero(salida, f.readAll(), ficheros::lector::Pdf());
    } catch (const ficheros::Error&) {
      if (ficheros::SinPermiso(salida)) {
        avisa(QString::fromUtf8("Ya tiene abierta la solicitud. Ciérrela y vuelva a intentarlo."));
        return false;
      }
      throw;
    }
    return true;
  } catch (const QPDFExc&) {
    avisa(QString::fromUtf8("Error 75. No se han podido unir los PDF en el fichero «%1».").arg(QDir::toNativeSeparators(salida)));
    return false;
  } catch (const std::exception& e) {
    avisa("Error 75. " + QString::fromUtf8(e.what()) + ".");
    return false;
  }
}

namespace {
// Renames the field names below a field (or a list of them).
bool renombra(QPDFObjectHandle o, const QString& texto, const QString& reemplazo, int profundidad = 0) {
  if (profundidad > 64) return false;
  bool cambio = false;
  if (o.isArray()) {
    for (int i = 0; i < o.getArrayNItems(); ++i) cambio |= renombra(o.getArrayItem(i), texto, reemplazo, profundidad + 1);
    return cambio;
  }
  if (!o.isDictionary()) return false;
  QPDFObjectHandle t = o.getKey("/T");
  if (t.isString()) {
    const QString nombre = QString::fromStdString(t.getUTF8Value());
    if (nombre.contains(texto)) {
      QString nuevo = nombre;
      nuevo.replace(texto, reemplazo);
      o.replaceKey("/T", QPDFObjectHandle::newUnicodeString(nuevo.toStdString()));
      cambio = true;
    }
  }
  if (o.hasKey("/Kids")) cambio |= renombra(o.getKey("/Kids"), texto, reemplazo, profundidad + 1);
  return cambio;
}
}  // namespace

bool ReemplazaTextoPdf(const QString& ruta, const QString& texto, const QString& reemplazo) {
  if (texto.isEmpty()) return false;
  try {
    QPDF pdf;
    abrePdf(pdf, ruta);
    QPDFObjectHandle acro = pdf.getRoot().getKey("/AcroForm");
    if (!acro.isDictionary() || !renombra(acro.getKey("/Fields"), texto, reemplazo)) return false;
    ficheros::EscribeEntero(ruta, escribePdf(pdf), ficheros::lector::Pdf());
    return true;
  } catch (const QPDFExc&) {
    throw pdfIlegible(ruta);
  }
}

namespace {
// Renames the fields below a field (or a list of them) whose whole name is
// one of the list's.
bool renombraEnteros(QPDFObjectHandle o, const std::vector<std::pair<QString, QString>>& nombres,
                     int profundidad = 0) {
  if (profundidad > 64) return false;
  bool cambio = false;
  if (o.isArray()) {
    for (int i = 0; i < o.getArrayNItems(); ++i) cambio |= renombraEnteros(o.getArrayItem(i), nombres, profundidad + 1);
    return cambio;
  }
  if (!o.isDictionary()) return false;
  QPDFObjectHandle t = o.getKey("/T");
  if (t.isString()) {
    const QString nombre = QString::fromStdString(t.getUTF8Value());
    for (const auto& [viejo, nuevo] : nombres) {
      if (nombre != viejo) continue;
      o.replaceKey("/T", QPDFObjectHandle::newUnicodeString(nuevo.toStdString()));
      cambio = true;
      break;
    }
  }
  if (o.hasKey("/Kids")) cambio |= renombraEnteros(o.getKey("/Kids"), nombres, profundidad + 1);
  return cambio;
}
}  // namespace

bool RenombraCamposPdf(const QString& ruta, const std::vector<std::pair<QString, QString>>& nombres) {
  if (nombres.empty()) return false;
  try {
    QPDF pdf;
    abrePdf(pdf, ruta);
    QPDFObjectHandle acro = pdf.getRoot().getKey("/AcroForm");
    if (!acro.isDictionary() || !renombraEnteros(acro.getKey("/Fields"), nombres)) return false;
    ficheros::EscribeEntero(ruta, escribePdf(pdf), ficheros::lector::Pdf());
    return true;
  } catch (const QPDFExc&) {
    throw pdfIlegible(ruta);
  }
}

bool RenombraCampoPdf(const QString& ruta, const QString& viejo, const QString& nuevo) {
  return RenombraCamposPdf(ruta, {{viejo, nuevo}});
}

namespace {

// A PDF literal string from where `i` stands (just after "("), unescaped
// (the named escapes, octal codes, a backslash before a line end); `i` ends
// after the closing ")". UTF-16 with its byte-order mark is read as such; a
// string without one is read in the workstation's code page, as the program
// always wrote it.
QString leeCadena(const QByteArray& b, qsizetype& i) {
  QByteArray r;
  int abiertos = 0;
  for (; i < b.size(); ++i) {
    const char c = b.at(i);
    if (c == '\\' && i + 1 < b.size()) {
      const char e = b.at(++i);
      switch (e) {
        case 'n': r += '\n'; break;
        case 'r': r += '\r'; break;
        case 't': r += '\t'; break;
        case 'b': r += '\b'; break;
        case 'f': r += '\f'; break;
        case '\r':
          if (i + 1 < b.size() && b.at(i + 1) == '\n') ++i;
          break;
        case '\n': break;
        default:
          if (e >= '0' && e <= '7') {
            int v = e - '0';
            for (int k = 0; k < 2 && i + 1 < b.size() && b.at(i + 1) >= '0' && b.at(i + 1) <= '7'; ++k)
              v = v * 8 + (b.at(++i) - '0');
            r += char(v & 0xFF);
          } else {
            r += e;
          }
      }
    } else if (c == '(') {
      ++abiertos;
      r += c;
    } else if (c == ')') {
      if (abiertos == 0) {
        ++i;
        break;
      }
      --abiertos;
      r += c;
    } else {
      r += c;
    }
  }
  if (r.startsWith("\xFE\xFF")) {
    QString t;
    for (qsizetype k = 2; k + 1 < r.size(); k += 2)
      t += QChar(char16_t((static_cast<unsigned char>(r.at(k)) << 8) | static_cast<unsigned char>(r.at(k + 1))));
    return t;
  }
  return ansi::decode(r);
}

// A PDF name's text: UTF-8 when it reads as such, else Latin-1 (forms of
// either kind are about).
QString textoNombre(const std::string& nombre) {
  const std::string n = nombre.starts_with('/') ? nombre.substr(1) : nombre;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString t = utf8(QByteArray::fromStdString(n));
  if (!utf8.hasError()) return t;
  return QString::fromLatin1(QByteArray::fromStdString(n));
}

// A check box takes the value written when it names one of the on-states of
// its widgets (the appearance names but Off); any other value leaves it Off.
void marcaCasilla(QPDFAcroFormDocumentHelper& af, QPDFFormFieldObjectHelper& campo, const QString& valor) {
  std::string activo;
  auto widgets = af.getAnnotationsForField(campo);
  for (auto& w : widgets) {
    QPDFObjectHandle n = w.getObjectHandle().getKey("/AP");
    if (n.isDictionary()) n = n.getKey("/N");
    if (!n.isDictionary()) continue;
    for (const std::string& k : n.getKeys())
      if (k != "/Off" && textoNombre(k) == valor) activo = k;
  }
  const std::string estado = activo.empty() ? std::string("/Off") : activo;
  campo.getObjectHandle().replaceKey("/V", QPDFObjectHandle::newName(estado));
  for (auto& w : widgets) {
    QPDFObjectHandle n = w.getObjectHandle().getKey("/AP");
    if (n.isDictionary()) n = n.getKey("/N");
    const bool tiene = n.isDictionary() && n.hasKey(estado);
    w.getObjectHandle().replaceKey("/AS", QPDFObjectHandle::newName(tiene ? estado : "/Off"));
  }
}

// Widths of Helvetica's glyphs in thousandths of the font size, for the
// printable ASCII bytes; a letter with a mark takes its base letter's width.
constexpr short kAnchoAscii[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667, 611, 778,
    722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278,
    278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556,
    556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};

double anchoCaracter(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 32 && u < 127) return kAnchoAscii[u - 32];
  const QString base = c.decomposition();
  if (!base.isEmpty() && base.at(0).unicode() >= 32 && base.at(0).unicode() < 127)
    return kAnchoAscii[base.at(0).unicode() - 32];
  switch (u) {
    case 0x00A0: return 278;
    case 0x00A1: return 333;
    case 0x00B7: return 278;
    case 0x00BA: return 365;
    case 0x00AA: return 370;
    case 0x00B0: return 400;
    case 0x00BF: return 611;
    case 0x00C6: return 1000;
    case 0x00E6: return 889;
    case 0x00DF: return 611;
    case 0x2013: return 556;
    case 0x2014: return 1000;
    case 0x2018: case 0x2019: case 0x201A: return 222;
    case 0x201C: case 0x201D: case 0x201E: return 333;
    case 0x2026: return 1000;
    default: return 667;  // the widest common capitals: never too narrow a guess
  }
}

// The width of a text at size 1 (points).
double ancho(const QString& t) {
  double a = 0;
  for (QChar c : t) a += anchoCaracter(c);
  return a / 1000.0;
}

// The font a filled box is drawn with: Helvetica in Windows-1252, the forms'
// /Helv, for a value that encoding holds; for any other (a "Ł", a "ő") DejaVu
// Sans embedded whole, drawn by glyph and read back as the text it shows
// through its ToUnicode map, so that every letter of the value is on the page.
class FuenteUnicode {
 public:
  explicit FuenteUnicode(QPDF& pdf) : pdf_(pdf) {
    for (const QString& r :
         {QStandardPaths::locate(QStandardPaths::GenericDataLocation, "fonts/truetype/dejavu/DejaVuSans.ttf"),
          QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")}) {
      QFile f(r);
      if (!r.isEmpty() && f.open(QIODevice::ReadOnly)) {
        datos_ = f.readAll();
        break;
      }
    }
    if (!datos_.isEmpty()) raw_.loadFromData(datos_, 1000, QFont::PreferNoHinting);
  }
  bool valida() const { return raw_.isValid(); }

  // The width of a text at size 1 (points).
  double ancho(const QString& t) {
    double a = 0;
    for (const quint32 g : glifos(t)) a += avance(g);
    return a / 1000.0;
  }

  // The text as a PDF string of two-byte glyph numbers.
  QByteArray codifica(const QString& t) {
    QByteArray h = "<";
    for (const quint32 g : glifos(t)) h += QByteArray::number(g, 16).rightJustified(4, '0');
    return h + ">";
  }

  // The font object the appearances name; its widths and ToUnicode map are
  // written by cierra() once every value is drawn.
  QPDFObjectHandle objeto() {
    if (tipo0_.isInitialized()) return tipo0_;
    auto archivo = QPDFObjectHandle::newStream(&pdf_, std::string(datos_.constData(), size_t(datos_.size())));
    archivo.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(datos_.size()));
    // The font's box and vertical measures, from its "head" table, in
    // thousandths of its size.
    const QByteArray head = raw_.fontTable("head");
    auto i16 = [&](int at) { return at + 1 < head.size() ? qint16(quint8(head[at]) << 8 | quint8(head[at + 1])) : 0; };
    const double em = head.size() > 19 ? double(quint16(i16(18))) : 2048.0;
    auto mil = [&](double v) { return std::to_string(int(std::lround(v * 1000.0 / (em > 0 ? em : 2048.0)))); };
    const std::string bbox = "[" + mil(i16(36)) + " " + mil(i16(38)) + " " + mil(i16(40)) + " " + mil(i16(42)) + "]";
    auto descriptor = pdf_.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox " + bbox + " /ItalicAngle 0 /Ascent " +
        std::to_string(int(std::lround(raw_.ascent()))) + " /Descent " +
        std::to_string(-int(std::lround(raw_.descent()))) + " /CapHeight " +
        std::to_string(int(std::lround(raw_.capHeight()))) + " /StemV 80 >>"));
    descriptor.replaceKey("/FontFile2", archivo);
    cid_ = pdf_.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans /CIDSystemInfo << /Registry (Adobe) "
        "/Ordering (Identity) /Supplement 0 >> /CIDToGIDMap /Identity >>"));
    cid_.replaceKey("/FontDescriptor", descriptor);
    tipo0_ = pdf_.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H >>"));
    auto hijas = QPDFObjectHandle::newArray();
    hijas.appendItem(cid_);
    tipo0_.replaceKey("/DescendantFonts", hijas);
    return tipo0_;
  }

  void cierra() {
    if (!tipo0_.isInitialized()) return;
    std::string w = "[", mapa;
    int enBloque = 0;
    QByteArray bloques;
    for (auto k = texto_.cbegin(); k != texto_.cend(); ++k) {
      w += std::to_string(k.key()) + " [" + std::to_string(int(std::lround(avance(k.key())))) + "] ";
      QByteArray u;
      for (const QChar c : k.value()) u += QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
      mapa += "<" + QByteArray::number(k.key(), 16).rightJustified(4, '0').toStdString() + "> <" + u.toStdString() +
              ">\n";
      if (++enBloque == 100) {
        bloques += "100 beginbfchar\n" + QByteArray::fromStdString(mapa) + "endbfchar\n";
        mapa.clear();
        enBloque = 0;
      }
    }
    if (enBloque) bloques += QByteArray::number(enBloque) + " beginbfchar\n" + QByteArray::fromStdString(mapa) + "endbfchar\n";
    cid_.replaceKey("/W", QPDFObjectHandle::parse(w + "]"));
    const QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
                            bloques + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    tipo0_.replaceKey("/ToUnicode", QPDFObjectHandle::newStream(&pdf_, cmap.toStdString()));
  }

 private:
  // The glyph of each character (a pair of surrogates is one character),
  // noted with the text it stands for.
  std::vector<quint32> glifos(const QString& t) {
    std::vector<quint32> r;
    for (qsizetype i = 0; i < t.size(); ++i) {
      const qsizetype n = t.at(i).isHighSurrogate() && i + 1 < t.size() ? 2 : 1;
      const QString c = t.mid(i, n);
      i += n - 1;
      auto k = glifo_.find(c);
      if (k == glifo_.end()) {
        const QList<quint32> g = raw_.glyphIndexesForString(c);
        if (!g.isEmpty() && g.first() != 0) {
          k = glifo_.insert(c, g.first());
          if (!texto_.contains(*k)) texto_.insert(*k, c);
        } else {
          // A letter the font lacks is drawn as the font's replacement
          // character, measured and listed in the widths as drawn, so that
          // a viewer neither leaves it out nor gives it its own width.
          k = glifo_.insert(c, sustituto());
        }
      }
      r.push_back(*k);
    }
    return r;
  }
  // The glyph that stands for a letter the font lacks: U+FFFD, or "?" in a
  // font without it; read back as U+FFFD.
  quint32 sustituto() {
    if (sustituto_ == 0) {
      for (const QChar c : {QChar(0xFFFD), QChar('?')}) {
        const QList<quint32> g = raw_.glyphIndexesForString(QString(c));
        if (!g.isEmpty() && g.first() != 0) {
          sustituto_ = g.first();
          break;
        }
      }
      if (sustituto_ != 0 && !texto_.contains(sustituto_)) texto_.insert(sustituto_, QString(QChar(0xFFFD)));
    }
    return sustituto_;
  }
  double avance(quint32 g) {
    auto k = avance_.find(g);
    if (k == avance_.end()) {
      const QList<QPointF> a = raw_.advancesForGlyphIndexes(QList<quint32>{g}, QRawFont::UseDesignMetrics);
      k = avance_.insert(g, a.isEmpty() ? 600.0 : a.first().x());
    }
    return *k;
  }

  QPDF& pdf_;
  QByteArray datos_;
  QRawFont raw_;
  QHash<QString, quint32> glifo_;
  QMap<quint32, QString> texto_;  // in glyph order, for the widths and the map
  QHash<quint32, double> avance_;
  quint32 sustituto_ = 0;
  QPDFObjectHandle tipo0_, cid_;
};

// How a box's value is measured and written: Helvetica's widths and
// Windows-1252 bytes, or the embedded font's.
struct Letra {
  std::function<double(const QString&)> ancho;
  std::function<QByteArray(const QString&)> cadena;
  QByteArray nombre;
  QPDFObjectHandle fuente;
};

// The lines of a text wrapped at word boundaries to `maximo` points at size
// 1; a word wider than the line breaks inside it. Line ends in the value
// start new lines.
QStringList parte(const QString& texto, double maximo, const std::function<double(const QString&)>& ancho) {
  QStringList lineas;
  for (const QString& parrafo : QString(texto).replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
    QString linea;
    for (const QString& palabra : parrafo.split(' ')) {
      const QString junto = linea.isEmpty() ? palabra : linea + ' ' + palabra;
      if (ancho(junto) <= maximo || linea.isEmpty()) {
        linea = junto;
      } else {
        lineas << linea;
        linea = palabra;
      }
      while (ancho(linea) > maximo && linea.size() > 1) {
        qsizetype n = linea.size() - 1;
        while (n > 1 && ancho(linea.left(n)) > maximo) --n;
        lineas << linea.left(n);
        linea = linea.mid(n);
      }
    }
    lineas << linea;
  }
  return lineas;
}

// The smallest size, in points, a one-line field's value is shrunk to
// before it is wrapped.
constexpr double kMenorCuerpo = 6;

// A text as a PDF string of Windows-1252 bytes.
QByteArray cadenaAnsi(const QString& t) {
  QByteArray b = "(";
  for (char ch : ansi::encode(t)) {
    if (ch == '(' || ch == ')' || ch == '\\') b += '\\';
    b += ch;
  }
  return b + ")";
}

// The size of the default appearance ("/Helv 9 Tf 0 g" gives 9; 0 is the
// automatic size).
double tamanoDa(const std::string& da) {
  const QStringList t = QString::fromStdString(da).split(' ', Qt::SkipEmptyParts);
  for (qsizetype i = 1; i < t.size(); ++i)
    if (t[i] == "Tf") return t[i - 1].toDouble();
  return 0;
}

// The appearance of a filled text field, drawn here rather than by qpdf so
// that the value fits its box: the field's size when the value fits (the
// automatic size, at most 9 points, for 0), else the size at which it fits;
// a field of several lines wraps at its width and takes the size at which
// its lines fit its height. The glyphs are Helvetica's in Windows-1252, the
// font the forms name as /Helv.
void dibujaTexto(QPDF& pdf, QPDFFormFieldObjectHelper& campo, QPDFAnnotationObjectHelper& w, const QString& valor,
                 const Letra& letra) {
  const auto& ancho = letra.ancho;
  const QPDFObjectHandle::Rectangle r = w.getRect();
  const double an = r.urx - r.llx, al = r.ury - r.lly;
  if (an <= 4 || al <= 2) return;
  const bool varias = (campo.getFlags() & 4096) != 0;
  const double da = tamanoDa(campo.getDefaultAppearance());
  const double maximo = da > 0 ? da : qMin(9.0, (al - 2) / 1.2);
  const double util = an - 4;
  double tam = maximo;
  QStringList lineas;
  bool envuelto = false;  // a one-line field's value on several lines
  if (varias) {
    // The first size whose lines fit the height, 2 points at the least.
    for (;; tam -= 0.25) {
      lineas = parte(valor, util / tam, ancho);
      if (tam <= 2 || lineas.size() * tam * 1.15 <= al - 2) break;
    }
  } else {
    const QString una = QString(valor).replace(QRegularExpression("[\r\n]+"), " ");
    lineas = {una};
    const double a = ancho(una);
    if (a * tam > util) tam = util / a;
    // Smaller than can be read: wrapped instead, at the largest size from
    // the field's own down to kMenorCuerpo whose lines the box's height
    // holds; only a box too low for that takes the one line smaller still.
    if (tam < kMenorCuerpo)
      for (double t = maximo; t >= kMenorCuerpo - 1e-9; t -= 0.25) {
        const QStringList ls = parte(una, util / t, ancho);
        if (ls.size() * t * 1.15 <= al - 2) {
          tam = t;
          lineas = ls;
          envuelto = true;
          break;
        }
      }
  }
  QByteArray c = "/Tx BMC\nq\n1 1 " + QByteArray::number(an - 2, 'f', 2) + " " + QByteArray::number(al - 2, 'f', 2) +
                 " re W n\nBT\n" + letra.nombre + " " + QByteArray::number(tam, 'f', 2) + " Tf 0 g\n";
  const double paso = tam * 1.15;
  double y = varias || envuelto ? al - 1 - tam : (al - tam * 0.72) / 2;
  for (const QString& l : lineas) {
    c += "1 0 0 1 2 " + QByteArray::number(y, 'f', 2) + " Tm " + letra.cadena(l) + " Tj\n";
    y -= paso;
  }
  c += "ET\nQ\nEMC\n";
  auto ap = QPDFObjectHandle::newStream(&pdf, c.toStdString());
  auto d = ap.getDict();
  d.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  d.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  d.replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 " + QByteArray::number(an, 'f', 2).toStdString() + " " +
                                                QByteArray::number(al, 'f', 2).toStdString() + "]"));
  auto fuentes = QPDFObjectHandle::newDictionary();
  fuentes.replaceKey(letra.nombre.toStdString(), letra.fuente);
  auto recursos = QPDFObjectHandle::newDictionary();
  recursos.replaceKey("/Font", fuentes);
  d.replaceKey("/Resources", recursos);
  auto n = QPDFObjectHandle::newDictionary();
  n.replaceKey("/N", ap);
  w.getObjectHandle().replaceKey("/AP", n);
}

// The form's /Helv: its own when the form names one, else Helvetica in
// Windows-1252.
QPDFObjectHandle fuenteHelv(QPDF& pdf) {
  QPDFObjectHandle acro = pdf.getRoot().getKey("/AcroForm");
  if (acro.isDictionary()) {
    QPDFObjectHandle f = acro.getKey("/DR");
    if (f.isDictionary()) f = f.getKey("/Font");
    if (f.isDictionary() && f.getKey("/Helv").isDictionary()) return f.getKey("/Helv");
  }
  return pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
}

}  // namespace

QString RellenaFormulario(const QString& rutaFdf) {
  QFile f(rutaFdf);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(fallofichero::Describe(f).toStdString());
  const QByteArray datos = f.readAll();
  std::vector<std::pair<QString, QString>> campos;
  QString destino;
  // The fields as the file holds them, whatever their line ends: each
  // "<</T(" name ")/V(" value ")>>", a value of several lines whole.
  for (qsizetype p = datos.indexOf("<</T("); p >= 0; p = datos.indexOf("<</T(", p)) {
    qsizetype i = p + 5;
    const QString nombre = leeCadena(datos, i);
    p = i;
    if (datos.mid(i, 3) != "/V(") continue;
    i += 3;
    campos.emplace_back(nombre, leeCadena(datos, i));
    p = i;
  }
  if (const qsizetype id = datos.indexOf("]/ID["); id >= 0) {
    const qsizetype p = datos.indexOf(")/F(", id);
    if (p >= 0) {
      qsizetype i = p + 4;
      destino = leeCadena(datos, i);
    }
  }
  if (destino.isEmpty()) throw std::runtime_error(("El fichero " + rutaFdf + " no nombra ningún PDF").toStdString());
  const QFileInfo info(rutaFdf);
  QString pdfOrigen = QFileInfo(destino).isAbsolute() ? destino : info.dir().filePath(destino);
  // The target as the program names it ("N.PDF") finds the copy beside it
  // whatever the case of its name ("N.pdf").
  if (!QFileInfo::exists(pdfOrigen)) {
    const QFileInfo buscado(pdfOrigen);
    for (const QString& f : buscado.dir().entryList(QDir::Files))
      if (f.compare(buscado.fileName(), Qt::CaseInsensitive) == 0) {
        pdfOrigen = buscado.dir().filePath(f);
        break;
      }
  }
  QString copia = info.dir().filePath(info.completeBaseName() + ".pdf");
  if (QFileInfo(copia).absoluteFilePath() == QFileInfo(pdfOrigen).absoluteFilePath())
    copia = info.dir().filePath(info.completeBaseName() + "-relleno.pdf");
  try {
    QPDF pdf;
    abrePdf(pdf, pdfOrigen);
    QPDFAcroFormDocumentHelper af(pdf);
    std::vector<std::pair<QPDFFormFieldObjectHelper, QString>> textos;
    for (auto& campo : af.getFormFields()) {
      const QString nombre = QString::fromStdString(campo.getFullyQualifiedName());
      for (const auto& [n, v] : campos) {
        if (n != nombre) continue;
        if (campo.isCheckbox()) {
          marcaCasilla(af, campo, v);
        } else if (campo.isRadioButton()) {
          campo.setV(QPDFObjectHandle::newName("/" + v.toStdString()));
        } else {
          campo.setV(v.toStdString());
          if (campo.isText()) textos.emplace_back(campo, v);
        }
      }
    }
    af.generateAppearancesIfNeeded();
    // The filled text fields drawn to fit their boxes (qpdf's appearance
    // keeps the field's size and cuts at the box).
    const Letra helv{[](const QString& t) { return ancho(t); }, cadenaAnsi, "/Helv", fuenteHelv(pdf)};
    FuenteUnicode unicode(pdf);
    for (auto& [campo, v] : textos) {
      const bool ansi = ansi::decode(ansi::encode(v)) == v;
      const Letra letra = ansi || !unicode.valida()
                              ? helv
                              : Letra{[&](const QString& t) { return unicode.ancho(t); },
                                      [&](const QString& t) { return unicode.codifica(t); }, "/DejaVu",
                                      unicode.objeto()};
      for (auto& w : af.getAnnotationsForField(campo)) dibujaTexto(pdf, campo, w, v, letra);
    }
    unicode.cierra();
    ficheros::EscribeEntero(copia, escribePdf(pdf), ficheros::lector::Pdf());
  } catch (const QPDFExc&) {
    throw pdfIlegible(pdfOrigen);
  }
  if (AbreDocumento()) AbreDocumento()(copia);
  return copia;
}

std::function<void(const QString&)>& AbreDocumento() {
  static std::function<void(const QString&)> abre = [](const QString& ruta) {
    // A desktop without a viewer for PDF files: the filled copy stays where
    // it was written, and the user is told where.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ruta)))
      avisa("No se ha podido abrir el documento " + QDir::toNativeSeparators(ruta) +
            ". Ábralo con su lector de PDF.");
  };
  return abre;
}

}  // namespace ModRutPdf
