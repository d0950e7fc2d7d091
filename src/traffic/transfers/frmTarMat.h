#pragma once
// "Tarificación de Matriculaciones.": the cost of a vehicle's registration
// before any case file. The registration rate by the emissions heading and
// the community of the company's professional association, the transfer
// tax of a used vehicle (rate 4 once a registration date is given), the
// municipal vehicle tax, fees and charges with VAT and withholding.
// Modeless, one instance; saved quotes are PresTar rows of Tipo 0.

#include "traffic/transfers/VentanaTarificacion.h"

class QComboBox;

class frmTarMat : public VentanaTarificacion {
  Q_OBJECT
 public:
  explicit frmTarMat(QWidget* parent = nullptr);
  static frmTarMat* Abre();

  tarificacion::Presupuesto Lee() const override;
  void Muestra(const tarificacion::Presupuesto& p) override;
  void Recalcula() override;
  void LimpiaDatos() override;
  // The registration rate from the heading, then the amounts.
  void AplicaEpigrafe();

  QComboBox* cboCombus = nullptr;
  TnControl::txtLetras* txtEpigrafe = nullptr;
  TnControl::txtNum *txtGraTrans = nullptr, *txtCMatr = nullptr, *TXTIVTM = nullptr;

 protected:
  void FechaCambiada(const QDate& anterior) override;
  void CargaVehiculo(int codigo) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QString epigrafeAnterior_;
};
