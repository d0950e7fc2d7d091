#pragma once
// A small element tree read from an XML file with Qt's stream reader, for
// the traffic authority's files: each element keeps its name, its direct
// text, its attributes in document order and its child elements in order.

#include <QString>
#include <QStringList>
#include <vector>

namespace xmlarbol {

struct Nodo {
  QString nombre;
  QString texto;  // the text directly inside the element (CDATA included)
  QStringList atributos;  // values, in document order
  std::vector<Nodo> hijos;
};

// The root element of the file. Throws db::Error with the reader's
// description when the file cannot be read or is not well-formed XML.
Nodo Lee(const QString& fichero);

}  // namespace xmlarbol
