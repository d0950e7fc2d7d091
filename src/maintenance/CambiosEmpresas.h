#pragma once
// The rate changes over a range of companies: the VAT change table
// (8.5 -> 10.5, 10 -> 12, 8 -> 10, 18 -> 21, each row keeping its previous
// rate) and a withholding percentage replaced by another, in each company
// database of the range that is not subject to IGIC (a NULL mark is not
// IGIC) and exists on the server.
//
// The guard over every company of the range is asked before the first write
// (nothing runs when one is in use elsewhere) and held over each company
// while it changes. Each company is one transaction, its column additions
// included: a failure rolls that company back and stops the run, naming the
// companies changed and the one that was not.

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace CambiosEmpresas {

// The companies of the range not subject to IGIC, by code; an inverted range has none.
std::vector<std::int32_t> EmpresasDelRango(db::Connection& empresas, std::int32_t desde, std::int32_t hasta);

enum class Fin { Hecho, SinEmpresas, Ocupada, Fallo };
struct Resultado {
  Fin fin = Fin::Hecho;
  QStringList hechas;   // the companies changed, in order
  QString fallida;      // the company that failed (Fallo)
  QString error;        // its error
  QStringList equipos;  // the workstations in the way (Ocupada)
};

// Runs `cambia` on each company of the range with a database, each on its
// own connection (`cadena` of the code) inside one transaction; `progreso`
// is told the code before each company.
Resultado Recorre(db::Connection& empresas, std::int32_t desde, std::int32_t hasta,
                  const std::function<QString(std::int32_t)>& cadena,
                  const std::function<void(db::Connection&)>& cambia,
                  const std::function<void(std::int32_t)>& progreso = {});

// The message of a failure: the company not changed and those that were.
QString MensajeFallo(const Resultado& r);

// ---- VAT ----
struct PasoIva {
  double viejo, nuevo;
};
// The change table, in its order.
const std::vector<PasoIva>& TablaIva();
// The previous-rate columns the boxes need, added (and set to 0) where missing.
void AnadeColumnasAnteriores(db::Connection& c, bool conceptos, bool asignados);
// One step's statements: the concept masters (conceptos), the assigned
// concepts and pending charges (asignados), with the lines' withholding
// recomputed after their rate.
QStringList SentenciasPaso(const PasoIva& paso, bool conceptos, bool asignados);
// The whole table on one company's database (inside the caller's transaction).
void CambiaIvaEmpresa(db::Connection& c, bool conceptos, bool asignados);

// ---- withholding ----
// The clients with `viejo` get `nuevo` (clientes); the lines of the clients
// with `nuevo` get their withholding again, those at 0 only with `ret0`.
void CambiaRetencionEmpresa(db::Connection& c, double viejo, double nuevo, bool clientes, bool asignados, bool ret0);

}  // namespace CambiosEmpresas
