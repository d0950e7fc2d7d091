#pragma once
// The cash desk's windows into the entry points of the areas below: the
// employees (menus and the employee pickers' creation), the payments on
// account (invoice window and client card) and the ticket settings (the
// company chooser). Called once at start by the programs.

namespace cash {
void InstalaInicio();
}
