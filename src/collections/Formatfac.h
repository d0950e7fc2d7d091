#pragma once
// Amount formatting shared by the text layouts of invoices and receipts.
// Lives here, below invoicing, so that the receipt layouts and the invoice
// text formats (built later in src/invoicing) use the one routine.

#include <QString>

namespace Formatfac {

// An amount as the layouts print it: the empty text for exactly 0; otherwise
// "###,##0.00" for the currency "E" (either case) and "###,###,##0" for any
// other code (pesetas). Always "." between thousands and "," before the
// decimals, whatever the workstation's locale; rounded half away from zero.
QString FormatoImporte(double importe, const QString& moneda = QStringLiteral("E"));

// A number with the thousands dot and the decimal comma, rounded half away
// from zero to the decimals given (the digit masks "#,##0.00" and the like).
QString FormatoMiles(double valor, int decimales);

}  // namespace Formatfac
