#pragma once
// Identifier rules of bank records and tax numbers.

#include <QString>

namespace Mutilidades {

// True when the text, trimmed, is one of the upper-case letters X, Y, Z, K, L
// or M: the first character of a foreign person's tax number.
bool EsNifExtranjero(const QString& character);

}  // namespace Mutilidades
