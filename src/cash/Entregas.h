#pragma once
// Payments on account (table Entregas): one row per payment of a client,
// linked to a case file, an invoice, a delivery note or to nothing. Every
// writer of the cash desk goes through these routines: a new payment takes
// its number Ent_Lin (unique in the table) inside the transaction that
// inserts it, and every row is written with all fifteen columns, 0 or empty
// for the links it does not carry.
//
//   Entregas::Entrega e;  e.Cli = 12;  e.Importe = 50;  e.Fecha = hoy;  e.ET = "E";  e.Caja = "S";
//   const std::int32_t lin = Entregas::Inserta(MMain::ConexionBDEmpresa(), e);

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace Entregas {

// One row of Entregas.
struct Entrega {
  std::int32_t Lin = 0;
  std::int32_t Cli = 0;
  std::int32_t Exp = 0;
  QString FacSer;
  std::int16_t FacEjer = 0;
  std::int32_t Fac = 0;
  std::int32_t NAlb = 0;
  double Importe = 0;
  QDate Fecha;
  QString ET;              // "E" cash, "T" cheque, "B" bank, "J" card
  QString Caja = "S";      // "S" taken to the company cash desk, "N" not
  QString CtaCtb = "0";    // bank account of a payment not taken to the cash desk
  std::int32_t CEmp = 0;   // employee who took it; 0 the company cash desk
  std::int32_t LinCar = 0; // line of the client charge it came from
  QString Ope;             // operation letter of the employees' cash book
  // The columns a modification writes, as read (DeFila): the base of the
  // record save. Empty for a payment not read from the table.
  db::Record Leida;
  // The document it goes under (the case file, invoice or note; the client
  // for a payment of the client alone) as the window read it
  // (IdentidadDocumento): a new payment goes only under that same record,
  // never under another one given its number since. Empty: held by number.
  db::Record Leido;
};

// The kind of document a list of payments belongs to: "C" client, "F"
// invoice, "E" case file, "R" the client's payments without document, "A"
// delivery note; anything else lists every row.
struct Documento {
  QString Origen;
  std::int32_t Cliente = 0;
  std::int32_t Codigo = 0;
  QString Serie;
  std::int16_t Ejercicio = 0;
};

// What tells the record new payments of `d` go under (EnlacesNuevos) apart
// from another one given its number once it is deleted, as stored now: a
// case file's client and opening date, an invoice's client and date, a
// note's date and client, a client's tax number. Empty when there is none.
db::Record IdentidadDocumento(db::Connection& c, const Documento& d);

// The statement of the list of a document's payments (every column), newest
// first, with its values in `parametros`.
QString SqlLista(const Documento& d, db::Params& parametros);
// The payment at the recordset's current row (a NULL link or employee reads 0).
Entrega DeFila(const db::Recordset& rs);
// Reads one row by its number; false when there is none.
bool Lee(db::Connection& c, std::int32_t lin, Entrega& e);
// A row is free (neither case file nor invoice) when both links are 0.
inline bool EsLibre(std::int32_t exp, std::int32_t fac) { return exp == 0 && fac == 0; }
// The links a new payment of the document gets.
void EnlacesNuevos(const Documento& d, Entrega& e);
// The cash flag after a change of the form of payment: "B" gives "N", "E"
// gives "S", anything else keeps it. `editable`: only "T" lets the user choose.
QString AjustaCaja(const QString& formaPago, const QString& caja, bool& editable);

// The numbers of a run of payments written in one transaction: the table's
// numbering lock taken and the highest number read once, at construction
// (inside a db::Transaction on the connection, which must outlive it), then
// counted on. Another workstation's payment waits for the commit.
class Numeracion {
 public:
  explicit Numeracion(db::Connection& c);
  std::int32_t Siguiente() { return siguiente_++; }

 private:
  std::int32_t siguiente_ = 0;
};

// Inserts the row under the next number, taken in the same transaction
// (the caller's, when one is open on the connection; from `numeros` when one
// is given), holding the case file,
// duderea and delivery note it is linked to, or the client when it is linked
// to none: one of them deleted meanwhile raises db::Error ("... ya no existe:
// se ha borrado desde otro puesto.") and nothing is written. Returns the
// number.
std::int32_t Inserta(db::Connection& c, Entrega& e, Numeracion* numeros = nullptr);
// Rewrites the fields of the row of that number: client, amount, date, form
// of payment, cash flag, account and employee; its links stay. A
// payment read from the table (Leida) goes through the record save: only
// the fields that differ from it are written, and one changed meanwhile at
// another workstation where this one changed it too writes nothing
// (Conflict, with those columns). Missing when the row is no longer there
// (deleted from another workstation).
db::RecordSave Modifica(db::Connection& c, const Entrega& e);
// Deletes the row and, when it came from a client charge, returns that
// charge to its state before invoicing; one transaction (the caller's, when
// one is open). False when there was no such row.
bool Borra(db::Connection& c, std::int32_t lin);
// A collection of the invoice e.Fac/e.FacSer/e.FacEjer taken at a cash desk:
// the row, the invoice's paid amount raised by it and, when the amount equals
// `importeFactura` (both to the cent), the state "PAGADA"; one transaction
// (the caller's, when one is open; the row's number from `numeros` when one
// is given). True when the invoice is paid in full. `facturaRetenida`: the
// caller holds the invoice's row in this unit already (its own conditional
// update found it as the caller read it), so it is not held again; a payment
// linked to a case file or a note as well holds them as Inserta does.
bool CobraFactura(db::Connection& c, Entrega& e, double importeFactura, Numeracion* numeros = nullptr,
                  bool facturaRetenida = false);
// Deletes a collection of an invoice and recomputes the invoice's paid amount
// and state; one transaction. False when the row was no longer there.
bool BorraCobroFactura(db::Connection& c, std::int32_t lin, std::int32_t fac, const QString& serie,
                       std::int16_t ejer);

// The case file of a kind "E" window: missing or settled (state 2) refuses,
// with the message to show.
bool CompruebaExpediente(db::Connection& c, std::int32_t numero, QString& mensaje);

// ---- the receipt ---------------------------------------------------------------

// The receipt's work table of this workstation: NomEquipoLimpio + "LEnt".
QString TablaRecibo();
// Fills the work table with the receipt of one payment (34 columns, ImpLet
// the amount in words); false when the payment is not there.
bool PreparaRecibo(std::int32_t cliente, std::int32_t lin);
// Prints "RecibiEntregas.rpt" over the work table, or writes it to `pdf`
// when one is given. "No existen datos para listar." when there is nothing.
bool ImprimeRecibo(std::int32_t cliente, std::int32_t lin, const QString& pdf = {});

}  // namespace Entregas
