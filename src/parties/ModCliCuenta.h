#pragma once
// The client account statement: the work table of this workstation
// (db::workTable(NomEquipoLimpio, "cuenta")) with one row per invoice of a
// range of clients, its payment state and the payments on account set against
// it, plus the payments tied to nothing; printed through "LcuentaSql.rpt" or,
// grouped by agent, "LcuentaSqlAgr.rpt". Runs on the open company connection.

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace ModCli {

// The work table's name on this workstation.
QString TablaCuenta();

// The statement that creates the work table from the invoices (exposed for
// the tests that read it).
QString SqlCuentaFacturas(std::int32_t desde, std::int32_t hasta, bool todosAnios, bool porAgente);

// Drops and fills the work table; false (after the message "Error Nº ...")
// when a statement failed.
bool GeneraTablaCuenta(std::int32_t desde, std::int32_t hasta, std::int16_t todosAnios, std::int16_t porAgente);

// Builds the table and prints or previews it; false when the table could not
// be built.
bool ImprimeExtractoCuenta(bool preliminar, std::int32_t desde, std::int32_t hasta, bool lineas,
                           std::int16_t todosAnios, QWidget* padre, std::int16_t porAgente);

// The report call: table, layout, preview flag, parent window; the formula
// arrays are already filled. Default: MICrystal::ImprimeInforme on the company
// connection. Tests put the PDF export here.
std::function<bool(const QString&, const QString&, bool, QWidget*)>& ImprimeCuenta();

}  // namespace ModCli
