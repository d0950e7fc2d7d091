#pragma once
// "Cambio porcentaje IVA ": the VAT change table over a range of companies
// (CambiosEmpresas.h). Opened modal by "Actualizar Iva" of the company
// chooser. Also the withholding change over a range, frmActualizaReten, which
// has the same company fields and run.

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace CambiosEmpresas {
struct Resultado;
}
namespace db {
class Connection;
}

// The company fields, the run over the range and the Esc key the two
// windows share.
class RangoEmpresas : public QObject {
  Q_OBJECT
 public:
  RangoEmpresas(QDialog* ventana, QLineEdit* desde, QLineEdit* hasta, QLabel* mensaje);
  QLineEdit* txtcampo[2];
  QLabel* Lblmensa;
  // The two code checks; false with the message and the focus on the field.
  bool CompruebaCodigos();
  std::int32_t desde() const;
  std::int32_t hasta() const;
  // Runs `cambia` over every company of the range (CambiosEmpresas::Recorre),
  // the message line following it; tells a refusal or a failure, `sinEmpresas`
  // when the range has none. True when every company was changed.
  bool Ejecuta(const std::function<void(db::Connection&)>& cambia, const QString& sinEmpresas);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // Tells a refusal or a failure; true when the run changed every company.
  bool Informa(const CambiosEmpresas::Resultado& r, const QString& sinEmpresas);
};

class frmActualizaIVA : public QDialog {
  Q_OBJECT
 public:
  explicit frmActualizaIVA(QWidget* parent = nullptr);
  static void Abre();

  bool DesdeEmpresa = false;
  QLineEdit* txtcampo[2];
  QCheckBox *ChkConce = nullptr, *chkConAsig = nullptr;
  QPushButton *Cmdcamb = nullptr, *Cmdsalir = nullptr;
  QLabel* Lblmensa = nullptr;

  bool CompruebaDatos();
  void ActualizaEmpresas();

 private:
  RangoEmpresas* rango_ = nullptr;
};

class frmActualizaReten : public QDialog {
  Q_OBJECT
 public:
  explicit frmActualizaReten(QWidget* parent = nullptr);
  static void Abre();

  bool DesdeEmpresa = false;
  QLineEdit* txtcampo[2];
  QLineEdit *Txtini = nullptr, *Txtfin = nullptr;
  QCheckBox *ChkClientes = nullptr, *chkConAsig = nullptr, *chkRet0 = nullptr;
  QPushButton *Cmdcamb = nullptr, *Cmdsalir = nullptr;
  QLabel* Lblmensa = nullptr;

  bool CompruebaDatos();
  void ActualizaEmpresas();

 private:
  RangoEmpresas* rango_ = nullptr;
};
