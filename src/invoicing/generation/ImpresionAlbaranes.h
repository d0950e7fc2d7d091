#pragma once
// Printing of delivery notes and quotes: this workstation's work table
// (LisAlb, or ExporAlb for PDF and e-mail) gets one row per line of every
// document of the ranges, with the party's register data, the payments on
// account, the bank data and the employee as the layout needs them; the
// company's letterhead goes into the report's formulas; then the report
// "Slalba" + layout shows, prints or exports it.
//
//   Albaranes::ArgumentosImpresion a;  a.formato = "A28"; a.salida = 1; ...
//   MGenFac::ImprimeAlbaranes(a, ventana);

#include "invoicing/albaranes/FrmAlbaran1Logica.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

class QObject;

namespace MGenFac {

// The layout number: "A1" 1, "A78" 78, "AB12" 12 (the text after the first
// character when the second is a digit, else after the second).
int NumeroFormato(const QString& codigo);
// The layouts with a VAT breakdown per document.
bool FormatoIva(const QString& codigo);

// The statement that fills `tabla` for the layout (a general one, or the VAT
// breakdown of "A78", "P4", "P5"); party "C" reads client documents, any
// other supplier documents. Values enter as numbers, date literals and quoted
// texts: the statement creates a table and takes no parameters.
QString ConsultaAlbaranes(const QString& tabla, const QString& formato, const Albaranes::ArgumentosImpresion& a);
QString ConsultaAlbaranesIva(const QString& tabla, const Albaranes::ArgumentosImpresion& a, bool conCorreo);

// The report formulas of the layout, in the order they are set.
std::vector<std::pair<QString, QString>> FormulasAlbaran(const QString& formato, const QString& tipo,
                                                         const QString& ocultaImportes);

// The work table of the output kind: ExporAlb for kinds 3 and 5, else LisAlb,
// with this workstation's prefix.
QString TablaImpresion(int salida);

// Fills the work table and hands it to the report or to the PDF window.
void ImprimeAlbaranes(const Albaranes::ArgumentosImpresion& a, QObject* ventana = nullptr);

}  // namespace MGenFac
