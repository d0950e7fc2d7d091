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
// a timer refreshes it every minute and closing the program removes it; a row
// not refreshed for three minutes belongs to a program that is gone and
// counts for nothing.
//
// A utility asks for the guard over one company or over all of them: the
// other live rows in that scope are read and this program's exclusive mark
// set in one transaction under the numbering lock of the table, so two
// utilities asked at once never both get it. While the mark stands, opening
// a company in its scope elsewhere is refused, naming this workstation.
//
// Everything runs on the connection to catalog "empresas" it is given
// (MMain::ConexionPrincipal in the programs); the table is created there
// when it is missing.

#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace GuardaMantenimiento {

inline constexpr int kSegundosRefresco = 60;
inline constexpr int kSegundosCaducidad = 180;
// The exclusive mark over every company; a mark over one company is its number.
inline constexpr std::int32_t kTodasLasEmpresas = -1;

QString Tabla();  // "PuestosEmpresa"

// This running program as its row names it: the computer's cleaned name and
// the program's instance ("PC01_ANA_1"); where no instance was claimed (the
// tests name theirs), the process number is added so that no two programs
// share a row.
QString ProcesoActual();

void CreaTablaSiFalta(db::Connection& empresas);

// The company launch: this program's row now tells that it works with
// `empresa` (0: none). Refused (false, nothing written) while another live
// program holds the exclusive mark over that company or over all of them;
// `equipos` then receives the workstations that hold it. The refusal message
// is the caller's (MensajeApertura).
bool RegistraApertura(db::Connection& empresas, std::int32_t empresa, QStringList* equipos = nullptr);
QString MensajeApertura(const QStringList& equipos);

// The timer's refresh of this program's row (nothing when it has none).
void Refresca(db::Connection& empresas);
// Closing: this program's row goes.
void QuitaPuesto(db::Connection& empresas);

// The guard of a maintenance utility over one company (its number) or over
// all of them (kTodasLasEmpresas). Granted when no other live program works
// with a company in scope nor holds a mark that overlaps it; `equipos` then
// lists the workstations in the way. Granted, the mark stays until Suelta.
bool Toma(db::Connection& empresas, std::int32_t ambito, QStringList* equipos = nullptr);
void Suelta(db::Connection& empresas);
// "Hay equipos trabajando con la empresa: " and the workstations' names.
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

// The programs: the refresh timer and the removal of the row when the
// application quits. Called after the first RegistraApertura; harmless twice.
void ArrancaRefresco(db::Connection& empresas);

}  // namespace GuardaMantenimiento
