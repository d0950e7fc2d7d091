#pragma once
// Address chooser ("Elección de dirección"): every address of one tax number,
// read only; the address picked goes back as its number.

#include <QDialog>

class QLabel;

namespace ui::grid {
class TnGrid;
}

namespace parties {

class FrmVarDir : public QDialog {
  Q_OBJECT
 public:
  explicit FrmVarDir(const QString& nif, QWidget* parent = nullptr);
  QString Tag;  // the chosen address number; empty when cancelled
  void Copiar();
  void Cancelar();
  ui::grid::TnGrid* tdbDir() const { return lista_; }
  QString Nombre() const;

 protected:
  void reject() override { Cancelar(); }

 private:
  ui::grid::TnGrid* lista_;
  QLabel* lblnom_;
};

}  // namespace parties
