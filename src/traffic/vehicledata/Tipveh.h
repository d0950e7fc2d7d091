#pragma once
// The tax agency's vehicle classes (table Tipveh of "empresas") and the logic
// of their window FrmManVeh, without widgets.

#include "db/Database.h"

#include <QString>
#include <vector>

class FrmManVehLogica {
 public:
  struct Fila {
    QString cod, des, aeat;
  };
  enum class Modo { Browse, Anadir, Modificar };

  explicit FrmManVehLogica(db::Connection& principal) : c_(principal) {}

  // The list; false (after "Error al Abrir la Tabla de Tipo de Vehículos.")
  // when the table cannot be read.
  bool CargaLista();
  const std::vector<Fila>& Lista() const { return lista_; }
  int Actual() const { return actual_; }
  void setActual(int fila) { actual_ = fila; }
  Modo modo() const { return modo_; }
  bool anadiendo() const { return modo_ == Modo::Anadir; }

  QString TxtCod, TxtDes, txtDAEAT;

  void Anadir();
  bool Modificar();
  void Cancela();
  // Field 1 code, 2 description, 3 tax-agency description; `completo` the
  // check on save. A code already in the list turns the entry into a
  // modification of that row; on Enter in the code its stored descriptions
  // are brought in, on save what was typed is kept.
  bool ValidaCampos(int campo, bool completo);
  // True when written; a failed write shows its description and the window
  // goes back to browsing. A modification writes only the fields changed and
  // is refused ("modificado por otro usuario") where another workstation
  // changed one of them meanwhile.
  bool Grabar();
  bool Borrar();

 private:
  int busca(const QString& cod) const;
  db::Connection& c_;
  std::vector<Fila> lista_;
  int actual_ = -1;
  Modo modo_ = Modo::Browse;
  Fila cargada_;  // the listed row being modified, as listed
};
