#include "exchange/xml/ArbolXml.h"

#include "files/FalloXml.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

namespace exchange {

ArbolXml ArbolXml::Lee(const QString& fichero) { return Lee(fichero, Limites{}); }
ArbolXml ArbolXml::DeTexto(const QByteArray& contenido) { return DeTexto(contenido, Limites{}); }

namespace {
// A refusal of the file read from `fichero`, naming it.
QString conFichero(const QString& texto, const QString& fichero) {
  const QString nombre = QFileInfo(fichero).fileName();
  const QString inicio = QStringLiteral("El fichero ");
  if (texto.startsWith(inicio)) return inicio + nombre + " " + texto.mid(inicio.size());
  return QStringLiteral("El fichero ") + nombre + ": " + texto;
}
}  // namespace

ArbolXml ArbolXml::Lee(const QString& fichero, const Limites& limites) {
  try {
    return leeFichero(fichero, limites);
  } catch (const ErrorXml& e) {
    throw ErrorXml(conFichero(e.texto(), fichero));
  }
}

ArbolXml ArbolXml::leeFichero(const QString& fichero, const Limites& limites) {
  QFile f(fichero);
  if (!f.open(QIODevice::ReadOnly)) throw ErrorXml(QStringLiteral("El fichero no se puede leer."));
  if (f.size() > limites.bytes)
    throw ErrorXml(QStringLiteral("El fichero ocupa más de %1 MB.").arg(limites.bytes / (1024 * 1024)));
  const QByteArray datos = f.read(limites.bytes + 1);
  if (datos.size() > limites.bytes)
    throw ErrorXml(QStringLiteral("El fichero ocupa más de %1 MB.").arg(limites.bytes / (1024 * 1024)));
  return DeTexto(datos, limites);
}

ArbolXml ArbolXml::DeTexto(const QByteArray& contenido, const Limites& limites) {
  ArbolXml a;
  QXmlStreamReader xml(contenido);
  xml.setEntityExpansionLimit(limites.expansionEntidad);
  // Every text together stays within the file's own size and a little more
  // for the entities it declares.
  qint64 resto = contenido.size() + 64 * 1024;
  // What the reading holds, counted before it is kept: the bytes and the
  // reader's text of them, each element, each name once, each text (in a
  // string that may grow to twice its length) and the reader's token.
  qint64 gastado = 0, mayorToken = 0;
  const auto gasta = [&](qint64 bytes) {
    gastado += bytes;
    if (gastado > limites.memoria)
      throw ErrorXml(QStringLiteral("El fichero es demasiado grande para leerlo (%1 MB).").arg(limites.memoria / (1024 * 1024)));
  };
  gasta(contenido.size() + 2 * contenido.size());
  QHash<QString, QString> nombres;  // one copy of each element name
  std::vector<int> abiertos;
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartElement: {
        if (qint64(a.nodos_.size()) >= limites.elementos)
          throw ErrorXml(QStringLiteral("El fichero tiene más de %1 elementos.").arg(limites.elementos));
        if (int(abiertos.size()) >= limites.profundidad)
          throw ErrorXml(QStringLiteral("El fichero anida sus elementos a más de %1 niveles.").arg(limites.profundidad));
        if (abiertos.empty() && !a.nodos_.empty())
          throw ErrorXml(QStringLiteral("El fichero tiene más de un elemento raíz."));
        gasta(qint64(sizeof(Nodo)) + qint64(sizeof(int)));
        const QString n = xml.name().toString();
        auto it = nombres.find(n);
        if (it == nombres.end()) {
          gasta(2 * n.size() + 64);
          it = nombres.insert(n, n);
        }
        const int i = int(a.nodos_.size());
        a.nodos_.push_back(Nodo{*it, {}, {}});
        if (!abiertos.empty()) a.nodos_[std::size_t(abiertos.back())].hijos.push_back(i);
        abiertos.push_back(i);
        break;
      }
      case QXmlStreamReader::EndElement:
        abiertos.pop_back();
        break;
      case QXmlStreamReader::Characters:
      case QXmlStreamReader::EntityReference:
        resto -= xml.text().size();
        if (resto < 0) throw ErrorXml(QStringLiteral("Las entidades del fichero se expanden demasiado."));
        if (xml.text().size() > mayorToken) {
          gasta(4 * (xml.text().size() - mayorToken));
          mayorToken = xml.text().size();
        }
        gasta(4 * xml.text().size());
        if (!abiertos.empty()) a.nodos_[std::size_t(abiertos.back())].texto += xml.text();
        break;
      default:
        break;
    }
  }
  if (xml.hasError())
    throw ErrorXml(QString::fromUtf8("El fichero no es un XML válido (") + falloxml::Describe(xml, contenido) + ")");
  if (a.nodos_.empty()) throw ErrorXml(QStringLiteral("El fichero no tiene ningún elemento."));
  return a;
}

QString ArbolXml::Texto(int i) const {
  const Nodo& n = nodo(i);
  if (n.hijos.empty()) return n.texto;
  QString t;
  std::vector<std::pair<int, std::size_t>> pila{{i, 0}};
  t += n.texto;
  while (!pila.empty()) {
    auto& [k, h] = pila.back();
    const Nodo& actual = nodo(k);
    if (h >= actual.hijos.size()) {
      pila.pop_back();
      continue;
    }
    const int hijo = actual.hijos[h++];
    t += nodo(hijo).texto;
    pila.emplace_back(hijo, 0);
  }
  return t;
}

}  // namespace exchange
