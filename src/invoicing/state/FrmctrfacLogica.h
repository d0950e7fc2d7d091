#pragma once
// The collection-state desk of issued invoices: the list of invoices that
// carry a payment state, the change of one invoice's state by letter (P paid,
// D owed, T returned by the bank), the return of a bank collection, the state
// change over ranges and the repositioning after a change. The window
// (Frmctrfac) shows the list in a grid; this part runs without a screen.

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace Ctrfac {

// An invoice: number, series and year.
struct ClaveFactura {
  std::int32_t numero = 0;
  QString serie;
  std::int16_t ejer = 0;
  bool operator==(const ClaveFactura& o) const {
    return numero == o.numero && serie.trimmed().compare(o.serie.trimmed(), Qt::CaseInsensitive) == 0 &&
           ejer == o.ejer;
  }
};

// What the current row of the list holds for a state change.
struct FilaEstado {
  ClaveFactura clave;
  QString estado;       // Fac_est as stored
  double entregas = 0;  // fac_ent
};

// The list's statement: invoices with a state, of the working year unless
// todos, no pro-forma series, of the open company; ordered by number (then
// series and year, so that equal numbers keep one order).
QString SqlControl(bool todos);

// The grid's columns in order: field and heading.
struct ColumnaControl {
  const char* campo;
  const char* titulo;
};
const std::vector<ColumnaControl>& ColumnasControl();

// The state a letter gives: P "PAGADA", D "DEBIDA", T "DEVUELTA" (either case);
// empty for any other letter.
QString EstadoDeLetra(const QString& letra);
// The state a letter of the range prompt gives: P, D, anything else "DEVUELTA".
QString EstadoDeLetraRango(const QString& letra);

enum class Cambio { Hecho, ConEntregas, EsEntrega, LetraNoValida };

// Changes the state of one invoice: refused when it has payments on account
// and is not paid (two-line message) or when the row is itself a payment on
// account; for T the bank collection is returned first. The state change and
// the return are one transaction. The refusals go by the invoice as stored
// now (the row's values only when it is gone).
Cambio CambiaEstado(const FilaEstado& fila, const QString& letra);

// Returns the invoice's latest bank collection ("B" entry of the invoice's
// total): inserts its negative copy dated `hoy` with cash and account marks
// "N", and writes "DEVUELTA" and fac_ent 0. Runs on the caller's transaction
// on the company connection. True when a collection was returned.
bool AnulaCobroBanco(const ClaveFactura& clave, const QDate& hoy);

// Writes the state into every invoice whose number and date lie in the
// ranges, of any series and year, except payment-on-account rows and invoices
// with payments on account that are not paid (which the single change
// refuses). The number of invoices changed.
int EstadoPorRangos(std::int32_t desde, std::int32_t hasta, const QDate& fec1, const QDate& fec2,
                    const QString& estado);

// The row, among the keys in grid order, of the invoice remembered; the first
// row with its number when that invoice is gone; -1 when neither is listed.
int FilaDe(const std::vector<ClaveFactura>& filas, const ClaveFactura& recordada);

// The state-menu items shown for a state: "Pagada", "Debida", "Devuelta"
// without the one that matches it.
QStringList OpcionesMenuEstado(const QString& estado);

inline const char* kTitulo = "Mantenimiento de Control de Zerorivu";
inline const char* kVacia = " No existen Zerorivu Emitidas, Ni generadas en Soporte ";

}  // namespace Ctrfac
