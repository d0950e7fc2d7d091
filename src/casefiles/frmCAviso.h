#pragma once
// "Mantenimiento de Causas de Aviso": the notice causes, a grid with the edit
// frame below and the record toolbar (with "Situarse"). The logic lives in
// frmCAvisoLogica. Opened modal from the menus, or from a notice field with
// the Tag set and TxtCod holding the code: it then starts adding that code
// the first time the grid gets the focus and closes after the save.

#include "casefiles/CAviso.h"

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

namespace casefiles {

class frmCAviso : public QDialog {
  Q_OBJECT
 public:
  explicit frmCAviso(QWidget* parent = nullptr);

  frmCAvisoLogica& logica() { return logica_; }
  ui::grid::TnGrid* Grid1 = nullptr;
  QFrame* fradat = nullptr;
  TnControl::txtLetras *TxtCod = nullptr, *Txtdes = nullptr;
  TnControl::TnMensa* TnAyu = nullptr;
  TnTool* TnTool1 = nullptr;

  void Anadir();
  void Modificar();
  void Borrar();
  void Grabar();
  void Salir();
  void Situarse();
  bool EnterCodigo();
  bool EnterDescripcion();

  // A plain opening, and the opening for a code from a notice field.
  static void Abre();
  static void AbreParaCrear(const QString& codigo);

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  void leeCampos();
  frmCAvisoLogica logica_;
  bool pendienteAnadir_ = false;
};

}  // namespace casefiles
