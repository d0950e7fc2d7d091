#pragma once
// "Caja de la Empresa": the company cash book. A modeless window over
// FrmCajaEmpLogica: the filters (dates and employee), the grid of the book
// with its filter bar, the totals, the entry frame of one line and the
// record toolbar (add, modify, delete, filter, print, "V Previa", save,
// exit); the menu "Carga Masiva" opens the bulk collection. The main windows
// open it once through Abre().

#include "cash/FrmCajaEmpLogica.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
namespace TnControl {
class TnEntrada;
class txtLetras;
class txtNum;
}
namespace TnControl1 {
class Tntool;
}
namespace ui::grid {
class TnGrid;
}

class FrmCajaEmp : public QDialog {
  Q_OBJECT
 public:
  explicit FrmCajaEmp(QWidget* parent = nullptr);

  FrmCajaEmpLogica& logica() { return logica_; }
  // Opening: today to today, employee "0", the list loaded.
  void Inicia();
  // Reloads the list ordered by a grid column (0: newest date first).
  void CargaCaja(int orden);
  // The current row of the grid (none: null).
  bool LineaActual(FrmCajaEmpLogica::Linea& l) const;

  ui::grid::TnGrid* GCaja = nullptr;
  TnControl1::Tntool* TnTool1 = nullptr;
  TnControl::txtLetras *txtFInicio = nullptr, *txtFFin = nullptr, *txtEmpIni = nullptr;
  QLabel *txtSDebe = nullptr, *txtSHaber = nullptr, *txtSaldo = nullptr, *lblOper = nullptr, *Lblmensa = nullptr;
  QCheckBox* chkAcumula = nullptr;
  QGroupBox* fraDat = nullptr;
  TnControl::txtLetras *Txtfec = nullptr, *txtOper = nullptr, *Txtcon = nullptr, *txtTitular = nullptr,
                       *txtET = nullptr, *txtConta = nullptr, *txtCtaCtb = nullptr;
  TnControl::txtNum *Txtdebe = nullptr, *Txthaber = nullptr;
  QMenu* mnuEmergente = nullptr;

  void Anadir();
  void Modificar();
  void Borrar();
  void Filtrar();
  void Imprimir();
  void VistaPrevia();
  void Grabar();
  // The toolbar's "Salir" leaves at the first click whatever box has the
  // focus; Esc (`conTeclado`) in a filter box typed into first leaves the
  // filter for the grid.
  void Salir(bool conTeclado = false);
  void CargaMasiva();

  // The main windows' menu item "Caja &Empresa": one window, shown modeless.
  static void Abre();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void muestraLinea();
  void leeCampos();
  void muestraTotales();
  void ponFoco();
  void posiciona(const QString& campo, const QString& valor);
  void filaCambiada();
  void enter(QObject* campo);
  void filtroCambiado(TnControl::TnEntrada* campo);
  FrmCajaEmpLogica logica_;
  QString valorFiltro_;
  QWidget* marcoTotales_ = nullptr;
};
