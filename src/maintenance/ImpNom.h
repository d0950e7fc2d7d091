#pragma once
// The payroll program's companies as clients of the open company
// ("Importar Empresas de Nómina"): the companies of one regime in a range of
// codes of catalog "Nomina" + the last two digits of the working year become
// clients pointing at their register entry (tax number and address number),
// unless their tax number is already a client's. The whole import is one
// transaction on the company: each code is taken and its client written
// under the numbering lock of Clientes, so two workstations importing at
// once get distinct codes; a failure leaves no client of the run.

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace ImpNom {

// "Nomina21" for working year "2021".
QString CatalogoNomina(const QString& ejercicio);
// Whether the payroll catalog and "tornal" exist on the server of `cadena`
// (a catalog the server cannot tell about counts as missing).
bool ExistenCatalogos(const QString& cadena, const QString& catalogoNomina);
// "No existe la ruta del programa de Nóminas."
QString MensajeSinNomina();

// The join of the payroll companies to the register, kind "E" ("direccio"
// when the alias is empty).
QString DameInnerDireccio(const QString& tipo, const QString& alias);
// The picker's statement of the companies of a regime (never "000"); the
// regime is bound.
QString SentenciaElegir(const QString& catalogoNomina);

struct Resultado {
  int importadas = 0;
  QStringList incidencias;  // one line per company not imported for want of a tax number
};
// The import; raises db::Error (a statement, or an address number that is
// empty or outside 0..255) with nothing written. `progreso` is told the code
// of each company with a tax number as it is reached.
Resultado ImportaEmpresas(db::Connection& empresa, db::Connection& nomina, const QString& regimen,
                          const QString& desde, const QString& hasta,
                          const std::function<void(const QString&)>& progreso = {});

}  // namespace ImpNom
