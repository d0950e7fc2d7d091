#pragma once
// "Generación de eZerorivu": the modal window that writes the electronic
// invoices of a selection, or of the invoice on screen (eSer, eNFac: it then
// generates at once and closes). Every run ends with the window closed. While
// a run goes on the buttons and Esc do nothing. Its logic is FrmGDudereaELogica.

#include "einvoice/FrmGDudereaELogica.h"

#include <QDialog>

class QLabel;
class QProgressBar;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
class TnCheck;
class TnBoton;
}  // namespace TnControl

class FrmGDudereaE : public QDialog {
  Q_OBJECT
 public:
  explicit FrmGDudereaE(QWidget* parent = nullptr);
  FrmGDudereaELogica& Logica() { return l_; }

  // Opens the window modally for one invoice (series and number) or, with an
  // empty series and 0, for a free selection.
  static void Abre(const QString& eSer, std::int32_t eNFac);

  void Muestra();
  void Recoge();
  // "&Genera XML": the run, then the window closes; an error that ends the
  // run is shown and the program goes on.
  void Genera();

  QLabel* lblTitulo = nullptr;
  TnControl::txtLetras *Txtser = nullptr, *Txtage = nullptr, *txtClaImp = nullptr;
  TnControl::txtNum* Txtfac[2] = {};
  TnControl::txtFec* Txtfec[2] = {};
  TnControl::TnCheck* chkVisor = nullptr;
  QProgressBar* Progres = nullptr;
  TnControl::TnBoton *cmdExporta = nullptr, *Cmdsalir = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  FrmGDudereaELogica l_;
  bool activada_ = false;
};
