#pragma once
// Renumbering of case files without a screen: one case file, or a range moved
// to a new first number, rewritten in every table that carries the number.
//
// The whole change is one transaction under the lock of Expedien's
// numbering, and what the window checked is checked again inside it (another
// workstation may have renumbered or created case files meanwhile): a second
// workstation renumbering at once waits for the first and is then refused
// when its case files or its target range changed. A shift onto its own range
// (10..15 to 5) goes through a free range above every number in use, so no
// key of Expedien, LinExp or RelVeh is ever met twice on the way.

#include "db/Database.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace casefiles {

// Table and column of every table that carries a case-file number, in the
// order they are rewritten.
const std::vector<std::pair<QString, QString>>& TablasNumeroExpediente();

// The numbers searched for existing case files before moving start..fin to
// primero: primero .. primero + n, except primero .. start - 1 when the
// target overlaps the start of the source.
std::pair<qint64, qint64> RangoBuscado(qint64 inicio, qint64 fin, qint64 primero);

enum class ResultadoCambio {
  Hecho,
  OrigenFalta,     // the origin (or the range's start or end) is not created
  DestinoOcupado,  // the target (or a case file in the range searched) exists
};

// Gives case file `origen` the number `destino`.
ResultadoCambio CambiaUno(db::Connection& c, qint64 origen, qint64 destino);
// Moves the case files inicio..fin to start at primero (outside inicio..fin).
ResultadoCambio CambiaRango(db::Connection& c, qint64 inicio, qint64 fin, qint64 primero);

}  // namespace casefiles
