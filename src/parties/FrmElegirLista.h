#pragma once
// The register's pick list over a statement: the rows in a list, Enter or a
// double click chooses, Esc closes without a choice. Stands in for the shared
// pick window for the register's look-ups.

#include "parties/EnganchesParties.h"

#include <QDialog>

namespace parties {

class ListaDatos;

class FrmElegirLista : public QDialog {
  Q_OBJECT
 public:
  explicit FrmElegirLista(const PeticionElegir& p, QWidget* parent = nullptr);
  ListaDatos* lista() const { return lista_; }
  QStringList Eleccion() const { return eleccion_; }
  // Chooses the current row (as Enter does).
  void Elige();

  // Shows the window modally and returns the chosen row.
  static QStringList Abre(const PeticionElegir& p);

 private:
  ListaDatos* lista_;
  QStringList eleccion_;
};

}  // namespace parties
