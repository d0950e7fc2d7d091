#pragma once
// The company record without a screen: the number proposed for a new company,
// the rows a new company gets (its default series of the working year, the
// cash account and the "PAG_CONT" office), the checks before a save, the bank
// check, the save of the row together with its person in the address
// register, and the removal of a company with its database.
//
// The company window (Frmempresa) calls these routines; tests drive them
// directly. Everything runs on MMain::ConexionPrincipal (catalog "empresas";
// the other catalogs are reached as catalog.dbo.table from it), with the
// company number as a bound value.

#include "db/Database.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace EmpresaFicha {

// The number a new company would get: the largest emp_cod plus one ("1" when
// there is none).
QString ProximoCodigo();

// Whether the text is a company number: 1 to 4 digits, above 0.
bool NumeroValido(const QString& texto);

// Prepares a new company: every series of the number is removed, the five
// default series of the working year are written, the cash account replaces
// its bank rows and the "PAG_CONT" office is added when missing. One
// transaction: either all of it is written or nothing.
void NuevaEmpresa(std::int32_t numero);
// Exit while adding: the default series of the working year go again.
void QuitaSeriesNuevas(std::int32_t numero);

// The statements of the series and banks grids.
QString SentenciaSeries(std::int32_t numero);
QString SentenciaBancos(std::int32_t numero);

// The option fields the checks before a save read and correct.
struct Opciones {
  QString gesProv, incCuo, tipoAlb, criCP;
  int nCopias = 0;
};
// The checks of the options: empty "Tratar clientes como proveedores" and
// "Incluir cuota" become "N", an empty delivery-note layout "A1", 0 copies 1,
// a cash-basis flag other than "S" becomes "N". False (after the message) when
// the delivery-note layout starts with neither "A" nor "P".
bool ValidaOpciones(Opciones& o);

// The bank check over the banks grid's rows (emp_ban, emp_cta): at least one
// row; each account with a positive number is tested for its check digits and
// a wrong one asks whether to go on. fila receives the row it stopped on.
bool ValidaBancos(db::Recordset& bancos, int* fila = nullptr);

// The save of the company and its person: the person is written first
// (grabaPersona, which reports its own refusals); only when it was saved is
// the company row written (escribeFila, in a transaction on the main
// connection), so no company row is ever left without its person. The person
// lives in the shared register on its own connection, which the row's
// transaction cannot span on the embedded engine; a person saved before a
// failed row stays in the register, where persons exist on their own. False
// when the person was refused (nothing written); database errors are raised.
bool GrabaEmpresa(const std::function<bool()>& grabaPersona, const std::function<void(db::Connection&)>& escribeFila);

// Previous or next company: the nearest number below or above among the
// companies active in the working year that the user may open; 0 at either
// end, after "LLegamos al primer Registro." / "LLegamos al último registro.".
std::int32_t Navega(std::int32_t actual, bool adelante);

// ---- removal ------------------------------------------------------------------

enum class Borrado { Hecho, EnUso, Fallo };

// Whether another workstation (any other connection) has company database
// "TnEmp" + numero open. Embedded: the database file cannot be locked for
// this connection alone. Server: a workstation that has the company open holds
// a shared lock on its name (MarcaAbierta) that cannot be taken exclusively,
// or its row naming it stays on the server (its session gone meanwhile).
bool EnUsoEnOtroPuesto(std::int32_t numero);
// Marks company database "TnEmp" + numero as open by this workstation for as
// long as the connection stays open (the embedded database needs no mark,
// its open file is one). Server: a shared session lock and a row naming this
// run (install, run, machine, boot, computer name) in morvan_sys.open_marks,
// which outlives the server session: taken again by a new session (lost,
// and the connection refusing everything, where another workstation took
// the company or removed the row meanwhile); removed when the connection
// closes or the program ends. Rows this computer's ended runs left go first.
void MarcaAbierta(db::Connection& conexionEmpresa, std::int32_t numero);

// Removes the company: its database (or the files it left in the data
// folder) and its rows in empresas, Series, BancosE, formatos and
// Rakoval.Actualiza (application "F"). All or nothing: the rows are deleted in
// one transaction on the connection; the server drops the database inside it;
// the embedded database file is moved aside while locked and removed only
// after the rows are committed (moved back otherwise). Refused (EnUso, nothing
// touched, the computers named) while another workstation has the company
// open. Server: a row of another workstation whose lock is free (its session
// gone: stopped, crashed, cut off) is settled only when the user answers Yes
// to the question naming it (before the unit of work); then, under the key
// taken alone and counted, the rows must be the same ones or the removal is
// refused. Messages: the "bloqueada" message on a failure.
Borrado BorraEmpresa(std::int32_t numero, db::Connection& conexion);

}  // namespace EmpresaFicha
