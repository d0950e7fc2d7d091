#pragma once
// Address chooser ("Elección de dirección"): every address of one tax number,
// read only; the address picked goes back as its number.

#include <QDialog>

class QLabel;

namespace parties {

class ListaDatos;

class FrmVarDir : public QDialog {
  Q_OBJECT
 public:
  explicit FrmVarDir(const QString& nif, QWidget* parent = nullptr);
  QString Tag;  // the chosen address number; empty when cancelled
  void Copiar();
  void Cancelar();
  ListaDatos* tdbDir() const { return lista_; }
  QString Nombre() const;

 protected:
  void reject() override { Cancelar(); }

 private:
  ListaDatos* lista_;
  QLabel* lblnom_;
};

}  // namespace parties
