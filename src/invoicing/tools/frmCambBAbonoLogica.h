#pragma once
// "Cambio Banco Abono en Zerorivu": the checks and the update of the bank that
// receives the payment of the working year's invoices in a range.

#include <QDate>
#include <QString>
#include <cstdint>

namespace CambBAbono {

// The bank number of a list entry: the text before its first "-", trimmed.
QString NumeroBanco(const QString& entrada);
// The number and bank checks of "Actualizar": the field that gets the cursor
// ("Txttra2" or "Cmbbanco") after the message, or "" when they pass.
QString ValidaNumeros(double inicial, double final_, const QString& entradaBanco);
// Writes the bank into every invoice of the working year in the ranges.
void CambiaBanco(const QString& entradaBanco, const QString& ser1, const QString& ser2, std::int32_t nfac1,
                 std::int32_t nfac2, const QDate& fec1, const QDate& fec2);

}  // namespace CambBAbono
