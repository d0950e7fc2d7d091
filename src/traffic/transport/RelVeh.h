#pragma once
// The vehicle list of a visa application: the case file's rows of RelVeh
// (key Exp_num, Lin), without widgets. The goods visa and the private visa
// rebuild it from the client's transport-card case files; the user then
// corrects it line by line.
//
// A rebuild (delete, inserts, removal of the vehicles the client
// de-registered) runs in one transaction under the list's numbering lock: a
// failure leaves the previous list, and a line added meanwhile on another
// workstation waits for it. A line added takes the highest number of the case
// file plus one under the same lock, in the insert's transaction; numbers
// keep their gaps.

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace transporte {

struct LineaVehiculo {
  std::int32_t Lin = 0;
  QString Matricula, NumAuto, ClaseAmbito, Localidad, Provincia;
};

enum class ListaVisado {
  Mercancias,  // the goods visa: transport-card case files (kind 6), no town
  Privado      // the private visa: kinds 6 and 10, with town and province
};

// The case file's lines; by line number.
std::vector<LineaVehiculo> LineasVehiculos(db::Connection& c, std::int32_t expediente);
// Rebuilds the case file's list from the client's case files; the lines it
// left.
std::vector<LineaVehiculo> RehaceRelacionVehiculos(db::Connection& c, std::int32_t expediente, std::int32_t cliente, ListaVisado lista,
                                                   const db::Record& expedienteLeido = {});
// Whether the client has a de-registration case file (kind 4) of the plate.
bool VehiculoDadoDeBaja(db::Connection& c, const QString& matricula, std::int32_t cliente);

// The check of one field of the line editor (0 plate, 1 number, 2 class and
// scope; `todos` every one): the message of the first that fails and its
// index in `campo`, or an empty text.
QString ValidaLinea(const LineaVehiculo& l, int indice, bool todos, int* campo = nullptr);
// Adds a line; its number. The case file gone meanwhile: db::Error naming it
// (db::textoPadreBorrado), nothing written.
// `expedienteLeido`: the case file as the window read it
// (ComunF12::IdentidadExpediente); another one given its number since
// refuses the line as one deleted does.
std::int32_t AnadeLinea(db::Connection& c, std::int32_t expediente, const LineaVehiculo& l,
                        const db::Record& expedienteLeido);
// Rewrites line l.Lin through the record save, holding the case file as the
// window read it (`expedienteLeido`, refused as AnadeLinea): `cargada` is the
// line as the editor loaded it; only the fields changed are written, and a
// field another workstation changed meanwhile, or the line gone, refuses the
// whole line (nothing written). Town and province only `conLocalidad`.
db::RecordSave ModificaLinea(db::Connection& c, std::int32_t expediente, const db::Record& expedienteLeido,
                             const LineaVehiculo& cargada, const LineaVehiculo& l, bool conLocalidad);
// The message of a refused line edit; empty when it was written.
QString AvisoLinea(const db::RecordSave& r);
// Deletes line `lin`, holding the case file as the window read it (refused as AnadeLinea).
void BorraLinea(db::Connection& c, std::int32_t expediente, const db::Record& expedienteLeido, std::int32_t lin);

// Drops the column Ejer of older databases from RelVeh and Visado, when it is
// there (the schema is probed first: no change, no lock, when it is not).
void QuitaColumnaEjer(db::Connection& c);

// The plate look-up of the private visa's entry frame: number, class and
// scope (one blank), town and province; empty when the plate is unknown.
LineaVehiculo DatosVehiculo(db::Connection& c, const QString& matricula);

}  // namespace transporte
