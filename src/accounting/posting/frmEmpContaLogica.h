#pragma once
// The company's link to the accounting company ("Opciones contables"): the
// number of the accounting company that keeps its books, the expense-invoice
// and posting-by-concepts switches and the account level when no accounting
// company is linked; five columns of the company's row of "Empresas".

#include "db/RecordSave.h"

#include <QString>
#include <functional>

class frmEmpContaLogica {
 public:
  // What the window shows.
  struct Pantalla {
    QString EmpCon = "0", CtrFacGas, TraCon, Nivel = "0";
    bool NivelHabilitado = true, TraConHabilitado = false;
    QString Foco;  // the box that must take the focus after a failed check
  };

  QString CodEmp;
  Pantalla P;
  // The columns as stored when the window read the company: a save writes
  // only what differs from them and refuses a column another workstation
  // changed meanwhile where this window changed it too.
  db::Record Leido;
  // Validates the typed accounting company or lets the user pick one; gives
  // the company's number, or "" / "0" when none was chosen.
  std::function<QString(const QString& texto)> EligeEmpresa;

  void Carga();
  // The company box changed.
  void CambiaEmpCon(const QString& texto);
  // Field 2 the company, 4 the level; `todos` checks both.
  bool ValidaCampos(int campo, bool todos);
  void HabilitaCampos();
  // Writes the link after the full check (grabar) or clears it; false when a
  // check failed or the save was refused (said after it).
  bool GrabarDatos(bool grabar);

 private:
  bool hayEmpresa() const;
  bool graba(const db::Record& editado);
};
