#pragma once
// Invoicing of case files: the lines of a case file that wait to be invoiced
// (linexp, state "1", to be invoiced "S") become lines of an invoice of its
// paying client, with descriptive text lines about the procedure, the plate,
// the holder and the vehicle above them; the payments on account of the case
// file go onto the invoice, the header is written or its totals computed
// again, and the lines and the case file are marked settled.
//
// DudereaExpediente writes each case-file line as its own invoice line;
// DudereaExpedienteAgrupado adds a line to the invoice line of the same
// concept, description, price, rate and fee when there is one. Both run on
// the company connection. Inside a caller's transaction they join it (the
// caller holds the numbering of CabFac); otherwise each call is its own
// transaction under that numbering. A database error reaches the caller with
// nothing of the call kept. A refusal (no line to invoice, no fee concept)
// writes nothing: its message goes to `avisos` when given, so that a caller
// holding a transaction shows it after the commit, and is shown at once
// through the message seam otherwise.

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace ModExpe {

enum class Resultado {
  Dudereado,  // the case file's lines are on the invoice
  Rechazado,  // nothing written
};

// The text options of section "Opciones" of Zerorivu.ini (a value that is
// not a number counts as 0).
struct OpcionesLinea {
  int Linea = 0, TPComen = 0, DatVeh = 0, Titular = 0, TitularSM = 0;
  bool LLevarBastidor = false;
};
OpcionesLinea LeeOpcionesLinea();

// A run that invoices many case files reads the options once: while one of
// these lives (on its thread), LeeOpcionesLinea gives the options it read
// when it was made instead of reading the file again for every case file.
class OpcionesDeLaCorrida {
 public:
  OpcionesDeLaCorrida();
  ~OpcionesDeLaCorrida();
  OpcionesDeLaCorrida(const OpcionesDeLaCorrida&) = delete;
  OpcionesDeLaCorrida& operator=(const OpcionesDeLaCorrida&) = delete;

 private:
  std::optional<OpcionesLinea> anteriores_;
};

// The width of an invoice line's description: 250 with long lines, else 50.
int AnchoLinea();

// ---- text splitting (pure) --------------------------------------------------

// The pieces of a case-file line's description: trimmed, cut while at least
// `limite` long after the last blank of its first `limite` characters (the
// piece keeps that blank; a stretch without a blank is cut at `limite`),
// the rest trimmed, the remainder last. The single-line invoicing cuts at
// the line width less 5, the merged one at 45. An empty text gives one empty piece.
QStringList PartesDescripcion(const QString& texto, int limite);
// The pieces of a free text in lines of `ancho`: while at least `ancho` long,
// its first ancho + 1 characters are looked at: ending in a blank, the first
// `ancho` are the piece; else the piece ends at their last blank (a stretch
// without a blank is cut at `ancho`). An empty text gives one empty piece.
QStringList PartesTextoLineas(const QString& texto, int ancho);

// What the descriptive lines are made of.
struct DatosExpediente {
  QString Ges_des, Exp_des, Exp_ref, Ref_mar, Ref_ModTipo, Ref_Bas;
  int Ges_Tipo = 0;
  QString titular;             // the holder's full name
  QString Cli_Refer1, Cli_Refer2;  // the paying client's reference texts
  bool vehiculo = true;            // the plate has a vehicle record
  bool tieneMatricula() const { return Exp_ref.trimmed().size() > 3; }
};
// The descriptive text lines of a case file on an invoice, in their order
// (references at the first case file of an invoice, or a blank separator
// line; the procedure line with plate and holder; the vehicle line; "."),
// for lines of width `ancho`. Nothing unless Linea is 1.
QStringList LineasDescriptivas(const DatosExpediente& d, const OpcionesLinea& o, int ancho, bool primera);
// The same for a merged invoice: references, the procedure line with the plate
// appended and the vehicle line, never holder nor frame number.
QStringList LineasDescriptivasAgrupada(const DatosExpediente& d, const OpcionesLinea& o, int ancho, bool primera);

// ---- invoice lines ----------------------------------------------------------

// The income and fee accounts of a case concept; "0" and "0" when the concept
// is not in Conceexp, "" for a Null account.
void CuentasConcepto(std::int32_t concepto, QString& cuentaImporte, QString& cuentaTasa);

// Whether the case file has a line of the concept waiting to be invoiced.
bool ExisteLineaConcepto(std::int32_t expediente, std::int32_t concepto);

// Writes one LinFac row numbered `contador`, which then goes up by one:
// with `desdeLinea` the concept line of case-file line `linea` (its amounts,
// rate, fee, withholding at `retencion` percent, accounts; description
// `texto`), else a text line of `texto`. The description is cut to the line
// width.
void AnadeLineaDuderea(const QString& texto, bool desdeLinea, const QDate& fecha, std::int32_t nfac,
                       std::int32_t& contador, double retencion, const QString& serie, std::int32_t expediente,
                       std::int32_t linea, std::int16_t ejer);
// The description of a case-file line as its concept line and continuation
// text lines (dated `fecha`), cut at the line width less 5.
void AnadeTextoDuderea(const QString& descripcion, const QDate& fecha, std::int32_t nfac, std::int32_t& contador,
                       double retencion, std::int32_t expediente, std::int32_t linea, std::int16_t ejer,
                       const QString& serie);
// A free text as text lines of the line width.
void AnadeTextoLineas(const QString& texto, const QDate& fecha, std::int32_t nfac, std::int32_t& contador,
                      double retencion, std::int32_t expediente, std::int32_t linea, std::int16_t ejer,
                      const QString& serie);
// The description of a case-file line cut at 45: the first piece merged into
// the invoice (AcumulaLineaDuderea), the others text lines dated `fecha`.
void AnadeTextoDudereaAgrupada(const QString& descripcion, const QDate& fecha, std::int32_t nfac,
                               std::int32_t& contador, double retencion, std::int32_t expediente,
                               std::int32_t linea, std::int16_t ejer, const QString& serie);
// The concept line of case-file line `linea` with description `texto` (cut
// to 50), added to the first invoice line of its concept when description,
// price, rate and fee match (quantity + 1, amounts summed), else inserted as
// line `contador`, which then goes up by one. Concept 0 never merges.
void AcumulaLineaDuderea(const QString& texto, const QDate& fecha, std::int32_t nfac, std::int32_t& contador,
                         double retencion, const QString& serie, std::int32_t expediente, std::int32_t linea,
                         std::int16_t ejer);

// ---- the case file ----------------------------------------------------------

// Always true: nothing is checked before invoicing.
bool PuedeDuderear(std::int32_t desde, std::int32_t hasta, const QDate& fecha);

// Invoices one case file into invoice `nfac` of `serie` and year `ejer`
// (0: the series' next number; empty series: the paying client's), adding
// to that invoice when it exists. A code of codHono / codHono2 above 0
// requires a pending line of that concept. `tipoExpediente` "A" is advisory
// (no plate nor vehicle). `primera`: the case file opens an invoice of
// several. The lines and totals are built with the fee-control setting at
// "S"; the company's own value is back when the call ends, also after a
// refusal or an error. A case file without procedure data, paying client or
// series is refused with a message naming it. The payments on account move
// to the invoice; every other invoice they leave gets its totals computed
// again in the same transaction.
Resultado DudereaExpediente(std::int32_t expediente, const QDate& fecha, bool, std::int32_t codHono,
                            std::int32_t codHono2, const QString& tipoExpediente, std::int16_t ejer,
                            std::int32_t nfac, const QString& serie, bool primera, QStringList* avisos = nullptr);

// Adds one case file to invoice `nfac` merging its lines by concept; `fag` is
// the grouping mark of the invoice ("N": descriptive lines are written). The
// case-file kind is the company's. A traffic case file whose plate has no
// vehicle record, or without procedure type, paying client or series, is
// refused with a message naming it. On a series of type "B" the merged lines
// carry neither VAT nor withholding. The caller sets the fee control.
Resultado DudereaExpedienteAgrupado(std::int32_t expediente, const QDate& fecha, bool, const QString& fag,
                                    std::int32_t codHono, std::int32_t codHono2, std::int16_t ejer,
                                    std::int32_t nfac, const QString& serie, bool primera,
                                    QStringList* avisos = nullptr);

}  // namespace ModExpe
