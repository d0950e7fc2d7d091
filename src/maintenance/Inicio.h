#pragma once
// The maintenance utilities' windows into the entry points of the areas
// below. Called once at start by the programs.

namespace maintenance {
void InstalaInicio();
}
