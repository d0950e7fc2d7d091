#pragma once
// The two rewrites of stored account codes, without their widgets: a new
// account level (length 8 to 11) for client, concept and invoice-line
// accounts ("Cambio Nivel"), and a concept's income account copied onto its
// invoice lines of a date range ("Actualiza conceptos").
//
//   CambioNivel::NuevaCuenta("4300000123", 8) == "43000123"
//   auto largas = CambioNivel::NoCaben(con, 8);   // refuse when not empty
//   CambioNivel::CambiaNivel(con, 8);             // one transaction

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace CambioNivel {

// The columns rewritten, in this order: table and column.
struct Columna {
  const char* tabla;
  const char* columna;
};
const std::array<Columna, 3>& Columnas();

// The value at level n: its first five characters, then the rest without
// leading zeros, filled on the left with zeros to n - 5 characters. Values
// of five characters or fewer come back as they are.
QString NuevaCuenta(const QString& valor, int n);
// Whether the part after the first five characters, without its leading
// zeros, fits in n - 5 characters.
bool Cabe(const QString& valor, int n);

// "Tabla.columna: valor" of every stored value that does not fit at level n.
QStringList NoCaben(db::Connection& c, int n);
// Rewrites the three columns at level n in one transaction; the values that
// change, counted once per distinct value. Values that do not fit are left
// to NoCaben: the caller refuses first.
int CambiaNivel(db::Connection& c, int n);

// The concept's income account ("" when it has none or does not exist).
QString CuentaConcepto(db::Connection& c, int concepto);
// Copies the concept's account onto its invoice lines of invoices dated in
// the range, in one statement within a transaction; the lines written.
long long ActualizaConcepto(db::Connection& c, int concepto, const QDate& desde, const QDate& hasta);

}  // namespace CambioNivel
