#pragma once
// Ready-made code-field routines over the pick window: the program's
// companies (catalog "empresas"), the companies, activities and ledger
// accounts of an accounting database, and the bank BIC codes. Each decides
// from what was typed whether to show a list, lets the user pick, validates
// the code against its table, puts the row's name into the field's Tag and
// returns the code (empty: no valid code).
//
// Typed text reaches a statement only quoted (db::quote) or, for the numeric
// company code, after it has been read as a number.

#include <QObject>
#include <QString>
#include <functional>

namespace Elegir {

// The user's company permissions. Start-up owns them; until it installs its
// own these defaults read the permission table of the maker's catalog
// (tornal.dbo.permisos): denied rows for this program ("F").
struct Permisos {
  // (column, and-form, exclusion form) -> condition; empty for user "001".
  std::function<QString(const QString&, bool, bool)> FiltroPermisos;
  // (company code, program letter) -> may open; shows its own refusal.
  std::function<bool(const QString&, const QString&)> TieneAcceso;
};
Permisos& permisos();
QString FiltroPermisosPorDefecto(const QString& columna, bool conAnd, bool excluir);
bool TieneAccesoPorDefecto(const QString& empresa, const QString& aplicacion);

// The company field: empty or "0" lists every company (active in the working
// year, or withdrawn before it), a short name fragment lists the companies
// whose full name begins with it, a number is validated at once.
QString ElegirEmpresa(QObject* campo, bool puedeNueva, bool compruebaAcceso, bool baja);

// Kind "EMPRESAS", "RAMAS" or "MAYOR" of an accounting database. Returns the
// code, "-1" when the list was closed without a choice, empty when the code
// does not exist. `codigo` takes the code chosen; `condicion` comes back
// extended with the working year for "RAMAS".
QString ElegirEmpresaConta(const QString& tipo, QString& codigo, QObject* campo, const QString& cadena,
                           QString& condicion);

// The BIC field: bank-name letters list the BICs of the banks whose name
// begins with them; the BIC is validated in the maker's catalog.
QString ElegirBic(QObject* campo);

}  // namespace Elegir
