#pragma once
// "Configuración contable de series.": the centre (accounting program) or the
// activity (estimation program) that receives the postings of each series.
// The posting set-up opens it modally: frmConfSer::Abre(cemp, aplicacion, codApli).

#include <QDialog>

#include "invoicing/masters/frmConfSerLogica.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TnTool;
namespace ui::grid {
class TnGrid;
}

class frmConfSer : public QDialog {
  Q_OBJECT
 public:
  frmConfSer(std::int32_t cemp, const QString& aplicacion, std::int32_t codApli, QWidget* parent = nullptr);
  static void Abre(std::int32_t cemp, const QString& aplicacion, std::int32_t codApli, QWidget* parent = nullptr);

  void CargaSeries();
  void ModoEdicion(const QString& modo);
  bool GrabaCentro();
  void Salir();

  ui::grid::TnGrid* Gser = nullptr;
  QGroupBox* FraDatos = nullptr;
  QLineEdit* TCentro = nullptr;
  TnTool* TnTool1 = nullptr;
  QLabel* TnAyu = nullptr;

 protected:
  void reject() override { Salir(); }

 private:
  frmConfSerLogica l_;
  QVariant centroLeido_;  // the centre of the series being modified, as shown
};
