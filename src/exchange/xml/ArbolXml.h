#pragma once
// An XML file from another program read into a plain tree of elements (name,
// own text, children in document order), for imports that walk it as a
// document. The file is never trusted: it is read whole within a size cap,
// must be well-formed to its end, may nest only so deep and hold only so many
// elements, and its entities expand within a small bound. Reading and every
// walk over the tree go without recursion.
//
//   const ArbolXml a = ArbolXml::Lee(fichero);   // throws ErrorXml
//   for (int h : a.nodo(ArbolXml::kRaiz).hijos) ... a.Texto(h) ...

#include "files/Presupuesto.h"

#include <QString>
#include <stdexcept>
#include <vector>

namespace exchange {

// Why a file was refused; the text is for the user.
class ErrorXml : public std::runtime_error {
 public:
  explicit ErrorXml(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
  const QString& texto() const { return texto_; }

 private:
  QString texto_;
};

class ArbolXml {
 public:
  struct Limites {
    qint64 bytes = 64LL * 1024 * 1024;  // size of the file
    int profundidad = 256;              // levels of elements, the root counted
    qint64 elementos = 2'000'000;
    int expansionEntidad = 256;         // characters one entity reference may add
    // What the reading may hold at once: the file's bytes, the reader's text
    // of them, its token and the tree, counted as each is made.
    qint64 memoria = presupuesto::DeImportacion();
  };
  struct Nodo {
    QString nombre;  // as written
    QString texto;   // its own character data
    std::vector<int> hijos;
  };
  static constexpr int kRaiz = 0;

  static ArbolXml Lee(const QString& fichero);
  static ArbolXml Lee(const QString& fichero, const Limites& limites);
  static ArbolXml DeTexto(const QByteArray& contenido);
  static ArbolXml DeTexto(const QByteArray& contenido, const Limites& limites);

  const Nodo& nodo(int i) const { return nodos_[std::size_t(i)]; }
  std::size_t tamano() const { return nodos_.size(); }
  // The text content of an element: its own text, then that of the elements
  // inside it in document order.
  QString Texto(int i) const;

 private:
  static ArbolXml leeFichero(const QString& fichero, const Limites& limites);
  std::vector<Nodo> nodos_;
};

}  // namespace exchange
