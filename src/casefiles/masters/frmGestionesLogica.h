#pragma once
// The logic of the procedure-type window frmGestiones, without widgets: the
// header of a procedure type (table Gestiones: code, description, kind) and
// its lines (table GestAux: required document, optional case concept). In an
// advisory company every procedure type is of kind 0. A new procedure code
// and the next line number are taken and written in one transaction under
// the table's numbering lock, so two workstations never get the same one.
// A stored header and a stored line are written through the record save
// (db::saveRecord): only the fields changed since they were shown, a field
// another workstation changed meanwhile refusing the save.

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QString>
#include <vector>

namespace casefiles {

class frmGestionesLogica {
 public:
  struct Linea {
    int lin = 0;
    QString doc;
    int conce = 0;
    QString concepto;  // "SIN CONCEPTO" for concept 0
    double importe = 0, tasa = 0;
  };

  explicit frmGestionesLogica(db::Connection& empresa);

  // Opening members.
  QString NCod;
  bool PantaSiga = false;
  // True in an advisory company: kind 0, the type list hidden.
  bool asesoria = false;

  // The header fields; Tipo -1 is no selection.
  QString TxtCod, Txtdes;
  int Tipo = -1;
  // The line editor's fields.
  QString TxtDesGes, TxtCodCon;

  bool nueva() const { return nueva_; }
  bool cabeceraAbierta() const { return abierta_; }  // the header fields enabled
  bool existente() const { return existente_; }       // lines toolbar and buttons enabled
  bool editandoLinea() const { return editando_; }
  bool anadiendoLinea() const { return anadiendo_; }
  int lineaActual() const { return linea_; }
  const std::vector<Linea>& Lineas() const { return lineas_; }
  int codigo() const;  // the code field as a number; 0 when it is none
  // The identity of the stored type the window shows (db::readParent), for
  // its deletion; empty when it shows none.
  db::Record Identidad() const;

  // The window cleared: empty header, type by company, no lines.
  void Limpia();
  // The next free procedure code (F2); "1" for an empty table.
  QString SiguienteGestion();
  // The code confirmed: `escrito` as typed, `resultado` what the pick field
  // gave. False when both are empty (the key is cancelled).
  bool ConfirmaCodigo(const QString& escrito, const QString& resultado);
  void CargaLineas();
  static QString SqlLineas(int codigo);

  // Header check: the description, the type, or both; false after its message.
  bool ValidaCabecera(bool descripcion, bool tipo);
  bool cabeceraValida() const { return valida_; }
  // The header save (both checks, then INSERT or UPDATE). True when written;
  // the new-procedure flag is then cleared and the window goes to the lines.
  bool GrabaCabecera();

  // The line editor.
  void AnadeLinea();
  bool ModificaLinea(int fila);
  bool ValidaDocumento();
  bool GrabaLinea();
  void CancelaLinea();
  // After the question; true when deleted. Lines are not renumbered.
  bool BorraLinea(int fila);

 private:
  db::Connection& c_;
  bool nueva_ = false, abierta_ = false, existente_ = false, valida_ = false;
  bool editando_ = false, anadiendo_ = false;
  int linea_ = 0;
  int propuesto_ = -1;  // the code proposed as the next free one
  // The header and the line being edited as they were shown.
  db::Record cabeceraLeida_, lineaLeida_;
  // The type the window shows, as read or last saved: its lines are written
  // only under that same type.
  db::ParentRecord padre_;
  static db::ParentRecord Padre(int n);
  db::ParentRecord LeePadre(int n);
  std::vector<Linea> lineas_;
};

}  // namespace casefiles
