#pragma once
// Whether the start-up and company windows that wait for the user (login,
// key box, confirmation box) may be shown. Without a screen (a run on the
// offscreen or minimal platform: servers, tests) nobody could answer them,
// so their callers take the safe answer instead: no login, no key, no
// confirmation. Tests that drive these windows force them on.

namespace VentanasModales {

bool SePuedenMostrar();
// Tests: true shows the windows even without a screen; false gives back the
// platform's answer.
void Fuerza(bool mostrar);

}  // namespace VentanasModales
