#pragma once
// Identifier rules of bank records and tax numbers.

#include <QString>

namespace Mutilidades {

// True when the text, trimmed, is one of the upper-case letters X, Y, Z, K, L
// or M: the first character of a foreign person's tax number.
bool EsNifExtranjero(const QString& character);

// True in a development run, where the windows still under development are
// offered (the traffic desk's create button and its registration window).
// Off unless the environment sets MORVAN_DESARROLLO to 1; tests set it.
bool& SinAccion();

}  // namespace Mutilidades
