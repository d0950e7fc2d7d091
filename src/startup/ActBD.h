#pragma once
// The checks and one-time updates of a company's data: run at every company
// open (series of the working year, contact person of clients that are legal
// persons, IBAN and BIC of client accounts), the bank-data upkeep the user
// starts (review of client accounts, BIC of every company), the move of the
// mail settings into ConfMail, and the numbered update steps that the update
// runner hands over (archive of other years' client charges, new names of the
// personalised report files).
//
// The series of a year are created once per company and year, whatever the
// number of workstations opening the company at the same moment: the check and
// the inserts run in one transaction holding the numbering of "Series".

#include "db/Database.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace ActBD {

// What the checks need of windows that come later.
struct Enganches {
  // The incidence list of client bank accounts (rows of TablaIncidencias for
  // this workstation), shown modally. Default: a message naming the window.
  std::function<void()> MostrarIncidenciasCuentas;
};
Enganches& Ganchos();

// The checks at company open: ComprobarSeries(n), ActualizarPersonaContacto,
// ComprobarIban.
void ActualizarEmpresa(std::int32_t empresa);

// The series of the working year for the company: none added when the year has
// one; else the previous year's series (numbering continued or from 0, as the
// user answers) or the five default series.
void ComprobarSeries(std::int32_t empresa);
// One series row on ConexionPrincipal.
void InsertarSerie(std::int32_t ejercicio, std::int32_t empresa, const QString& descripcion, const QString& serie,
                   const QString& tipo, std::int32_t ultimoNumero, std::int32_t centro);
// The last invoice number of a series and year: the series' stored number or
// the highest invoice of the series in that year, whichever is higher.
std::int32_t UltimoNumeroSerie(std::int32_t empresa, std::int32_t ejercicio, const QString& serie);

// Contact person of clients that are legal persons, while no client has one.
void ActualizarPersonaContacto();
// IBAN of client accounts that have none, then the review of the accounts.
void ComprobarIban();
void GenerarIban(const QString& tabla, const QString& colBanco, const QString& colCuenta, const QString& cadena);
void ValidarCuentasBancarias(bool mostrarExito);
// BIC of rows with a Spanish IBAN from the bank code (tornal.bicbanco).
void ActualizarBic(const QString& tabla, const QString& colBanco, const QString& cadena);
void ActualizarBicEmpresas();
bool ExisteFicheroEmpresa(const QString& baseDatos);
// The work table of the account review of this workstation.
QString TablaIncidencias();

// The mail settings of the company records moved into ConfMail (once).
void MigrarConfiguracionCorreo();

// Update steps of the update runner: "F" 1 archive of charges, 2 report files,
// 3 the reason column of the mail history, 4 one notes row per case file,
// 5 the take stamp of the case files, 6 the holder of a fee taken, ...,
// 9 the identities of the records other rows hang from;
// "E" (shared data) 1 the repeated addresses of the register renumbered.
bool ActualizarVersion(int paso, const QString& aplicacion);
// Rows of Rakoval.DirCon that repeat a tax number and address number: the
// first (an active one first) keeps the number, each other one takes the next
// free number of its tax number; every address stays. All in one transaction
// under the register's numbering lock (ConexionEmpresasCopia). False after
// showing a failure in the error window.
bool RenumerarDireccionesRepetidas();
// One notes row per case file (ConexionEmpresa): the rows of a case file
// given more than once (two workstations saving its notes at one moment) are
// joined into one, every text kept in the order the rows were written (a text
// repeated once), then the case-file number becomes unique. All or nothing;
// false after showing a failure in the error window.
bool NotasUnaPorExpediente();
// The country table's three-letter code column, added where it is missing.
bool ColumnaAlfa3Paises();
// Step 3 of the invoicing program: the reason of a failed send in the mail
// history (RegistroCorreo.Motivo), where the company database lacks it.
bool ColumnaMotivoCorreo();
// Update step 5 of the company databases: the take stamp of the case files
// (Expedien.Exp_TomaEnv), by which each platform run takes a case file.
bool ColumnaTomaExpedientes();
// Update step 6 of the company databases: the journal of outgoing files keyed
// by computer and private path, with the program instance; its rows keep
// what they held and take the computer their run names.
bool DiarioFicherosPorEquipo();
// Update step 7 of the company databases: the program that holds a fee its
// window took (FicTasas.Fic_Proceso).
bool ColumnaProcesoTasas();
// Update step 8 of the company databases: the journal of outgoing files
// keyed by the install id of its computer as well (FicSal.FicSal_IdEquipo);
// its rows keep what they held, with no id.
bool DiarioFicherosPorInstalacion();
// And the holder of a fee wide enough for its run's and its computer's ids
// (FicTasas.Fic_Proceso of 160 characters).
bool TitularesTasasPorEjecucion();
// Update step 9 of the company databases: the identity of each record other
// rows hang from (db::recordIdentities), a column whose default gives every
// row inserted a new one; the records already stored get one each. All or
// nothing; false after showing a failure in the error window.
bool IdentidadesDeRegistros(db::Connection& c);
// Update step 10: LinExp.Lin_FacId, the identity of the invoice that billed
// each case-file line, added where missing (lines billed before keep none).
bool DudereaDeLasLineas(db::Connection& c);
void HistoricoCargos();
void MigrarFormatosPersonalizados();

}  // namespace ActBD
