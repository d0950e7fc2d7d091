#pragma once
// Envelopes of case files, without a screen: what the envelope window
// frmlSobExp, the case-file windows after a save and the envelope dialog
// frmlSobPla print.
//
// Report mode: the report name chooses the layout of this workstation's work
// table ImpSobre (db::workTable, as the case-file labels build it) and the
// formulas passed; ImprimeSobre builds the table and prints the report.
// Template mode: ImpresionSobrePla merges a text template with the case files
// (layout B without the table) and previews or prints the text.
//
//   casefiles::sobres::ImprimeSobre(125, 125, "SQLImSobre2.rpt", true, "", this);
//
// The settings live in section "Opciones" of Zerorivu.ini: ImpSobre (print
// after each save), impPla (template mode), NPlaSobre (the last file taken).

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace casefiles::sobres {

// The layouts of ImpSobre: A the case-file labels' (ModExpe::SqlSobresExpedientes),
// B the full case-file data, C the reduced one.
enum class Disposicion { Ninguna, A, B, C };

// The layout a report name asks for, without regard to case: "SQLImSobre.rpt"
// and "SQLImSobre4.rpt" A, "SQLImSobre1/5/6.rpt" B, "SQLImSobre2/3.rpt" C, and
// "LImSobre.rpt" (the case-file windows' default) A. Any other: Ninguna.
Disposicion DisposicionDe(const QString& informe);
// The column that tells whether the layout has rows.
QString ColumnaFilas(Disposicion d);
// The report passes the company's "Cif", "Empresa", "Domicilio", "Provincia";
// and "TipoExpe" too.
bool ConDatosEmpresa(const QString& informe);
bool ConTipoExpe(const QString& informe);

// This workstation's ImpSobre.
QString TablaImpSobre();
// Layout B for the range, into ImpSobre unless `sinTabla` (the bare SELECT,
// the record set merged into templates).
QString SqlDatosSobre(std::int32_t desde, std::int32_t hasta, bool sinTabla);
// Layout C into ImpSobre.
QString SqlSobreReducido(std::int32_t desde, std::int32_t hasta);
// The open company's row of "empresas" with its register entry (catalog "empresas").
QString SqlDatosEmpresa();

// The company's address line and province line of the envelopes.
QString Domicilio(const QString& sig, const QString& dom, const QString& num, const QString& tel,
                  const QString& fax);
QString Provincia(const QString& cpo, const QString& pro);

// The settings, read and written as text.
QString Ajuste(const QString& clave);
void GrabaAjuste(const QString& clave, const QString& valor);

// The report names "SQLImSobre*.rpt" that the report folder holds a
// definition for, in name order.
QStringList Informes();
// The templates "Sobre*.pla" and "*.tnf" of the program folder, in name order.
QStringList Plantillas();
// The entry NPlaSobre names (trimmed, any case), the first one when it is
// empty; -1 when none.
int EntradaGuardada(const QStringList& lista, const QString& nPlaSobre);
// A new template: "Sobre" + entries + 1 + ".Pla".
QString NombrePlantillaNueva(int entradas);

// The window's Tag on activation: "" the range 0 to 999999999, a number that
// one case file (true); "NO" leaves the range alone (false).
bool RangoDeTag(const QString& tag, std::int32_t& desde, std::int32_t& hasta);

// Builds ImpSobre for the range in the report's layout and prints the report
// (preview when `pantalla`). Every failure says why: no report name, a name
// of no layout, a failed statement, no case file in the range, a failed
// report. True when the report was shown or printed.
bool ImprimeSobre(std::int32_t desde, std::int32_t hasta, const QString& informe, bool pantalla,
                  const QString& nota, QWidget* padre = nullptr);
// Merges the template (full path) with the range's case files and previews
// the text (`pantalla`) or sends it to the printer; a template that holds
// "$/" is previewed from the printer too. True when shown or printed.
bool ImpresionSobrePla(std::int32_t desde, std::int32_t hasta, const QString& plantilla, bool pantalla);

}  // namespace casefiles::sobres
