#pragma once
// Case-file routines that windows of several areas share: the transport
// certificate warning of a vehicle, the case files of a range for envelopes
// and labels (this workstation's work table ImpSobre), whether a tax number
// is a legal entity's, and the economic summary of one case file (this
// workstation's work table ListExpe, report "LResExpe.rpt").

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>

class QWidget;

namespace ModExpe {

// ---- transport certificate --------------------------------------------------

// The seats that count: the part after the first "/" when there is one (4/9
// counts 9), as a number rounded to a whole one; 0 when it holds none.
int PlazasCertificado(const QString& plazas);
// The warning for a vehicle with these seats (Ref_pla), maximum authorised
// mass (Ref_pma) and load (Ref_carga), Null as empty or 0: more than 9 seats,
// or a load above 3500 with a mass above 6000. Empty when none is needed.
QString TextoCertificadoTransporte(const QVariant& plazas, const QVariant& masa, const QVariant& carga);
// Shows that warning (information icon) for the vehicle row the recordset is
// on; nothing when the vehicle needs no certificate.
void AvisoCertificadoTransporte(const db::Recordset& vehiculo);

// ---- envelopes and labels ---------------------------------------------------

// This workstation's work table of envelopes and labels.
QString TablaImpSobre();
// The SELECT of the case files numbered desde..hasta (and, unless fIni is
// invalid or the empty date, opened fIni..fFin, whole days) with the client's
// and the collaborator's names and the client's address, ordered by number.
// The company's case-file kind decides: "G" (traffic) joins the vehicle
// record, any other kind lists a blank as plate. Case files without vehicle
// record (traffic), client or collaborator register entry or procedure type
// are left out.
QString SqlSobresExpedientes(std::int32_t desde, std::int32_t hasta, const QDate& fIni, const QDate& fFin);
// Drops this workstation's ImpSobre and makes it again from that SELECT;
// gives the number of rows. Database errors reach the caller.
int LlenaImpSobre(db::Connection& c, std::int32_t desde, std::int32_t hasta, const QDate& fIni, const QDate& fFin);

// ---- tax number -------------------------------------------------------------

// True when the tax number begins (any case) with one of
// "ABCDEFGHJPQRSUVNW", or is empty.
bool EsPersonaJuridica(const QString& nif);

// ---- economic summary -------------------------------------------------------

// This workstation's work table of the summary.
QString TablaListExpe();
// The SELECT of the summary of case file `expediente` of kind `tipo` ("G" or
// "A"): one row per line (any state), with the case file's totals, its
// payments on account, the paying client `cliente` and the collaborator
// `colaborador` (each needs a register entry and must be the case file's),
// the vehicle of plate `matricula` and the open company's letterhead. The
// plate and the kind enter quoted.
QString CargaResumenEconomico(std::int32_t expediente, std::int32_t cliente, std::int32_t colaborador,
                              const QString& matricula, const QString& tipo);
// Drops and fills this workstation's ListExpe; gives the number of rows.
// Database errors reach the caller.
int LlenaListExpe(db::Connection& c, std::int32_t expediente, std::int32_t cliente, std::int32_t colaborador,
                  const QString& matricula, const QString& tipo);

// What the summary did.
enum class FinResumen { SinDatos, Cancelado, Pantalla, Impresora, Error };
// Fills the work table, says so when it has no row, asks "¿ Listar el
// resumen del expediente por PANTALLA ?" (Yes screen, No printer, Cancel
// nothing) and prints "LResExpe.rpt" over it. A database error is shown and
// stops it.
FinResumen ResumenEconomico(std::int32_t expediente, std::int32_t cliente, std::int32_t colaborador,
                            const QString& matricula, QWidget* padre, const QString& tipo);

}  // namespace ModExpe
