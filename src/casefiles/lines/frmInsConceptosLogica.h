#pragma once
// The choice of the default concepts of a case file ("Conceptos
// expedientes."), without a screen: the rows of this workstation's work
// table (CAux + the workstation, filled by the opener, every row marked),
// the toggle of a row's Marca and the window's answer, its Tag: empty after
// "&Traspasar", "ESC" after "&Salir" and when the window is closed by its
// frame. Only Marca is ever written; the opener reads the table afterwards.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <vector>

namespace casefiles {

struct FilaInsConceptos {
  int exp = 0, lin = 0, cod = 0, emp = 0;
  QDate fec;
  QString des, ret;
  double imp = 0, tasa = 0, iva = 0;
  bool marca = false;
};

class frmInsConceptosLogica {
 public:
  explicit frmInsConceptosLogica(QString tabla, db::Connection& conexion);

  static QString Caption();
  // The label, its runs of blanks included.
  static QString Etiqueta();
  // The grid's statement over the work table, ordered by lin.
  QString Sentencia() const;
  const QString& Tabla() const { return tabla_; }

  // CargaConceptos: the rows again; the current row stays on its lin.
  void CargaConceptos();
  const std::vector<FilaInsConceptos>& Filas() const { return filas_; }
  int Actual() const { return actual_; }
  void setActual(int fila) { actual_ = fila >= 0 && fila < int(filas_.size()) ? fila : -1; }

  // Enter or a double click: flips Marca of the current row, reads the rows
  // again and stays on that row. Without a current row nothing happens.
  void Alterna();

  // The answer the opener reads.
  QString Tag = QStringLiteral("ESC");
  void Traspasar() { Tag.clear(); }
  void Salir() { Tag = QStringLiteral("ESC"); }

 private:
  QString tabla_;
  db::Connection& c_;
  std::vector<FilaInsConceptos> filas_;
  int actual_ = -1;
};

}  // namespace casefiles
