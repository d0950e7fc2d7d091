#pragma once
// "Opciones contables": the window over frmEmpContaLogica.

#include "accounting/posting/frmEmpContaLogica.h"

#include <QDialog>

class QLineEdit;
class QLabel;
class QPushButton;

class frmEmpConta : public QDialog {
 public:
  explicit frmEmpConta(const QString& codEmp, QWidget* parent = nullptr);
  frmEmpContaLogica& Logica() { return logica_; }
  QLineEdit* Campo(const QString& nombre) const;
  void Aceptar();
  void Borrar();
  // Opens the window modally for the company.
  static void Abrir(const QString& codEmp);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  void recoge();

  frmEmpContaLogica logica_;
  QLineEdit *txtCtrFacGas_, *txtEmpCon_, *txtTraCon_, *txtNivel_;
  QLabel* ayuda_;
};
