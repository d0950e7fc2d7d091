#pragma once

namespace exchange::hojas {
// The invoice menu's "FrmImpExcel" and the client and concept sheets of the
// three-sheet delivery-note workbooks.
void InstalaInicio();
}  // namespace exchange::hojas
