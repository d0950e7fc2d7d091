#include "output/MxmL.h"

#include "ini/Ansi.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <stdexcept>

namespace MxmL {

namespace {

struct Estado {
  std::unique_ptr<QSaveFile> fichero;
  int sangria = 0;
};
Estado& estado() {
  static Estado e;
  return e;
}

// A control character XML 1.0 refuses (a vertical tab or a form feed pasted
// in a value) would leave the file unreadable: it goes as a blank. Tabs and
// line breaks stay.
QString sinControles(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') c = u' ';
  return r;
}

// A line of printable ASCII (tabs and line breaks allowed) is its own bytes.
bool asciiImprimible(const QString& s) {
  for (const QChar c : s) {
    const char16_t u = c.unicode();
    if (u >= 0x7F || (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')) return false;
  }
  return true;
}

void escribe(const QString& linea) {
  Estado& e = estado();
  if (!e.fichero) throw std::logic_error("No hay ningún documento XML abierto");
  const QByteArray b = (asciiImprimible(linea) ? linea.toLatin1() : ansi::encode(sinControles(linea))) + "\r\n";
  if (e.fichero->write(b) != b.size())
    throw std::runtime_error(("No se puede escribir el fichero " + e.fichero->fileName() + ": " +
                              e.fichero->errorString())
                                 .toStdString());
}

void abre(const QString& ruta) {
  Estado& e = estado();
  if (e.fichero) e.fichero->cancelWriting();
  e.fichero.reset();
  e.sangria = 0;
  auto f = std::make_unique<QSaveFile>(ruta);
  if (!f->open(QIODevice::WriteOnly))
    throw std::runtime_error(("No se puede crear el fichero " + ruta + ": " + f->errorString()).toStdString());
  e.fichero = std::move(f);
}

void cabecera(const QString& ruta, const QString& declaracion, const QString& hoja, const QString& raiz,
              const QString& exterior) {
  abre(ruta);
  escribe(declaracion);
  if (!hoja.isEmpty()) escribe(hoja);
  escribe(QString());
  if (!exterior.isEmpty()) escribe("<" + exterior + ">");
  escribe("<" + raiz + ">");
}

const QString kDeclaracion = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");

// What ISO-8859-1 cannot hold as a character reference (€ gives &#8364;), so
// the bytes say what the declaration promises: written as Windows-1252 they
// would be read as control characters. What XML 1.0 has no character for (a
// surrogate without its pair, U+FFFE, U+FFFF) is dropped.
QString referencias(const QString& s) {
  QString r;
  r.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s.at(i);
    if (c.unicode() <= 0xFF) {
      r += c;
      continue;
    }
    char32_t cp = c.unicode();
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(c, s.at(i + 1));
      ++i;
    } else if (c.isSurrogate() || cp == 0xFFFE || cp == 0xFFFF) {
      continue;
    }
    r += "&#" + QString::number(quint32(cp)) + ";";
  }
  return r;
}

}  // namespace

void CabeceraXml(const QString& ruta, const QString& raiz, const QString& exterior) {
  cabecera(ruta, kDeclaracion, {}, raiz, exterior);
}

void CabeceraXmlDudereae(const QString& ruta, const QString& raiz, bool hojaEstilo, const QString& exterior) {
  cabecera(ruta, kDeclaracion,
           hojaEstilo ? QStringLiteral("<?xml-stylesheet type='text/xsl' href='plantillaDudereaE/duderea.xsl'?>")
                      : QString(),
           raiz, exterior);
}

void CabeceraXmlSinCodificacion(const QString& ruta, const QString& raiz, const QString& exterior) {
  cabecera(ruta, QStringLiteral("<?xml version=\"1.0\"?>"), {}, raiz, exterior);
}

void ElementoContenedor(const QString& texto, bool cierre) {
  Estado& e = estado();
  if (cierre) {
    escribe(QString(qMax(0, e.sangria), ' ') + "</" + texto + ">");
    e.sangria -= 3;
  } else {
    e.sangria += 3;
    escribe(QString(qMax(0, e.sangria), ' ') + "<" + texto + ">");
  }
}

void ElementoIndentado(const QString& nombre, const QString& valor, bool escapa) {
  escribe(QString(qMax(0, estado().sangria + 3), ' ') + "<" + nombre + ">" + (escapa ? EscapaTexto(valor) : referencias(valor)) +
          "</" + nombre + ">");
}

void ElementoContenedorPlano(const QString& texto, bool cierre) {
  escribe((cierre ? "</" : "<") + texto + ">");
}

void ElementoPlano(const QString& nombre, const QString& valor) {
  escribe("<" + nombre + ">" + EscapaTexto(valor) + "</" + nombre + ">");
}

void CierraDocumento(const QString& raiz) {
  escribe("</" + raiz + ">");
  Estado& e = estado();
  std::unique_ptr<QSaveFile> f = std::move(e.fichero);
  e.sangria = 0;
  if (!f->commit())
    throw std::runtime_error(("No se puede escribir el fichero " + f->fileName() + ": " + f->errorString()).toStdString());
}

QString EscapaTexto(const QString& texto) {
  static const std::pair<QString, QString> pasos[] = {
      {QString::fromUtf8("Ç"), "C"},      {QString::fromUtf8("ç"), "c"},     {QString::fromUtf8("º"), ""},
      {QString::fromUtf8("ª"), ""},       {QString::fromUtf8("Á"), "A"},     {QString::fromUtf8("á"), "a"},
      {QString::fromUtf8("É"), "E"},      {QString::fromUtf8("é"), "e"},     {QString::fromUtf8("Í"), "I"},
      {QString::fromUtf8("í"), "i"},      {QString::fromUtf8("Ó"), "O"},     {QString::fromUtf8("ó"), "o"},
      {QString::fromUtf8("Ú"), "U"},      {QString::fromUtf8("ú"), "u"},     {QString::fromUtf8("Ü"), "U"},
      {QString::fromUtf8("ü"), "u"},      {"&", "&amp;"},                    {">", "&gt;"},
      {"<", "&lt;"},                      {"\"", "&quot;"},                  {"'", "&apos;"},
      {QString::fromUtf8("´"), "&apos;"},
  };
  // A text of plain ASCII without a character to escape stays as it is.
  bool cambia = false;
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    if (u >= 0x80 || u == '&' || u == '>' || u == '<' || u == '"' || u == '\'') {
      cambia = true;
      break;
    }
  }
  if (!cambia) return texto;
  QString s = texto;
  for (const auto& [de, a] : pasos) s.replace(de, a);
  return referencias(s);
}

}  // namespace MxmL
