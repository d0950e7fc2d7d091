#pragma once
// "Mantenimiento de Porcentajes": the grid of the vehicle-age scale and the
// edit frame of one row. Writes the default scale when the company has none.
// Two states: browsing (grid enabled, frame hidden) and editing one row.

#include <QDialog>

class TnTool;
class QFrame;
namespace TnControl {
class txtNum;
}
namespace ui::grid {
class TnGrid;
}

class frmPorcent : public QDialog {
  Q_OBJECT
 public:
  // The one instance, shown modeless (created on first use, released when closed).
  static frmPorcent* Abre(QWidget* parent = nullptr);

  explicit frmPorcent(QWidget* parent = nullptr);

  void CargaRejilla();
  // "M" edits the grid's current row, "B" browses.
  void CambiaModo(const QString& modo);
  // Saves the row being edited; false (and still editing) when it failed.
  bool GrabaPorcentaje();
  void Borrar();
  void Salir();

  ui::grid::TnGrid* dbGrid() const { return grid_; }
  TnTool* TnTool1() const { return tool_; }
  QFrame* fraDat() const { return frame_; }
  TnControl::txtNum* txtAños() const { return años_; }
  TnControl::txtNum* txtPorcen() const { return porcen_; }
  bool Editando() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // The grid takes the width of its columns, its row header and the vertical
  // scroll bar, so the last heading is never under the bar.
  void AnchoRejilla();
  ui::grid::TnGrid* grid_ = nullptr;
  TnTool* tool_ = nullptr;
  QFrame* frame_ = nullptr;
  TnControl::txtNum* años_ = nullptr;
  TnControl::txtNum* porcen_ = nullptr;
  double leido_ = 0;  // the percentage being modified, as the grid showed it
};
