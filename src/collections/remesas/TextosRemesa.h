#pragma once
// The fixed-width texts of a line of the remittance in preparation (table
// Soporte): amounts in cents, the debtor's account, the presenter and debtor
// fields of record "5680", the 40-character text lines of the optional
// records "5681" to "5685" and the records themselves. Pure text routines:
// every amount is printed with Spanish separators whatever the locale.

#include <QDate>
#include <QString>
#include <cstdint>

namespace remesas {

// Pads with blanks or cuts to exactly n characters.
QString Ajusta(const QString& texto, int n);
// The amount rounded half away from zero to cents, times 100, zero-filled and
// cut to its last 10 characters: 1234.565 -> "0000123457".
QString TextoCentimos(double euros);
// The account widened to 12 characters: the first two, the zeros it lacks,
// the rest. One longer than 12 keeps its last 12.
QString ExpandeCuenta(const QString& cuenta);
// A concept quantity as the line shows it: a whole number right-aligned in 7
// ("      3"), any other with three decimals and a decimal comma, at most its
// last 7 characters ("2,500").
QString TextoCantidad(double cantidad);
// A quantity text read back as a number (decimal comma); 0 when it is none.
double LeeCantidad(const QString& texto);
// "###,##0.00" with "." for thousands and "," for decimals: 1234.5 -> "1.234,50".
QString ImporteEs(double importe);

// "FRA NUM.- " + number right-aligned in 10 + "   Fecha: " + dd/mm/yyyy.
QString ReferenciaFactura(std::int32_t numero, const QDate& fecha);
// Quantity (trimmed, right in 7), blank, description (21), blank, the amount
// quantity x importe in 10.
QString LineaConcepto(const QString& cantidad, const QString& descripcion, double importe);
QString LineaRetencion(double retencion);
QString LineaBaseIva(double base);
QString LineaIva(const QString& porIva, double cuota);
// An optional record: code, presenter, debtor reference, three lines of 40,
// 13 blanks and ".".
QString RegistroOpcional(const QString& codigo, const QString& pre, const QString& cli, const QString& l1,
                         const QString& l2, const QString& l3);

// sop_pre: the tax number trimmed, zero-filled, its last 9, then the suffix.
QString Presentador(const QString& cif, const QString& sufijo);
// sop_nom: the name in 30, the tax number trimmed, zero-filled, its last 9, a blank.
QString NombreDeudor(const QString& nombre, const QString& nif);
// sop_cli: the client's remittance code when it is a number other than 0,
// else the debtor's code, zero-filled to 12. `valido` is false when the
// remittance code is neither empty nor a number.
QString ReferenciaDeudor(const QString& cliSop, std::int32_t codigo, bool* valido = nullptr);
// The company's address line of 40: street type and street (19 at most when
// 20 or longer) "-" number in 23, blank, postcode in 5, blank, town in 10.
QString LineaDireccionEmpresa(const QString& sig, const QString& dom, const QString& num, const QString& cpo,
                              const QString& pob);

}  // namespace remesas
