#pragma once
// "Entregas a Cuenta": the payments on account of one client, invoice, case
// file or delivery note, with their total, the entry frame and the record
// toolbar (add, modify, delete, print the receipt, save, exit). The logic
// lives in frmEntregasLogica; the opener sets its members (Origen,
// Pantalla, Cliente, Codigo, Serie, Ejercicio, Fecha, TotEntFac) and calls
// Mostrar.

#include "cash/EntregasLogica.h"

#include <QDialog>

class QGroupBox;
class QLabel;
namespace TnControl {
class txtLetras;
class txtNum;
}
namespace TnControl1 {
class Tntool;
}
namespace ui::grid {
class TnGrid;
}

class frmEntregas : public QDialog {
  Q_OBJECT
 public:
  explicit frmEntregas(QWidget* parent = nullptr);

  frmEntregasLogica& logica() { return logica_; }
  // Loads the list and shows the window modally; the discrepancy of an
  // invoice is told on its first showing.
  void Mostrar();
  void Carga();

  ui::grid::TnGrid* GEntregas = nullptr;
  QGroupBox* FraDatos = nullptr;
  TnControl::txtLetras *Txtfec = nullptr, *txtET = nullptr, *txtConta = nullptr, *txtCtaCtb = nullptr,
                       *Txtage = nullptr;
  TnControl::txtNum* TxtImporte = nullptr;
  QLabel *Lbltit = nullptr, *Txttotal = nullptr, *Lblmensa = nullptr;
  TnControl1::Tntool* TnTool1 = nullptr;

  void Anadir();
  void Modificar();
  void Borrar();
  void Imprimir();
  void Grabar();
  void Salir();

  // Opens the window on a document: kind, client, number, series, year.
  static bool Abre(const QString& origen, std::int32_t cliente, std::int32_t codigo, const QString& serie,
                   std::int16_t ejercicio, double totEntFac = 0, const QDate& fecha = {});

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void muestra();
  void leeCampos();
  void enter(QObject* campo);
  frmEntregasLogica logica_;
  bool primeraActivacion_ = true;
};
