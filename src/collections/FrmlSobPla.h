#pragma once
// Choice of the text template for the envelope of one case file: the
// templates "Sobre*.pla;*.tnf" of the program folder, the last one chosen
// remembered under "NPlaSobre" of "Opciones" in Zerorivu.ini; "Aceptar" hands
// the template to the envelope printing of the case-file listings.

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class frmlSobPla : public QDialog {
  Q_OBJECT
 public:
  explicit frmlSobPla(QWidget* parent = nullptr);

  // The case-file number (the window's Tag).
  void setTag(const QString& expediente) { tag_ = expediente; }

  QLineEdit* txtPlantilla() const { return txtPlantilla_; }
  QListWidget* archPlan() const { return archPlan_; }
  QPushButton* cmdAceptar() const { return cmdAceptar_; }
  QPushButton* cmdCancelar() const { return cmdCancelar_; }

  void Aceptar();

 private:
  void eligeFila(int fila);
  QLineEdit* txtPlantilla_;
  QListWidget* archPlan_;
  QPushButton *cmdAceptar_, *cmdCancelar_;
  QString tag_;
};
