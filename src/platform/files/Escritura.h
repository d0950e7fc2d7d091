#pragma once
// The one writer of every file the program writes, for the files that leave
// the office as for the others. Bytes go to the private name of the file
// (ficheros::NombrePrivado, or the private file itself of an outgoing file a
// run reserved), every write, the flush to the disk and the close checked;
// the file takes its final name only once its reader accepts it (a PDF
// opened by qpdf, an XML by its parser, a text file by its length). A
// failure is a ficheros::Error whose text names the file and says why in
// Spanish (the disk full or read-only, naming the disk), nothing placed: the
// previous file under that name stays as it was.
//
//   ficheros::Escritura e(ruta, ficheros::lector::Texto());
//   e.escribe(bytes); ...
//   e.termina();                       // checked and placed
//
//   ficheros::EscribeYColoca(ruta, ficheros::lector::Pdf(),
//                            [&](const QString& privado) { QPdfWriter w(privado); ... });

#include "files/FicheroSaliente.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

namespace ficheros {

// What the reader of a written file says of it, given its path: empty when
// it accepts it, else why not (Spanish, without the file's name).
using Comprobacion = std::function<QString(const QString& ruta)>;

namespace lector {
// A text (or any byte) file written through Escritura: read back by its
// length, which Escritura always checks against the bytes it wrote.
Comprobacion Texto();
// A PDF: opened by qpdf without recovery, with at least one page.
Comprobacion Pdf();
// An XML: parsed whole, well formed.
Comprobacion Xml();
// An XML whose outer element `sobre` (its bare name) is left open for
// another writer to close: parsed whole with that end tag after it, well
// formed; any other fault is refused.
Comprobacion XmlEnSobre(const QString& sobre);
// An SQLite database: opened read-only, its integrity checked.
Comprobacion Sqlite();
// A zip archive: read back whole by libarchive, every entry's data, with
// `clave` (empty for an archive that is not encrypted).
Comprobacion Zip(const QByteArray& clave);
}  // namespace lector

class Escritura {
 public:
  // `destino`: a final name, written under its private name and placed by
  // termina() replacing a file there (what a stopped write of it left
  // beside it goes first); or the private file of an outgoing file
  // (EsPrivado), truncated and written in place, checked by termina() and
  // left for its run to place after its commit. The folder must exist (a
  // missing one is said as such). The file placed keeps the rights of the one it replaces; a new
  // one is for the owner and the group. Throws Error.
  Escritura(const QString& destino, Comprobacion comprobacion);
  // Not finished: nothing placed, a private file of its own removed.
  ~Escritura();
  Escritura(const Escritura&) = delete;
  Escritura& operator=(const Escritura&) = delete;

  // Held in a buffer and written to the file a buffer at a time (a writer
  // of records gives a few hundred bytes each: one system call each would
  // cost more than the record). Throws Error (Sistema), naming the final
  // file and why: here or, for what the buffer still held, at termina().
  void escribe(QByteArrayView datos);
  // The bytes given to escribe.
  qint64 escritos() const { return escritos_ + qint64(enBuffer_); }
  // Flushed to the disk, closed, read back by its length and its reader,
  // and placed (the private file of a run stays for the run). Throws Error;
  // nothing is placed then.
  void termina();

 private:
  [[noreturn]] void falla(int numero);
  void vacia();
  [[noreturn]] void rechaza(const QString& razon);
  QString destino_, ruta_;
  Comprobacion comprobacion_;
  std::unique_ptr<FicheroSaliente> salida_;  // null when written in place
  int fd_ = -1;
  qint64 escritos_ = 0;  // to the file
  std::unique_ptr<char[]> buffer_;
  std::size_t enBuffer_ = 0;
  bool terminado_ = false;
};

// A file written by a routine that takes a path (QPdfWriter, a library
// writing a workbook or a signed XML): `escritor` writes the private file of
// `destino`; it is then flushed, checked by `comprobacion` and placed,
// replacing a file there. A write that fails or is refused leaves the
// previous file as it was. Throws Error, and whatever `escritor` throws (the
// private file then removed).
void EscribeYColoca(const QString& destino, const Comprobacion& comprobacion,
                    const std::function<void(const QString& privado)>& escritor);

// The whole of `datos` into `destino` through Escritura.
void EscribeEntero(const QString& destino, QByteArrayView datos, const Comprobacion& comprobacion);

// A copy of the file `origen` (a template, a signed file, a database) into
// `destino` through Escritura: read in pieces, checked by `comprobacion` and
// placed, replacing a file there. A source that cannot be read is said
// naming it; a failed write as Escritura says it, the previous file under
// `destino` kept. Throws Error.
void Copia(const QString& origen, const QString& destino, const Comprobacion& comprobacion);

// How Anade finds the file it appends to.
enum class Anadido {
  CreaSiFalta,  // a log: created when missing
  SiExiste,     // a report its heading started: a missing one is an error
  SoloNuevo,    // a heading, written only by who creates the file
};

// `datos` appended to `ruta` (a log or a report written entry by entry, by
// several workstations at once): one append, every write, the flush to the
// disk and the close checked. Throws Error naming the file and why (the
// disk full or read-only, naming the disk; a missing file for SiExiste).
// False only for SoloNuevo when the file was there already: nothing written.
bool Anade(const QString& ruta, QByteArrayView datos, Anadido modo);

// Whether a write of `ruta` that failed was refused a permission (a file
// that may not be written, a folder that may not be written in).
bool SinPermiso(const QString& ruta);

// Why a write of `ruta` failed with the system's error `numero`: "No se puede
// escribir el fichero «X»: el disco «/media/datos» está lleno".
QString RazonEscritura(const QString& ruta, int numero);

// Why the embedded engine could not make or write the database file `ruta`
// (a catalog, an export the program writes as a database), without the
// file's name: "el disco «/media/datos» está lleno". `codigo` is the
// engine's result code (extended or primary), `numeroSistema` the system's
// error under it (sqlite3_system_errno; 0 when none). The engine's own text
// is never the user's.
QString RazonSqlite(const QString& ruta, int codigo, int numeroSistema);

}  // namespace ficheros
