#pragma once
// "Desglose de Recibos": the invoices of one grouped line of the remittance in
// preparation, and taking one out of the group (FrmRecAgrLogica). The
// remittance review sets CodCli, NumLin, PorAgente and the line's name, and
// shows it modally.

#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui::grid {
class TnGrid;
}

namespace collections {

class frmRecAgr : public QDialog {
  Q_OBJECT
 public:
  explicit frmRecAgr(QWidget* parent = nullptr);

  std::int32_t CodCli = 0;
  std::int32_t NumLin = 0;
  bool PorAgente = false;
  QLabel* lblCliente() const { return cliente_; }

  // The load step (after the properties are set).
  void CargaZerorivu();
  // cmdEliminar: takes the current invoice out of the group.
  void Eliminar();

  ui::grid::TnGrid* Gsop() const { return grid_; }
  QLineEdit* Ttot() const { return tot_; }
  QPushButton* cmdEliminar() const { return eliminar_; }

 private:
  ui::grid::TnGrid* grid_;
  QLineEdit* tot_;
  QLabel* cliente_;
  QPushButton* eliminar_;
};

}  // namespace collections
