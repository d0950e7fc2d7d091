#pragma once
// "Datos Auxiliares": the modal window of one group of auxiliary data of a
// registration (frmDocMatAuxLogica holds the values and the checks). The
// opener makes a fresh window each time, sets the members of the logic,
// shows it and copies the members back unless Tag is "ESC".

#include "traffic/registration/DocMatAuxLogica.h"

#include <QDialog>

class QCheckBox;
class QLabel;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
class TnBoton;
class TnMensa;
}  // namespace TnControl

class frmDocMatAux : public QDialog {
  Q_OBJECT
 public:
  explicit frmDocMatAux(QWidget* parent = nullptr);
  ~frmDocMatAux() override;

  frmDocMatAuxLogica& logica() { return logica_; }
  // Load and first activation; then modal until hidden.
  void Prepara();
  int Muestra();
  void Aceptar();
  void Borrar();
  void Salir();

  QLabel *Lblcabe = nullptr, *Lblcabe1 = nullptr;
  QWidget *fraArrendatario = nullptr, *fraTitulares = nullptr, *fraConductor = nullptr, *fraAvisos = nullptr,
          *fraDatFac = nullptr;
  struct CamposPersona {
    TnControl::txtLetras* nif = nullptr;
    TnControl::txtNum* ndir = nullptr;
    QLabel* nombre = nullptr;
    TnControl::TnBoton* ver = nullptr;
  };
  struct CamposPeriodo {
    TnControl::txtFec *inicio = nullptr, *fin = nullptr;
    TnControl::txtNum *hIni = nullptr, *mIni = nullptr, *hFin = nullptr, *mFin = nullptr;
  };
  CamposPersona personaA, personaC, persona2T, persona3T;
  CamposPeriodo periodoR, periodoC;
  TnControl::txtFec* txtFAviso = nullptr;
  TnControl::txtLetras *txtCAviso = nullptr, *TxtDesAvi = nullptr, *Txtagente = nullptr, *Txtnage = nullptr,
                       *txtCliCobro = nullptr, *Txtnomcob = nullptr, *Txtserie = nullptr, *txtExpDes = nullptr;
  TnControl::TnBoton *CmdBusAvi = nullptr, *CmdBusCola = nullptr, *CmdVerCola = nullptr, *CmdBusFacA = nullptr,
                     *CmdVerClicob = nullptr;
  QCheckBox* ChkFacAgr = nullptr;
  TnControl::TnBoton *cmdAceptar = nullptr, *cmdBorrar = nullptr, *cmdSalir = nullptr;
  TnControl::TnMensa* Lblmensa = nullptr;

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void aCampos();
  void deCampos();
  frmDocMatAuxLogica logica_;
};
