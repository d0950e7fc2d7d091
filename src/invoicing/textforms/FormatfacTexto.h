#pragma once
// Invoices in fixed text layouts for dot-matrix and ticket printers.
// Emission fills this workstation's invoice work table (one row per invoice
// line, the invoice's header and totals repeated on each row, numbered by
// OrdenFila) and calls ImprimeZerorivuTexto with the layout code and the mode
// ("P" preview, "I" print). The run reads the rows in memory, writes the
// print file "c:\Tornalw\<code>.txt" through the header, line and footer
// writers of the code, breaks long invoices into pages where the form has
// continuation pages, and previews or prints the file raw.
//
// Everything a run counts (body lines of the page, the new-invoice flag) lives
// in its run object, Ejecucion; nothing lasts from one run to the next.

#include "db/Database.h"
#include "invoicing/emission/Emitir.h"
#include "output/TextoPlano.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace Formatfac {

// ---- helpers the layouts share ------------------------------------------------------

// "" stays ""; a text that reads as a number (decimal comma) is written with
// "###,##0.00"; any other text comes back unchanged.
QString FormatoNumeroTexto(const QString& texto);
// "" for exactly 0; otherwise "###,##0." and as many "0" as the company's
// decimals.
QString FormatoDecimales(double importe);
// A text fitted to w characters: "C" centred (the odd blank to the right),
// "I" left, any other code right. "0" counts as empty. A text longer than w
// is cut to its first w characters before it is trimmed.
QString AjustaTexto(const QString& texto, int ancho, const QString& alineacion);
// Where to cut a text at column c on a word boundary: the last blank at or
// before c (0 when none) when the text is longer than c, else c itself.
int CortePalabra(const QString& texto, int columna);

// ---- the row ---------------------------------------------------------------------------

// One row of the work table, read by column name without regard to case.
// Texts come with their control characters made blanks, so no field breaks a
// line or reaches the printer as a command; nulls read as "" and 0.
class Fila {
 public:
  Fila(const db::Recordset& rs, long fila) : rs_(&rs), fila_(fila) {}
  QVariant valor(const char* columna) const;
  QString txt(const char* columna) const;
  double num(const char* columna) const;
  // The date of a column; invalid for null and for dates of 1900 or earlier.
  QDate fecha(const char* columna) const;
  bool verdadero(const char* columna) const;
  long indice() const { return fila_; }

 private:
  const db::Recordset* rs_;
  long fila_;
};

// Settings of the text layouts, from "c:\tornalw\Zerorivu.ini": section
// "FormatosTexto" (number prefixes, registry line, fixed places) and section
// "Tickets" (ticket printer, VAT breakdown, comment lines).
struct Ajustes {
  QString PrefijoF12, PrefijoF43, RegistroF169, LugarF29, PoblacionF67;
  double chkticket = 0;
  QString impresora;
  double chkIva = 0;
  QString Com1, Com2, Com3;
  static Ajustes Lee();
};

// The issuing company's header as the layouts print it.
struct DatosEmpresa {
  bool existe = false;
  QString nom, cif, sig, dir, num, pue, pis, cpos, pob, tel, pro;
};

// One run of the print: what it writes and what it counts.
class Ejecucion {
 public:
  Ejecucion(const QString& codigo, const QString& modo, Ajustes ajustes = {});
  const QString codigo;
  const QString modo;
  const Ajustes ajustes;
  TextoPlano::Fichero salida;
  int LineasCuerpo = 0;  // body lines written on the current page
  int LineasF73 = 0;
  QStringList LineasConceptoF29, LineasSuplidoF29;  // F29's rows with and without VAT
  QStringList ConceptosF73;                         // F73's first three descriptions
  QString rechazo;  // set by a footer that refuses its invoice: the reason

  bool imprime() const { return modo == QLatin1String("I"); }
  // Writes a line; folded with the printer letters when asked.
  void linea(const QString& texto, bool plegada = false);
  void blancas(int n) { salida.blancas(n); }
  // The company header, read once per run.
  const DatosEmpresa& empresa();

 private:
  bool empresaLeida_ = false;
  DatosEmpresa empresa_;
};

// Values the footer writer prepares for every layout.
struct ValoresPie {
  QString PorIvaPie;
  double TotalCuotas = 0;
  double TotalBases = 0;
};
ValoresPie CalculaPie(const Fila& f);

// The three writers: the block of the code, or nothing for a code without
// one (the body-line count still follows the protocol).
void CabeceraDudereaTexto(Ejecucion& e, const Fila& f);
void LineaDudereaTexto(Ejecucion& e, const Fila& f);
void PieDudereaTexto(Ejecucion& e, const Fila& f);

// Body lines of a layout without continuation pages for the invoice of a
// row (0 when the layout has continuation pages or no body to fill).
int CuerpoSinContinuacion(const QString& codigo, const Fila& f);
// Body lines a row takes in a layout (1 unless its block wraps it).
int LineasDeFila(const QString& codigo, const Fila& f);

// ---- the run -----------------------------------------------------------------------

struct Escrito {
  QStringList lineas;                               // the print file
  std::vector<Emitir::FacturaEmitida> escritas;     // invoices written, in order
  QStringList avisos;                               // invoices left out, with the reason
};
// Writes every invoice of the rows (OrdenFila order) in the layout of the code.
Escrito EscribeZerorivu(const QString& codigo, const QString& modo, const db::Recordset& rs, const Ajustes& ajustes);

// Path of the print file of a code: "c:\Tornalw\<code>.txt" mapped.
QString FicheroImpresion(const QString& codigo);

// The run over the work table `tabla` of the company database. False when the
// table is empty ("No existen zerorivu en el rango especificado."), when the
// printer dialog is cancelled, when writing fails after it (reported) and
// when the printer refuses the job; then nothing is marked. `escritas`
// receives the invoices the print file holds.
bool ImprimeZerorivuTexto(const QString& codigo, const QString& modo, const QString& tabla = QStringLiteral("lisfac"),
                          std::vector<Emitir::FacturaEmitida>* escritas = nullptr);

}  // namespace Formatfac

namespace Emitir {

// Ticket lines of the ticket layouts.
// The text centred in the width (unchanged when it fills it).
QString CentraTexto(const QString& texto, int ancho);
// Item lines of 39 (LineaTicket) and 32 (LineaTicketBis) characters; the VAT
// is added as whole euros unless the amount includes it (flag non-zero).
QString LineaTicket(const QString& descripcion, std::int32_t cantidad, double importe, int iva, bool conIva);
QString LineaTicketBis(const QString& descripcion, std::int32_t cantidad, double importe, int iva, bool conIva);
// Total lines of 35 and 21 characters: "B" Base, "D" Dto., "E" Euros, "I" the
// VAT rate ("IVA Var" for "VAR"), "T" Total. Throws std::invalid_argument for
// kind "I" with a rate that is neither "VAR" nor a number from 0 to 255.
QString LineaTotalTicket(const QString& tipo, double importe, const QString& tasa);
QString LineaTotalTicketBis(const QString& tipo, double importe, const QString& tasa);

}  // namespace Emitir
