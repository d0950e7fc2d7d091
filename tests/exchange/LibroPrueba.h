#pragma once
// A workbook for the import tests, written by ModOffice::LibroExcel: one or
// more sheets, each a list of rows from row 1, each row its cells from
// column 1 (null: empty).

#include "foundation/ModOffice.h"

#include <QDate>
#include <QFile>
#include <QString>
#include <QVariant>
#include <xlsxwriter.h>
#include <utility>
#include <vector>

namespace libro_prueba {

using Filas = std::vector<std::vector<QVariant>>;
inline void libro(const QString& ruta, const std::vector<std::pair<QString, Filas>>& hojas) {
  ModOffice::LibroExcel l(ruta);
  for (const auto& [nombre, filas] : hojas) {
    ModOffice::HojaExcel& h = l.AnadeHoja(nombre);
    for (size_t f = 0; f < filas.size(); ++f)
      for (size_t c = 0; c < filas[f].size(); ++c)
        if (!filas[f][c].isNull()) h.Valor(int(f) + 1, int(c) + 1, filas[f][c]);
  }
  l.Guarda();
}

// The same workbook with every cell a formula keeping its value as its
// result, as a spreadsheet saves it: a text as a text formula, a number as a
// number's, a date as a date's in a date format.
inline void libroDeFormulas(const QString& ruta, const std::vector<std::pair<QString, Filas>>& hojas) {
  lxw_workbook* l = workbook_new(QFile::encodeName(ruta).constData());
  lxw_format* fecha = workbook_add_format(l);
  format_set_num_format(fecha, "dd/mm/yyyy");
  for (const auto& [nombre, filas] : hojas) {
    lxw_worksheet* h = workbook_add_worksheet(l, nombre.toUtf8().constData());
    for (size_t f = 0; f < filas.size(); ++f)
      for (size_t c = 0; c < filas[f].size(); ++c) {
        const QVariant& v = filas[f][c];
        const lxw_row_t fila = lxw_row_t(f);
        const lxw_col_t col = lxw_col_t(c);
        if (v.isNull()) continue;
        if (v.typeId() == QMetaType::QDate) {
          const QDate d = v.toDate();
          const QByteArray formula = "=DATE(" + QByteArray::number(d.year()) + "," + QByteArray::number(d.month()) +
                                     "," + QByteArray::number(d.day()) + ")";
          worksheet_write_formula_num(h, fila, col, formula.constData(), fecha,
                                      double(QDate(1899, 12, 30).daysTo(d)));
        } else if (v.typeId() == QMetaType::QString) {
          const QByteArray t = v.toString().toUtf8();
          const QByteArray formula = "=\"" + QByteArray(t).replace("\"", "\"\"") + "\"";
          worksheet_write_formula_str(h, fila, col, formula.constData(), nullptr, t.constData());
        } else {
          const QByteArray formula = "=" + QByteArray::number(v.toDouble(), 'g', 17) + "+0";
          worksheet_write_formula_num(h, fila, col, formula.constData(), nullptr, v.toDouble());
        }
      }
  }
  workbook_close(l);
}

}  // namespace libro_prueba
