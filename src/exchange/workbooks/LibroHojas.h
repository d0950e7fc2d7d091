#pragma once
// A read-only workbook (.xls or .xlsx) read whole into memory, sheet by
// sheet: .xls through the certified-mail list's freexl reader, .xlsx through
// liborcus (its package walked first with libarchive within the caps). A
// file over the size cap, a package part over its cap or parts over the
// package's cap (by the zip's directory and while inflating), XML nested too
// deep, more cells than the cap (for .xls, those its sheets declare, counted
// before freexl allocates them) are refused with a message naming the file,
// as is a file that is not a workbook or has no sheet.
//
//   LibroHojas libro;
//   if (!libro.Abre(ruta, error)) ...;
//   int h = libro.Hoja("Albaranes");           // 1-based, -1 when missing
//   QString t = libro.Texto(h, 2, 13);         // "12,5", "01/03/2021"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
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
  struct Hoja_ {
    QString nombre;
    std::map<std::pair<int, int>, QVariant> celdas;
  };
  bool abreXls(QString& error);
  bool abreXlsx(QString& error);
  QString fichero_;
  std::vector<Hoja_> hojas_;
};

}  // namespace exchange::workbooks
