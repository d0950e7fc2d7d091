#pragma once
// Bringing a database schema up to what the program expects: the update
// scripts of the company database or of the shared data (ClsActualiza), and
// the widening of the transport-card application table.

#include <cstdint>

namespace ComunF {

// Runs the pending update scripts of the company (application "F"), or of the
// shared data (application "E") when numeroEmpresa is 0. With repetirTodo
// (the menu entry) every script runs again from the first. A run that fails is
// tried once more from where it stopped; the recorded version is never cleared
// because of a failure.
void ActualizaBaseDatos(std::int32_t numeroEmpresa, bool repetirTodo);

// Widens Transpor1.Dato24 to Dato40 to NVarChar(50) when Dato40 is narrower
// (open company's database). A failing statement is shown in the error window
// and raised.
void AmpliaTranspor1();

}  // namespace ComunF
