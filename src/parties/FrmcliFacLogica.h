#pragma once
// The rules of the client window FrmcliFac that do not need its screen: the
// bank account checks and the IBAN and BIC derivation, the single-value
// checks of the field check, the code proposals, the accounting account
// proposals, the company banks, the previous-code link, the previous and next
// client, and the insert of a new client that finds its code taken by another
// workstation. Messages go through the message seam; values always bound.

#include "db/RecordSave.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace db {
class Connection;
}

namespace FrmcliFacLogica {

// True when bank + account look like a Spanish account: numeric as a whole,
// or with at least (length \ 2) - 1 digits.
bool PareceCuentaBancaria(const QString& texto);

// The account step of the field check. `registro`: the whole-record pass
// (asks whether to go on); False when the check fails. `foco` names the field
// that should take the focus ("txtCta" or "txtBan").
bool CompruebaCuenta(const QString& ban, const QString& cta, bool registro, QString& foco);
// IBAN from bank + account (asks when a typed one differs), then the BIC of
// the bank's entity for a Spanish IBAN of at most 24 characters. With
// `bicDelBanco` (the case-file card) the BIC is the bank's, empty when the
// BIC table has none, whenever the IBAN is shorter than 25 characters.
void CalculaIbanBic(const QString& ban, const QString& cta, QString& iban, QString& bic, bool bicDelBanco = false);
// Whole-record checks: a BIC of another length below 10 is refused for its
// length, any other that is not a BIC (Mutilidades::EsBic) for its form; then
// a Spanish IBAN below 24 characters, or another one below 24 that is not a
// whole IBAN (Mutilidades::IbanValido).
// Returns the field that failed ("TxtBic", "TxtIban") or empty.
QString CompruebaBicIban(const QString& bic, const QString& iban);

bool CompruebaTarifa(const QString& t);
bool CompruebaRecargo(const QString& r);
bool CompruebaPago(const QString& p);
// The notice of a fixed payment day with deferral (does not fail).
void AvisoAplazamiento(const QString& pago, const QString& aplaza);

// Highest code + 1 ("1" for none): the proposal shown in " A Crear: ".
std::int32_t CodigoACrear();
// F2 on the code: "Primer código libre: " and the lowest free code (nothing
// for an empty table). Returns the code shown, 0 when none.
std::int32_t MuestraPrimerLibre();

// The sale types of CmbIntra, in list order.
const QStringList& TiposVenta();
// The company banks of the open company, each item starting with its number.
QStringList BancosEmpresa();
// The bank number of a Cmbbanco item (its first two characters as a number).
int NumeroBancoItem(const QString& item);
// A company bank whose bank + account is not numeric (a cash bank).
bool EsBancoContado(int numeroBanco);

// The accounting prefix: "40000" for supplier management, else "43000".
QString PrefijoCuenta();
// F3: prefix + "." + code expanded to the account's digits; empty when the
// company has no sub-account digits.
QString CuentaF3(const QString& codigo, std::uint8_t digitos);
// F2 on an empty account: the next account of the linked accounting company
// with the prefix; empty (after its message) when the accounting catalog does
// not exist.
QString CuentaF2();
// Which question the save asks about the accounting account ("" none).
QString PreguntaContabilidad(const QString& cuenta);

// Links the previous code: that row's Cli_CodAnt = the saved code.
void EnlazaCodigoAnterior(const QString& anterior, std::int32_t codigo);

// The next or previous active client; 0 after the message at either end.
std::int32_t Navega(std::int32_t actual, bool adelante);

// The name of another client with that person and address ("" none).
QString ClienteConDireccion(const QString& nif, int ndir, bool esAlta);

// A new client's insert: inside one transaction that holds the numbering of
// Clientes, writes the row with `inserta` (on the connection it receives,
// which holds the transaction) unless the code was taken meanwhile; then
// nothing is written and the next free code is returned (after telling the
// user), so the window keeps what was typed under it. Returns 0 when the row
// was written.
std::int32_t InsertaNuevo(std::int32_t codigo, const std::function<void(db::Connection&)>& inserta);

// The deletion of a row without person, refused while an invoice names it;
// held by its identity as loaded (`leido`): another client made under the
// code since stays, said.
bool BorraSinPersona(std::int32_t codigo, const db::Record& leido);

// Leaving the code field: a code typed without Enter is processed before the
// focus moves on.
bool ProcesaCodigoAlSalir(const QString& texto, bool tecleado);

// The client's notes (NotCli). `existe` tells whether the client has a row.
// False, after its message, when they cannot be read: a missing table sends
// the user to the file update, any other failure shows its description.
bool LeeNotas(std::int32_t codigo, QString& notas, bool& existe);

// What Up does in a field: the ordinary key, the previous field, the address
// block's last field, or the grouped invoicing field. A combo's value never
// changes through it: the sale type always leaves, the invoice-to choice and
// the company bank leave from their first item.
enum class Arriba { Normal, Anterior, UltimoDireccion, FacturaAgrupada };
Arriba TeclaArriba(const QString& control, int indice);

// The public directory of administrative units (the link label's address).
QString DirectorioEntidades();

// The account the ledger statement opens on. Points ConexionConta at the
// linked accounting company; with an accounting program other than "C" the
// account is the one of the person's tax number in that ledger, else `ccta`.
QString CuentaExtracto(const QString& nif, const QString& ccta);

}  // namespace FrmcliFacLogica
