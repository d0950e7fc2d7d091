#pragma once
// Texts readable in the failure messages of the tests: GoogleTest prints a
// QString through this overload. Every fixture that wants it includes this
// header, so the program holds one definition whatever fixtures it mixes.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
