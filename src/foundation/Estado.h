#pragma once
// Program-wide values of the run: who works, in which year, the program's
// title. Filled at start-up; read directly by every part of the program.

#include <QString>

namespace MMain {

inline QString Ejercicio = QStringLiteral("2021");   // working year (edition constant)
inline QString CodUsuario = QStringLiteral("001");
inline QString NomUsuario = QStringLiteral("Usuario");
inline QString TituloAplicacion = QStringLiteral("Zerorivu");  // the application's title
inline QString NombreEjecutable = QStringLiteral("Morvan21");  // executable name, without extension

}  // namespace MMain
