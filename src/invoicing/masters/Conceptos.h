#pragma once
// The company's invoicing concepts (table Conceptos): the save of one concept
// with what follows from it, as the concepts master runs it. The row, the
// description copied to the clients' periodic charges (Lineas) and the new
// income account copied to the lines of invoices not yet posted (LinFac) are
// written in one transaction: all of it or nothing.

#include "db/RecordSave.h"

#include <QString>
#include <cstdint>

namespace Conceptos {

struct Concepto {
  std::int32_t con_cod = 0;
  QString con_des;
  QString con_esp = QStringLiteral("N");
  QString con_per = QStringLiteral("M");
  double con_imp1 = 0;
  double con_imp2 = 0;
  double con_iva = 0;
  QString Con_Supli;
  QString Con_CtaCtb = QStringLiteral("0");
  double Con_StockMin = 0;
  double Con_StockMax = 0;
  QString Con_DesLA;
};

// Inserts (anadiendo) or updates the concept. When modifying, every Lineas row
// of the concept takes its descriptions; when `copiaCuenta` (the account
// changed and the company passes its invoices to accounting), the lines of
// unposted invoices (Fac_EstCon other than "C" or null) take the new account.
// A modification goes through the record save against `cargado` (the
// concept's columns as the window loaded them; none: every column written):
// only the columns that differ from it are written, and one changed meanwhile
// at another workstation where this window changed it too, or the concept
// deleted, raises db::Error with the message and writes nothing.
void Graba(const Concepto& c, bool anadiendo, bool copiaCuenta, const db::Record& cargado = {});
// The columns of a concept that a save writes, in the order of Graba.
const QStringList& ColumnasGrabadas();

// Whether some client's periodic charges carry the concept.
bool AsignadoAClientes(std::int32_t codigo);

// Deletes the concept row (its periodic charges and invoice lines keep the code).
void Borra(std::int32_t codigo);

// The ledger condition of an income account for the accounting application
// ("O" objective estimation; any other: accounting).
QString CondicionIngresos(const QString& aplicacion);

}  // namespace Conceptos
