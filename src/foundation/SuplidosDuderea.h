#pragma once
// The outlays of an invoice: what its outlay lines carry outside every taxed
// base, to the cent. A remainder between the header's sums (the sum of line
// amounts less the discount less the bases by rate) is no outlay: a line
// amount stored with a third decimal (3 x 0,725 = 2,175) leaves one.

#include <QString>

namespace ComunF {

// A scalar SQL expression giving the outlays of the invoice whose Serie,
// Fac_cod and Ejer are the given columns of the outer query's header, read
// from the company's LinFac. Columns, never placeholders: the expression
// names them more than once.
QString SuplidosDudereaSql(const QString& serie, const QString& numero, const QString& ejer);

// The condition an outlay line of LinFac meets, its columns under `alias`.
QString LineaSuplidoSql(const QString& alias);

// The outlays of every invoice of the years `ejercicios` that has any, in one
// statement, each rounded as SuplidosDudereaSql rounds it: (Serie, Ejer,
// Fac_cod, outlays) rows, in no order.
QString SuplidosPorDudereaSql(const QString& ejercicios);

}  // namespace ComunF
