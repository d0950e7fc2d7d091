#pragma once
// Identifier rules of bank records and tax numbers.

#include <QString>

namespace Mutilidades {

// True when the text, trimmed, is one of the upper-case letters X, Y, Z, K, L
// or M: the first character of a foreign person's tax number.
bool EsNifExtranjero(const QString& character);

// True in a development run, where the windows still under development are
// offered (the traffic desk's create button and its registration window).
// A setting of the build (CMake option MORVAN_DESARROLLO, off by default):
// no delivered build answers true. Tests set it where they need the window.
bool& SinAccion();
// The build's own setting, whatever SinAccion was set to since: true in a
// development build. For what differs between the two builds (the tests).
bool Desarrollo();

}  // namespace Mutilidades
