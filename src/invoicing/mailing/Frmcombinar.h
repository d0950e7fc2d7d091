#pragma once
// "Combinar Correspondencia": the rows of the merge table, marked one by one
// (Enter, Space or a double click) or by ranges, merged into letters from a
// model document or sent to as blind copies of an e-mail. The logic lives in
// FrmcombinarLogica; frmSeleccion chooses case files by notice for origin "E".

#include "invoicing/listings/MarcoListado.h"
#include "invoicing/mailing/FrmcombinarLogica.h"
#include "invoicing/mailing/frmSeleccionLogica.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
namespace TnControl {
class txtFec;
}

// The selection of case files by notice cause and notice date ("Selección de
// rangos"); the checks and the condition are frmSeleccionLogica's.
class frmSeleccion : public QDialog {
  Q_OBJECT
 public:
  explicit frmSeleccion(QWidget* parent = nullptr);
  // "Aceptar" with valid values: the condition; "Salir": none.
  std::optional<combinar::CondicionExpedientes> Resultado;
  // "Aceptar": the condition as text; "Salir": empty.
  QString Tag;
  QLineEdit *TxtCau0 = nullptr, *TxtCau1 = nullptr;
  TnControl::txtFec *TxtFec0 = nullptr, *TxtFec1 = nullptr;
  void Acepta();
  void Salir();
  // Enter in a field: its range check; false when it failed (the field then
  // holds the other end and keeps the focus).
  bool Intro(QWidget* campo);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  combinar::CondicionExpedientes valores() const;
};

class Frmcombinar : public listados::VentanaListado {
  Q_OBJECT
 public:
  // Opens the one window with its origin and table (as the opener prepared it).
  static Frmcombinar* Abre(const QString& origen, const QString& tabla = {}, QWidget* parent = nullptr);
  Frmcombinar(const QString& origen, const QString& tabla, QWidget* parent = nullptr);
  combinar::FrmcombinarLogica& Logica() { return logica_; }

  // What the controls do, for the tests as for the clicks.
  void MuestraFilas();
  void MarcaActual();
  void AbreRangos(bool marcar);
  void AplicaRango();
  void CambiaOpcion(combinar::Opcion o);
  void PulsaOptE(bool marcada);
  // The case-file selection window; a test replaces it.
  std::function<std::optional<combinar::CondicionExpedientes>()> EligeExpedientes;

  QRadioButton *Opt0 = nullptr, *Opt1 = nullptr;
  QCheckBox* ChkCli = nullptr;
  QPushButton *CmdCarga = nullptr, *Cmdplan = nullptr, *Cmdmar = nullptr, *Comdes = nullptr, *Cmdm = nullptr,
              *Cmdcombinar = nullptr, *Cmdsalir = nullptr;
  QLineEdit* Tplan = nullptr;
  QTableWidget* Grid = nullptr;
  QWidget* Picrangos = nullptr;
  QLineEdit *Tcli0 = nullptr, *Tcli1 = nullptr, *txtClaImp = nullptr;
  QCheckBox* OptE = nullptr;
  QLabel* Lblmensa = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void cargaPlantilla();
  void salir();
  combinar::FrmcombinarLogica logica_;
  QPointer<QWidget> abridor_;
};
