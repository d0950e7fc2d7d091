#pragma once
// "Mantenimiento de Tipos de Vehículos.": the firm's vehicle types, a grid
// with an edit frame below and the record toolbar (with "Situarse"). The
// logic lives in frmVehTipoLogica; this window only shows it. Opened modal
// from the menus, or by the vehicle-type pickers with Cod set: it then
// starts adding that number, locked, and closes after Save or Exit.

#include "traffic/vehicledata/VehTipo.h"
#include "ui/controls/VentanaCodigos.h"

class QFrame;
namespace TnControl {
class txtLetras;
}

class frmVehTipo : public ui::mantenimiento::VentanaDe<frmVehTipoLogica> {
  Q_OBJECT
 public:
  explicit frmVehTipo(QWidget* parent = nullptr);

  QString Cod;  // the number an opener asks to create; empty for none

  QFrame* fraDat = nullptr;
  TnControl::txtLetras *TxtCod = nullptr, *TxtClave = nullptr, *Txtdes = nullptr, *txtTar = nullptr;

  void Anadir() override;
  void Modificar() override;
  void Borrar() override;
  void Grabar() override;
  void Salir() override;
  // Enter in the number, class and description fields: true when it passed.
  bool EnterCodigo();
  bool EnterClave();
  bool EnterDescripcion();
  void F2Clave();

  // The openers: a plain opening, and the creation of a number asked by a picker
  // (returns the window's Tag).
  static void Abre();
  static QString AbreParaCrear(const QString& numero);

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  void leeCampos();
  void ponCampos();
  bool primeraActivacion_ = true;
};
