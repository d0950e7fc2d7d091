#include "traffic/vehicledata/XmlArbol.h"

#include "db/Database.h"

#include <QFile>
#include <QXmlStreamReader>

namespace xmlarbol {

namespace {

void leeElemento(QXmlStreamReader& r, Nodo& n) {
  n.nombre = r.name().toString();
  for (const QXmlStreamAttribute& a : r.attributes()) n.atributos << a.value().toString();
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      n.hijos.emplace_back();
      leeElemento(r, n.hijos.back());
    } else if (r.isCharacters()) {
      n.texto += r.text();
    } else if (r.isEndElement()) {
      return;
    }
  }
}

}  // namespace

Nodo Lee(const QString& fichero) {
  QFile f(fichero);
  if (!f.open(QIODevice::ReadOnly))
    throw db::Error(53, QString::fromUtf8("No se puede abrir el fichero ") + fichero);
  QXmlStreamReader r(&f);
  Nodo raiz;
  bool hay = false;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      leeElemento(r, raiz);
      hay = true;
      break;
    }
  }
  while (!r.atEnd() && !r.hasError()) r.readNext();
  if (r.hasError()) throw db::Error(-1072896760, r.errorString());
  if (!hay) throw db::Error(91, QString::fromUtf8("El documento no tiene elemento raíz"));
  return raiz;
}

}  // namespace xmlarbol
