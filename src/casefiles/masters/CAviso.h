#pragma once
// The notice causes of case files (table CAviso of the company: code 0 to 99,
// a description; code 0 always reads "SIN AVISO") and the logic of their
// window frmCAviso, without widgets. A cause that a case file names
// (Expedien.Exp_CAviso) is never deleted.

#include "db/Database.h"

#include <QString>
#include <vector>

namespace casefiles {

class frmCAvisoLogica {
 public:
  struct Fila {
    int cod = 0;
    QString des;
  };
  enum class Modo { Browse, Anadir, Modificar };

  explicit frmCAvisoLogica(db::Connection& empresa) : c_(empresa) {}

  // Opened for a code (the opener's Tag not empty): the first Add proposes
  // Cod, and a save closes the window.
  bool paraCodigo = false;
  QString Cod;

  void CargarCausas();
  const std::vector<Fila>& Lista() const { return lista_; }
  int Actual() const { return actual_; }
  void setActual(int fila) { actual_ = fila; }
  Modo modo() const { return modo_; }
  bool anadiendo() const { return modo_ == Modo::Anadir; }

  // The fields of the frame.
  QString TxtCod, Txtdes;

  void Anadir();     // the last row current; the code wanted or the next free one
  bool Modificar();  // the current row into the fields; false with no row
  void Cancela();

  // Field 1 the code, 2 the description; `todo` checks the description and,
  // while adding, the code. False after its message. Code 0 gets "SIN AVISO".
  bool ValidarCampo(int campo, bool todo);
  // Save: true when written; `cerrar` when the window opened for a code must
  // close. A failed write shows its description and the window goes back to
  // the list.
  bool GrabarCausa(bool& cerrar);
  // Delete of the current row, after the question; refused while a case file
  // names the cause.
  bool Borrar();
  // "Situarse" over the loaded rows: a number goes to the first code at or
  // above its whole part, any other text to the first description holding it
  // (as text, whatever it contains), else the last row; -1 after its message
  // for an empty answer.
  int Situarse(const QString& respuesta);

 private:
  db::Connection& c_;
  std::vector<Fila> lista_;
  int actual_ = -1;
  Modo modo_ = Modo::Browse;
  int propuesto_ = -1;
  QString desLeida_;  // the description as Modificar showed it
};

// The highest code plus one; 1 for an empty table.
int SiguienteCausa(db::Connection& empresa);

}  // namespace casefiles
