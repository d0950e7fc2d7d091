#pragma once
// The concepts master "Mantenimiento de Conceptos .": the list of the
// company's concepts (codes 1 to 997) above an edit frame, with the record
// toolbar; modes "A" adding, "M" modifying, "B" browsing. Opened with Mcod 0
// from the invoice and delivery-note windows, or with the code to create by
// the concept picker's creation offer (then a save or Esc closes it).
// The checks of a concept live here (ValidaCampos); its save is
// Conceptos::Graba (one transaction).

#include "db/RecordSave.h"
#include "ui/controls/TnControl.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TnTool;
namespace ui::grid {
class TnGrid;
}

class Frmconceptos : public QDialog {
  Q_OBJECT
 public:
  explicit Frmconceptos(QWidget* parent = nullptr);

  std::int32_t Mcod = 0;  // the code to create; 0 for a normal opening

  // Installs this window as the concept picker's creation window
  // (ElegirCodigos::Aperturas().Frmconceptos); the program calls it at start.
  static void InstalaApertura();

  void CargaGrid();
  void CambiaModo(const QString& modo);
  void PreparaPeriodicidad(std::int32_t codigo, const QString& periodicidadInicial);
  void HabilitaStock();
  // field: 1 code, 2 short description, 7 rate, 8 account.
  bool ValidaCampos(int campo, bool todos);
  void GrabaConcepto();
  void Borra();
  void Situarse();
  // "Desglose": the movements of the current concept in the working year.
  void Desglose();

  QString Modo() const { return modo_; }
  // The accounting connection string (empty when the company links none).
  QString CadenaConta;

  TnTool* TnTool1;
  ui::grid::TnGrid* Grid1;
  QWidget* fradat;
  QLineEdit *TxtCod, *Txtdes, *Txtesp, *Txtper, *txtSupli, *txtCtaCtbl;
  TnControl::txtNum *Txtimp1, *Txtimp2, *txtIva, *txtStockMin, *txtStockMax;
  QPlainTextEdit* txtDescrip;
  QLabel *lblDescripcion, *lblStock, *TnAyu, *LblAyu, *ImgDis;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void FilaCambiada();
  void Salir();
  void Enter(QLineEdit* campo);
  void Siguiente(QWidget* destino);
  void MuestraFila();
  QString modo_ = QStringLiteral("B");
  QString cuentaInicial_;
  db::Record cargado_;  // the concept being modified as the list showed it
  QString periodicidadInicial_;
  bool activado_ = false;
};
