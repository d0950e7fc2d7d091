#pragma once
// The traffic authority's request documents printed as reports over work
// tables: the registration request (older form, kind 3, and newer form, kind
// 15), the duplicate (6), the extension of a driving permit (7) and the three
// requests of the miscellaneous-request window (12 permit exchange, 13 moped
// licence, 14 miscellaneous). Each print drops the kind's work table, fills it
// again with one CREATE TABLE ... AS over the case files of the range and
// hands it to its report:
//
//   MxmL::ImprimeDocumentoTrafico(6, 1250, 1250, this, false, false);
//
// The tables are this workstation's own (db::workTable with the cleaned
// computer name), so two workstations printing the same kind at once each
// print their own rows. Option columns hold "x" or one blank ("x" or the
// empty text in the duplicate's table).

#include <QString>
#include <cstdint>

class QWidget;

namespace ModImpGestPDF {

// The kind's work table ("TblSolMat" ...) under this workstation's name;
// empty for a kind that has none.
QString TablaTrabajo(std::int16_t tipo);
// The kind's report ("DocSolMatSQL.rpt" ...); empty for a kind that has none.
QString InformeSolicitud(std::int16_t tipo);

// The statements that create and fill a kind's table for the case files from
// `primero` to `ultimo`.
QString ConsultaSolicitudMatriculacion(std::int32_t primero, std::int32_t ultimo, const QString& tabla);
QString ConsultaSolicitudMatriculacionNueva(std::int32_t primero, std::int32_t ultimo, const QString& tabla);
QString ConsultaSolicitudDuplicado(std::int32_t primero, std::int32_t ultimo, const QString& tabla);
QString ConsultaSolicitudProrroga(std::int32_t primero, std::int32_t ultimo, const QString& tabla);
QString ConsultaSolicitudVarios(std::int32_t primero, std::int32_t ultimo, const QString& tabla, std::uint8_t tipo);
// One second (`segundo`) or third holder's row of the older registration
// form, as a SELECT.
QString ConsultaCotitular(std::int32_t expediente, bool segundo);
// Adds the second and third holders' rows of the range to the table.
void AnadeFilasCotitulares(std::int32_t primero, std::int32_t ultimo, const QString& tabla);

// The "Sociedad" formula of the newer registration form: empty for a
// presenter who is a natural person (tax number beginning with a digit or X,
// Y, Z, K, L, M), else "<name> (<tax number>)".
QString FormulaSociedad(const QString& repCif, const QString& repNom);

// The print step: the kind's report over the table; kind 15 with the
// presenter's formulas, or "Debe cubrir los datos del Gestor" and nothing
// printed when the company has no presenter.
void ImprimeInformeSolicitud(std::int16_t tipo, QWidget* ventana, const QString& tabla, bool vista);

}  // namespace ModImpGestPDF

namespace MxmL {

// Builds the kind's work table for the case files from `primero` to `ultimo`
// and prints its report (preview with `vista`, under `ventana`). `soloDatos`
// is taken for the callers' sake; no kind reads it. Errors are shown
// ("Error:" number, CR LF, description).
void ImprimeDocumentoTrafico(std::int16_t tipo, std::int32_t primero, std::int32_t ultimo, QWidget* ventana,
                             bool vista, bool soloDatos);

}  // namespace MxmL
