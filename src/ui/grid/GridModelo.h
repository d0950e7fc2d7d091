#pragma once
// The table model of the grid: a read-only view of a db::Recordset (which
// holds every row once the statement has run). Nothing is copied or built per
// row of the result: data() reads the recordset's row and formats the one cell
// asked for, so a list of any length opens as fast as its statement runs. The
// view asks each painted cell several times (its text, its alignment, its size
// for the column's width): the rows lately asked keep their values and texts,
// so each cell is converted and formatted once.

#include "db/Database.h"

#include <QAbstractTableModel>
#include <functional>
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QSet>
#include <vector>

namespace ui::grid {

// One column of the grid, as the window sets it up. A column shows one field
// of the recordset (by name); the defaults come from the statement: every
// field in order, headed by its name (the statement's alias).
struct ColumnaGrid {
  QString campo;                     // field shown (DataField); matched without regard to case
  QString titulo;                    // heading; empty: the field's name
  int ancho = -1;                    // least width in pixels, wider for its content; -1: to its content
  Qt::Alignment alineacion = {};     // empty: general (numbers right, texts left)
  int decimales = -1;                // numbers: fixed decimals with thousands points; -1 as stored
  QHash<QString, QString> valores{}; // a stored value shown by name (0 -> "En Curso")
  bool visible = true;
  QString formato{};                 // a number or date mask (ComGrid::ConMascara); before `decimales`
  // A stored value (blanks trimmed) shown as a picture instead of its text;
  // the text stays as the cell's tooltip.
  QHash<QString, QPixmap> imagenes{};
};

// A column of a field, heading (UTF-8), width in pixels and mask, as the
// windows write their column lists.
ColumnaGrid Columna(const char* campo, const char* titulo, int ancho, const char* formato = "");

class GridModelo : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModelo(QObject* parent = nullptr);

  // Takes a freshly run recordset; the columns stay as they are (a change of
  // data source keeps the layout) unless none were set.
  void setRecordset(db::RecordsetPtr rs);
  db::Recordset* recordset() const { return rs_.get(); }
  db::RecordsetPtr tomaRecordset() { return std::move(rs_); }

  void setColumnas(std::vector<ColumnaGrid> columnas);
  const std::vector<ColumnaGrid>& columnas() const { return columnas_; }
  // The column to change (its format, names, alignment): the texts kept are
  // formatted again.
  ColumnaGrid& columna(int c) {
    olvidaTextos();
    return columnas_[size_t(c)];
  }
  // Columns from the recordset's fields (the default set-up).
  void columnasDelRecordset();
  // The fields (lower case) that hold money: shown "#,##0.00" where their
  // column has no mask and no decimals of its own (ComGrid::CamposImporte).
  void setCamposImporte(QSet<QString> campos);
  bool esImporte(int columna) const;

  // Index in the recordset of column c's field; -1 when the recordset lacks it.
  int campoDeColumna(int c) const;
  QVariant valor(int fila, int columna) const;  // the stored value
  QString texto(int fila, int columna) const;   // the value as shown
  QString textoDe(const QVariant& v, int columna) const { return formatea(v, columna); }  // any value, as column shows it
  const QPixmap* imagen(int fila, int columna) const;  // the picture shown instead, or null

  // Heading text colour of a column; invalid: the grid's scheme colour.
  void setColorCabecera(int c, const QColor& color);
  QColor colorCabecera(int c) const;
  void setColorCabeceraDefecto(const QColor& color);

  // A row's own look (a named grid style): its brushes for Qt::BackgroundRole
  // and Qt::ForegroundRole, or an invalid value for the grid's own.
  std::function<QVariant(int fila, int role)> estiloFila;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  // A row lately asked: its cells' values and, once formatted, their texts.
  struct FilaVista {
    std::vector<QVariant> valores;
    std::vector<QString> textos;
    std::vector<signed char> estado;  // per cell: -1 not read, 0 value read, 1 text formatted too
  };
  const FilaVista* fila(int fila) const;
  QString formatea(const QVariant& v, int columna) const;
  void olvida() const { filas_.clear(); }
  void olvidaTextos() const;
  void mapea();
  mutable QHash<int, FilaVista> filas_;
  db::RecordsetPtr rs_;
  std::vector<ColumnaGrid> columnas_;
  std::vector<int> campos_;          // column -> field index
  std::vector<QColor> colores_;
  QColor colorDefecto_;
  QSet<QString> importes_;
};

}  // namespace ui::grid
