#pragma once
// "Tarificación de Transferencias": the cost of a used vehicle's transfer,
// without a case file. The valuation by the depreciation table, the rate of
// the transfer's province (or a fixed quota) from the rate routine, the
// fees, charges and professional fees with VAT and withholding. Modeless,
// one instance; saved quotes are PresTar rows of Tipo 1.
//
// The recalculation shows its "calculating" indicator for a moment on a
// timer; a recalculation asked while it shows runs when it goes.

#include "traffic/transfers/VentanaTarificacion.h"

class QTimer;

class frmTarTrans : public VentanaTarificacion {
  Q_OBJECT
 public:
  explicit frmTarTrans(QWidget* parent = nullptr);
  static frmTarTrans* Abre();

  tarificacion::Presupuesto Lee() const override;
  void Muestra(const tarificacion::Presupuesto& p) override;
  void Recalcula() override;
  void LimpiaDatos() override;
  // The data check (only while shown); false after its message.
  bool ValidaDatos();
  // The province check: the name beside the code; false after its message.
  bool ValidaProvincia();
  // "Recalcular importes": the manual rate forgotten.
  void RecalcularImportes();
  bool Ocupado() const { return ocupado_; }

  TnControl::txtNum *txtKW = nullptr;
  TnControl::txtLetras *txtCProv = nullptr, *txtNomProv = nullptr, *txtCuotafija = nullptr;
  QLabel* PicCalculo = nullptr;
  TnControl::TnBoton* ImgRecalcular = nullptr;
  bool TipoManual = false;

 protected:
  void FechaCambiada(const QDate& anterior) override;
  void CargaVehiculo(int codigo) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QTimer* pausa_ = nullptr;
  bool ocupado_ = false, pendiente_ = false, primera_ = true;
  int provinciaAnterior_ = 0;
  double gravamenAnterior_ = 0;
};
