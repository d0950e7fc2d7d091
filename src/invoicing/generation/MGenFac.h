#pragma once
// The small routines around invoice generation that both the invoicing of
// delivery notes and the generation of periodic invoices use, and the
// invoicing of delivery notes and quotes itself.
//
//   QDate vence = MGenFac::CalculaVencimiento(con, cliente, fechaFactura);
//   QString cuenta = MGenFac::CuentaConcepto(con, concepto);   // "0" without one
//
//   ArgumentosGeneracion a = ...;                  // ranges, date, series, type
//   if (MGenFac::CompruebaIvaFecha(a) && !MGenFac::CompruebaIvaMezclado(a))
//     QStringList hechas = MGenFac::DudereaAlbaranes(a, MMain::EDudereaActiva, progreso);
//
// A run is one transaction on the company connection that holds the
// numbering of CabFac from the selection to the commit: the invoices get
// distinct numbers across workstations, and a failure leaves the documents,
// their payments on account and the invoices as they were.

#include "db/Database.h"
#include "invoicing/masters/frmGTFacAlbLogica.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace MGenFac {

// The due date of an invoice of `fecha` from the client's payment day
// (Cli_pago) and deferment in days (cli_aplaza), both read with Null as 0.
// Payment day 33 without deferment gives 01/01/1980; no payment day (1-31)
// and no deferment give the null date.
QDate CalculaVencimiento(db::Connection& c, std::int32_t cliente, const QDate& fecha);
// The same rule on values already read.
QDate CalculaVencimiento(int pago, int aplaza, const QDate& fecha);

// The concept's accounting account as text; "0" when the concept does not
// exist or has no account.
QString CuentaConcepto(db::Connection& c, std::int32_t concepto);

// ---- VAT-date guards -------------------------------------------------------------

// True when invoicing may go on: an invoice date from 01/09/2012, or no
// pending document of the range with a line at 21 % or 10 %. Shows its
// message when it refuses.
bool CompruebaIvaFecha(const ArgumentosGeneracion& a);
// True when invoicing must stop: the pending documents of the range have
// lines of both rate classes (21/10 and 18/8). Shows its message then.
bool CompruebaIvaMezclado(const ArgumentosGeneracion& a);
// The messages of the two guards.
QString MensajeIvaFecha();
QString MensajeIvaMezclado();

// ---- line renumbering -------------------------------------------------------------

// Compacts the line numbers of one invoice (serie and numero given) or of
// every invoice of the working year with a line above 15000 to 1, 2, 3 ...,
// through the document-line store: long texts follow their line, the rows
// of a description group keep naming the group's first row (by its new
// number) and the lines' stock movements follow them. Each invoice is
// renumbered in one transaction (a savepoint of the caller's when one is
// open: the invoice line save runs it inside its own). `lineaActual` is the
// caller's line number, brought to its new value.
void RenumeraLineasAltas(const QString& serie, std::int32_t numero, std::int32_t& lineaActual);

// ---- invoicing of delivery notes and quotes ----------------------------------------

// The amounts of one document line (with or without line rounding).
struct ImportesLinea {
  double bruto = 0, descuento = 0, base = 0, cuota = 0, retencion = 0;
};
// q quantity, p price, d discount %, v VAT %, k the client's withholding %;
// regimen4: the client's VAT regime is 4 (agrarian withholding on base +
// quota at k 2 and the reduced rates); redondeoLinea: every amount to 2
// decimals, else to `decimales` with the quota unrounded.
ImportesLinea CalculaImportes(double q, double p, double d, double v, bool suplido, double k, bool regimen4,
                              bool redondeoLinea, int decimales);

// The reference text of a document: "ALBARAN Nº. 5  DE FECHA: 03/02/2021",
// with " MAT.: " and the plate when `conMatricula`.
QString TextoReferencia(const QString& tipo, std::int32_t documento, const QDate& fecha, const QString& matricula,
                        bool conMatricula);

// Writes the reference line of a document as line `linea` of the invoice.
void LineaReferenciaAlbaran(std::int32_t factura, std::int32_t documento, const QString& serie, const QDate& fecha,
                            const QString& tipo, std::int32_t linea, const QString& matricula);

// Progress texts of a run ("Abriendo Tablas...", "Dudereando Albarán: A/5").
using Progreso = std::function<void(const QString&)>;

// Invoices the pending documents of the ranges: one invoice per series, client
// and sale type, in that order; returns "serie-número" of each invoice made.
// a.numero is taken by the first invoice only when its series is a.serie and
// it is free. Shows "No existen albaranes en el rango especificado" and
// returns an empty list when nothing is pending. Errors reach the caller after
// the run's transaction is undone.
QStringList DudereaAlbaranes(const ArgumentosGeneracion& a, bool redondeoLinea, const Progreso& progreso = {});

// ---- emission of the invoices made ----------------------------------------------

// One invoice named by series and number (of the working year).
struct ClaveFactura {
  QString serie;
  std::int32_t numero = 0;
};
// The "serie-número" entries of a run as keys; an entry whose number part is
// not a number is left out.
std::vector<ClaveFactura> ClavesDeLista(const QStringList& lista);

// Prints, shows or exports the given invoices in the company's layout (or the
// ticket layout, or the one chosen in the layout chooser); `claves` empty
// selects by the number and date ranges and the series.
void EmiteZerorivuGeneradas(std::int32_t numI, std::int32_t numF, const QString& serie, const QDate& fecI,
                            const QDate& fecF, QObject* ventana, const std::vector<ClaveFactura>& claves);

// The routines the invoicing dialog and the delivery-note window run
// (frmGTFacAlb's Generacion()); the progress texts go to their label.
GeneracionDocumentos Rutinas();
// The progress of a run shown in a label (nothing without one).
Progreso EnEtiqueta(QLabel* etiqueta);

// Fills the invoice generation's entry points (frmGTFacAlb, the delivery-note
// and invoice windows) with these routines.
void InstalaGeneracion();

}  // namespace MGenFac
