#pragma once
// The emission preview: the rows of one statement in a read-only grid, column
// totals in the footer under the listed columns, hidden
// columns, an optional fixed-pitch font, printing, and a double-click that
// shows the row's invoice in the invoice window. Modal.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>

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
  // The totals of the listed columns in their footers ("#,##0.00"); no
  // footer when none is listed or there are no rows.
  void SumaCol(const QString& lista);
  // The footer of a column: its total, empty when it has none.
  QString Pie(int columna) const;
  QWidget* Pies() const { return pie_; }
  void DobleClick();
  void Imprimir();
  ui::grid::TnGrid* GVistaP() const { return grid_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void colocaPies();
  ui::grid::TnGrid* grid_;
  QWidget* pie_;
  std::map<int, QLabel*> pies_;
  bool cargada_ = false;
};
