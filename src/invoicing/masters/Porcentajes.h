#pragma once
// The scale of vehicle-age percentages (table `Porcentajes`, key `Por_Año`)
// that the used-vehicle valuation applies: its default rows and the update of
// one percentage. The rows are fixed: nothing here adds or deletes one.

#include "db/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace Porcentajes {

// The years of use of the default scale: 1 to 12, then 255, 256 and 257.
const std::vector<int>& AñosPorDefecto();

// Writes the default scale (each year at 100) when the table has no row; one
// transaction, so two workstations opening the window at once write it once.
// True when it wrote the rows.
bool CreaPorcentajes(db::Connection& c);

// Sets the percentage of one year of use (never an insert), through the
// record save against `leido` (the percentage the window showed; none: written
// whatever is stored): a percentage changed meanwhile at another workstation
// refuses it. Returns the refusal to show (nothing written), empty when saved.
QString Graba(db::Connection& c, int años, double porcentaje, std::optional<double> leido = std::nullopt);

}  // namespace Porcentajes
