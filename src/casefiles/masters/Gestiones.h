#pragma once
// The procedure types of case files (tables Gestiones and GestAux) and the
// case concepts (table Conceexp) as every case-file window reads them: the
// twenty procedure kinds as the type lists show them, the invoiced flag of a
// concept, and the deletion of a procedure type.

#include "db/RecordSave.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace casefiles {

// The procedure kinds 0 to 19 as the type lists show them (list index = kind),
// spacing exact: "2  -  Prorroga", "10- Tar. Transporte Nueva".
const QStringList& TiposGestion();
// The text of one kind; empty for a kind outside 0 to 19.
QString TextoTipoGestion(int tipo);

// A concept's Cexp_fact: every value but "N" counts as invoiced.
bool ConceptoFacturado(const QVariant& cexpFact);

}  // namespace casefiles

namespace ComunF12 {

// Asks "¿Desea borrar toda la gestión actual?" (information icon, Yes and
// No); on Yes deletes the type's lines (GestAux) and then the type
// (Gestiones) in one transaction on the company connection and gives true.
// Case files that use the code are left as they are. No: false, nothing
// deleted. `leida`: the type's identity as the window or grid read it
// (db::readParent); a type deleted meanwhile, or another one made under the
// code since, is refused, said, and nothing goes (false); empty (a code no
// stored type had when read): nothing to delete, true. Errors of the database
// reach the caller, with nothing deleted.
bool BorraGestion(std::int32_t codigo, const db::Record& leida);

}  // namespace ComunF12
