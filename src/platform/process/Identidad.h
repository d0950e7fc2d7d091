#pragma once
// Who writes a row that names a computer or a running program.
//
// The computer is its install on its machine: an id made once, the first
// time a program of this install asks for it, and kept in the install's own
// settings ("c:\tornalw\Puesto.ini" under the root the program was started
// with, section [Puesto]: Id; Nombre, the name it is shown by; Maquina, a
// digest of the system's machine id it was made on). Settings made on
// another machine (a home two PCs share, a PC re-imaged with a new machine
// id, a home restored onto a new PC) keep that machine's keys as they are
// and give this machine an id and a name of its own beside them
// (Id_<digest>, Nombre_<digest>, IdsAnteriores_<digest>), made once, when
// the machine is new to the settings, said then in the log and to the user
// (TomaAviso). Settings made under this machine's host name were made by
// this PC before its system was installed anew (a re-imaged PC): the ids
// this disk's list of runs names (below) are its own too, and that
// machine's runs are judged as its own (Hereda_<digest>), so it settles what
// they left; under another name they stay the other machine's. Two computers
// whose host names clean to one text ("puesto-a", "PUESTOA") have two ids;
// rows and marks are compared by id, and messages name the computer by its
// name.
//
// Where two machines share even the machine id and the host name (a disk
// imaged whole), what tells them apart is what each has run: every run a
// program of this disk starts goes on the disk's list of runs
// ("c:\tornalw\ejecuciones\corridas") before it writes anything, a line
// naming the run, the install id, the machine's digest and a digest of the
// system's boot id, and a row of this install's id is this computer's only
// when its run is on that list. A run of the list with another machine's or
// another boot's mark (the disk copied whole while it ran, a home another
// machine shares) is another computer's, live or dead, for the books to
// judge (Desconocido), never an ended run of this one, and its file is left
// alone. A program that ends takes its run's file away; the first run of a
// boot that finds files of runs of this install's id from another boot of
// this machine (the disk copied whole while they ran: the copy's first
// start) takes an id of its own, said once. A run of this id that is not on the list (another machine's) makes
// this install take a new id at once, said once too; the ids it had before
// stay its own (IdsAnteriores), so what its own runs left under them is
// still settled here.
//
// A run is one started program: an id of its own, made when the program
// first asks, never shared with another program (two programs of one user on
// one computer are two runs). While the program lives it holds a lock on a
// file of that id in the install's folder of runs (the file names its
// machine and boot), so another program of the same computer and boot tells
// a live run from a dead one; another computer cannot (its folders are not
// this one's) and judges by the books' own rules.

#include <QString>
#include <QStringList>

#include <functional>

namespace identidad {

// This computer's install id (a text of 32 hexadecimal digits), made and
// kept in its settings the first time.
QString IdEquipo();
// The name this computer is shown by: its settings' Nombre, else its host
// name without the domain, as the system spells it.
QString NombreEquipo();
// This run's id (32 hexadecimal digits), the same throughout the process.
QString IdEjecucion();
// The digests of this machine's id and of this boot's, as a run's line on
// the list names them (empty where the system gives none).
QString HuellaMaquina();
QString HuellaArranque();
// This install's id and those it had before.
QStringList IdsEquipo();
// Whether `equipo` is this install's id, now or before.
bool EsEsteEquipo(const QString& equipo);

// Whether the run `ejecucion` of the computer `equipo` still runs, as far as
// this program can tell.
enum class Estado { Desconocido, Viva, Terminada };
// This run: Viva. Another run of this computer (one of this disk's list, of
// this machine and boot): Viva while its program holds its lock, Terminada
// once it does not. A run of another computer, of another machine or boot
// (or an empty id): Desconocido; one of this install's id that this disk
// never ran makes this install take a new id.
Estado EstadoEjecucion(const QString& equipo, const QString& ejecucion);

// The settings file that keeps the id and the name.
QString FicheroPuesto();

// What the user is yet to be told of this computer's id (the id made again),
// taken once; empty when nothing.
QString TomaAviso();
// Where each such notice is written as it happens (the program's log).
void PonRegistro(std::function<void(const QString&)> registro);

// For the tests: this process as the computer `id` named `nombre` (empty
// both: back to the install's own, read again from its settings).
void PonEquipo(const QString& id, const QString& nombre);

}  // namespace identidad
