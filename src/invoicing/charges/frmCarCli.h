#pragma once
// "Cargos No Periódicos a Clientes": the client charges of the current year
// (CargosCli) or of past years (CargosCliHist) in a grid filtered by state,
// with the entry of one charge, its deletion and reversal, the range panels
// (state, charge date, deletion) and the move of an archived charge back. The
// rules and statements are CarCli's (frmCarCliLogica.h).

#include "invoicing/charges/frmCarCliLogica.h"

#include <QWidget>
#include <cstdint>
#include <vector>

namespace TnControl {
class txtNum;
}
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QToolBar;
class QToolButton;
class QPushButton;
class QTableWidget;
class TnTool;

class frmCarCli : public QWidget {
  Q_OBJECT
 public:
  static frmCarCli* Abre(std::int32_t codCliente, QWidget* parent = nullptr);
  explicit frmCarCli(QWidget* parent = nullptr);

  std::int32_t CodCliente = 0;
  QString Tabla = CarCli::kActual;
  int Orden = 0;

  void Carga();  // loads the window: purge, INI, history, list
  void CargaCargos();
  void CambiaModo(const QString& modo);
  void EnterCliente();
  void EnterConcepto();
  bool GrabaCargo();
  void Borra();
  void Modifica();
  void Anade();
  void CambiaEjercicio(int indice);
  void AbrePanel(QGroupBox* panel);
  void CierraPanel();
  void ActEstado();
  void ActFechaCargo();
  void BorraRango();
  void PasaCargoActual();
  // The history's right-button menu: only on the history and with rows.
  void MenuHistorico(const QPoint& pos);
  // "Cambiar Cargo a Ejercicio actual": the question, then the move back.
  void CambiaCargoActual();
  // The employee of the entry: asked through the picker when chkPedEmp is
  // ticked (nothing chosen: 0 and refused), else 0.
  bool ValidaEmpleado();
  // chkPedEmp's effect: the employee field in the Tab order exactly when the
  // box is ticked; the focus to the grid, or else to the client code.
  void AplicaPedirEmpleado();
  void Salir();
  // Filter bar: one cell per grid column over the grid. ActivaFiltro shows it
  // (only with rows) and puts the cursor in the first cell; every change of a
  // cell filters the list (nothing matching keeps the list shown);
  // QuitaFiltro empties and hides it and reloads the list.
  void ActivaFiltro();
  void FiltraGrid();
  void QuitaFiltro();
  bool FiltroActivo() const;
  QLineEdit* celdaFiltro(int col) const { return celdas_.at(std::size_t(col)); }
  // The description gets the focus: the long description shows when it has
  // text; a description to complete gets a blank and the caret at its end.
  void EntraDescripcion();
  const std::vector<CarCli::Cargo>& Filas() const { return filas_; }

  QComboBox *cmbEjer = nullptr, *Cmbestado = nullptr;
  QCheckBox *chkTot = nullptr, *chkPedEmp = nullptr;
  TnTool* TnTool1 = nullptr;
  // ToolExt: the drop-down button "&Cambiar " with its entries "Estado" and
  // "Fecha de Cargo".
  QToolBar* ToolExt = nullptr;
  QToolButton* cmdCambiar = nullptr;
  QAction *mnuCambiarEstado = nullptr, *mnuCambiarFecha = nullptr;
  QPushButton* mnuBorrRan = nullptr;
  QMenu* mnuemer = nullptr;
  QAction* mnuCambia = nullptr;
  QTableWidget* tdbgCar = nullptr;
  QGroupBox* Datfac = nullptr;
  QLineEdit *txtEjer = nullptr, *txtSerFac = nullptr, *txtNFac = nullptr;
  QPlainTextEdit* txtDescrip = nullptr;
  QLabel *lblDescripcion = nullptr, *lblCargos = nullptr, *Lblmensa = nullptr, *lblTotal = nullptr;
  QGroupBox* fradat = nullptr;
  QLineEdit *txtCodCli = nullptr, *txtCliente = nullptr, *txtCodCon = nullptr, *Txtcon = nullptr, *txtReten = nullptr,
            *Txtsup = nullptr, *TxtFecha = nullptr, *txtEmp = nullptr, *txtEstado = nullptr, *txtCargos = nullptr;
  TnControl::txtNum *txtUnid = nullptr, *txtImporte = nullptr, *txtDto = nullptr, *txtIva = nullptr;
  QGroupBox *PicEstado = nullptr, *PicFechaCargo = nullptr, *PicBorr = nullptr;
  QDateEdit *txtFIni = nullptr, *txtFFin = nullptr, *txtFecCarIni = nullptr, *txtFecCarFin = nullptr,
            *txtFecCarNueva = nullptr, *txtBFIni = nullptr, *txtBFFin = nullptr;
  QLineEdit *txtEstAnt = nullptr, *txtEstNue = nullptr, *txtBEstado = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  std::vector<CarCli::Cargo> filas_;
  bool anadiendo_ = false;
  bool completaDes_ = false;  // the concept's description is to be completed by hand
  bool hayHistorico_ = true;
  // "&Cambiar " stays disabled after choosing the history until the next
  // return to browse mode or closing of a panel.
  bool cambiarBloqueado_ = false;
  CarCli::ClienteCargo cliente_;
  QString supliDefecto_;
  QString cliFoco_, conFoco_;
  CarCli::Cargo actual_;
  CarCli::Cargo LeeEntrada() const;
  void VaciaEntrada();
  void Navegando();
  void MuestraTotal();
  void ColocaPie();
  void MuestraFilas(int fila);
  // The filter-bar look: with the cursor in the cell of column `col` the
  // current cell alone is marked (floating editor), that column's heading is
  // magenta and the others dark blue; col -1 is back in the rows (whole-row
  // marquee); LimpiaCabeceras puts the plain look back.
  void MiraFiltro(int col);
  void LimpiaCabeceras();
  std::vector<CarCli::Cargo> ListaActual();
  QWidget* barraFiltro_ = nullptr;
  std::vector<QLineEdit*> celdas_;
  bool filtrando_ = false;
  QWidget* pieGrid_ = nullptr;
  int FilaActual() const;
};
