#pragma once
// The windows over AlbaranesListadosLogica: "Totales Albaranes" and
// "Listado Control Albaranes" / "Listado Control Presupuestos". The
// delivery-note window opens them with its kind and party.

#include "invoicing/listings/AlbaranesListadosLogica.h"
#include "invoicing/listings/MarcoListado.h"

#include <array>

class QCheckBox;
class QLabel;
class QRadioButton;
class QWidget;
namespace TnControl {
class txtLetras;
class txtFec;
}  // namespace TnControl

class frmTotAlb : public listados::VentanaListado {
  Q_OBJECT
 public:
  static frmTotAlb* Abre(const QString& tipo, const QString& tpAlb, QWidget* parent = nullptr);
  frmTotAlb(const QString& tipo, const QString& tpAlb, QWidget* parent = nullptr);
  listados::frmTotAlbLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void Listar(bool preliminar);

  std::array<QRadioButton*, 2> optListado{};
  std::array<TnControl::txtLetras*, 2> txtCli{}, Txtcon{};
  std::array<TnControl::txtFec*, 2> Txtfec{};
  QCheckBox *chkImportes = nullptr, *chkDesCon = nullptr;

 private:
  listados::frmTotAlbLogica logica_;
  bool mostrando_ = false;
};

class frmLConAlb : public listados::VentanaListado {
  Q_OBJECT
 public:
  static frmLConAlb* Abre(const QString& tipo, QWidget* parent = nullptr);
  explicit frmLConAlb(const QString& tipo, QWidget* parent = nullptr);
  listados::frmLConAlbLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void Listar(bool preliminar);

  std::array<TnControl::txtLetras*, 2> Txtfac{}, txtCli{}, txtEmp{};
  std::array<TnControl::txtFec*, 2> Txtfec{};
  std::array<QCheckBox*, 3> Chkop{};
  QCheckBox *ChkCli = nullptr, *chkEmp = nullptr;
  QWidget* fraDesEmp = nullptr;
  QLabel* Lbltit = nullptr;

 private:
  listados::frmLConAlbLogica logica_;
  bool mostrando_ = false;
};
