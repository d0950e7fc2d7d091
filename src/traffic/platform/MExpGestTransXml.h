#pragma once
// The transfer file of the professional platform ("Trans_…ga.xml"): one
// TRANSMISION element per transfer case file of the export desk's selection,
// and the section writers it is made of. The tax form 620 file writes its own
// TRANSMISION elements with the same section writers, so each one is public.
//
//   auto sel = MMain::ConexionBDEmpresa().query(consulta.sql, consulta.parametros);
//   QString mensaje;
//   MExpGestTrans::ExportaTransferencias(*sel, mensaje, nif, nombre, numero, codProv, provincia, carpeta);
//
// Every section writer takes the transfer selection on its current row (never
// moves it), writes into the document the caller has open through MxmL, one
// level below TRANSMISION, leaves the nesting as it found it and writes nothing
// to the database. Values are written escaped; cuts keep the first n
// characters. The character checks and the missing-data messages only warn.

#include "db/Database.h"
#include "foundation/Mod620.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>

namespace MExpGestTrans {

// ---- the transfer document's row -----------------------------------------------
// The DocTrans columns the blocks of both files write (the header, then the
// tax blocks of the transfer file and of tax form 620), in one list: one read
// of a case file's row serves every block of it, each reading by position.
inline constexpr std::u16string_view kColumnasDocumento[] = {
    u"Trans_Observa", u"Trans_Tasa", u"Trans_fpres", u"Trans_TipoTrans", u"Trans_TCmbSer", u"Trans_NotPrevia",
    u"Trans_CPro", u"Trans_Fecha", u"Trans_Exento", u"Trans_NSujeto", u"Trans_FLegal", u"Trans_Valor",
    u"Trans_VTasa", u"Trans_Gravamen", u"Trans_Bco", u"Trans_Cta", u"Trans_NifTit", u"Trans_PagoCta",
    u"Trans_AACad", u"Trans_NomTit", u"Trans_NTarj", u"Trans_MMCad", u"Trans_CETrans", u"Trans_NFra",
    u"Trans_Contrato", u"Trans_ModItp", u"Trans_CEM", u"Trans_CET"};
consteval int ColumnaDocumento(std::u16string_view nombre) {
  return Mod620::PosicionColumna(kColumnasDocumento, nombre);
}
// That row of a case file (at its end when there is none), read now; while
// the run keeps its tables it stays for the case file's later blocks.
std::shared_ptr<const db::Recordset> LeeDocumento(std::int32_t expediente);
// The row the header block of the same case file read in this run, or read
// now when it did not.
std::shared_ptr<const db::Recordset> DocumentoDelCaso(std::int32_t expediente);

// ---- the run -----------------------------------------------------------------
// The transfer file in the folder (created when missing, one level) from the
// selection's current row to its end: the agency header, then per transfer
// its TRANSMISION element, the stamp Trans_Estado "E" of its DocTrans row and
// its presented mark; all in one transaction. The message text is left
// alone. The file's full local path; empty when the run failed (the reason
// was shown and nothing was written).
QString ExportaTransferencias(db::Recordset& seleccion, QString& mensaje, const QString& nif, const QString& nombre,
                              const QString& profesional, const QString& codigoProvincia, const QString& provincia,
                              const QString& carpeta);

// ---- the sections, in the file's order ---------------------------------------
// The 17 header elements (no container of their own). Shows "Debe rellenar
// la tasa de la transferencia." for an empty fee, and again for a service
// change asked without its fee.
void EscribeCabeceraTransferencia(const db::Recordset& fila, const QString& profesional);
// DATOS_TRANSMITENTE with its representative and tutor blocks, per register
// row of the first seller (none when the seller is not in the register).
void EscribeTransmitente(const db::Recordset& fila);
// DATOS_SEGUNDO_TRANSMITENTE and its representative's NIF; empty when the
// second seller's NIF has fewer than 2 characters or is not in the register.
void EscribeSegundoTransmitente(const db::Recordset& fila);
// The third transferor: always the same empty blocks.
void EscribeTercerTransmitente();
// DATOS_ADQUIRENTE (the case file's client) with its representative and
// tutor blocks; the empty form when the client is not in the register.
void EscribeAdquirente(const db::Recordset& fila);
// DATOS_SEGUNDO_ADQUIRENTE and its representative's NIF; the empty form
// (country "ESP") without a second buyer of 2 characters or in the register.
void EscribeSegundoAdquirente(const db::Recordset& fila);
// The third acquirer: always the same empty blocks (country "ESP").
void EscribeTercerAdquirente();
// DATOS_CONDUCTOR_HABITUAL: NIF and birth date as yyyy/dd/mm (empty when the
// register holds none).
void EscribeConductorHabitual(const db::Recordset& fila);
// DATOS_PRESENTADOR from the company's presenter (Repres).
void EscribePresentador();
// DATOS_ARRENDADOR (the dealer of NIFCVta, else the recorded lessor) and its
// representative.
void EscribeArrendador(const db::Recordset& fila);
// DATOS_ARRENDATARIO and its representative's NIF.
void EscribeArrendatario(const db::Recordset& fila);
// DATOS_VEHICULO and DATOS_LIMITACION; nothing when the plate has no vehicle
// record. Shows "Falta por cubrir la Fecha de ITV." without inspection date.
void EscribeVehiculoTransferencia(const db::Recordset& fila);
// DATOS_IMPUESTOS, ACREDITACION_DERECHO, ACREDITACION_FISCAL and
// ACREDITACION_ACTIVIDAD.
void EscribeImpuestosTransferencia(const db::Recordset& fila);

// ---- the blocks the sections share -------------------------------------------
// DATOS_REPRESENTANTE_… and DATOS_TUTOR_… of a transferor or acquirer row on
// its current row: the tutor for a minor whose representation concept is
// (part of) "TUTELA" or empty, the representative otherwise, both empty when
// the representative is not in the register.
void EscribeRepresentanteTransmitente(const db::Recordset& persona);
void EscribeRepresentanteAdquirente(const db::Recordset& persona);
// DIRECCION_<prefijo>_<rol> of a person row; every element empty (the
// country too) when asked or when the row is at its end.
void EscribeDireccionRepresentante(const db::Recordset& persona, const QString& prefijo, const QString& rol,
                                   bool vacia);
// DATOS_REPRESENTANTE_<rol> of the lessor's representative (elements named
// …_REP_ARRENDADOR); empty when the register has no such row.
void EscribeRepresentanteArrendador(const QString& nif, std::int32_t ndir, const QString& rol);

// ---- codes of the vehicle block ----------------------------------------------
// VehT_Clave of the vehicle type on "empresas"; "40" when there is no row.
QString ClaveTipoVehiculo(std::int16_t tipo);
// "03…" S, "04…" m, "10…33" X, other "10…" T; anything else empty.
QString LetraClasificacion(const QString& clasificacion);
// Service index 0-24 to its platform code; anything else empty.
QString CodigoServicio(int indice);
// Seven digits: the integer part in 5 (its last 5), two decimals from the
// text after the first comma. An empty text or no number counts as 0.
QString FormateaDecimal(const QString& numero);

}  // namespace MExpGestTrans
