#pragma once
// The program's data grid: the grid and its data control in one widget.
//
// A window gives it a connection (a connection string, or an open
// db::Connection) and a statement (Abrir), optionally its columns
// (setColumnas; by default every field of the statement, headed by its
// alias). The grid runs the statement through the data layer and shows the
// recordset through a table model (GridModelo): no widget or item per row.
// It keeps the current row in step with its recordset (Recordset() is at the
// grid's current row, as a bound data control is) and raises FilaCambiada.
//
// The filter bar under the headings holds one cell per column. A change of a
// cell rebuilds the statement (ComGrid::ConstruirFiltro, from the statement
// now shown), runs it, and goes back to the statement shown before when it
// finds no row. Up on the first row goes into the filter bar, Down comes back
// into the rows, F3 jumps to the first cell; the heading of the column being
// searched turns magenta, the others dark blue. A click on a heading raises
// HeadClick; with setOrdenAlPulsar(true) the grid also sorts by that column
// itself (ascending, then descending...), arrows in the heading.
//
// ImprimirGrid prints or previews the rows with the page header and the
// "Página: n" footer; PrepararGrid gives the program's colours.

#include "db/Database.h"
#include "db/RecordSave.h"
#include "ui/grid/ComGrid.h"
#include "ui/grid/GridModelo.h"

#include <QTableView>
#include <QWidget>
#include <memory>

class QLineEdit;
class QPrinter;

namespace ui::grid {

class VistaGrid;

class TnGrid : public QWidget {
  Q_OBJECT
 public:
  explicit TnGrid(QWidget* parent = nullptr);
  ~TnGrid() override;

  // ---- data ------------------------------------------------------------------
  // Where the statements run: a connection string (the shared connection of
  // that string) or an open connection that outlives the grid.
  void setCadena(const QString& cadena);
  void setConexion(db::Connection* conexion);
  db::Connection& conexion();

  // Runs the statement and shows its rows (the window's own statement, the
  // record source). Errors of the data layer reach the caller; the rows shown
  // before stay.
  void Abrir(const QString& sentencia);
  // Values bound to the "?" of every statement the grid runs from now on (the
  // one opened, its filtered and sorted forms): the filter bar rebuilds the
  // statement text and the values stay bound, never written into the text.
  void setParametros(const db::Params& valores) { parametros_ = valores; }
  const db::Params& Parametros() const { return parametros_; }
  // Runs the statement shown again.
  void Refrescar();
  QString RecordSource() const { return recordSource_; }
  db::Recordset& Recordset();  // an empty closed recordset before the first Abrir
  GridModelo* modelo() const { return modelo_; }
  QTableView* vista() const;

  // ---- columns -----------------------------------------------------------------
  void setColumnas(std::vector<ColumnaGrid> columnas);
  int columnas() const;
  ColumnaGrid& columna(int c) { return modelo_->columna(c); }
  // Column alignment codes "D,I,C": see FElegir (codes before the last comma).
  void AplicarAlineaciones(const QString& codigos);
  // Columns sized to their content (`ancho` -1) take the width of their
  // heading and of the longest value among the rows in view and the nearest
  // ones (64 rows in all; the first ones of a grid not shown yet). The grid
  // runs it itself once it has loaded its rows, on a reload and when it is
  // first shown; a filter only widens them. Columns with a stated width take
  // at least that width (in pixels of the design font, at the font in use),
  // wider where their heading or values need it; a column the user resized
  // (dragging its divider) keeps its width while the grid lives. A width the window's own code set stays on the grid's
  // reloads; an explicit call measures that column again.
  void AjustarColumnas();
  // A width in pixels of the windows' design font (9 points) at the grid's
  // font: a window that sets a column's width in those pixels (the view's
  // setColumnWidth) passes it through here, once; a width read back from
  // the view is already at the font in use.
  int AnchoALaFuente(int ancho) const;
  // The width the grid takes to show `columnas` pixels of columns beside its
  // row header and its vertical scroll bar, within its frame: a window that
  // gives its grid that least width never has a heading under the bar.
  int AnchoParaColumnas(int columnas) const;
  // The stated widths of its shown columns, at the font in use.
  int AnchoDicho() const;

  // ---- current row -------------------------------------------------------------
  int filas() const;
  int Row() const;                 // 0-based current row; -1 when none
  void setRow(int fila);
  // Leaves the rows past the last one (no current row; the recordset at EOF).
  void FueraDeFilas();
  int Col() const { return colActual_; }
  void setCol(int col);
  QVariant valor(int columna) const;               // current row
  QVariant valor(const QString& campo) const;      // current row, by field name
  // The identity of `tabla`'s record on the current row as the grid loaded
  // it (db::identityColumn, which the grid's statement lists): what a
  // deletion from the row holds, so a record made under the number after
  // the load is not taken for the one the user saw.
  db::Record identidadDeFila(const QString& tabla) const;
  QString texto(int columna) const;                // as shown

  // ---- filter bar ---------------------------------------------------------------
  enum class ModoFiltro { AlEscribir, AlPulsarEnter, Manual };
  void setModoFiltro(ModoFiltro m) { modoFiltro_ = m; }
  void setComparaTexto(bool b) { comparaTexto_ = b; }
  void setFilterBar(bool visible);
  bool FilterBar() const { return barraVisible_; }
  QString FilterText(int col) const;
  void setFilterText(int col, const QString& texto);
  QLineEdit* celdaFiltro(int col) const;
  bool EnBarraFiltro() const;      // the cursor is in a filter cell
  // Applies the filter cells to the statement shown (ComGrid.FiltrarGrid).
  void FiltrarGrid();
  // Empties every cell and shows the rows of the statement shown before any
  // filter (ComGrid.AnularFiltro).
  void AnularFiltro();
  // Empties the cells, headings back to the button-text colour, whole-row
  // marquee; the statement is not touched (ComGrid.LimpiarFiltro).
  void LimpiarFiltro();
  // Shows the filter bar and puts the cursor into its first cell, when there
  // are rows (ComGrid.ActivarFiltro).
  void ActivarFiltro();
  // Puts the cursor into the filter cell of a column.
  void EntrarFiltro(int col);
  // Puts the cursor into the rows (current row, or the first).
  void EntrarFilas();

  // Marquee style: 6 floating editor (filter bar), 3 whole row highlighted.
  int MarqueeStyle() const { return marquee_; }
  void setMarqueeStyle(int estilo);
  // Heading text colour of a column (filter-bar look).
  QColor ColorCabecera(int col) const { return modelo_->colorCabecera(col); }
  void setColorCabecera(int col, const QColor& color) { modelo_->setColorCabecera(col, color); }

  // ---- sort ------------------------------------------------------------------------
  // Direction for the caller's ORDER BY: with toggle, the column's mark moves
  // ("A" -> "D" gives "Desc", anything else -> "A" gives ""), the arrow shows
  // in its heading and every other column loses its mark; without toggle the
  // column's current direction, "DESC" or "".
  QString OrdenarRecordset(int col, bool toggle);
  QString SentidoOrden(int col) const;
  void LimpiarOrden();
  QString MarcaOrden(int col) const;
  void setOrdenAlPulsar(bool b) { ordenAlPulsar_ = b; }

  // ---- look and print --------------------------------------------------------------
  // Colours and dividers (scheme 0-5, see ComGrid::ColoresEsquema).
  void PrepararGrid(int split, bool alternas, int esquema, bool variante);
  // Prints (page set-up dialog first; cancel prints nothing) or previews
  // (maximised, 90 %). Orientation "V" portrait, anything else landscape,
  // unless the printer is already landscape; the printer's orientation is
  // set back afterwards. Returns false when nothing was printed.
  bool ImprimirGrid(bool preview, const QString& caption, const QString& cabecera, const QString& orientacion);
  // The grid's printer settings (kept between prints, as the grid's own).
  QPrinter& Impresora();
  // Paints every page on the printer (no dialog); the number of pages.
  int PintarPaginas(QPrinter& impresora, const QString& cabecera);

 Q_SIGNALS:
  void FilaCambiada(int fila);                      // RowColChange, new current row
  void CeldaCambiada(int filaPrevia, int colPrevia);  // RowColChange with the previous cell
  void FilterChange();                              // a filter cell's text changed
  void HeadClick(int col);
  void DobleClick();
  void TeclaEnter();                                // Enter in the rows
  // Every key pressed in the grid, before it acts; setting KeyCode to 0 consumes it.
  void KeyDown(int& KeyCode, int Shift);
  void Refrescado();                                // a statement was run and shown
  void FocoRecibido();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  friend class VistaGrid;
  void ejecuta(const QString& sentencia);
  void ajusta(bool soloEnsanchar, bool aPeticion);
  void alRedimensionar(int col, int antes, int ahora);
  void alCambiarFila(const QModelIndex& actual, const QModelIndex& previo);
  void alPulsarCabecera(int col);
  void reconstruyeBarra();
  void colocaBarra();
  bool teclaEnVista(QKeyEvent* k);
  bool teclaEnCelda(int col, QKeyEvent* k);
  void miraFiltro(int previa);
  int altoBarra() const;

  GridModelo* modelo_;
  VistaGrid* vista_;
  QWidget* barra_;
  std::vector<QLineEdit*> celdas_;
  QString cadena_;
  db::Connection* conexion_ = nullptr;
  QString recordSource_;
  // The money fields of the last statement (a function of its text and of
  // its fields with the table and column each comes from), kept for the next
  // opening of that text.
  struct ImportesDeSentencia {
    QString sentencia;
    QStringList campos;
    QStringList bases;  // each field's table and column
    QSet<QString> importes;
  } importesDeSentencia_;
  db::Params parametros_;
  db::Recordset vacio_;
  std::unique_ptr<QPrinter> impresora_;
  std::vector<QString> marcas_;
  ModoFiltro modoFiltro_ = ModoFiltro::AlEscribir;
  bool comparaTexto_ = false;
  bool barraVisible_ = true;
  bool ordenAlPulsar_ = false;
  bool filtrando_ = false;
  bool ajustando_ = false;        // the grid's own sizing pass is running
  bool mostrado_ = false;
  // Who set a column's width outside the grid's pass: the window's code
  // (kVentana, kept on reloads) or the user's mouse (kUsuario, always kept).
  enum Fijada : char { kLibre, kVentana, kUsuario };
  std::vector<Fijada> fijadas_;
  // Each column's width as the last fit measured it, with a digest of what
  // the measure read (the texts and images of the rows it samples, the
  // heading, the font): a reopening that shows the same takes it again
  // without laying every text out anew.
  struct Medida {
    size_t huella = 0;
    int ancho = -1;
  };
  std::vector<Medida> medidas_;
  size_t huellaColumna(int col) const;
  struct FuenteMedida {
    QFont fuente;
    QString clave;
  };
  mutable FuenteMedida fuenteMedida_;
  const QString& claveFuente() const;
  bool ratonEnCabecera_ = false;  // a button is down on the headings
  int marquee_ = 3;
  int colActual_ = 0;
  int filaAviso_ = -2;
};

}  // namespace ui::grid
