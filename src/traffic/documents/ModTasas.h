#pragma once
// The traffic fees that the procedure documents take from the company's
// stock (table FicTasas, filled by the fee-file import): the picker's fee
// types, the next free fee of a type assigned to a case file, the guarded
// release, the exit guard of a document window and the clearing of a
// document's fee column. Every statement runs on the company connection with
// its values bound.
//
// A fee is free while Fic_Expe is 0. The next free fee is assigned only if
// it is still free at that moment (the UPDATE requires Fic_Expe = 0 and its
// row count is checked, in one transaction); a fee another workstation took
// meanwhile makes the routine take the next one, so one fee never goes to
// two case files.

#include "db/Database.h"
#include "foundation/ComunF12.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace ModTasas {

// A fee number as every statement here binds it and every comparison
// takes it: without the blanks around it and in capitals (the stock's
// look-ups compare text without case).
inline QString Normaliza(const QString& tasa) { return tasa.trimmed().toUpper(); }
// The condition that a fee column (12 characters wide) holds the fee, its
// values appended to `valores`: the column compared exactly, so its index
// serves on both engines, with the number and with the number followed by
// each count of blanks that fits the width (a fixed-width column or an
// older import pads it), so a number stored with blanks after it is the
// same fee. The imports store numbers trimmed.
QString CondicionTasa(const QString& columna, const QString& tasa, db::Params& valores);

// An entry of the picker: its code (0 none, 1 to 7 a group and type, 8 the
// deletion of the assigned fee) and its text.
struct Entrada {
  int codigo;
  QString texto;
};
// The entries listed for a picker kind ("M", "T", "N", "B", "V", "15" to
// "18", anything else), entry 0 first and entry 8 last.
std::vector<Entrada> EntradasTipo(const QString& tipoExpe);
// The code of an entry's text: 8 when it starts with "--", else the number
// of its first two characters.
int CodigoEntrada(const QString& texto);
// The group and type of codes 1 to 7 (false for the others).
bool GrupoTipo(int codigo, int& grupo, QString& tipo);

// The next free fee of the entry's group and type (oldest settlement date,
// then settlement, then line), assigned to the case file. "X" after "No
// existen tasas del tipo especificado." when there is none.
QString AsignaSiguiente(int codigo, int expediente, db::Connection& empresa);
// The same inside the caller's unit of work, without a word: the fee taken,
// or empty when none of that type is free (the caller says so once its unit
// has ended).
QString TomaSiguiente(int codigo, int expediente, db::Connection& empresa);
// Whether a fee of the entry's group and type is free now (a reading).
bool HayTasaLibre(int codigo, db::Connection& empresa);
// "No existen tasas del tipo especificado."
QString MensajeSinTasas();

void AsignaTasa(int linea, const QString& liquidacion, int expediente, db::Connection& empresa);

// A fee a window takes is held by this run of the program (Fic_Proceso) until
// a saved document names it; the holder recorded is
// ComunF12::TitularTasaActual().
QString Titular();
// Under the stock's lock, in one unit (joining the caller's): each fee held
// by a program that is gone (a run of this computer no longer running, or
// GuardaMantenimiento::Vivo on `empresas`, the catalog "empresas", for a
// run of another computer)
// that no stored document column names
// goes back to the stock, so the case file or provisional number it was
// under has it no longer; one a document names is the document's. A live
// program's fee stays. Run when a company opens and before the stock hands
// out a fee (TomaSiguiente, TomaTecleada). Nothing without `empresas` open.
void DevuelveDeProcesosIdos(db::Connection& empresa, db::Connection& empresas);
void DevuelveDeProcesosIdos(db::Connection& empresa);  // on MMain::ConexionPrincipal
// Moves every fee of one case-file number to another; nothing for equal numbers.
void CambiaExpedienteTasas(int actual, int nuevo, db::Connection& empresa);
// A window's provisional number given its case file's number: only the fees
// of `tasas` (those the window took) that this program still holds under
// `actual` move to `nuevo`; another window's fees under that number stay.
// The fees of `tasas` not held so any more (freed at the stock window, gone
// back with a program taken for stopped) are returned, as listed.
QStringList CambiaExpedienteTasas(int actual, int nuevo, const QStringList& tasas, db::Connection& empresa);
// "La tasa <t> se ha liberado desde otro puesto mientras se editaba este
//  expediente. No se ha grabado nada: vuelva a elegir la tasa."
QString MensajeTasaLiberada(const QString& tasa);
// Frees the fee of that number held by the case file.
void LiberaTasa(const QString& tasa, int expediente, db::Connection& empresa);
// Frees every fee of the case file.
void LiberaTasasExpediente(int expediente, db::Connection& empresa);
// Empties the fee column of a document ("MAT", "BAJA", "TRANS" with sub-kind
// "T", "N" or another, "SOLDAT", "TRAMITES" with the procedure kind as
// sub-kind; the kind upper-cased in place). The stock is not touched. With
// `tasa` the column is emptied only where it still holds that fee: a fee
// another workstation stored there meanwhile stays. The column's name when
// a row was emptied, else empty.
QString QuitaTasaDocumento(int expediente, QString& tipo, const QString& subtipo, db::Connection& empresa,
                           const QString& tasa = {});
// The stored column of a document's fee field as "Table.Column" (the kinds
// of QuitaTasaDocumento); empty for another kind.
QString ColumnaDocumento(const QString& tipo, const QString& subtipo);
// Writes the fee into the document's column where it is empty (the stock
// window gave the fee to this case file); a fee another workstation stored
// meanwhile stays. The column's name when a row took it.
QString ReponeTasaDocumento(int expediente, QString& tipo, const QString& subtipo, db::Connection& empresa,
                            const QString& tasa);

// Every stored document column that names a fee (ComunF12::ColumnasTasa):
// table, column, its case-file column and the column that tells a document
// from another of the same case file.
using ColumnaTasa = ComunF12::ColumnaTasa;
inline const std::vector<ColumnaTasa>& ColumnasTasa() { return ComunF12::ColumnasTasa(); }
// Every fee some stored document column names, in any case file (Normaliza'd).
QSet<QString> NombradasEnDocumentos(db::Connection& empresa);
// Where a stored document names a fee: its column ("DocTrans.Trans_Tasa")
// and its row within the case file (the value of ColumnaTasa::fila, trimmed:
// "1234BCD", "15"; empty for a table of one row per case file).
struct Sitio {
  QString columna;
  QString fila;
  bool operator==(const Sitio&) const = default;
};
// The document a place belongs to, as a message names it ("la transferencia
// de 1234BCD", "el trámite 16").
QString NombreDocumento(const Sitio& s);
// Every fee the case file's stored documents name, each with the places that
// name it (one per row and column): one reading of all the columns.
QHash<QString, QList<Sitio>> Nombradas(int expediente, db::Connection& empresa);
// The places of the case file's stored documents that name the fee.
QList<Sitio> NombradaEn(const QString& tasa, int expediente, db::Connection& empresa);
// After a document was saved without them or deleted, inside that unit of
// work: each fee the case file holds and none of its stored documents names
// any longer goes back to the stock.
void SueltaNoNombradas(const QStringList& tasas, int expediente, db::Connection& empresa);
// The stock window's move of one fee, inside its unit of work: the stored
// columns of `antes` (the case file that held it, 0 none) that name it are
// emptied, and the first empty fee column of `despues`'s document (the
// transfer's fee before its notification's) takes it. The column taken, or
// empty when no document of `despues` had room.
QString MueveEnDocumentos(const QString& tasa, int antes, int despues, db::Connection& empresa);
// Deletes the rows of a document table that match the condition, inside the
// caller's unit of work, and gives back to the stock the fees they named
// that the case file holds and no other of its documents names.
void BorraDocumento(const QString& tabla, const QString& condicion, const db::Params& valores, int expediente,
                    db::Connection& empresa);

// A fee typed by hand into a document's field, judged under the stock's
// lock: one the stock does not have is the document's own business; one the
// case file holds is kept unless a stored place that is not `propio` (the
// document's own row and field, as the caller tells) names it; a free one
// of a kind the field's picker lists (any kind for an empty `tipoExpe`) is
// taken; else refused.
struct Tecleada {
  enum Que { Vacia, Fuera, Tenida, Tomada, DeOtro, YaNombrada, OtroTipo } que = Vacia;
  int titular = 0;  // the case file that holds it
  Sitio donde;      // YaNombrada: the stored place that names it
  bool admitida() const { return que != DeOtro && que != YaNombrada && que != OtroTipo; }
};
Tecleada TomaTecleada(const QString& tasa, int expediente, const QString& tipoExpe,
                      const std::function<bool(const Sitio&)>& propio, db::Connection& empresa);
// The refusal's message naming the holder; empty when admitted.
QString MensajeTecleada(const Tecleada& r, const QString& tasa);
// The refusal of a fee another field of the same document holds.
QString MensajeOtroCampo(const QString& tasa);

// The fees one document window has to do with between its load and its
// save, shared by its fee fields and its logic (one per window). A fee is
// released only when the document that named it is saved without it, is
// deleted, or is left unsaved after this window took it: a stored fee
// typed over, picked over or emptied stays held and named until the save,
// which frees it in its own unit under the stock's lock; a fee this window
// took and no stored column names goes back as soon as the field lets it go
// or the window is left. So typing the stored fee back changes nothing.
struct CambioTasa {
  bool admitida = true;
  QString mensaje;  // the refusal, to show once nothing is open
};
class TasasVentana {
 public:
  // The row of this window's document within its case file (the value of
  // its table's ColumnaTasa::fila: the vehicle, the procedure kind); unset,
  // every row of its columns counts as its own.
  std::function<QString()> Fila;
  // A field left or picked with another fee (`ahora`) than it held
  // (`antes`); `columna` its stored column ("DocTrans.Trans_TNot"). A fee
  // typed is first judged by TomaTecleada and, refused, nothing changes;
  // a fee taken (typed, or by the picker) is this window's until saved.
  CambioTasa Cambia(int expediente, const QString& tipoExpe, const QString& columna, const QString& antes,
                    const QString& ahora, bool tecleada, db::Connection& empresa);
  // A fee field as the save finds it: its stored column, the fee in it, the
  // fee as loaded and the picker kind of the field ("T", "M", "15").
  struct Campo {
    QString columna, tasa, cargada, tipoExpe;
  };
  // Inside the save's unit, before its row is written (the stock's lock
  // taken here): a case file renumbered meanwhile (a fee this window took
  // went with it) is refused saying so
  // (documentos::MensajeExpedienteRenumerado); each fee of a field that is
  // not the one loaded there, judged again as its field judges a typed one:
  // held by another case file
  // or named by another document of this one meanwhile, or free and of a
  // kind the field does not list, the refusal's message; free, taken.
  // Empty: all pass.
  QString CompruebaAlGrabar(int expediente, const std::vector<Campo>& campos,
                            db::Connection& empresa);
  // Inside the save's unit, once its row is written: each fee the stored
  // document named at load (`cargadas`) or that this window took, that no
  // stored column of the case file names now, goes back to the stock.
  void SueltaAlGrabar(int expediente, const QStringList& cargadas, db::Connection& empresa);
  // After the save's commit: what this window took is the document's now,
  // and its fields hold what its row names.
  void Grabado() {
    tomadas_.clear();
    enCampo_.clear();
  }
  // The fees this window took and no saved document names yet.
  const QStringList& Tomadas() const { return tomadas_; }
  // A fee this window took that is no longer its own (freed elsewhere).
  void Olvida(const QString& tasa) { tomadas_.removeAll(tasa); }
  // The window left without saving: each fee it took that no stored column
  // names goes back, in one unit under the stock's lock.
  void Deja(int expediente, db::Connection& empresa);

 private:
  // Whether a stored place is this document's row (of the table of
  // `columna`), and whether it is its field `columna`.
  bool DeEsteDocumento(const Sitio& s, const QString& columna) const;
  bool Propio(const Sitio& s, const QString& columna) const;
  // Each fee of `tasas` this window took that no stored column of the case
  // file names goes back: held by the case file, or by this program under
  // the number another workstation gave the case file meanwhile.
  void sueltaTomadas(const QStringList& tasas, int expediente, db::Connection& empresa);
  QStringList tomadas_;
  // The fee each field holds now, by its stored column, for the fields
  // changed since the load or the save (the others hold their stored fee).
  QHash<QString, QString> enCampo_;
};

// The guarded release of one fee (the deletion key first). True when the
// document's field is to be emptied. Without `libera` (the picker's
// deletion) the stock is left to the field's rule (TasasVentana::Cambia):
// a stored fee goes with the save, one the window took at once.
bool BorraTasa(const QString& tasa, int expediente, db::Connection& empresa, bool libera = true);
// Whether a document window may close: a new document releases its fees
// (the key asked for each) and may; the key refused, it stays open with the
// fee held; a saved one whose field holds another fee than it loaded may not.
bool AvisoTasaSinGrabar(const QString& enCampo, const QString& cargada, int expediente, bool nuevo,
                        db::Connection& empresa);

// The picker: the fee the document's field must now hold (a new fee, the
// one it held, or empty).
QString EligeTasa(int expediente, const QString& tasa, const QString& tipoExpe);

// The picker's answer when the caller takes the fee itself, inside its own
// unit of work after the picker has closed (nothing held while it is open):
// `tipo` 1 to 7, the entry of the fee to take (`tasa` then the field's fee
// as it was); 0, `tasa` is what the field must now hold (empty, the one it
// held, or what the deletion left).
struct EleccionTasa {
  QString tasa;
  int tipo = 0;
};
EleccionTasa EligeTipoTasa(int expediente, const QString& tasa, const QString& tipoExpe);

}  // namespace ModTasas
