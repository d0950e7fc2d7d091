#pragma once
// Small routines the case-file and cash-desk windows share.

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QDate>
#include <QString>
#include <vector>
#include <cstdint>
#include <stdexcept>

namespace ComunF12 {

// The earliest cash close ("C" row of Caja) whose close date FCierre is on or
// after `fecha`: true and its date in `cierre`; false and the empty date when
// there is none. Runs on the open company's connection.
bool FechaCierreCaja(const QDate& fecha, QDate& cierre);
bool FechaCierreCaja(db::Connection& conexion, const QDate& fecha, QDate& cierre);

// Deletes a vehicle after the question "¿ Está seguro de borrar el vehículo
// actual ?" (No preselected): its Referen row and its inspection-card lines
// (FichaITV), in one transaction; its transport card (VehTarj) stays. A
// vehicle that a case file (Exp_ref) or a registration as previous vehicle
// (Mat_MatVAnt) uses is not deleted: "El Vehículo no se puede borrar." with
// the case file's number. True when it was deleted.
bool BorraVehiculo(const QString& matricula);
bool BorraVehiculo(db::Connection& conexion, const QString& matricula);

// ---- case files --------------------------------------------------------------

// The case file as the record the rows under its number belong to (its
// card, visas, documents, options): held by db::holdParent while one is
// written, named "El expediente <n>" when gone.
db::ParentRecord PadreExpediente(std::int32_t numero);
// The client as the record its notes, tariffs, charges and mandate belong
// to ("El cliente <código>").
db::ParentRecord PadreCliente(qint64 codigo);
// What tells a case file, or a client, apart from the next record given its
// number once it is deleted (numbers are MAX + 1): its identity
// (db::readParent), as stored now (empty when there is no such row); a
// correction of any other column leaves it as it was. A window keeps it from
// its load and hands it to the parent it holds at the save, so its rows never
// land under another record.
db::Record IdentidadExpediente(db::Connection& c, std::int32_t numero);
db::Record IdentidadCliente(db::Connection& c, qint64 codigo);
db::ParentRecord PadreExpediente(std::int32_t numero, const db::Record& leido);
// Where a case file a window read went when its number is gone: the one other
// case file whose client, opening date, vehicle and procedure type are those
// of `leido` (its row as read, other columns ignored); 0 when none or more
// than one is so (then it was deleted).
std::int32_t ExpedienteRenumerado(db::Connection& c, std::int32_t numero, const db::Record& leido);
db::ParentRecord PadreCliente(qint64 codigo, const db::Record& leido);

// A table that carries a case-file number: its column, and whether its rows
// belong to the case file (deleted with it) or outlive it (an invoice, a
// payment on account, a cash row, a vehicle: the number is cleared, to 0, or
// Null for the vehicle's link). Expedien comes first.
// The one list of them: the deletion, the range deletion, the purge of
// orphans and the renumbering walk it.
struct TablaNumeroExpediente {
  QString tabla, columna;
  bool propia;
  QString purga = {};  // the purge step's text ("Borrando Gestión Baja "); empty: "Borrando <tabla> "
};
const std::vector<TablaNumeroExpediente>& TablasConNumeroExpediente();
// Every table of the list but Expedien: the rows of the case files whose
// number matches `condicion` ("= ?", "IN (SELECT Exp_num FROM Expedien
// WHERE ...)") are deleted, the number is cleared from the rows that outlive
// them (the fees they hold go back to the stock).
void QuitaDeLosExpedientes(db::Connection& conexion, const QString& condicion, const db::Params& valores);

// Every stored document column that names a traffic fee of the stock
// (FicTasas): table, column, its case-file column and the column that tells a
// document from another of the same case file (the vehicle, the procedure
// kind; empty for a table of one row per case file).
struct ColumnaTasa {
  const char* tabla;
  const char* columna;
  const char* expediente;
  const char* fila;
};
const std::vector<ColumnaTasa>& ColumnasTasa();
// Who holds a fee a window took and no saved document names yet
// (FicTasas.Fic_Proceso): the run of the program that took it, written
// GuardaMantenimiento::ProcesoActual() "@" the run's id "@" its computer's
// install id (identidad; each id in 22 characters), so a program started
// again, another program of one user and computer, or a program of another
// computer of the same name, has the name of a killed or other run but never
// its id. A window's provisional number (a case number below 0) is the
// number its fees are held under by its run.
struct TitularTasa {
  QString nombre;             // the program's name on its computer
  QString ejecucion, equipo;  // the ids in hexadecimal; both empty in a holder older than them
};
// This run's holder.
QString TitularTasaActual();
TitularTasa LeeTitularTasa(const QString& titular);
// The fees held by the case files whose number matches `condicion` (as
// QuitaDeLosExpedientes takes it, its values in `valores`) go back to the
// stock: the case files are being deleted.
void LiberaTasasExpedientes(db::Connection& conexion, const QString& condicion, const db::Params& valores);

// Deletes case file `numero` after the question "¿Desea Borrar el Expediente
// Actual?" (No preselected): its row, of this company's kind only (a traffic
// company never deletes an advisory case file here, nor the other way round),
// every row that belongs to it and the number from every row that outlives
// it, so that no later case file under the number inherits anything; then
// the purge of orphan documents, in one transaction. `leido`: the case
// file's identity as the window or grid read it (IdentidadExpediente): one
// deleted meanwhile, or another one made under the number since, is refused,
// said, and nothing goes (false); empty (a number no stored case file had
// when read): nothing but the purge. False for number 0 (nothing asked) or
// No; true otherwise.
bool BorraExpediente(db::Connection& conexion, std::int32_t numero, const db::Record& leido);
bool BorraExpediente(std::int32_t numero, const db::Record& leido);
// Deletes every row of the list's tables that belongs to a case file
// (documents, requests, cards, visas, lines, notes) whose case file is gone,
// one table at a time, giving back to the stock each fee that such a
// document named and its gone case file held, in the same step; an error
// of a step is shown with the step's text and the next step runs (each step
// its own savepoint inside a caller's transaction).
void PurgaDocumentosHuerfanos(db::Connection& conexion);
void PurgaDocumentosHuerfanos();

// A client's tax number (Cli_nif) and full name (Cli_Nom of the client
// statement); "" when no client has that code (a code that is no number
// names none).
QString NifCliente(db::Connection& conexion, const QString& codigo);
QString NifCliente(const QString& codigo);
QString NombreCliente(db::Connection& conexion, const QString& codigo);
QString NombreCliente(const QString& codigo);

// ---- document-manager folders --------------------------------------------------
// A part of a folder name as the disk may hold it: "\", "/", ".." and the
// characters a file name cannot hold become "_".
QString ParteCarpeta(const QString& texto);
// RutaInf\TnDoc\<company tax number>\Privado\<collaborator tax number>,
// as a local path under the data folder.
QString CarpetaColaborador(const QString& cifEmpresa, const QString& nifColaborador);
// The name of a case file's folder: number, blank, description, " - ", the
// plate and " - " (both left out when the plate is the number 0), the
// client's name; each part through ParteCarpeta.
QString NombreCarpetaExpediente(std::int32_t numero, const QString& descripcion, const QString& matricula,
                                const QString& nombreCliente);
// After a plate change from `antigua` to `nueva`: the folder of every case
// file of the new plate that was named with the old one takes the new name
// (a case file without a collaborator tax number, or without a folder, is
// passed over).
void RenombraCarpetasMatricula(db::Connection& conexion, const QString& antigua, const QString& nueva);
void RenombraCarpetasMatricula(const QString& antigua, const QString& nueva);
// True when a folder of case file `numero` (its name is the number followed
// by a blank, compared in upper case) under the collaborator's folder holds
// any file or folder.
bool ExpedienteTieneDocumentos(const QString& cifEmpresa, const QString& nifColaborador, const QString& numero);

// ---- text files of the tax forms -------------------------------------------------
// A file that is not there (the file-not-found error, number 53).
class ErrorFichero : public std::runtime_error {
 public:
  ErrorFichero(int numero, const QString& texto)
      : std::runtime_error(texto.toStdString()), numero_(numero), texto_(texto) {}
  int numero() const { return numero_; }
  const QString& texto() const { return texto_; }

 private:
  int numero_;
  QString texto_;
};
// Deletes the file when it exists and leaves an empty one.
void CreaFicheroVacio(const QString& ruta);
// Appends the text to an existing file in Windows-1252, no line end added;
// a missing file throws ErrorFichero(53).
void AnadeTextoFichero(const QString& ruta, const QString& texto);

// ---- stock delivery note -----------------------------------------------------------
// Fills supplier delivery note 1 ("A") of the working year with every
// stock-controlled concept (Con_per "K") in code order: lines 1, 2, 3 ...,
// quantity 0, the price of tariff `tarifa` (1 or 2; Con_imp1/Con_imp2, none
// as 0), the VAT rate; in one transaction. More than 32767 concepts write
// nothing (std::overflow_error); a tariff other than 1 or 2 is refused
// (std::invalid_argument).
void GeneraAlbaranStock(db::Connection& conexion, std::uint8_t tarifa);
void GeneraAlbaranStock(std::uint8_t tarifa);

}  // namespace ComunF12
