#pragma once
// What the electronic-invoice area puts into the openers of the areas below
// it at start (called from arranque::InstalaVentanas).

namespace einvoice {

// The invoice window's e-invoice button opens the generation window and the
// desk; its menu entry "mnufacE" opens the desk.
void InstalaInicio();

}  // namespace einvoice
