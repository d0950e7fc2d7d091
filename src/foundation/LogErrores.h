#pragma once
// The program's error log: one line per failed statement that the data-access
// routines report, in "c:\Tornalw\log\<program>.log" (Windows-1252, CR LF).
// The line is written on the error path itself, before any window shows the
// error, so that runs without windows (the installer, unattended runs) log
// their failures too.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace LogErrores {

// The log file of this program (MMain::NombreEjecutable + ".log").
QString Ruta();

// One entry: date and time, the application text, "Error: " + number,
// "Descripción: " + description, " Instrucción: " + statement; line breaks
// of the parts become blanks.
QString Linea(const QDateTime& momento, const QString& app, const QString& error, const QString& descripcion,
              const QString& instruccion);

// "Aplicación: " + program, and "   Pantalla: " + the window at work when the
// user interface names one.
QString TextoAplicacion();

// Appends the entry of a failed statement (folder and file created when
// missing; failures ignored: the error itself is what matters).
void Escribe(std::int32_t numero, const QString& descripcion, const QString& instruccion);

// The window at work, as the user interface tells it; without it (no windows)
// no window is named. Returns the one it replaces.
using Pantalla = std::function<QString()>;
Pantalla EstablecePantalla(Pantalla pantalla);

}  // namespace LogErrores
