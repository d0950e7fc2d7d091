#pragma once
// The small routines around invoice generation that both the invoicing of
// delivery notes and the generation of periodic invoices use.
//
//   QDate vence = MGenFac::CalculaVencimiento(con, cliente, fechaFactura);
//   QString cuenta = MGenFac::CuentaConcepto(con, concepto);   // "0" without one

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace MGenFac {

// The due date of an invoice of `fecha` from the client's payment day
// (Cli_pago) and deferment in days (cli_aplaza), both read with Null as 0.
// Payment day 33 without deferment gives 01/01/1980; no payment day (1-31)
// and no deferment give the null date.
QDate CalculaVencimiento(db::Connection& c, std::int32_t cliente, const QDate& fecha);
// The same rule on values already read.
QDate CalculaVencimiento(int pago, int aplaza, const QDate& fecha);

// The concept's accounting account as text; "0" when the concept does not
// exist or has no account.
QString CuentaConcepto(db::Connection& c, std::int32_t concepto);

}  // namespace MGenFac
