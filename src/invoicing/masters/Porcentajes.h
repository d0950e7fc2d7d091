#pragma once
// The scale of vehicle-age percentages (table `Porcentajes`, key `Por_Año`)
// that the used-vehicle valuation applies: its default rows and the update of
// one percentage. The rows are fixed: nothing here adds or deletes one.

#include "db/Database.h"

#include <vector>

namespace Porcentajes {

// The years of use of the default scale: 1 to 12, then 255, 256 and 257.
const std::vector<int>& AñosPorDefecto();

// Writes the default scale (each year at 100) when the table has no row; one
// transaction, so two workstations opening the window at once write it once.
// True when it wrote the rows.
bool CreaPorcentajes(db::Connection& c);

// Sets the percentage of one year of use (never an insert).
void Graba(db::Connection& c, int años, double porcentaje);

}  // namespace Porcentajes
