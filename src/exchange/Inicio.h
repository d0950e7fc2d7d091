#pragma once
// The data imports and exports into the entry points of the areas below.
// Called once at start by the programs.

namespace exchange {
void InstalaInicio();
}
