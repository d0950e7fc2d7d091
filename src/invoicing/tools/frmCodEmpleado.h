#pragma once
// "Empleados.": the employee code that works at this computer. Shown modal by
// RutComu::CambiaEmpleado, which reads Tag: the code accepted, or "" when the
// window was left with "Salir".

#include <QDialog>
#include <QString>

class QLabel;
namespace TnControl {
class txtLetras;
}

class frmCodEmpleado : public QDialog {
 public:
  explicit frmCodEmpleado(const QString& codigoEmpleado, QWidget* parent = nullptr);
  // Shows the window modal; its Tag.
  static QString Pide(const QString& codigoEmpleado);

  QString CodigoEmpleado;
  QString Tag;
  TnControl::txtLetras* txtCodEmp;
  // Enter in the code field: the employee picker (creation allowed); an
  // empty answer leaves 0 and false.
  bool ValidaCodigo();
  void Aceptar();
  void Salir();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override { Salir(); }
};
