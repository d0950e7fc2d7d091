#pragma once
// The program's start-up wiring: each area's windows installed into the
// opener tables of the others (the invoice window's client finder and client
// creation, the client card, the concepts master, the company windows...).
// Both programs call InstalaVentanas once, after the presenter and before
// MMain::Main(); the tests that run the program do the same.

namespace arranque {

void InstalaVentanas();

// Qt's own texts (file and print dialogs, standard buttons, context menus)
// in Spanish, from the translations Qt installs (qt_es); false when they are
// not there, and the texts stay in English.
bool CargaTraduccionesQt();

}  // namespace arranque
