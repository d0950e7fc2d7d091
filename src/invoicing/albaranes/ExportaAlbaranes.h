#pragma once
// Delivery notes to PDF files and by e-mail (output kinds 3 and 5 of the note
// printing): this workstation's export table ExporAlb is refilled with one
// row per line of every chosen note (number, date, party code and full name,
// the e-mail of its address, and the line), then the export window runs over
// it with the note report ("SlAlba" + layout + ".rpt") and the report table
// lisAlb of this workstation.

#include "invoicing/albaranes/FrmAlbaran1Logica.h"

#include <QString>
#include <functional>

namespace Albaranes {

// The export window (frmExportPDF, modal): origin, report table, report,
// sort fields, sending by e-mail. Its answer (Tag) is not used here.
using AperturaExportacion = std::function<void(const QString& origen, const QString& tabla, const QString& informe,
                                               const QString& orden, bool envioMail)>;
AperturaExportacion& VentanaExportacion();

// Refills this workstation's ExporAlb with the notes of the ranges; the
// number of rows written.
int LlenaExporAlb(const ArgumentosImpresion& a);

// Kinds 3 (PDF) and 5 (PDF by e-mail): ExporAlb, then the export window.
void ExportaAlbaranesPdf(const ArgumentosImpresion& a);

}  // namespace Albaranes
