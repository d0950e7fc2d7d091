#pragma once
// The tax forms' windows into the menu table by name: "frmMod06" (forms 06
// and 05, property Modelo). Called once at start by the programs.

namespace taxforms {
void InstalaInicio();
}
