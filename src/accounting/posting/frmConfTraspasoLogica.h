#pragma once
// Logic of the posting set-up window (frmConfTraspaso). For now the account
// formatting the window applies to every account field.

#include <QString>

namespace frmConfTraspaso {

// The first five characters of the code padded with zeros to five, then the
// rest of the code right-aligned with zeros in the remaining level - 5
// places ("572" at level 8: 57200000; "47700?": 4770000?). An empty code takes
// the default; a level below 5 leaves no room for the rest.
QString FormateaCuenta(const QString& codigo, int nivel, const QString& defecto = {});

}  // namespace frmConfTraspaso
