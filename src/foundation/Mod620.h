#pragma once
// Helpers the tax forms, the platform exports and the electronic invoices
// share: the readers of the transfer case files' rows (each returns its own
// recordset, at its end when nothing matches; the caller owns it), the
// street-type and province keys, the name split and the selection of the
// transfers marked for export. Every value a statement takes is bound.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace Mod620 {

// Splits a full name into first surname, second surname and given name. The
// name is trimmed in place. For a tax number that begins with a digit or
// with X, Y or Z (either case; an empty one as well) "SURNAMES, NAME" is split
// at the comma (the surnames then at their first blank) and any other name at
// blanks (first word, second word, the rest); a one-word name is all first
// surname. For any other tax number the whole name is the first surname.
// Every "." of the three parts becomes a blank.
void SeparaNombre(QString& nombre, const QString& nif, QString& ape1, QString& ape2, QString& nom);

// ---- readers (company connection unless said) -------------------------------
// The address-register row of the seller (kind 0) or of the dealer (kind 1)
// of the transfer of a case file.
db::RecordsetPtr LeeVendedor(std::int32_t expediente, std::uint8_t tipo);
// A person of the address register: by NIF and address number, or, for the
// NIF "0", the client of that code.
db::RecordsetPtr LeePersona(std::int32_t cliente, const QString& nif, std::uint8_t ndir);
// The company's presenter (repres of MMain::CodEmpresa), on "empresas".
db::RecordsetPtr LeePresentador();
// The transfer document of a case file (56 columns).
db::RecordsetPtr LeeTransferencia(std::int32_t expediente);
// The vehicle record of a plate.
db::RecordsetPtr LeeVehiculo(const QString& matricula);

// ---- lookups ----------------------------------------------------------------
// What the current value still is of the first-year value, in percent, two
// decimals; 100 when the first-year value is 0.
double PorcentajeDepreciacion(const QString& valorPrimerAno, const QString& valorActual);
// Key of a street-type code on "comun": "41" for an empty code, empty when
// there is none.
QString ClaveSigla(const QString& sigla);
// Key of a province code on "comun" (the code as two-digit text); "LU" when
// there is none.
QString ClaveProvincia(std::uint8_t codigo);
// Key of the province of the traffic office of a procedure (kind "T" transfer,
// "B" de-registration, anything else registration); "LU" when unknown.
// clave: how a province's number becomes its key (a run that keeps the code
// tables passes its own).
QString ProvinciaTramite(std::int32_t expediente, const QString& tipo,
                         QString (*clave)(std::uint8_t) = &ClaveProvincia);
// "1" when the open company is in Santiago de Compostela, else empty.
QString PoblacionEmpresa();
inline QVariant TextoVariant(const QString& texto) { return QVariant(texto); }

// ---- the marked transfers ----------------------------------------------------
struct Consulta {
  QString sql;
  db::Params parametros;
};
// The transfer case files marked for export with every column the transfer
// writers read: by workstation, those this workstation marked on the export
// desk; otherwise those of the case-number and presentation-date range.
Consulta SeleccionaTransferencias(std::int32_t desde, std::int32_t hasta, const QDate& fechaDesde,
                                  const QDate& fechaHasta, bool porPuesto);

}  // namespace Mod620
