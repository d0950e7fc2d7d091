#pragma once
// The traffic side's windows into the entry points of the areas below: the
// vehicle-type window for the vehicle-type pickers' creation, and the menu
// entries of the vehicle catalogues by window name, and the company chooser's
// type-approval code import, and the vehicle import into the case-file opener
// table ("frmImpVeh", its Tag back), the transfer document into the
// document switch of the case files and the cost quotes by name. Called once
// at start by the programs.

namespace traffic {
void InstalaInicio();
}
