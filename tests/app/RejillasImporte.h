#pragma once
// The money columns of the grids of the windows a walk opens: every column
// whose field the engine says comes from a money column of the creation
// scripts (db::importes) shows its rows in the money format ("2,37",
// "128,30", "-1.234,50"), whatever the window did with the column.

#include "db/Importes.h"
#include "ui/grid/TnGrid.h"

#include <functional>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QMetaType>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace rejillas_importe {

struct Revision {
  QStringList mal;   // "entry -> window.grid: heading 'text'" for a text not in the money format
  int columnas = 0;  // money columns seen
  int celdas = 0;    // cells read in the item views a window fills itself
  QStringList vistas;  // "entry -> window.view: rows" of each such view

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
    revisaVistas(donde, ventana);
  }

  // The item views a window fills itself (line tables, pickers, summaries,
  // trees): no cell shows a raw double, anywhere: a number the view shows by
  // its own rules (a double given as the cell's value), a point before one or
  // two decimals ("128.3"), a float's tail ("2,3699999999999997"), two
  // decimals after a thousand without its point ("1234,50": the program's
  // numbers of two decimals group their thousands). And a column that shows
  // money ("2,37") shows every number of it in the money format ("128,30",
  // "1.234,50"; not "128,3").
  void revisaVistas(const QString& donde, QWidget* ventana) {
    static const QRegularExpression dinero(QStringLiteral(R"(^-?\d{1,3}(\.\d{3})*,\d{2}$)"));
    static const QRegularExpression numero(QStringLiteral(R"(^-?\d[\d.]*(,\d+)?$)"));
    static const QRegularExpression crudo(QStringLiteral(R"(^-?\d+\.\d{1,2}$|^-?\d[\d.]*[,.]\d{7,}$|^-?\d{4,},\d{2}$)"));
    for (QAbstractItemView* v : ventana->findChildren<QAbstractItemView*>()) {
      bool deRejilla = false;  // a TnGrid's view: its columns are checked above
      for (QWidget* p = v->parentWidget(); p && p != ventana && !deRejilla; p = p->parentWidget())
        deRejilla = qobject_cast<ui::grid::TnGrid*>(p) != nullptr;
      QAbstractItemModel* m = v->model();
      if (deRejilla || !m || qobject_cast<QHeaderView*>(v)) continue;
      const QString vista = QStringLiteral("%1 -> %2.%3").arg(donde, ventana->objectName(), v->objectName());
      // rows of the top level and of each branch, the first 30 of each level
      std::function<void(const QModelIndex&)> filas = [&](const QModelIndex& padre) {
        const int n = std::min(m->rowCount(padre), 30), cols = m->columnCount(padre);
        for (int c = 0; c < cols; ++c) {
          QStringList textos;
          bool conDinero = false;
          for (int f = 0; f < n; ++f) {
            const QVariant d = m->data(m->index(f, c, padre), Qt::DisplayRole);
            ++celdas;
            const QString t = d.toString().trimmed();
            const int tipo = d.metaType().id();
            if (tipo == QMetaType::Double || tipo == QMetaType::Float) {
              mal << QStringLiteral("%1: %2 '%3' (a double the view shows by its own rules)")
                         .arg(vista, cabecera(m, c), t);
              return;
            }
            if (crudo.match(t).hasMatch()) {
              mal << QStringLiteral("%1: %2 '%3'").arg(vista, cabecera(m, c), t);
              return;
            }
            if (numero.match(t).hasMatch()) textos << t;
            conDinero = conDinero || dinero.match(t).hasMatch();
          }
          if (conDinero)
            for (const QString& t : textos)
              if (!dinero.match(t).hasMatch()) {
                mal << QStringLiteral("%1: %2 '%3'").arg(vista, cabecera(m, c), t);
                return;
              }
        }
        for (int f = 0; f < n; ++f)
          if (m->hasChildren(m->index(f, 0, padre))) filas(m->index(f, 0, padre));
      };
      vistas << QStringLiteral("%1: %2").arg(vista).arg(m->rowCount());
      filas({});
    }
  }

  static QString cabecera(QAbstractItemModel* m, int c) {
    return m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  }
};

}  // namespace rejillas_importe
