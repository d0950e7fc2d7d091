#pragma once
// The platform's fee-type code of a case file's traffic fee, the split of a
// legal entity's name into the company-name value, the service code of the
// vehicle blocks, and the electronic registration code (CEM) of a vehicle
// found in the log file that the tax agency's program for form 576 writes.

#include <QString>
#include <cstdint>

class QWidget;

namespace MExpGestMat {

// Fee number and procedure letter ("M", "B", "T", "N") to the fee-type code.
QString TipoTasa(const QString& tasa, const QString& tramite);

// A legal entity (its tax number not empty and beginning with neither a digit
// nor one of X, Y, Z, K, L, M) keeps its name in the first surname: that moves
// to the company name and the three name fields empty. Anyone else keeps them
// and gets an empty company name.
void SeparaRazonSocial(const QString& nif, QString& ape1, QString& ape2, QString& nombre, QString& razonSocial);

// Service index 0-24 to its platform code ("B00" ... "A09"); else empty.
QString CodigoServicio(int indice);

// True when a line of log576.txt belongs to that plate, case file, client
// NIF, VIN and the working year (MMain::Ejercicio).
bool LineaLog576Coincide(const QString& matricula, std::int32_t expediente, const QString& nif,
                         const QString& bastidor, const QString& linea);
// The CEM of the vehicle for that case file and client, from the log file of
// "RLog576" (asking for its folder while it is not there); empty when missing.
QString BuscaCodigoElectronico(const QString& matricula, std::int32_t expediente, std::int32_t cliente,
                               QWidget* propietario);

}  // namespace MExpGestMat

namespace MExpGestBaja {

// Warns once per text that the platform refuses the "&" in it (kind 1 a
// person's name, 2 the brand, 3 the model); the case number when no tax
// number is given. Only warns: the text is written as it is.
void CompruebaCaracteresPlataforma(const QString& texto, std::uint8_t tipo, std::int32_t expediente,
                                   const QString& nif);

}  // namespace MExpGestBaja
