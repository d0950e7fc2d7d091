#pragma once
// "Total Dudereado": the ranges and options of the invoiced-totals listing
// over frmTotFacLogica; the widgets only show its Pantalla.

#include "invoicing/listings/MarcoListado.h"
#include "invoicing/listings/frmTotFacLogica.h"

#include <array>

class QCheckBox;
class QLabel;
class QRadioButton;
namespace TnControl {
class txtLetras;
class txtFec;
class txtNum;
}  // namespace TnControl

class frmTotFac : public listados::VentanaListado {
  Q_OBJECT
 public:
  static frmTotFac* Abre(QWidget* parent = nullptr);
  explicit frmTotFac(QWidget* parent = nullptr, const QDate& hoy = QDate::currentDate());

  listados::frmTotFacLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void HacerListado(bool preliminar);

  std::array<QRadioButton*, 2> optListado{};
  QCheckBox *chkDesCon = nullptr, *chkTot = nullptr, *chkDesFac = nullptr, *chkTotalizar = nullptr,
            *chkImportes = nullptr;
  std::array<TnControl::txtLetras*, 2> Txtcli{}, Txtcon{}, Txtage{};
  std::array<TnControl::txtFec*, 2> Txtfec{};
  TnControl::txtLetras *Txtser1 = nullptr, *Txtser2 = nullptr;
  TnControl::txtNum* txtImp = nullptr;
  QLabel* lblImp = nullptr;
  QLabel* TnAyu = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* Campo(int n) const;
  listados::frmTotFacLogica logica_;
  bool mostrando_ = false;
};
