#pragma once
// "Listado de Previsión de Cobros": the prompts of LCobros (periodicities,
// month, charge day, concept, client and agent ranges) and its mail merge.

#include "invoicing/charges/ListadosCargosLogica.h"
#include "invoicing/listings/MarcoListado.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class FrmLCobros : public listados::VentanaListado {
  Q_OBJECT
 public:
  static FrmLCobros* Abre(QWidget* parent = nullptr);
  explicit FrmLCobros(QWidget* parent = nullptr);
  void ValoresIniciales();
  LCobros::Opciones Recoge() const;
  bool HacerListado(bool preliminar);
  long long Combinar();

  std::array<QCheckBox*, 7> ChkPer{};
  QSpinBox *Txtmes = nullptr, *txtDRef = nullptr;
  QLabel* Label5 = nullptr;
  QCheckBox *ChkTodos = nullptr, *Chksaca = nullptr, *ChksacaCli = nullptr, *chkTot = nullptr,
            *chkDuplicados = nullptr, *chkTornal = nullptr;
  QComboBox* Cmbcon = nullptr;
  std::array<QLineEdit*, 2> Txtcli{}, TxtAge{};
  QLabel* lblIni = nullptr;
  QPushButton* Cmdcombinar = nullptr;

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
};
