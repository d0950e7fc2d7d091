#pragma once
// "Importar Datos": tables of another company copied into the open one
// (ImpEmpresa.h). Shown modal by "Dudereación" of the invoice window.

#include "maintenance/ImpEmpresa.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmImpEmpresa : public QDialog {
  Q_OBJECT
 public:
  explicit frmImpEmpresa(QWidget* parent = nullptr);
  static void Abre();

  QLineEdit* txtEmp = nullptr;
  QCheckBox *chkCli = nullptr, *chkEmpleados = nullptr, *ChkConce = nullptr, *chkConAsig = nullptr,
            *chkGestiones = nullptr, *chkTarifa = nullptr;
  QPushButton *Cmdcamb = nullptr, *Cmdsalir = nullptr;
  QLabel* Lblmensa = nullptr;

  ImpEmpresa::Grupos grupos() const;
  void ActualizaCasillas();
  QString EligeEmpresaOrigen();
  bool ValidaDatos();
  void ImportaDatos();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};
