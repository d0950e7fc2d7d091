#pragma once
// "Mantenimiento de Tipos de Vehículos.": the firm's vehicle types, a grid
// with an edit frame below and the record toolbar (with "Situarse"). The
// logic lives in frmVehTipoLogica; this window only shows it. Opened modal
// from the menus, or by the vehicle-type pickers with Cod set: it then
// starts adding that number, locked, and closes after Save or Exit.

#include "traffic/vehicledata/VehTipo.h"

#include <QDialog>

class QFrame;
class TnTool;
namespace TnControl {
class txtLetras;
class TnMensa;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

class frmVehTipo : public QDialog {
  Q_OBJECT
 public:
  explicit frmVehTipo(QWidget* parent = nullptr);

  QString Cod;  // the number an opener asks to create; empty for none

  frmVehTipoLogica& logica() { return logica_; }
  ui::grid::TnGrid* Grid1 = nullptr;
  QFrame* fraDat = nullptr;
  TnControl::txtLetras *TxtCod = nullptr, *TxtClave = nullptr, *Txtdes = nullptr, *txtTar = nullptr;
  TnControl::TnMensa* TnAyu = nullptr;
  TnTool* TnTool1 = nullptr;

  void Anadir();
  void Modificar();
  void Borrar();
  void Grabar();
  void Salir();
  void Situarse();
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
  frmVehTipoLogica logica_;
  bool primeraActivacion_ = true;
};
