#pragma once
// "Listado de Cuadro de Gestión": the ranges of FrmLcuaGesLogica, its grid
// with the month totals under it, and its print, preview, view and exit
// buttons.

#include "invoicing/listings/FrmLcuaGesLogica.h"
#include "invoicing/listings/MarcoListado.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
namespace ui::grid {
class TnGrid;
}  // namespace ui::grid
namespace TnControl {
class txtLetras;
class txtFec;
}  // namespace TnControl

class FrmLcuaGes : public listados::VentanaListado {
  Q_OBJECT
 public:
  static FrmLcuaGes* Abre(QWidget* parent = nullptr);
  explicit FrmLcuaGes(QWidget* parent = nullptr, const QDate& hoy = QDate::currentDate());
  listados::FrmLcuaGesLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void HacerListado(char tipo);

  TnControl::txtFec *txtFecIni = nullptr, *txtFecFin = nullptr, *TxtFechaListado = nullptr;
  TnControl::txtLetras *Txtser1 = nullptr, *Txtser2 = nullptr, *txtAgeIni = nullptr, *TxtAgeFin = nullptr;
  QComboBox* CmbTip = nullptr;
  QCheckBox *chkIva = nullptr, *chkAgrAgente = nullptr;
  ui::grid::TnGrid* Grid = nullptr;
  std::array<QLabel*, 12> Pies{};
  TnControl::txtLetras* TxtRes = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  listados::FrmLcuaGesLogica logica_;
};
