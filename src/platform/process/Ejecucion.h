#pragma once
// Runs an outside program and waits until it ends while the program's
// windows keep working (the wait runs a local event loop, so timers, repaints
// and clicks are handled, and a second wait may start inside the first).
// Programs are started directly, never through a shell.

#include <QString>
#include <QStringList>
#include <cstdint>

class QProcess;

namespace Ejecucion {

// Results of EsperarFinProceso.
inline constexpr std::uint32_t FinProceso = 0;             // the process ended
inline constexpr std::uint32_t EsperaFallida = 0xFFFFFFFF;  // the wait failed

// Starts the command line and waits for its end. The first item names the
// program (a Windows path is mapped through paths::local); the rest are its
// arguments, split as Windows splits a command line. modoVentana is the
// show-window value of the caller (0 hidden): programs here get no console,
// and their input and output are discarded. True when the program started
// and its end was observed, whatever its exit code. When it cannot be
// started, shows "El programa: " + the command line + " NO puede ser
// Ejecutado NO EXISTE." (information icon, the given title) and gives False.
bool EjecutaPrograma(const QString& lineaOrdenes, int modoVentana, const QString& titulo = {});

// The same with the program and its arguments given apart (nothing is split
// or interpreted).
bool EjecutaPrograma(const QString& programa, const QStringList& argumentos, int modoVentana,
                     const QString& titulo = {});

// Waits, handling events, until a started process ends: FinProceso when it
// ended, EsperaFallida when it could not be started or waited for.
std::uint32_t EsperarFinProceso(QProcess& proceso);

// The items of a Windows command line: the program (quoted or up to the
// first blank) and the arguments with the usual rules of quotes and
// backslashes.
QStringList PartirLineaOrdenes(const QString& lineaOrdenes);

}  // namespace Ejecucion
