#pragma once
// The Access database take-over, installed at start.

namespace exchange::bolvex {
// Fills the company chooser's opener of "Importar Datos Bolvex".
void InstalaInicio();
}
