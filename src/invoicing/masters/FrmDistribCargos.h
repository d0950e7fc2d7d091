#pragma once
// "Distribución de cargos": the community charges of one state, their
// maintenance, the marks and the distribution among the clients; and
// "Cargos a Clientes" (frmMuestraCargos), the list of pending client charges
// that the periodic invoicing shows before it goes on.

#include "invoicing/masters/CargosComu.h"

#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace TnControl {
class txtNum;
}
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class TnTool;
namespace ui::grid {
class TnGrid;
}

class FrmDistribCargos : public QWidget {
  Q_OBJECT
 public:
  explicit FrmDistribCargos(QWidget* parent = nullptr);
  ~FrmDistribCargos() override;

  void CargaCargos();
  void CambiaModo(const QString& modo);
  bool GrabaCargo();
  void MarcaCargo();
  void Borra();
  void Distribuye();
  void Salir();

  ui::grid::TnGrid* tdbgCar = nullptr;
  QComboBox* cmbEstado = nullptr;
  QGroupBox* fraDat = nullptr;
  QLineEdit *txtCodCar = nullptr, *txtDesCar = nullptr, *txtPlazoCar = nullptr;
  TnControl::txtNum* txtImpCar = nullptr;
  QDateEdit* TxtFecIniCar = nullptr;
  QLabel* Lblmensa = nullptr;
  TnTool* TnTool1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void Posiciona(std::int32_t cod);
  bool anadiendo_ = false;
  std::int32_t codigoActual_ = 0;
  std::optional<CargosComu::Cargo> cargado_;  // the charge being modified, as loaded
  bool desmarcado_ = false;
};

class frmMuestraCargos : public QDialog {
  Q_OBJECT
 public:
  explicit frmMuestraCargos(QWidget* parent = nullptr);
  QString Sql;  // set before showing
  QString Tag;  // "ESC" when cancelled
  int exec() override;
  ui::grid::TnGrid* tdbgCar = nullptr;
  TnTool* ToolFac = nullptr;
};
