#pragma once
// A read-only workbook (.xls or .xlsx) read whole into memory, sheet by
// sheet: .xls through freexl, .xlsx through liborcus (its package walked
// first with libarchive within the caps). A file over the size cap, a
// package part over its cap or parts over the package's cap, whatever their
// names (by the zip's directory and while inflating), XML nested too deep,
// more style records or cells than the caps (for .xls, those its sheets
// declare, counted before freexl allocates them; an .xls whose cells cannot
// be counted), or more bytes materialised than the reading budget (every
// cell's text counted as it is handed out, a shared string converted once
// and shared by its cells, each entry of the shared strings and each inline
// string by what holding it takes) are refused whole with a message naming
// the file, as is a file that is not a workbook or has no sheet, or one
// with a cell of any kind past the sheet's last row or column.
//
//   LibroHojas libro(LibroHojas::Presupuesto());
//   if (!libro.Abre(ruta, error)) ...;
//   int h = libro.Hoja("Albaranes");           // 1-based, -1 when missing
//   QString t = libro.Texto(h, 2, 13);         // "12,5", "01/03/2021"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace exchange::workbooks {

class LibroHojas {
 public:
  // Limits of what a workbook may hold.
  static constexpr qint64 kTamanoMaximo = 32LL * 1024 * 1024;   // the file
  static constexpr qint64 kParteMaxima = 96LL * 1024 * 1024;    // one unpacked part of .xlsx
  static constexpr qint64 kPaqueteMaximo = 128LL * 1024 * 1024; // all its unpacked XML parts
  static constexpr int kProfundidadMaxima = 24;                 // XML nesting
  static constexpr long kCeldasMaximas = 4'000'000;             // over all sheets (declared ones of .xls)
  static constexpr long kEstilosMaximos = 200'000;              // style records (formats, fonts, fills...)
  static constexpr int kHojasMaximas = 64;                      // sheets an .xlsx lists
  // The budget in force for every import from outside files: key "Memoria"
  // (megabytes) of section "Importacion" of Zerorivu.ini, the default when
  // missing or not a number. A run reads it once and hands it to each of
  // its workbooks.
  static qint64 Presupuesto();

  explicit LibroHojas(qint64 presupuesto) : presupuesto_(presupuesto) {}

  // Reads the workbook; false with the reason when it cannot be read.
  bool Abre(const QString& fichero, QString& error);
  const QString& Fichero() const { return fichero_; }

  int Hojas() const { return int(hojas_.size()); }
  // The name of sheet `indice` (from 1).
  QString NombreHoja(int indice) const;
  // The index of the sheet of that name, whatever its letter case; -1 when none.
  int Hoja(const QString& nombre) const;

  // The value of a cell (rows and columns from 1): a number as double, a
  // date (a date-formatted number of .xlsx, a date cell of .xls) as QDate,
  // a text as QString, a Boolean as bool; null when empty.
  QVariant Valor(int hoja, int fila, int columna) const;
  // The cell as the Spanish locale shows it, trimmed: 12,5; 01/03/2021;
  // VERDADERO; whole numbers without decimals.
  QString Texto(int hoja, int fila, int columna) const;
  static QString TextoDe(const QVariant& valor);

 private:
  struct Celda {
    int fila, columna;
    QVariant valor;
  };
  struct Hoja_ {
    QString nombre;
    std::vector<Celda> celdas;  // by row, then column
  };
  // Reads the workbook in this process (the child's side of Abre).
  bool abreAqui(QString& error);
  bool abreXls(QString& error);
  bool abreXlsx(QString& error);
  // Counts `bytes` against the budget; false (and the message) past it.
  bool gasta(qint64 bytes, QString& error);
  // Gives back `bytes` counted for what is no longer held.
  void libera(qint64 bytes);
  QString fichero_;
  qint64 presupuesto_ = 0, gastado_ = 0;
  std::vector<Hoja_> hojas_;
};

}  // namespace exchange::workbooks
