#pragma once
// "Listado de código Bic / Swift": the BIC table of the maker's catalog, with
// the grid's filter bar, sort by column, print, add and modify (rows are never
// deleted here). Opened modally from the company chooser. Rules in
// FrmMantBicLogica.

#include "collections/bancos/FrmMantBicLogica.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class TnTool;
namespace ui::grid {
class TnGrid;
}

namespace collections {

class FrmMantBic : public QDialog {
  Q_OBJECT
 public:
  explicit FrmMantBic(QWidget* parent = nullptr);
  static void Abre();

  ui::grid::TnGrid* GTop() const { return grid_; }
  QLineEdit* txtBan() const { return ban_; }
  QLineEdit* Txtdes() const { return des_; }
  QLineEdit* TxtBic() const { return bic_; }
  bool Anadiendo() const { return anadiendo_; }
  bool Editando() const;

  void CargaBics(int columna, bool cambiar);
  // "A" add, "M" modify, "B" browse.
  void CambiaModo(const QString& modo);
  void QuitaFiltro();
  bool GrabaBic();
  void Salir();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  TnTool* tool_;
  ui::grid::TnGrid* grid_;
  QGroupBox* fradat_;
  QLineEdit* ban_;
  QLineEdit* des_;
  QLineEdit* bic_;
  bool anadiendo_ = false;
  FrmMantBicLogica::BicMostrado leido_;  // the row as shown when its edit began
  int columna_ = 0;
  bool descendente_ = true;
};

}  // namespace collections
