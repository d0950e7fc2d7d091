#pragma once
// Who writes a row that names a computer or a running program.
//
// The computer is its install: an id made once, the first time a program of
// this install asks for it, and kept in the install's own settings
// ("c:\tornalw\Puesto.ini" under the root the program was started with,
// section [Puesto]: Id, and Nombre, the name it is shown by). Two computers installed from one image, or whose host names
// clean to one text ("puesto-a", "PUESTOA"), have two ids; rows and marks are
// compared by id, and messages name the computer by its name.
//
// A run is one started program: an id of its own, made when the program
// first asks, never shared with another program (two programs of one user on
// one computer are two runs). While the program lives it holds a lock on a
// file of that id in the install's folder of runs, so another program of the
// same computer tells a live run from a dead one; another computer cannot
// (its folders are not this one's) and judges by the books' own rules.

#include <QString>

namespace identidad {

// This computer's install id (a text of 32 hexadecimal digits), made and
// kept in its settings the first time.
QString IdEquipo();
// The name this computer is shown by: its settings' Nombre, else its host
// name without the domain, as the system spells it.
QString NombreEquipo();
// This run's id (32 hexadecimal digits), the same throughout the process.
QString IdEjecucion();

// Whether the run `ejecucion` of the computer `equipo` still runs, as far as
// this program can tell.
enum class Estado { Desconocido, Viva, Terminada };
// This run: Viva. Another run of this computer: Viva while its program holds
// its lock, Terminada once it does not. A run of another computer (or an
// empty id): Desconocido.
Estado EstadoEjecucion(const QString& equipo, const QString& ejecucion);

// The settings file that keeps the id and the name.
QString FicheroPuesto();

// For the tests: this process as the computer `id` named `nombre` (empty
// both: back to the install's own, read again from its settings).
void PonEquipo(const QString& id, const QString& nombre);

}  // namespace identidad
