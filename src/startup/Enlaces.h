#pragma once
// Fills the entry points that the shared windows and common routines below
// start-up leave open: the company permissions of the pickers (Elegir) and
// the pick window of the common routines (ComunF::GanchosComunes().AbreElegir).
// Called once at program start.

namespace MMain {
void EnlazaVentanasComunes();
}  // namespace MMain
