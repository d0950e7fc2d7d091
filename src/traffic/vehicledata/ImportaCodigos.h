#pragma once
// The import of the traffic authority's type-approval codes (table CodITV of
// "empresas", shared by every company) from its 405-character fixed-width
// text file, and the archive the window downloads; the logic of the window
// frmImpITV, without widgets.
//
// The file is Windows-1252: one written in another encoding (a byte-order
// mark, or valid UTF-8 with letters of more than one byte) is refused before
// the table is touched. Its lines are then read, converted and stored one at
// a time, replacing the old rows (or, when the table was empty, adding to
// them) in one transaction, so a bad line leaves the old codes; under
// db::RunLock(principal, "ImportaCodigosITV"): a second run, here or on
// another workstation, waits for the first; one that starts while this
// object's own run is in progress does nothing (EnCurso).
//
//   frmImpITVLogica l(MMain::ConexionPrincipal());
//   l.ImportaCodigos(ruta);   // asks, reads, stores, says how it ended

#include "files/Presupuesto.h"
#include "db/Database.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>

namespace codigositv {

// The columns of CodITV in the order of the file's fields.
const QStringList& Columnas();
// One line of the file as the 35 values of a row, in the order of
// Columnas(): only the first 405 characters count, text fields trimmed,
// number fields by their leading digits (blanks ignored, none gives 0), the
// powers and the CO2 strict numbers divided by 100 and 1000 (a field that
// is not a number throws db::Error 13), the feed type untrimmed, the model
// without apostrophes.
db::Params LeeLinea(const QString& linea);
// The leading whole number of a field, blanks inside it ignored; 0 without digits.
qint64 Numero(const QString& campo);

// The entry "codigositv.txt" of a zip archive (at its root, any letter
// case; other entries, folders, links, absolute paths and ".." are passed
// over), written into the folder as "codigositv.txt", at most `presupuesto`
// bytes of it. Returns the file's path, or the empty text when the archive
// holds no such entry; throws db::Error (in Spanish, naming the archive)
// when the archive cannot be read, the file is larger or cannot be written:
// nothing of the file is left then.
QString ExtraeCodigos(const QByteArray& zip, const QString& carpeta,
                      qint64 presupuesto = presupuesto::DeImportacion());

// The encoding of a code file that is not Windows-1252 ("UTF-8" or
// "UTF-16", by its byte-order mark, or "UTF-8" when every byte sequence reads
// as UTF-8 and some letter takes more than one byte); the empty text for a
// file of the code page. Reads the device to its end.
QString CodificacionAjena(QIODevice& f);

// The archive's address: the server of the setting "ServidorCodigosITV" of
// section "Opciones" (a host name, reached over https; a value that names
// its own scheme is taken as it is) and the fixed path.
QString Direccion();
inline constexpr const char* kRuta = "/IEST_INTER/MICRODATOS/itv/CODIGOSITV.zip";

}  // namespace codigositv

class frmImpITVLogica {
 public:
  enum class Resultado { EnCurso, Cancelado, ErrorTabla, NoExiste, Fallido, Terminado };

  explicit frmImpITVLogica(db::Connection& principal) : c_(principal) {}

  // The title of the progress panel ("BORRANDO CODIGOS", "TRASPASANDO"):
  // the run has begun to work on the table.
  std::function<void(const QString&)> Titulo;
  // Each line as it is stored: code, seven blanks and make, a line break
  // and the model, as read.
  std::function<void(const QString&)> Progreso;
  // Lets the window's pending events run (after each line).
  std::function<void()> Bombea;

  Resultado ImportaCodigos(const QString& ruta);
  bool enCurso() const { return enCurso_; }
  // Rows stored by the last run.
  long importadas() const { return importadas_; }

 private:
  db::Connection& c_;
  bool enCurso_ = false;
  long importadas_ = 0;
};
