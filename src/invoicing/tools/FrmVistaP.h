#pragma once
// The emission preview: the rows of one statement in a read-only grid, column
// totals under the listed columns (shown in the line under the grid), hidden
// columns, an optional fixed-pitch font, printing, and a double-click that
// shows the row's invoice in the invoice window. Modal.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>

class QLabel;
namespace ui::grid {
class TnGrid;
}

class FrmVistaP : public QDialog {
  Q_OBJECT
 public:
  struct Ventanas {
    // The invoice window loads that invoice and keeps the preview row.
    std::function<void(std::int32_t numero, const QString& serie, std::int16_t ejer, std::int32_t linea)> AbreDuderea;
  };
  static Ventanas& Aperturas();

  explicit FrmVistaP(QWidget* parent = nullptr);
  QString Titulo, NCon, Ordat, ColSum, Courier, OcultaCol;
  std::int32_t Linea = 0;

  // Load: caption, data, hidden columns, the row of Linea. False when the
  // statement failed (the error has been reported) or gave no row.
  bool Carga();
  void CDatos(const QString& cadena, const QString& sentencia);
  void OcultaColumnas();
  // The totals of the listed columns; empty when none.
  QString SumaCol(const QString& lista);
  void DobleClick();
  void Imprimir();
  ui::grid::TnGrid* GVistaP() const { return grid_; }
  QLabel* Totales() const { return totales_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  ui::grid::TnGrid* grid_;
  QLabel* totales_;
  bool cargada_ = false;
};
