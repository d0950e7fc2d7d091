#pragma once
// The logic of the case-concepts window Frmconex (table Conceexp), without
// widgets: the rows loaded, the mode, the fields of the frame as typed, the
// field checks in their order, the save and the delete.
//
// The duplicate check of a new code reads the rows the grid holds (with its
// filter on, only the filtered ones); the table's key still refuses a code
// added meanwhile elsewhere, and then the window stays in add mode with what
// was typed. A concept that a case-file line names (linexp.Lin_lcon) is
// never deleted. A stored concept is written through the record save
// (db::saveRecord): only the fields changed since it was shown; a field
// another workstation changed meanwhile refuses the save
// ("modificado por otro usuario").

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QString>
#include <vector>

namespace casefiles {

class FrmconexLogica {
 public:
  struct Fila {
    int cod = 0;
    QString des, ctaImp, ctaTasa, rec, fact, traf;
    double imp = 0, tasa = 0;
    int iva = 0, ret = 0;
  };
  enum class Modo { Browse, Anadir, Modificar };
  // What a check refused, so that the window puts the focus there.
  enum class Campo { Ninguno, Codigo, Descripcion, Iva, Clase };

  explicit FrmconexLogica(db::Connection& empresa, bool igic) : c_(empresa), igic_(igic) {}

  // The code to create at opening; 0 for plain maintenance.
  int Cod = 0;

  void CargarConceptos();
  const std::vector<Fila>& Lista() const { return lista_; }
  // The codes of the rows the grid shows (all of them after a load).
  void setMostrados(std::vector<int> codigos) { mostrados_ = std::move(codigos); }
  int Actual() const { return actual_; }
  void setActual(int fila) { actual_ = fila; }
  Modo modo() const { return modo_; }
  bool anadiendo() const { return modo_ == Modo::Anadir; }

  // The fields of the frame, as typed.
  QString TxtCod, Txtdes, txtImp, txtCtaCImp, txtTasa, txtCtaCTasa, txtIva, txtRet, txtRec, txtFact, txtTraf;

  void Anadir();                     // defaults; Cod, or the highest code plus one
  bool Modificar(int codigo);        // that row into the fields; false when it is not loaded
  void Cancela() { modo_ = Modo::Browse; }

  // An amount (or fee) of 0 sets its account to "0": true when the account
  // field is then passed by.
  bool CuentaImporteFuera();
  bool CuentaTasaFuera();

  // Field checks in their order (code, description, rate, class); `todos`
  // checks every field, the code only while adding. False after the message
  // of the first failure (none for a code 0 or an empty class); `fallo` names
  // the field.
  bool ValidarCampo(Campo campo, bool todos, Campo* fallo = nullptr);
  // Save: true when the row was written. On a failed write the message and
  // false: the mode and the typed fields stay.
  bool GrabarConcepto(Campo* fallo = nullptr);
  // Delete of a code, after the question; refused while a line names it.
  bool Borrar(int codigo);

 private:
  db::Connection& c_;
  bool igic_;
  std::vector<Fila> lista_;
  std::vector<int> mostrados_;
  int actual_ = -1;
  Modo modo_ = Modo::Browse;
  // The row's columns from the fields, and the row as Modificar showed it.
  db::Record fila() const;
  // The saved columns with the captions of their boxes.
  static std::vector<std::pair<QString, QString>> Titulos();
  db::Record cargada_;
};

// The class list's items.
QStringList ClasesConcepto();

}  // namespace casefiles
