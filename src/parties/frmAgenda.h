#pragma once
// "Agenda": the whole register of persons and addresses as a telephone and
// address book, read only: a list with a filter line per column, sorted by the
// column whose header is clicked, and the current row's details. Modeless;
// it goes behind the other windows when it loses the activation.

#include <QWidget>

class QLineEdit;

namespace ui::grid {
class TnGrid;
}

namespace parties {

class frmAgenda : public QWidget {
  Q_OBJECT
 public:
  explicit frmAgenda(QWidget* parent = nullptr);

  // Reloads the list sorted by one of the list's data fields (any other name
  // is taken as the tax number).
  void CargaAgenda(const QString& orden);
  // The filter typed under a column (0..3), as the filter bar takes it: a
  // filter that matches nothing brings back the list shown before.
  void Filtra(int columna, const QString& texto);
  ui::grid::TnGrid* dbDir() const { return lista_; }
  QString Detalle(const QString& nombre) const;
  QString Orden() const { return orden_; }
  int FilasVisibles() const;

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void MuestraFila();
  ui::grid::TnGrid* lista_;
  QString orden_;
};

}  // namespace parties
