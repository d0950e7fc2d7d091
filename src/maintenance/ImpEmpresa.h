#pragma once
// The tables of another company of the program copied into the open one
// ("Importar Datos"): each ticked group of tables is emptied in the open
// company and refilled with every row of the source company's table, the
// columns those of the open company's table. The whole import is one
// transaction on the open company under the maintenance guard over it: a
// failing copy leaves every table as it was.

#include "db/Database.h"

#include <QString>
#include <QStringList>

namespace ImpEmpresa {

struct Grupos {
  bool clientes = true, empleados = true, conceptos = true, asignados = true, gestiones = true, tarifas = true;
};
// The tables of the ticked groups in their order.
QStringList Tablas(const Grupos& g);

// The boxes' dependencies: without concepts neither assigned concepts nor
// tariffs are ticked; enabled: assigned concepts with concepts, tariffs with
// procedures and concepts (a disabled box keeps its value).
struct Casillas {
  bool asignadosActiva = true, tarifasActiva = true;
};
Casillas ActualizaCasillas(Grupos& g);

// Why the source cannot be taken: empty or 0, not digits only, or the open
// company itself; empty when it can.
QString CompruebaOrigen(const QString& texto, std::int32_t empresaAbierta);

// One table: emptied and refilled from catalog TnEmp<origen>.
void CopiaTabla(db::Connection& empresa, const QString& tabla, std::int32_t origen);

enum class Fin { Hecho, Ocupada };
// Every table of the ticked groups, in one transaction; raises db::Error with nothing changed.
Fin ImportaDatos(db::Connection& empresa, db::Connection& empresas, std::int32_t empresaAbierta, std::int32_t origen,
                 const Grupos& g);

}  // namespace ImpEmpresa
