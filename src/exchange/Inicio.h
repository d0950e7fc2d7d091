#pragma once
// The data imports and exports into the entry points of the areas below,
// one install routine per folder. Called once at start by the programs.

namespace exchange {
void InstalaInicio();
}
