#pragma once
// The mandates made as PDF forms: per row of the work table one copy of the
// template "Plantilla<M>.pdf" (program folder, "plantillas"), every listed
// field renamed to its name and the copy number, one FDF with the values of
// every copy, the copies merged into "c:\tornalw\<P><M>.pdf" beside
// "c:\tornalw\<P><M>.fdf", then the form filled from the FDF and opened
// (ModRutPdf::RellenaFormulario). The copies live in a temporary folder of
// the run.
//
// The transfer mandates read their own work tables, TransferEspecif and
// Trans05Especif, one per running program (db::workTable).

#include "mandates/ModMandato.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

namespace MandatoPdf {

enum class Familia {
  Generico,     // GENERICO_2016, GENERICO_DIC_2016
  Rea,          // REA_2016
  Modelo2017,   // the 2017 models
  FechaUnica,   // GENERICO05_2018, ESPECIFICO05_2018
  Despacho,     // the 2019 models
  Transfer2016, // TRANS_2016, TRANS_DIC_2016, BATE_2016, BATE_DIC_2016
  Transfer2017, // ESP_TRANSFER_2017, MandatoFirmaVendComp
  Transfer2018  // ESP_TRANSF05_2018
};

using Campos = std::vector<std::pair<QString, QString>>;

// The renames of one copy, in order: (template name, name before the number).
Campos Renombres(Familia f);
// The entries of one row (name before the copy number, value), in writing
// order; empty values included (the FDF writer drops them).
Campos CamposFila(Familia f, const db::Recordset& fila, const QString& modelo, db::Connection& empresa,
                  const QDate& hoy);

// The template's path ("" when missing).
QString Plantilla(const QString& nombre);
// The template check with its message.
bool ExistePlantilla(const QString& nombre);
// c:\tornalw\<P><M> + extension, on this machine.
QString Salida(const QString& prefijo, const QString& modelo, const QString& extension);

// The run over `tabla` (ordered by case number). False when nothing was
// written: a missing template, more rows than copies can be numbered
// (32,767), or a failed merge (shown).
bool Genera(db::Connection& empresa, const QString& modelo, const QString& tabla, const QString& prefijo,
            Familia f, const QDate& hoy);

// The transfer work tables of this running program.
QString TablaTransfer();
QString TablaTrans05();
// Rebuilt from the transfer case files of the ranges (clients not dropped,
// procedure kind 1), the dealer or the seller at address 0 as transmitting
// party; the number of rows. Run inside the caller's transaction.
int CreaTablaTransferEspecif(db::Connection& empresa, const ModMandato::Rangos& r, const QDate& presentacion,
                             bool concesionario, QString nomGes, QString domProf, QString pobProf);
int CreaTablaTrans05Especif(db::Connection& empresa, const ModMandato::Rangos& r, const QDate& presentacion,
                            bool concesionario);

}  // namespace MandatoPdf
