#pragma once
// A workbook for the import tests, written by ModOffice::LibroExcel: one or
// more sheets, each a list of rows from row 1, each row its cells from
// column 1 (null: empty).

#include "foundation/ModOffice.h"

#include <QString>
#include <QVariant>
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

}  // namespace libro_prueba
