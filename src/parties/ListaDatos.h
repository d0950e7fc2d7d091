#pragma once
// A plain read-only list of a statement's rows (a table view over a small
// model) for the register's windows: the columns by name, the current row,
// sorting by a column, and the chosen row's values.

#include "db/Database.h"

#include <QStandardItemModel>
#include <QTableView>

namespace parties {

class ListaDatos : public QTableView {
  Q_OBJECT
 public:
  explicit ListaDatos(QWidget* parent = nullptr);

  // Fills the list from the statement's rows (column titles: the statement's
  // names, or `titulos` where given).
  void Carga(const db::Recordset& rs, const QStringList& titulos = {});
  // Runs the statement on the connection string and fills the list; an error
  // of the statement leaves the list empty and is raised again.
  void CargaSql(const QString& sql, const QString& cadena);

  int filas() const { return modelo_->rowCount(); }
  int fila() const;  // current row; -1 when none
  void ponFila(int f);
  int columna(const QString& nombre) const;  // -1 when absent; no regard to case
  QString valor(const QString& nombre, int fila = -1) const;
  QString valor(int columna, int fila = -1) const;
  QStringList valoresFila(int fila = -1) const;
  void Ordena(int columna);  // ascending
  // Shows an "S"/"N" column as a mark for "S" and blank otherwise; valor()
  // still gives "S" or "N".
  void Marca(const QString& nombre, const QString& simbolo);

  QStandardItemModel* modelo() const { return modelo_; }

 Q_SIGNALS:
  void Elegida();      // Enter or double click on a row
  void FilaCambiada();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QStandardItemModel* modelo_;
  QStringList nombres_;
};

}  // namespace parties
