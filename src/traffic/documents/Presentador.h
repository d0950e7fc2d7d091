#pragma once
// The presenter and professional data of each company (table Repres of
// "empresas", one row per company): the person or firm that presents the
// traffic and tax documents, the association member who signs the platform
// files, the person authorised to present model 620 and the professional
// office. The logic of their window frmPres, without widgets.
//
// The fields are numbered as the window's field array Txtrep (0 to 22); each
// names its column. A save writes the company's one row in one transaction
// under the table's lock (inserted when there is none, so two workstations
// never leave two): only the fields this window changed are written, and a
// field another workstation changed meanwhile refuses the save. Other
// companies' rows are never touched.

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QString>
#include <array>

class frmPresLogica {
 public:
  static constexpr int kCampos = 23;
  struct Campo {
    const char* columna;
    const char* etiqueta;  // UTF-8
    int largo;
    bool digitos;
  };
  static const std::array<Campo, kCampos>& Campos();

  // Creates table Repres on a catalog that lacks it, or adds the office
  // column to an older one; nothing when both are there.
  static void CreaTablaRepres(db::Connection& empresas);

  explicit frmPresLogica(db::Connection& empresas) : c_(empresas) {}

  // The company's row into the fields (emptied when it has none).
  void Carga(int empresa);
  std::array<QString, kCampos> Txtrep;
  // The software developer's tax number that opens every platform document
  // number: configuration of the installation (IniTor.ini of the base
  // folder), not of the company; saved with the window, 9 characters.
  QString NifDesarrollador;

  // Enter in a field: the presenter's tax number (0) and the professional's
  // and the authorised person's (15, 20) are completed with their letter; the
  // presenter's number and name fill the authorised person's when empty.
  void EnterCampo(int campo);
  // Entering the address's province code (11): the postal code's first two
  // digits when the code is empty.
  void EntraProvincia();
  // Writes the company's row from the fields and a changed developer's tax
  // number (upper-cased, the blanks around it dropped); false (nothing
  // written) when that number is malformed (a blank inside, anything but
  // letters and digits, not 9 characters: nothing is cut) or another
  // workstation changed a field this window changed too. An empty number
  // saves the rest, keeps the one saved before, and leaves an Aviso.
  bool GrabaPresentador(int empresa);
  // The refusal text of the last refused save ("modificado por otro
  // usuario", the developer's number).
  const QString& Rechazo() const { return rechazo_; }
  // What the last save that went through has to say (an empty developer's
  // number); empty otherwise.
  const QString& Aviso() const { return aviso_; }

 private:
  db::Record fila() const;
  db::Connection& c_;
  db::Record leida_;
  QString nifLeido_;
  QString rechazo_;
  QString aviso_;
};
