#pragma once
// "Dudereación Agrupada": the window over frmFacAgrLogica. Modeless, one
// instance; the case-file desks open it with their two fee concepts.

#include "invoicing/tools/frmFacAgrLogica.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QRadioButton;
namespace TnControl {
class txtLetras;
class txtFec;
class TnCheck;
class TnBoton;
}  // namespace TnControl

class frmFacAgr : public QDialog {
 public:
  explicit frmFacAgr(QWidget* parent = nullptr);
  // Shows the one instance (created when needed) with the fee concepts.
  static frmFacAgr* Abre(std::int32_t codHono, std::int32_t codHono2);

  std::int32_t CodHono = 0, CodHono2 = 0;
  TnControl::txtLetras *Txtcli0, *Txtcli1, *Txtage0, *Txtage1, *Txtfac0, *Txtfac1, *TxtNfac;
  TnControl::txtFec* Txtfec;
  TnControl::TnCheck *chkAgrCon, *Chklinea, *chkDatVeh, *chkBastidor, *chkTit, *chkTitSM;
  QRadioButton *optLinea0, *optLinea1;
  TnControl::TnBoton *Cmdaceptar, *Cmdsalir;
  QProgressBar* PBar;

  // Loading, also run again after every run: options, defaults, focus.
  void Carga();
  FacAgr::Opciones Opciones() const;
  // "Aceptar": the run of the ticked kind; its result.
  FacAgr::Resultado Aceptar();
  // "Salir": the options to the INI file, then close.
  void Salir();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void ValoresIniciales();
  void habilitaLinea();
  QLabel* TnAyu;
};
