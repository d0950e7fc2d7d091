#pragma once
// "Duplicado de empresas": the origin and destination company numbers, checked
// on Enter and before the copy; the deletion key is asked before the copy
// runs (EmpresaCopia). The window stays open afterwards.

#include <QWidget>

class QLabel;
class TnTool;
namespace TnControl {
class txtLetras;
}

class FrmCopiaEmp : public QWidget {
  Q_OBJECT
 public:
  explicit FrmCopiaEmp(QWidget* parent = nullptr);
  ~FrmCopiaEmp() override;
  // Opens the window in the main window (not modal).
  static FrmCopiaEmp* Mostrar();

  TnControl::txtLetras* TxtEmp1() const { return txtEmp1_; }
  TnControl::txtLetras* TxtEmp2() const { return txtEmp2_; }
  // The accept button: checks, key, copy. True when the copy was made.
  bool Aceptar();

 private:
  TnControl::txtLetras* txtEmp1_;
  TnControl::txtLetras* txtEmp2_;
  QLabel* lblemp1_;
  QLabel* lblemp2_;
  TnTool* tnTool1_;
};
