#pragma once
// The XML importers of the client import window, installed at start.

namespace exchange::xml {
// Fills FrmImportCli's hooks: procedure files (kind "A") and invoice files.
void InstalaInicio();
}
