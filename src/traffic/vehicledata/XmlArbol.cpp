#include "traffic/vehicledata/XmlArbol.h"

#include "db/Database.h"
#include "files/FalloXml.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace xmlarbol {

Nodo Lee(const QString& fichero, qint64 presupuesto) {
  QFile f(fichero);
  if (!f.open(QIODevice::ReadOnly))
    throw db::Error(53, QString::fromUtf8("No se puede abrir el fichero ") + fichero);
  QXmlStreamReader r(&f);
  Nodo raiz;
  bool hay = false;
  // The open elements, the root first: read without recursion, and no deeper
  // than kProfundidadMaxima, so that a hostile file can neither exhaust the
  // stack here nor when the tree is released.
  std::vector<Nodo*> abiertos;
  // What the tree holds, counted as it grows: each element (its place in
  // its parent's list, which grows by doubling, and its block), each text's
  // and attribute's characters.
  qint64 gastado = 0;
  const auto gasta = [&](qint64 bytes) {
    gastado += bytes;
    if (gastado > presupuesto)
      throw db::Error(7, QString::fromUtf8("El fichero ") + QFileInfo(fichero).fileName() +
                             QString::fromUtf8(" es demasiado grande para leerlo (") +
                             QString::number(presupuesto / (1024 * 1024)) + " MB)");
  };
  constexpr qint64 kBloque = 32;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      gasta(2 * qint64(sizeof(Nodo)) + kBloque + qint64(r.name().size()) * 2);
      Nodo* n = nullptr;
      if (abiertos.empty()) {
        if (hay) break;  // a second root: the reader reports it below
        n = &raiz;
        hay = true;
      } else {
        if (abiertos.size() >= kProfundidadMaxima)
          throw db::Error(-1072896760, QString::fromUtf8("El documento tiene más de %1 niveles de elementos anidados")
                                           .arg(kProfundidadMaxima));
        abiertos.back()->hijos.emplace_back();
        n = &abiertos.back()->hijos.back();
      }
      n->nombre = r.name().toString();
      for (const QXmlStreamAttribute& a : r.attributes()) {
        gasta(kBloque + qint64(sizeof(QString)) + qint64(a.value().size()) * 2);
        n->atributos << a.value().toString();
      }
      abiertos.push_back(n);
    } else if (r.isCharacters()) {
      if (!abiertos.empty()) {
        gasta(qint64(r.text().size()) * 2);
        abiertos.back()->texto += r.text();
      }
    } else if (r.isEndElement()) {
      if (!abiertos.empty()) abiertos.pop_back();
    }
  }
  while (!r.atEnd() && !r.hasError()) r.readNext();
  if (r.hasError())
    throw db::Error(-1072896760, QString::fromUtf8("El fichero ") + QFileInfo(fichero).fileName() +
                                     QString::fromUtf8(" no es un XML válido (") + falloxml::Describe(r) + ")");
  if (!hay) throw db::Error(91, QString::fromUtf8("El documento no tiene elemento raíz"));
  return raiz;
}

}  // namespace xmlarbol
