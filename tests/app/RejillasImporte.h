#pragma once
// The money columns of the grids of the windows a walk opens: every column
// whose field the engine says comes from a money column of the creation
// scripts (db::importes) shows its rows in the money format ("2,37",
// "128,30", "-1.234,50"), whatever the window did with the column.

#include "db/Importes.h"
#include "ui/grid/TnGrid.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace rejillas_importe {

struct Revision {
  QStringList mal;   // "entry -> window.grid: heading 'text'" for a text not in the money format
  int columnas = 0;  // money columns seen

  void revisa(const QString& donde, QWidget* ventana) {
    if (!ventana) return;
    static const QRegularExpression dinero(QStringLiteral(R"(^-?\d{1,3}(\.\d{3})*,\d{2}$)"));
    for (ui::grid::TnGrid* g : ventana->findChildren<ui::grid::TnGrid*>()) {
      const db::Recordset* rs = g->modelo()->recordset();
      if (!rs) continue;
      for (int c = 0; c < g->columnas(); ++c) {
        const int campo = g->modelo()->campoDeColumna(c);
        if (campo < 0 || !g->columna(c).visible) continue;
        const db::Column& f = rs->field(campo);
        if (f.baseColumn.isEmpty() || !db::importes::esImporte(f.baseTable, f.baseColumn)) continue;
        ++columnas;
        // its rows, and amounts as the column would show them (a list may be empty)
        QStringList textos = {g->modelo()->textoDe(-1234.5, c), g->modelo()->textoDe(2.3699999999999997, c)};
        for (int fila = 0; fila < std::min(g->filas(), 30); ++fila) textos << g->modelo()->texto(fila, c);
        for (const QString& t : textos) {
          if (t.isEmpty() || dinero.match(t).hasMatch()) continue;
          mal << QStringLiteral("%1 -> %2.%3: %4 '%5'")
                     .arg(donde, ventana->objectName(), g->objectName(),
                          g->modelo()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), t);
          break;
        }
      }
    }
  }
};

}  // namespace rejillas_importe
