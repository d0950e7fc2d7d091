#pragma once
// Suppliers (table `Proveedo`, the column set of `Clientes`) and their notes
// (table `NotProv`): deletion, codes, navigation, the row the supplier window
// writes and the notes rules. Everything on the open company's connection.

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QMap>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace Proveedo {

// Deletes a supplier and its notes in one transaction; the person in the
// register stays. Refuses supplier 1 and a supplier named by a supplier
// delivery note (messages through the seam), asked again under the hold of
// the supplier's row: codes are the highest plus one, so the next supplier
// given the code would take what stood under it. `preguntar` asks first.
// `leido` is the supplier's identity as the window loaded it
// (parties::IdentidadParte): a supplier deleted at another workstation, or
// deleted and made anew under the code, is refused, saying so, and nothing
// goes (db::deleteRecord).
bool BorraProv(std::int32_t codigoTest, std::int32_t codigoBorrar, db::Connection& c, bool preguntar,
               const db::Record& leido);
// The tables whose rows name a supplier (table, supplier column): the
// documents that refuse its deletion, and its own rows deleted with it.
const std::vector<std::pair<QString, QString>>& TablasQueRechazanBorrarProveedor();
const std::vector<std::pair<QString, QString>>& TablasDelProveedor();

// The highest code plus one ("1" on an empty table).
std::int32_t SiguienteCodigo(db::Connection& c);
// The lowest code that follows an existing supplier code and is itself free;
// 0 when there is no supplier.
std::int32_t PrimerCodigoLibre(db::Connection& c);
// The next (adelante) or previous supplier code; 0 at either end, after the
// message "LLegamos al último registro." / "LLegamos al primer Registro.".
std::int32_t Navega(db::Connection& c, std::int32_t actual, bool adelante);

// The columns the supplier window edits, in its order.
const QStringList& Columnas();
// The row of a code (column -> text); empty when there is none.
QMap<QString, QString> Lee(db::Connection& c, std::int32_t codigo);
// Inserts (the accounting-company columns empty) or saves the row as loaded
// (`leidos`, from Lee) and as edited: only the columns changed since it was
// loaded are written. Empty when saved; otherwise why nothing was written
// (deleted, or changed meanwhile elsewhere where this window changed it),
// the columns named by `titulos` (column -> the window's caption of its box).
// `leidos` holds the supplier's identity as Lee read it: another supplier
// made under the code since is refused, saying so.
QString Graba(db::Connection& c, const QMap<QString, QString>& valores, bool alta, const QMap<QString, QString>& leidos,
              const std::vector<std::pair<QString, QString>>& titulos);

// Notes: read ("" when none) and the save rules of the client notes (an
// existing row with an empty text is deleted, a missing one inserted).
QString LeeNotas(db::Connection& c, std::int32_t codigo);
// `leidas`: the notes as the window showed them (parties::GrabaNotas); the
// answer is empty when saved.
QString GrabaNotas(db::Connection& c, std::int32_t codigo, const QString& notas, const QString* leidas = nullptr,
                   const db::Record& proveedor = {});

// The name of the first supplier with that person and address; empty when
// none.
QString ProveedorConDireccion(db::Connection& c, const QString& nif, int ndir);

}  // namespace Proveedo
