#pragma once
// Export of a recordset to a spreadsheet: an .xlsx workbook written with
// libxlsxwriter and opened with the desktop's program for spreadsheets.
// The caller creates the workbook and its worksheet, writes its own first row,
// lets ExportaExcel write the field names in row 2 and the records from row 3,
// then saves the file and opens it. ExportaLibro does the whole sequence.
// Rows and columns are numbered from 1, as the worksheet shows them.

#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace ficheros {
class FicheroSaliente;
}

namespace ModOffice {

class LibroExcel;

// One worksheet of a workbook being written. Writing a cell that the format
// cannot hold (a text over 32,767 characters, a row past 1,048,576) throws
// TorRCom::Error with the library's description.
class HojaExcel {
 public:
  void Texto(int fila, int columna, const QString& texto);
  void Numero(int fila, int columna, double numero);
  void Fecha(int fila, int columna, const QDateTime& fecha);
  // By the value's type: numbers, dates, Booleans and texts as such; a null
  // leaves the cell empty; binary data is written "Array Field".
  void Valor(int fila, int columna, const QVariant& valor);
  // A text in bold, centred in its cell.
  void TextoResaltado(int fila, int columna, const QString& texto);
  // Joins the cells of the range into one that shows the text.
  void Combina(int fila1, int columna1, int fila2, int columna2, const QString& texto);
  // The whole row in bold and centred (cells written later keep their own format).
  void FilaResaltada(int fila);
  // The width of a column, in characters of the default font.
  void AnchoColumna(int columna, double ancho);

 private:
  friend class LibroExcel;
  HojaExcel(LibroExcel* libro, lxw_worksheet* hoja) : libro_(libro), hoja_(hoja) {}
  LibroExcel* libro_;
  lxw_worksheet* hoja_;
};

// A new workbook that becomes the file when saved. A workbook not saved
// leaves no file behind.
class LibroExcel {
 public:
  explicit LibroExcel(const QString& fichero);
  ~LibroExcel();
  LibroExcel(const LibroExcel&) = delete;
  LibroExcel& operator=(const LibroExcel&) = delete;

  const QString& Fichero() const { return fichero_; }
  // Adds a worksheet (a name of at most 31 characters, without : \ / ? * [ ]).
  // Throws TorRCom::Error when the name cannot be used.
  HojaExcel& AnadeHoja(const QString& nombre);
  // Writes the file. Throws TorRCom::Error when it cannot be written.
  void Guarda();

 private:
  friend class HojaExcel;
  lxw_format* formatoFecha(bool conHora);
  lxw_format* formatoResaltado();
  QString rutaDeTrabajo() const;
  QString fichero_;
  std::unique_ptr<ficheros::FicheroSaliente> salida_;  // the reservation of fichero_
  QString sinReserva_;  // why there is none
  lxw_workbook* libro_ = nullptr;
  lxw_format* fecha_ = nullptr;
  lxw_format* fechaHora_ = nullptr;
  lxw_format* resaltado_ = nullptr;
  std::vector<std::unique_ptr<HojaExcel>> hojas_;
};

// Writes the recordset into the worksheet: the field names in row 2 (row 1 is
// the caller's), then one row per record from the current one, from row 3.
// With enCopia the records are read from a copy and the caller's recordset
// stays open where it was; without it the caller's recordset is read and
// closed. An error writing the names is raised; an error writing the records
// stops the export with "Error en la exportación." and keeps what was written.
// The records keep their types (numbers, dates, texts); celdaACelda is kept
// for the callers and changes nothing.
void ExportaExcel(HojaExcel& hoja, db::Recordset& rs, bool celdaACelda, bool enCopia);

// The transpose of a two-dimensional array: element (i, j) of the result is
// element (j, i) of the argument. Rows of the argument shorter than the
// longest are read as nulls.
using Matriz = std::vector<std::vector<QVariant>>;
Matriz TraspondeMatriz(const Matriz& matriz);

// A new workbook `fichero` with one worksheet `hoja`, the title (when not
// empty) in row 1, the field names in row 2 and the records (read from a
// copy) from row 3, saved and opened with the desktop's program. False when the file could not be
// written (the user is told) or not opened.
bool ExportaLibro(db::Recordset& rs, const QString& fichero, const QString& hoja, const QString& titulo);

}  // namespace ModOffice
