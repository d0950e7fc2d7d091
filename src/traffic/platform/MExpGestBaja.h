#pragma once
// The professional platform's de-registration file: one BAJA element per
// case file of the export desk's selection (header leaves, holder, applicant,
// acquirer, their representatives and the vehicle), written through the
// FORMATO_GA run frame, each exported case file marked as presented inside
// the run's one transaction.
//
//   QString resultado;  // never changed
//   MExpGestBaja::ExportaBajas(*seleccion, resultado, nif, nombre, numero, codProv, prov, "C:\\EnlaceSiga");
//
// The selection carries, per row, NExp, FPresen, Matricula, Baja_Tasa,
// Baja_TActuacion, Baja_Ser and Baja_CEMAgri.

#include "db/Database.h"
#include "traffic/platform/MExpGestMat.h"  // CompruebaCaracteresPlataforma

#include <QString>
#include <QVariant>
#include <cstdint>

namespace MExpGestBaja {

// Writes Baja_YYYYMMDDhhmmss.ga.xml into the folder (created when missing,
// one level) from the selection's current row to its last, and shows where.
// Returns the local path of the file, empty when the run failed (the reason
// was shown and nothing was marked). The result text is left as it is and
// the province name is not used.
QString ExportaBajas(db::Recordset& seleccion, QString& resultado, const QString& nifProfesional,
                     const QString& nombreProfesional, const QString& numeroProfesional,
                     const QString& codigoProvinciaProfesional, const QString& provinciaProfesional,
                     const QString& carpeta);

// ---- the blocks of one BAJA (the selection on the case file's row) -----------
// The fifteen header leaves; returns the destination country (only for the
// types 7 and 8).
QString EscribeCabeceraBaja(db::Recordset& seleccion, const QString& numeroProfesional);
// DATOS_TITULAR, DATOS_REPRESENTANTE_TITULAR, DATOS_SOLICITANTE and
// DATOS_REPRESENTANTE_SOLICITANTE; a client missing from the address register
// gives the four blocks with every leaf empty.
void EscribeTitularSolicitante(db::Recordset& seleccion);
// The same from the client's row already read (LeeTitular).
void EscribeTitularSolicitante(db::Recordset& seleccion, const db::Recordset& titular);
// DATOS_ADQUIRENTE and DATOS_REPRESENTANTE_ADQUIRENTE (every leaf empty when
// the document names no acquirer).
void EscribeAdquirente(db::Recordset& seleccion);
// DATOS_REPRESENTANTE_<rol> of the person of that NIF and address number;
// every leaf empty when there is none.
void EscribeRepresentante(const QString& nif, std::int32_t numeroDireccion, const QString& rol,
                          const QString& concepto, const QString& acreditacion);
// DATOS_VEHICULO of the selection's plate; nothing without a vehicle record.
// A vehicle without an address of its own takes the client's (`titular`
// when given, else read).
void EscribeVehiculo(db::Recordset& seleccion, const QString& paisDestino, const db::Recordset* titular = nullptr);

// ---- lookups -------------------------------------------------------------------
// The case file's client in the address register (at its end when missing).
db::RecordsetPtr LeeTitular(std::int32_t expediente);
// The acquirer the de-registration document names (at its end when none).
db::RecordsetPtr LeeAdquirente(std::int32_t expediente);
// A person of the address register by NIF and address number, on "empresas".
db::RecordsetPtr LeePersona(const QString& nif, std::int32_t numeroDireccion);

// ---- value rules -----------------------------------------------------------------
// Temporary (Baja_Temp 1): the reason + 1; definitive 0, 1, 2, 3 give 5, 7,
// 8, 6; anything else (or a null) empty.
QString TipoBaja(const QVariant& temporal, const QVariant& motivoTemporal, const QVariant& motivoDefinitivo);
// The digits 1 to 6 of the document flags set (1 = handed in), no separator.
QString Documentos(const QVariant& pc, const QVariant& titv, const QVariant& bim, const QVariant& jds,
                   const QVariant& pdad, const QVariant& pim);
// The professional number in five digits at least ("00000"); a text that is
// no number as it is.
QString NumeroProfesional(const QString& numero);
// A numeric part of an address: the stored text ("0" for null or empty, "0"
// when it is no number), its first 5 characters.
QString ParteNumerica(const QVariant& valor);
// The province key of a postcode's first two characters; empty for an empty
// postcode or one that does not begin with digits.
QString ProvinciaCodigoPostal(const QString& codigoPostal);

}  // namespace MExpGestBaja
