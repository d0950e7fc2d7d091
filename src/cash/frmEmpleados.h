#pragma once
// "Mantenimiento de Empleados": the list of employees, the edit frame and the
// record toolbar (add, modify, delete, save, exit, "Situarse"). The logic
// lives in frmEmpleadosLogica; this window only shows it. Opened modal from
// the menus (Cod 0) or by an employee picker to create a code (Cod set),
// in which case it closes after the save.

#include "cash/Empleados.h"

#include <QDialog>

class QGroupBox;
class QLabel;
namespace TnControl {
class txtLetras;
}
namespace TnControl1 {
class Tntool;
}
namespace ui::grid {
class TnGrid;
}

class frmEmpleados : public QDialog {
  Q_OBJECT
 public:
  explicit frmEmpleados(QWidget* parent = nullptr);

  std::int32_t Cod = 0;  // code to create; 0 none
  // Loads the list (employee 0 made sure of); false when it could not.
  bool Inicia();

  frmEmpleadosLogica& logica() { return logica_; }
  ui::grid::TnGrid* tdbEmp = nullptr;
  QGroupBox* fraDat = nullptr;
  TnControl::txtLetras *Txtcod = nullptr, *txtNom = nullptr, *txtTel = nullptr, *txtCtaCtb = nullptr;
  QLabel* TnAyu = nullptr;
  TnControl1::Tntool* TnTool1 = nullptr;

  void Anadir();
  void Modificar();
  void Borrar();
  void Grabar();
  void Situarse();
  void Salir();
  // Enter in the code and account fields.
  bool EnterCodigo();
  void EnterCuenta();

  // The openers: maintenance (Cod 0) and the creation of a code asked by a picker.
  static void Abre();
  static QString AbreParaCrear(std::int32_t codigo);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  void leeCampos();
  frmEmpleadosLogica logica_;
};
