#pragma once
// The import of a vehicle from the traffic authority's technical-data file
// (the electronic inspection card, XML): the Referen row through
// ClsVehiculos and its card lines in FichaITV, written in one transaction.
//
//   QLineEdit tipo;  // receives the vehicle type chosen in the picker
//   const QString plate = ModVehiculos::ImportaVehiculo(path, &tipo);
//   // the plate created (or already there); empty after its message

#include <QString>
#include <utility>
#include <vector>

class QObject;

namespace ModVehiculos {

// The most lines an inspection card holds (its order, FichaITV.Orden, is a
// 16-bit number).
inline constexpr int kMaxLineasFicha = 32767;

// The plate of the vehicle created, or of the vehicle that already had the
// file's plate (nothing written then); the empty text after a message when
// the file is missing, has no usable plate or a step failed (nothing
// written; a card of more than kMaxLineasFicha lines too). `campoTipo` is
// the text field the vehicle-type picker fills.
QString ImportaVehiculo(const QString& fichero, QObject* campoTipo);

// Observations code from the classification (CL), the key of the vehicle
// type (VehT_Clave, empty for type 0), P.2, P.2.1 and G. Throws db::Error
// ("División por cero") for a key 50-52 with P.2 of 74 or more and G = 0.
QString CalculaObservaciones(const QString& clasif, int tipo, const QString& claveTipo, double p2, double p21,
                             double g);
// Emissions epigraph from the observations code, CO2 (V.7) and J.
QString CalculaEpigrafe(const QString& observaciones, double co2, const QString& j);

}  // namespace ModVehiculos
