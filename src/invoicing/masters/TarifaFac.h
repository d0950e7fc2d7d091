#pragma once
// Client tariffs (table TarifaFac): a client's own price, VAT rate and outlay
// flag for a concept, at most one row per client and concept, each row
// numbered by Lin (the highest over the table plus one). The pair look-up and
// the write run in one transaction under the numbering lock of TarifaFac, so
// two workstations adding the same pair at once leave one row, and two new
// rows never share a Lin.

#include "db/RecordSave.h"

#include <QString>
#include <cstdint>

namespace TarifaFac {

struct Tarifa {
  std::int32_t Cli_Cod = 0;
  std::int32_t Con_Cod = 0;
  double Importe = 0;
  double Iva = 0;
  QString Suplido;
  // The client's identity as the window read it (db::readParent; empty: held
  // as the client that stands under the code).
  db::Record clienteLeido = {};
};

// Lin of the pair's row; 0 when there is none.
std::int32_t LineaTarifa(std::int32_t cliente, std::int32_t concepto);

// Saves the tariff and returns its Lin, holding the client as read (one
// deleted meanwhile, or re-created under its code: db::Error naming it,
// nothing written). Adding a pair with no
// row inserts one under the next Lin. A stored row (modifying row `lin`, or
// adding a pair whose row `lin` the window loaded) is written through the
// record save against `cargada`, the row as the window showed it: only the
// fields changed are written, and a field changed meanwhile elsewhere
// refuses the save (db::Error, "modificado por otro usuario"). A pair whose
// row the window did not load (another workstation added it meanwhile) is
// refused the same way, not written over.
std::int32_t Graba(const Tarifa& t, bool anadiendo, std::int32_t lin = 0, const Tarifa* cargada = nullptr);

void Borra(std::int32_t lin);

// The next free concept code (F2 in the concept field): the highest Con_Cod
// of Conceptos plus one, "1" for an empty table.
QString SiguienteConcepto();

// The grid query for one client (0: all), ordered by `orden` ("1,3", "3,1" or a
// column number: the window's own texts, never a user's).
QString SqlTarifas(std::int32_t cliente, const QString& orden);

// The order text of a click on grid column `col`.
QString OrdenDeColumna(int col);

}  // namespace TarifaFac
