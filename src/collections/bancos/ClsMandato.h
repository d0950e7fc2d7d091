#pragma once
// The SEPA direct-debit mandate of a client of one company: its reference and
// the date the client signed it, one row of tornal.Mandato for this program
// ("F"). Built references: the automatic one ("0003/000125/F/12345678Z") and
// the renewal prefix ("01/" ... "99/", then "00/"). The remittance generator,
// the mandate-document window and FrmMandato each keep their own instance.

#include "db/RecordSave.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace collections {

class ClsMandato {
 public:
  QString Empresa;     // company number as text
  QString Codigo;      // client code
  QDate Firma;         // null: not signed
  QString Referencia;
  QString NifCli;      // only used to build references

  // Reads the row; false (fields untouched) when there is none.
  bool Cargar();
  // The save of a mandate Cargar read and a window showed: only what changed
  // since the load is written (then it is the base of the next save). Empty
  // when saved; otherwise why nothing was written (deleted, or changed
  // meanwhile elsewhere where this one changed it).
  QString GrabaCambios();
  // The save of a new mandate (none was found when the window looked): the
  // row is inserted, unless another workstation created it meanwhile; then
  // nothing is written and the answer says so ("modificado por otro
  // usuario"), nor while its client is gone (deleted at another
  // workstation: "El cliente <código> ya no existe ..."). Empty when saved
  // (then it is the base of the next save).
  QString GrabaNuevo();
  // The save of the mandate as Cargar found it: what changed through
  // GrabaCambios when it read a row (one deleted meanwhile is not written
  // again), through GrabaNuevo when it found none (one another workstation
  // created meanwhile is not written over).
  QString Graba();
  // The same on `c` (a company connection, tornal reached by its qualified
  // name), inside the caller's unit of work: no unit of its own.
  void Grabar(db::Connection& c);
  // The reference alone written on `c` (a company connection, tornal reached
  // by its qualified name) inside the caller's unit of work, against the
  // mandate as Cargar found it: a row another workstation created meanwhile
  // is not written over, one it changed or deleted not written back. Empty
  // when written (or unchanged); otherwise why nothing was written.
  QString GrabaReferencia(db::Connection& c);
  // The mandate data for a remittance file: Cargar, an unsigned mandate gets
  // 31/10/2009, an empty reference the automatic one, and the reference is
  // made exactly 35 characters. Nothing is written.
  void CargarDatosSoporte();
  void ReferenciaAutomatica();
  // Renewal prefix on a reference, or the automatic reference when empty.
  void NuevaReferencia();
  // The automatic reference when empty, then always the renewal prefix.
  void AsignarNuevaReferencia();
  // A new mandate replacing a saved one: the date emptied, the reference
  // renewed, the row updated and the client's stored mandate document
  // (mandatodoc of the company database) deleted, all in one transaction.
  // A reference whose renewal would not fit (CabeRenovacion) is not renewed:
  // false, nothing written and the fields as they were. A mandate loaded by
  // Cargar and changed meanwhile elsewhere, or deleted, is not renewed
  // either: false, and why in `rechazo`.
  bool Renueva(std::int32_t codCli, QString* rechazo = nullptr);
  // Whether the renewed reference fits in the 35 characters of a mandate
  // (a reference of 33 to 35 characters without a sequence has no room for
  // "01/"), and the message that says so when it does not.
  bool CabeRenovacion() const;
  QString TextoReferenciaSinSitio() const;

  static constexpr int kLongitudReferencia = 35;

  // The renewal rule on a text (for the tests and the callers).
  static QString IncrementaPrefijo(const QString& referencia);
  static QString Automatica(const QString& empresa, const QString& codigo, const QString& nif);

 private:
  // The row as Cargar read it (the date as stored: empty or 1900-01-01 both
  // show as unsigned), and the fields as Cargar left them.
  bool cargado_ = false;
  QVariant firmaLeida_;
  QString referenciaLeida_;
  QDate firmaCargada_;
  QString referenciaCargada_;
  db::Record clienteLeido_;  // the client as Cargar found it (ComunF12::IdentidadCliente)
  db::RecordSave guarda(db::Connection& c, const QString& tabla);
};

}  // namespace collections
