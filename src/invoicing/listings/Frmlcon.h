#pragma once
// "Listado de conceptos asignados a Clientes.": ranges, concept,
// periodicity, dates and the variants over FrmlconLogica.

#include "invoicing/listings/FrmlconLogica.h"
#include "invoicing/listings/MarcoListado.h"

#include <array>

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;
class QWidget;
namespace TnControl {
class txtLetras;
class txtFec;
class txtNum;
class TnCheck;
}  // namespace TnControl

class Frmlcon : public listados::VentanaListado {
  Q_OBJECT
 public:
  static Frmlcon* Abre(QWidget* parent = nullptr);
  explicit Frmlcon(QWidget* parent = nullptr);
  listados::FrmlconLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void Listar(bool preliminar);

  std::array<TnControl::txtLetras*, 2> Txtcli{}, Txtage{};
  TnControl::txtNum *txtSec1 = nullptr, *txtSec2 = nullptr;
  TnControl::TnCheck *ChkTodos = nullptr, *chkImpMens = nullptr, *ChkDatAux = nullptr, *ChkDatBanco = nullptr;
  QCheckBox* chkTornal = nullptr;
  QComboBox *Cmbcon = nullptr, *cmbFact = nullptr;
  QListWidget* Lstper = nullptr;
  std::array<QRadioButton*, 3> OptPer{};
  std::array<QRadioButton*, 2> Optord{};
  std::array<TnControl::txtFec*, 2> Txtfec{};
  QWidget* bloqueDestino = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  listados::FrmlconLogica logica_;
};
