#pragma once
// "Mantenimiento de Estaciones de Itv": the inspection stations of one
// province (a province field with its picker, the stations' grid, an edit
// frame and the record toolbar). Opened modal from the menus with Cod 0.
// The logic lives in FrmGestItvLogica; this window only shows it.

#include "traffic/vehicledata/EstacionItv.h"

#include <QDialog>

class QFrame;
class QLabel;
class TnTool;
namespace TnControl {
class txtLetras;
class TnMensa;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

class FrmGestItv : public QDialog {
  Q_OBJECT
 public:
  explicit FrmGestItv(QWidget* parent = nullptr, long cod = 0);

  FrmGestItvLogica& logica() { return logica_; }
  TnControl::txtLetras* txtProItv = nullptr;
  QLabel* LblCodPro = nullptr;
  ui::grid::TnGrid* Grid1 = nullptr;
  QFrame* fraDat = nullptr;
  TnControl::txtLetras *Txtcod = nullptr, *Txtdes = nullptr;
  TnControl::TnMensa* TnAyu = nullptr;
  TnTool* TnTool1 = nullptr;

  void EnterProvincia();
  void Anadir();
  void Modificar();
  void Borrar();
  void Grabar();
  void Salir();
  bool EnterCodigo();
  void EnterDescripcion();

  // The menus' opener (Cod 0).
  static void Abre();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  void leeCampos();
  FrmGestItvLogica logica_;
  bool activada_ = false;
};
