#pragma once
// "Importar Empresas de Nómina": the payroll companies of a regime and a
// range of codes as clients of the open company (ImpNom.h). Shown modal by
// "Importar Empresas de &Nómina" of the invoice window.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmImpNom : public QDialog {
  Q_OBJECT
 public:
  explicit frmImpNom(QWidget* parent = nullptr);
  // Opens the window when the payroll catalog and "tornal" exist; else the message.
  static void Abre();

  QLineEdit *txtEmpI = nullptr, *txtEmpF = nullptr, *txtRegimen = nullptr;
  QPushButton *CmdAceptar = nullptr, *Cmdsalir = nullptr;
  QLabel* Lblmensa = nullptr;

  // The payroll catalog of the working year and its connection string.
  QString BaseNomina() const;
  QString ConexionNomina() const;
  // The company picker of an empty code field; the code, or empty.
  QString Ele_emp(QLineEdit* campo, const QString& regimen);
  // indice 1 or 2: that field through the picker when empty; rango: the first not above the last.
  bool ValidaCodigos(int indice, bool rango);
  void ImportaEmpresas();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};
