#pragma once
// "Mantenimiento de Vehículos": the tax agency's vehicle classes (Tipveh), a
// grid with a filter bar, an edit frame and the record toolbar (print and
// "V.Previa"). Modeless, one instance at a time. The logic lives in
// FrmManVehLogica; this window only shows it.

#include "traffic/vehicledata/Tipveh.h"

#include <QWidget>

class QFrame;
class TnTool;
namespace TnControl {
class txtLetras;
class TnMensa;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

class FrmManVeh : public QWidget {
  Q_OBJECT
 public:
  explicit FrmManVeh(QWidget* parent = nullptr);

  FrmManVehLogica& logica() { return logica_; }
  bool cargada() const { return cargada_; }
  ui::grid::TnGrid* Grid1 = nullptr;
  QFrame* FraDatos = nullptr;
  TnControl::txtLetras *TxtCod = nullptr, *TxtDes = nullptr, *txtDAEAT = nullptr;
  TnControl::TnMensa* Ayuda = nullptr;
  TnTool* TnTool1 = nullptr;

  void Anadir();
  void Modificar();
  void Borrar();
  void Grabar();
  void Salir();
  void Imprimir(bool previa);
  bool EnterCampo(int campo);

  // The menus' opener: one window, shown modeless.
  static FrmManVeh* Abre();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  void leeCampos();
  void ponCampos();
  void situaGrid(int actual);
  FrmManVehLogica logica_;
  bool cargada_ = false;
};
