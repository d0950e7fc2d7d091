#pragma once
// The vehicle inspection stations (table EstacionItv of catalog "comun",
// shared by every company and by the maker's other programs), one province
// at a time, and the logic of their window FrmGestItv, without widgets.

#include <QString>
#include <vector>

class QObject;

class FrmGestItvLogica {
 public:
  struct Fila {
    QString cod, estacion;
  };
  enum class Modo { Browse, Anadir, Modificar };

  // The province the opener gives (0: none) and a station code to propose at
  // the next Add (emptied once used).
  long Cod = 0;
  QString CodCrea;

  QString txtProItv;   // the province field
  QString LblCodPro;   // the province's name
  QString Txtcod, Txtdes;
  bool codEditable = false;

  // Enter in the province field: the province picker on `control` (its text
  // is txtProItv). A province found loads its stations; none leaves the field
  // empty and the list as it was. True when a province was found.
  bool EnterProvincia(QObject* control);
  void CargaGrid();
  const std::vector<Fila>& Lista() const { return lista_; }
  int Actual() const { return actual_; }
  void setActual(int fila) { actual_ = fila; }
  Modo modo() const { return modo_; }
  bool anadiendo() const { return modo_ == Modo::Anadir; }
  // Nothing is added, changed, deleted or saved without a province.
  bool hayProvincia() const { return !txtProItv.trimmed().isEmpty(); }

  bool Anadir();
  bool Modificar();
  void Cancela();
  // Field 1 the code, 2 the description; `todos` both. A code of fewer than
  // three digits is refused once and padded with zeros.
  bool ValidaDatos(int campo, bool todos);
  // True when written. `cerrar` is set when the window was opened for a
  // province (its Tag then holds the code). A failed write shows its
  // description and keeps the entry open.
  bool Grabar(bool& cerrar);
  // After its checks and the question; refused while a vehicle of any
  // company names the station.
  bool Borrar();

 private:
  std::vector<Fila> lista_;
  int actual_ = -1;
  Modo modo_ = Modo::Browse;
  QString provinciaLista_;  // the province whose stations the list shows
  QString desLeida_;        // the name as Modificar showed it
};
