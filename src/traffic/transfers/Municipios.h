#pragma once
// The municipalities of every province (table Municipios of "empresas",
// shared by all companies and workstations) and the logic of their window
// FrmManMuni, without widgets.
//
// The window identifies a row by its line number `mun_lin`, not by province
// and key. A new row takes the highest line plus one at the insert, under the
// table's numbering lock, so two workstations adding at once get two lines.
// The import from a text file replaces the whole table in one transaction
// under the same lock: a line that cannot be stored changes nothing and is
// named in the message, and two imports at once leave one whole file.

#include "db/Database.h"

#include <QString>
#include <vector>

class FrmManMuniLogica {
 public:
  struct Fila {
    QString cod, des, clave, clave2;
    int lin = 0;
  };
  enum class Modo { Browse, Anadir, Modificar };

  explicit FrmManMuniLogica(db::Connection& principal) : c_(principal) {}

  // Every row, ordered by province; false (after "Error al Abrir la Tabla de
  // Municipios.") when the table cannot be read.
  bool CargaMunicipios();
  const std::vector<Fila>& Lista() const { return lista_; }
  int Actual() const { return actual_; }
  void setActual(int fila) { actual_ = fila; }
  Modo modo() const { return modo_; }
  bool anadiendo() const { return modo_ == Modo::Anadir; }
  // The line number of the row being modified (0 while adding: it is taken
  // at the insert).
  int Linea() const { return linea_; }

  // The fields of the edit frame.
  QString TxtCod, TxtDes, TxtClave, txtClave2;

  void Anadir();     // the last row current, the fields emptied
  bool Modificar();  // the current row into the fields; false with no row
  void Cancela() { modo_ = Modo::Browse; }

  // Field 1 the province code, 2 the name, 3 nothing; `grabando` the checks
  // of a save (the name always, the code too while adding). `mostradas` are
  // the names the grid shows now (a filter narrows them); empty: every row.
  bool ValidaDatos(int campo, bool grabando, const QStringList& mostradas = {});
  // Save: false when a check failed (the mode stays). Otherwise the row is
  // written (a failed write shows its description), the list reloaded on the
  // saved line and the mode back to browsing.
  bool GrabaMunicipio(const QStringList& mostradas = {});
  // Delete of the current row after the question; true when deleted.
  bool Borra();

  // Replaces the table with the file's lines (Windows-1252, "province;name;
  // key;second key", up to the first empty line). False after its message
  // when the file is missing or a line cannot be stored; then nothing changed.
  bool ImportaFichero(const QString& ruta);

  // Apostrophes become blanks (names of the import).
  static QString QuitaApostrofes(QString texto);

 private:
  int buscaLinea(int lin) const;
  db::Connection& c_;
  std::vector<Fila> lista_;
  int actual_ = -1;
  int linea_ = 0;
  Fila cargada_;  // the row as it was loaded for modifying
  Modo modo_ = Modo::Browse;
};
