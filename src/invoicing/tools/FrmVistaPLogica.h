#pragma once
// Rules of the emission preview grid that run without a screen: which columns
// get a footer total and which are hidden.

#include <QString>
#include <vector>

namespace VistaP {

// The column numbers of a comma-separated list: numeric pieces only, at most 30.
std::vector<int> ColumnasSuma(const QString& lista);
// Whether a column is hidden: its number written in decimal occurs anywhere in
// the text ("13" hides 1, 3 and 13).
bool ColumnaOculta(int columna, const QString& ocultas);

}  // namespace VistaP
