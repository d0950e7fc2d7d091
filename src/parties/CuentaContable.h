#pragma once
// The accounting account of a client or supplier (column Cli_ccta): what the
// account field proposes and whether saving offers to create the account in
// the linked accounting company. The client and supplier windows share these
// rules; they differ only in the prefix they pass (the client window "43000"
// or "40000", the supplier window "430" or "400", by GestionProveedores).
//
// Messages go through the program's message box; values are always bound.

#include <QString>
#include <cstdint>

namespace db {
class Connection;
}

namespace CuentaContable {

// F2 on an empty account: the highest May_Cuenta of the linked accounting
// company (EmpresaConta) that begins with `prefijo`, as a whole number, plus
// one; when no account begins with it, the group's first account
// (PrimeraDelGrupo at the company's DigitosCuenta). When that company's
// database does not exist: " No existe la empresa Nº n de Contabilidad en el
// servidor especificado" and an empty result.
QString Siguiente(const QString& prefijo);

// The first account of an empty group: the group, zeros and "1", as long as
// `digitos` (one longer than the group when `digitos` is shorter).
QString PrimeraDelGrupo(const QString& grupo, std::uint8_t digitos);

// F3: `prefijo` + "." + the party's code, the "." filled with zeros up to
// `digitos`; empty when the company has no sub-account digits (DigitosCuenta
// 0).
QString DelCodigo(const QString& prefijo, const QString& codigo, std::uint8_t digitos);

// Whether the save asks to create or update the account in accounting:
// accounts beginning "43" or "44" always; with supplier management
// (GestionProveedores "S") accounts beginning "40" or "41" instead, and only
// when the accounting folder RutaCon exists.
bool PideCrear(const QString& cuenta);
// Whether the accounting folder RutaCon is set and exists.
bool HayCarpetaContabilidad();

// The client account of a tax number in a ledger: the lowest May_Cuenta that
// begins with "430" and carries that May_Nif (blanks around the tax number do
// not count), on the connection string or the open connection given; empty
// when there is none or the tax number is empty. The one look-up of it.
QString ClientePorNif(const QString& nif, const QString& cadena);
QString ClientePorNif(const QString& nif, db::Connection& conexion);

}  // namespace CuentaContable
