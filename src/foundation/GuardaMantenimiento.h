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
// it. A row not refreshed for three minutes (counted from its last refresh,
// whoever asks) belongs to a program that is gone and counts for nothing; a row of a program of this computer whose instance
// is no longer held (db::workTableOwnerState) counts for nothing at once and
// goes with the next launch or guard, and one whose instance is still held
// counts whatever its age.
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

// This running program as its row names it: the computer's cleaned name and
// the program's instance ("PC01_ANA_1"); where no instance was claimed (the
// tests name theirs), the process number is added so that no two programs
// share a row.
QString ProcesoActual();

void CreaTablaSiFalta(db::Connection& empresas);

// Whether the program `proceso` (as ProcesoActual names it) still runs, by
// the rule the guard judges the rows with: this program; a program of this
// computer while its instance is held (gone once it is not), or, named
// without one, while a process of its number runs here; any other while its
// row is there and counts. On the embedded engine, where each computer's
// clock stamps its own row, this program's clock judges instead: a program
// is gone once its row has stayed unchanged (or away) for longer than a
// stale row's period since this program saw it so (never at the first look).
bool ProcesoVivo(db::Connection& empresas, const QString& proceso);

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
