#pragma once
// The imports from other programs into the entry points of the areas below:
// the procedure and invoice XML files into the client import window's
// importers. Called once at start by the programs.

namespace exchange {
void InstalaInicio();
}
