#pragma once
// The program's start-up wiring: each area's windows installed into the
// opener tables of the others (the invoice window's client finder and client
// creation, the client card, the concepts master, the company windows...).
// Both programs call InstalaVentanas once, after the presenter and before
// MMain::Main(); the tests that run the program do the same.

namespace arranque {

void InstalaVentanas();

}  // namespace arranque
