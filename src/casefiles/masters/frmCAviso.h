#pragma once
// "Mantenimiento de Causas de Aviso": the notice causes, a grid with the edit
// frame below and the record toolbar (with "Situarse"). The logic lives in
// frmCAvisoLogica. Opened modal from the menus, or from a notice field with
// the Tag set and TxtCod holding the code: it then starts adding that code
// the first time the grid gets the focus and closes after the save.

#include "casefiles/masters/CAviso.h"
#include "ui/controls/VentanaCodigos.h"

class QFrame;
namespace TnControl {
class txtLetras;
}

namespace casefiles {

class frmCAviso : public ui::mantenimiento::VentanaDe<frmCAvisoLogica> {
  Q_OBJECT
 public:
  explicit frmCAviso(QWidget* parent = nullptr);

  QFrame* fradat = nullptr;
  TnControl::txtLetras *TxtCod = nullptr, *Txtdes = nullptr;

  void Anadir() override;
  void Modificar() override;
  void Borrar() override;
  void Grabar() override;
  void Salir() override;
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
  bool pendienteAnadir_ = false;
};

}  // namespace casefiles
