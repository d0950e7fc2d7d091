#pragma once
// The firm's vehicle types (table VehTipo of "empresas", shared by every
// company) and the logic of their window frmVehTipo, without widgets.
// Numbers run from 1 to 255 (the vehicle record keeps them in a byte).

#include "db/Database.h"

#include <QString>
#include <cstdint>
#include <vector>

class QObject;

class frmVehTipoLogica {
 public:
  struct Fila {
    int cod = 0;
    QString des, tar, clave;
  };
  enum class Modo { Browse, Anadir, Modificar };

  explicit frmVehTipoLogica(db::Connection& principal) : c_(principal) {}

  // The number an opener asks to create (ComunF.CreaTipoVehiculo); empty
  // for a plain opening. While it is set the number is locked and the window
  // closes after Save or Exit.
  QString Cod;

  void CargaLista();
  const std::vector<Fila>& Lista() const { return lista_; }
  int Actual() const { return actual_; }
  void setActual(int fila) { actual_ = fila; }
  Modo modo() const { return modo_; }
  bool anadiendo() const { return modo_ == Modo::Anadir; }

  // The edit frame's fields.
  QString TxtCod, TxtClave, Txtdes, txtTar;
  bool codBloqueado = false;  // the number given by the opener
  bool codEditable = false;

  void Anadir();     // the last row current, the next free number (or Cod)
  bool Modificar();  // the current row into the fields; false with no row
  void Cancela();

  // Field 1 the number, 2 the description; `completo` checks both (the
  // number only while adding). False after its message.
  bool ValidaCampos(int campo, bool completo);
  // Save: true when written. `cerrar` is set when the window must close
  // (an opening with Cod). A failed write shows its description and the
  // window goes back to browsing. A modification writes only the fields
  // changed since Modificar and is refused ("modificado por otro usuario")
  // where another workstation changed one of them meanwhile.
  bool Grabar(bool& cerrar);
  // Delete of the current row, after the question; refused while a vehicle
  // of any company has the type.
  bool Borrar();
  // "Situarse": the row of the first number at least the answer's whole
  // part, or of the first description that holds the answer; the last row
  // when none; -1 (after its message) for an empty answer.
  int Situarse(const QString& respuesta);
  // Enter in the class field: two characters are looked up in Tipveh, three
  // or more open the class pick list on `control` (its text is TxtClave).
  // False when the Enter is swallowed.
  bool EnterClave(QObject* control);
  // F2 in the class field: the pick list; true when a class was chosen.
  bool EligeClave(QObject* control);
  // The card flag accepts only s, S, n, N and is kept in capitals.
  static bool AceptaTarjeta(QChar c);

 private:
  db::Connection& c_;
  std::vector<Fila> lista_;
  int actual_ = -1;
  Modo modo_ = Modo::Browse;
  int propuesto_ = 0;  // the number proposed at Add
  Fila cargada_;       // the row Modificar put into the fields, as listed
};

namespace VehTipo {
// The highest number plus one; 1 for an empty table.
int SiguienteNumero(db::Connection& principal);
}
