#pragma once
// "Cambio Banco Abono en Zerorivu": the checks and the update of the bank that
// receives the payment of the working year's invoices in a range.

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

namespace CambBAbono {

// The series checks (steps 1 and 2): an empty field opens the series pick
// list (`elige`, which gives the series chosen); still empty, the field gets
// `porDefecto` ("00" or "ZZ") and the check fails.
bool ValidaSerie(QString& serie, const QString& porDefecto, const std::function<QString()>& elige);
// The bank number of a list entry: the text before its first "-", trimmed.
QString NumeroBanco(const QString& entrada);
// The number and bank checks of "Actualizar": the field that gets the cursor
// ("Txttra2" or "Cmbbanco") after the message, or "" when they pass.
QString ValidaNumeros(double inicial, double final_, const QString& entradaBanco);
// Writes the bank into every invoice of the working year in the ranges.
void CambiaBanco(const QString& entradaBanco, const QString& ser1, const QString& ser2, std::int32_t nfac1,
                 std::int32_t nfac2, const QDate& fec1, const QDate& fec2);

}  // namespace CambBAbono
