#pragma once
// The data-request file of the professional platform: one `informe` in the
// batch `lote` for each data request the export desk hands in (case number,
// fee, reason, the professional's traffic number, the vehicle by plate or
// chassis number, the applicant as natural or legal person). The state of
// the case files stays as it is; a case file the desk selected by its export
// mark (the selection's MarcaSel; without it, the mark read in the unit) is
// taken inside the run's unit of work by that mark (cleared by a conditional
// update), so two workstations sending one range send it once: one another
// run took meanwhile is left out and counted.
//
//   MExpGestSolDatos::ExportaSolicitudesDatos(*rs, {}, nif, nombre, numero, codProv, provincia, carpeta);
//
// The file is "Antecedentes_" + yyyymmddhhmmss + ".xml" in the folder (made
// when missing). A file is never replaced: a name already taken, by a run of
// the same second here or on another workstation, moves to the next free
// second. The file is written under a private name, recorded in the books'
// journal by the unit that clears the marks and takes its own name after the
// commit (ficheros::FicheroSaliente); what a stopped run left is settled by
// the books first, without a question. The declaration
// names no encoding, so every character outside ASCII that the escaping
// leaves ("Ñ") goes as a character reference ("&#209;"). An error leaves no
// file and is shown.

#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace MExpGestSolDatos {

// Writes the rows of `solicitudes` from its current row to its end (columns
// NExp, Sol_tasa, Sol_PrimDat, Sol_SegDat, Sol_TerDat) and shows "Fichero
// generado en: " with the path. Of the professional only the number is
// written. Returns the file's path; empty when it was not written.
QString ExportaSolicitudesDatos(db::Recordset& solicitudes, const QString& texto, const QString& nif,
                                const QString& nombre, const QString& numeroProfesional, const QString& codigoProvincia,
                                const QString& provincia, const QString& carpeta);

// prefix + "_" + yyyymmddhhmmss + ".xml" of the moment (the platform run's
// clock, MExpGest::Ahora, when none is given).
QString NombreFicheroSolicitudes(const QString& prefijo, const QDateTime& momento = {});
// Opens the file of that name in the folder with the declaration, the empty
// line and the root `lote`.
void AbreFicheroSolicitudes(const QString& fichero, const QString& carpeta);
void EscribeGestor(const QString& numeroProfesional);
void EscribeVehiculo(const QString& matricula, const QString& bastidor);
void EscribeSolicitante(std::int32_t expediente);

// A leaf's value as the file carries it: escaped (MxmL::EscapaTexto), then
// every character outside ASCII as its character reference.
QString ValorHoja(const QString& valor);

}  // namespace MExpGestSolDatos
