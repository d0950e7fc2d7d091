#pragma once
// "Entrada de Caja de agentes": the employees' cash book. The list of a
// period and a range of employees over every origin (its own lines, the
// company cash book, case-file fees, payments on account), its totals, the
// entry line of a line of Caja, collections and payments of invoices through
// the cash operation dialog, deletion, the grid print, the report listing and
// the cash close. The logic lives in FrmCajaLogica; the window only shows it.
// One instance, modeless (Abre).

#include "cash/FrmCajaLogica.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
}  // namespace TnControl
namespace TnControl1 {
class Tntool;
}
namespace ui::grid {
class TnGrid;
}

class FrmCaja : public QDialog {
  Q_OBJECT
 public:
  explicit FrmCaja(QWidget* parent = nullptr);

  FrmCajaLogica& logica() { return logica_; }
  // The one window, created when missing, shown modeless.
  static FrmCaja* Abre(QWidget* parent = nullptr);

  // Load: today, employees 1 to 999.
  void Carga();
  void CargaGrid(int orden = 0);

  TnControl::txtFec *txtFInicio = nullptr, *txtFFin = nullptr;
  TnControl::txtLetras *txtEmpIni = nullptr, *txtEmpFin = nullptr;
  ui::grid::TnGrid* GCaja = nullptr;
  QLabel *lblMenOrd = nullptr, *lblDebe = nullptr, *lblHaber = nullptr, *lblSaldo = nullptr, *Lblmensa = nullptr;
  QLineEdit *txtSDebe = nullptr, *txtSHaber = nullptr, *txtSaldo = nullptr;
  TnControl1::Tntool* TnTool1 = nullptr;
  QMenu* Emer = nullptr;
  QGroupBox* fraDat = nullptr;
  TnControl::txtLetras *Txtfec = nullptr, *Txtcodage = nullptr, *Txtage = nullptr, *txtOper = nullptr,
                       *Txtcon = nullptr, *txtET = nullptr, *txtConta = nullptr, *txtCtaCtb = nullptr;
  TnControl::txtNum *Txtdebe = nullptr, *Txthaber = nullptr;

  void Anadir();
  void Modificar();
  void Borrar();
  void Filtrar();
  void ImprimeListado();
  void ImprimeGrid(bool preview);
  void Cierre();
  // The toolbar's "Salir" leaves at the first click whatever box has the
  // focus; Esc (`conTeclado`) in a filter box typed into first leaves the
  // filter for the grid.
  void Salir(bool conTeclado = false);
  // Esc and the window's close button go through Exit.
  void reject() override { Salir(true); }
  // Enter in a field of the entry line or a filter field: false when swallowed.
  bool Enter(QObject* campo);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  std::uint8_t digitosCuenta();
  void muestra();
  void muestraMensaje();
  void leeCampos();
  void ponCampos();
  void foco();
  bool enFiltro() const;
  bool filtroTecleado() const;
  int seleccionadas() const;
  FrmCajaLogica logica_;
  QString mensajeGuardado_;
  QString valorEntrada_;
};
