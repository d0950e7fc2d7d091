#pragma once
// What the two cost-quote windows (frmTarTrans, frmTarMat) share: the
// vehicle, valuation, fees and taxes fields, the settings of Zerorivu.ini
// (section "Emp" + company), the fee look-up by client type, the model
// pick, the saved quotes (search, reload, delete) and the exit that offers
// to save, and the print of the window as shown. Each window adds its own
// fields and its recalculation.

#include "traffic/transfers/Tarificacion.h"

#include <QWidget>
#include <functional>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
class TnCheck;
class TnBoton;
class TnMensa;
}  // namespace TnControl
namespace TnControl1 {
class TnCabecera;
}

class VentanaTarificacion : public QWidget {
  Q_OBJECT
 public:
  VentanaTarificacion(int tipo, QWidget* parent);

  // The quote on show and back.
  virtual tarificacion::Presupuesto Lee() const;
  virtual void Muestra(const tarificacion::Presupuesto& p);
  virtual void Recalcula() = 0;
  // Clearing after the exit and the delete; each window keeps its own.
  virtual void LimpiaDatos();

  void Busca();
  // Reloads the saved quote of that number; false with the notice when gone.
  bool Recarga(int linea);
  void Borra();
  void Imprime();
  // "&Salir" and Esc: the settings, the fee frame, the offer to save.
  void Salir();
  void EligeModelo();
  void MuestraCodigosHonorarios();
  // Enter in the client-type code and in the procedure code of the look-up.
  bool EnterColaborador();
  bool EnterGestion();

  // The model picker (the catalogue window; tests put their own).
  std::function<int(const QString& marca, const QString& modelo, bool aproximado)> ElegirModelo;

  TnControl1::TnCabecera *Lblcabe = nullptr, *Lblcabe1 = nullptr;
  TnControl::txtLetras *txtMarca = nullptr, *txtModTipo = nullptr;
  TnControl::txtFec* txtFMatri = nullptr;
  TnControl::txtNum *txtValor = nullptr, *txtVTasa = nullptr, *TxtPotencia = nullptr, *txtCilindros = nullptr,
                    *TxtCilindrada = nullptr, *txtAnios = nullptr, *txtPor = nullptr, *txtGravamen = nullptr,
                    *txtCTrib = nullptr, *Txttasas = nullptr, *txtCargos = nullptr, *txtHonorarios = nullptr,
                    *txtIva = nullptr, *txtImpIva = nullptr, *txtRet = nullptr, *txtImpRet = nullptr,
                    *txtTotal = nullptr, *TxtClave = nullptr;
  TnControl::TnCheck *chkIva = nullptr, *chkReten = nullptr;
  QPlainTextEdit* Txtnotas = nullptr;
  QGroupBox* fraPDatos = nullptr;
  TnControl::txtLetras *txtPCola = nullptr, *txtPCon = nullptr, *txtPGes = nullptr;
  TnControl::TnBoton *CmdBuscar = nullptr, *cmdBorrar = nullptr, *cmdImprimir = nullptr, *Cmdsalir = nullptr;
  TnControl::TnMensa* tnAyu = nullptr;

 protected:
  // The grid the windows put their fields in (two columns of label + field).
  QGridLayout* rejilla() const { return rejilla_; }
  void fila(int fila, int columna, const QString& etiqueta, QWidget* campo);
  // The VAT and withholding rows from that row on, then the total.
  void filasImpuestos(int desde, const QString& etiquetaTotal);
  // A field that recalculates when left with another value.
  void recalculaAlSalir(TnControl::txtNum* campo);
  // The registration date left: each window values in its own way.
  virtual void FechaCambiada(const QDate& anterior) = 0;
  // The catalogue row copied into the fields.
  virtual void CargaVehiculo(int codigo);
  void keyReleaseEvent(QKeyEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void leeAjustes();
  void grabaAjustes();
  bool visibleYa() const { return isVisible(); }

  int tipo_;
  QDate fechaAnterior_;
  double anterior_ = 0;

 private:
  QGridLayout* rejilla_ = nullptr;
};
