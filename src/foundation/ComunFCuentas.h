#pragma once
// Ledger accounts of the linked accounting company (table mayor of its
// database): the client's account written from the client's record and the
// address register, the ledger account of a company bank, and the expansion
// of an account code typed with the point shorthand ("43.5" -> "43000005").

#include "db/Database.h"

#include <QString>
#include <cstdint>

namespace ComunF {

// Creates (crear) or refreshes the client's account `cuenta` in `mayor` on the
// accounting connection string. The client record is the caller's recordset
// positioned on the client, with Cli_cod, Cli_Nom, NomCli, dir_Raz, Cli_Nif,
// Cli_NDirCli, Cli_bemp, Cli_ban, Cli_cta, Iban, Bic, Cli_rec, Cli_Ret,
// Cli_pago and, when the caller has it, Cli_TIVA (4: the farming regime). The
// holder's country is read from the address register on `cadenaDirecciones`.
// False, with nothing written, when the code's length is not the accounting
// company's number of digits (told to the user only when `avisar`). A failed
// statement shows the error window and is raised again.
bool TraspasaCuentaCliente(bool crear, const db::Recordset& cliente, const QString& cuenta,
                           const QString& cadenaConta, const QString& cadenaDirecciones,
                           const QString& formaPago, const QString& marca347, std::uint8_t digitos,
                           bool datosBanco, bool avisar);
// The same with the ledger's statements on an open connection, so that the
// insert and the update of a new account go in the caller's transaction.
bool TraspasaCuentaCliente(bool crear, const db::Recordset& cliente, const QString& cuenta, db::Connection& conta,
                           const QString& cadenaDirecciones, const QString& formaPago, const QString& marca347,
                           std::uint8_t digitos, bool datosBanco, bool avisar);

// The ledger account of the open company's bank number `banco` (BancosE on
// ConexionPrincipal); empty when the bank does not exist.
QString CuentaBancoEmpresa(std::uint8_t banco);

// The code expanded to `digitos` characters: each "." (or ",") stands for the
// zeros that fill the code; a code without one is only cut. The expanded code
// is also left in the argument. A code that begins below "1" (other than "0"
// and the empty code) is out of range: "La cuenta está fuera de Rango" and an
// empty result, the argument unchanged. With 0 digits the code is returned
// as it is.
QString CompruebaCuenta(QString& cuenta, std::uint8_t digitos);

}  // namespace ComunF
