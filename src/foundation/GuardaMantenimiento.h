#pragma once
// Which running programs work with which company, and the maintenance guard
// that keeps them out while a maintenance utility changes a company's data
// (or every company's).
//
// Each running program keeps one row in "PuestosEmpresa" of catalog
// "empresas": its workstation (NomEquipoLimpio), the program itself (the
// instance that db::claimWorkTableInstance gave it, with the computer name),
// the program's name, the user, the open company (0: none), since when, when
// it was last seen and its exclusive mark. The company launch writes the row,
// a thread of its own (with its own connection) refreshes it every minute
// whatever the program's main thread does, and closing the program removes
// it. A row that has given no sign of its program for three minutes belongs
// to a program that is gone and counts for nothing (Vivo: the one rule); a
// row of a run of this computer (its install id, process/Identidad.h) counts
// while that run lives and not at all once it has ended (a row of an
// earlier version, without ids, by its instance: db::workTableOwnerState). A
// row's sign is, on the server, the server's time of its last refresh (the
// one clock all read); on the embedded engine, the time the shared disk of
// the catalogs keeps (the modification time the file system stamps on a file
// of that folder as it is written), written by the holder at each refresh
// and read the same way by the asker: no two computers' clocks are ever
// compared, a clock set back or forward (or a daylight-saving change)
// changes nothing, and a program started after a crashed one's lifetime is
// let in at its first question. A row without that time (an older
// program's, or one of an earlier version) is judged from when its sign was
// first seen as it stands, kept in the disk's time beside the rows, so every
// workstation counts from the same moment.
//
// During a rollout on the embedded engine an older program keeps its rows in
// "PuestosEmpresa" of catalog "empresas" itself: while that table is there,
// its rows are read (and refused on) as well, the rows of programs gone are
// swept from it, and this program writes its own row there too, with the
// time the older program judges it by.
//
// A utility asks for the guard over one company or over all of them: the
// other live rows in that scope are read and this program's exclusive mark
// set in one transaction under the numbering lock of the table, so two
// utilities asked at once never both get it. While the mark stands, opening
// a company in its scope elsewhere is refused, naming this workstation.
//
// The functions are given the connection to catalog "empresas"
// (MMain::ConexionPrincipal in the programs). On the server the table lives
// there. On the embedded engine a repair's unit of work on a company holds
// the write lock of every catalog its connection attaches, "empresas" among
// them, for as long as it lasts: the table lives in a catalog of its own
// ("PuestosEmpresa", a file no other connection attaches), on a connection
// of its own, so that the holder's refresh and every other workstation's
// question go on while a repair runs, and another workstation is refused at
// once. The table (and that catalog) is created when it is missing.

#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace GuardaMantenimiento {

inline constexpr int kSegundosRefresco = 60;
inline constexpr int kSegundosCaducidad = 180;
// The periods in use: the defaults above; the tests shorten them (every
// program of one test with the same ones).
struct Plazos {
  int refresco = kSegundosRefresco;
  int caducidad = kSegundosCaducidad;
};
Plazos& PlazosEnUso();
// The exclusive mark over every company; a mark over one company is its number.
inline constexpr std::int32_t kTodasLasEmpresas = -1;

QString Tabla();  // "PuestosEmpresa"
// The catalog of the table on the embedded engine ("PuestosEmpresa").
QString CatalogoPuestos();
// The connection the table is read and written on: `empresas` itself on the
// server; on the embedded engine this thread's connection to the catalog of
// its own, created when missing.
db::Connection& Conexion(db::Connection& empresas);

// This running program by its name: the computer's cleaned name and the
// program's instance ("PC01_ANA_1"); where no instance was claimed (the
// tests name theirs), the process number is added.
QString ProcesoActual();
// This program's row: its name and the start of its run's id
// ("PC01_ANA_1~0f3a..."), so that no two programs share a row whatever their
// computers' names (two computers of one name, one image installed twice).
// The row bears its computer's install id and its run's id too
// (process/Identidad.h): a run of this computer counts while it lives and
// not at all once it has ended; a run of another computer, one of the same
// name among them, by its row's sign alone.
QString FilaPropia();

void CreaTablaSiFalta(db::Connection& empresas);

// The company launch: this program's row now tells that it works with
// `empresa` (0: none). Refused (false, nothing written) while another live
// program holds the exclusive mark over that company or over all of them;
// `equipos` then receives the workstations that hold it. The refusal message
// is the caller's (MensajeApertura).
bool RegistraApertura(db::Connection& empresas, std::int32_t empresa, QStringList* equipos = nullptr);
// "La empresa está reservada por un proceso de mantenimiento en el equipo: "
// and the workstations, each with what the last refusal saw of it (Aviso).
QString MensajeApertura(const QStringList& equipos);

// What the last refusal saw of a workstation in its way: empty while its row
// is refreshed; else, for a row that missed its refresh (a program of another
// computer that may have stopped), how long it has gone unrefreshed and how
// long until it counts for nothing: " (sin señal desde hace 95 segundos: el
// proceso puede haberse detenido; si no vuelve a darla, la empresa quedará
// libre dentro de 85 segundos)".
QString Aviso(const QString& equipo);

// One refresh of this program's row now (nothing when it has none).
void Refresca(db::Connection& empresas);
// Closing: the refresh stops and this program's row goes.
void QuitaPuesto(db::Connection& empresas);

// The guard of a maintenance utility over one company (its number) or over
// all of them (kTodasLasEmpresas). Granted when no other live program works
// with a company in scope nor holds a mark that overlaps it; `equipos` then
// lists the workstations in the way. Granted, the mark stays until Suelta.
bool Toma(db::Connection& empresas, std::int32_t ambito, QStringList* equipos = nullptr);
void Suelta(db::Connection& empresas);
// "Hay equipos trabajando con la empresa: " and the workstations' names, each
// with its Aviso.
QString MensajeOcupada(const QStringList& equipos);

// Whether the running program `proceso` (its name, as ProcesoActual gives it
// on its computer, or its row's) still counts as running, by the rule the guard
// itself uses: this program always; a program of this computer while its
// instance is held (gone once it is not), or, named without one, while a
// process of its number runs here; any other while its row (in this
// program's table or an older program's) has given a sign within the
// lifetime. False for any other with no row.
bool Vivo(db::Connection& empresas, const QString& proceso);
// By the shared rows alone (this program's table or an older program's): a
// name that a program of this computer also has, or had, says nothing here
// of another computer's program of that name.
bool VivoEnLibros(db::Connection& empresas, const QString& proceso);

// Refused, the commit of a unit of work of a guarded run whose mark is no
// longer its own: its program stood still (a laptop's lid closed, a paused
// virtual machine) past the lifetime, and another program took its row for
// stale. The unit is rolled back and the run stops; its text is
// MensajePerdida. While a guard is granted, every unit of work its thread
// commits makes sure, under the guard table's lock, that the mark is still
// its own, so nothing a run read before another program was let in is
// written after.
class GuardaPerdida : public db::Error {
 public:
  GuardaPerdida();
};
QString MensajePerdida();
// Whether the mark this program was granted is no longer its own (false
// when it holds none).
bool MarcaPerdida(db::Connection& empresas);
// The same for whatever guard this program holds, read on a connection of
// its own to the guard's table (false when it holds none or the table cannot
// be read now): an error of a guarded run is then told as MensajePerdida.
bool PerdidaAhora();

// The guard held for a scope while the object lives. When refused, the
// message names the workstations in the way (through the message seam) and
// concedida() is false: the utility then changes nothing.
class Guarda {
 public:
  Guarda(db::Connection& empresas, std::int32_t ambito, bool avisa = true);
  ~Guarda();
  Guarda(const Guarda&) = delete;
  Guarda& operator=(const Guarda&) = delete;
  bool concedida() const { return concedida_; }
  // Granted, and lost since (MarcaPerdida).
  bool perdida() const { return concedida_ && MarcaPerdida(c_); }
  const QStringList& equipos() const { return equipos_; }

 private:
  db::Connection& c_;
  bool concedida_ = false;
  QStringList equipos_;
};

// The programs: the refresh of the row for as long as the program runs, and
// its removal when the application quits. Called after the first
// RegistraApertura; harmless twice. A granted guard refreshes the row until
// Suelta in any case, so that a program that never called this (or whose
// main thread does not yield while it repairs) keeps its mark alive.
void ArrancaRefresco(db::Connection& empresas);

}  // namespace GuardaMantenimiento
