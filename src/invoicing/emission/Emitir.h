#pragma once
// Invoice emission: turns a selection of invoices (or of their receipts) into
// output. The driver EmiteZerorivu builds this workstation's work table of the
// selection (one row per invoice line, or one row per receipt), fills the
// extra tables some layouts need, hands the layout to its writer (a text
// layout from the registry below, or the report engine through ImprimeCrystal),
// then marks the invoices the writer output as "PAGADA"/"DEBIDA" and, when the
// company posts on emission, posts them.
//
//   Emitir::Peticion p;
//   p.documento = "F"; p.formato = "F2"; p.tipoSalida = 1;
//   p.facturaDesde = "1"; p.facturaHasta = "10"; p.serie = "A";
//   p.fechaDesde = "01/01/2021"; p.fechaHasta = "31/12/2021";
//   Emitir::EmiteZerorivu(p);
//
// Work tables are per workstation: Tabla("lisfac") is
// db::workTable(MMain::NomEquipoLimpio, "lisfac"); writers are handed that name.
// Every row of lisfac/lisfacEx/lisfacEle carries a trailing OrdenFila
// (invoice number, series, year, line) so readers can ORDER BY it.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

class QObject;

namespace Emitir {

// A selection that cannot be turned into a statement (a list entry that is
// not a number or a range, a date that is not a date). what() is the message
// shown to the user.
class ErrorSeleccion : public std::runtime_error {
 public:
  explicit ErrorSeleccion(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
  const QString& mensaje() const { return mensaje_; }

 private:
  QString mensaje_;
};

// The invoices a caller names directly (in place of a free SQL condition):
// series (empty = any), fiscal year (0 = any) and numbers.
struct ClavesFactura {
  QString serie;
  int ejercicio = 0;
  std::vector<long long> numeros;
  bool vacia() const { return numeros.empty(); }
};

// Everything an emission is asked: the selection and the output.
struct Peticion {
  QString documento = QStringLiteral("F");  // "F" invoices, "R" receipts
  QString formato;                          // layout code ("F2", "P003", "R3" ...)
  int tipoSalida = 1;                       // 0 structure, 1 screen, 2 printer, 3 PDF, 4 e-invoice, 5 mail
  int bancoEmpresa = 0;                     // company bank number; 0 = any
  QString facturaDesde, facturaHasta;       // invoice number range (as typed)
  QString serie = QStringLiteral("0");      // "0" = every series
  QString fechaDesde, fechaHasta;           // dd/mm/yyyy
  QObject* ventana = nullptr;               // calling window (parent of the preview)
  QString colaborador = QStringLiteral("0");  // "0" = any
  ClavesFactura claves;                     // named invoices; empty = none
  QString claseImpresion;                   // client print class; empty = any
  QString clienteDesde, clienteHasta;       // client code range; empty = open
  QString listaFacturas;                    // "2, 35, 1586-1600"; empty = none
  std::optional<QStringList> rangos;        // each "lower AND higher"
  QString orden;                            // "NOMBRE" orders by client name first
  bool certificaciones = false;             // add the certification columns, select nothing
  bool totalAcumulado = false;              // fill TotAcum
};

// ---- work tables -----------------------------------------------------------------

// This workstation's name of a work table ("lisfac" -> "PC01lisfac").
QString Tabla(const QString& base);
// Base name of the invoice work table the code and output kind fill:
// "lisfac", "lisfacEx" (kinds 3, 5) or "lisfacEle" (kind 4); empty for codes
// that are not invoice layouts ("F", "P").
QString TablaFacturas(const QString& formato, int tipoSalida);
// Drops a table of the company database; a missing table is no error.
void BorraTabla(db::Connection& c, const QString& tabla);

// The invoice numbers of a typed list and of the window's ranges. Refuses
// (ErrorSeleccion) anything but numbers and "a-b" ranges.
struct ListaNumeros {
  std::vector<long long> numeros;
  std::vector<std::pair<long long, long long>> rangos;
};
ListaNumeros LeeListaFacturas(const QString& lista, const std::optional<QStringList>& rangos);

// The statement of the invoice rows of the selection: for "F"/"P" codes a
// CREATE TABLE AS of this workstation's target table, else a plain SELECT.
// Runs nothing. Throws ErrorSeleccion.
QString ConsultaListaZerorivu(const Peticion& p);
// The SELECT alone (what the receipt filling reads).
QString SelectListaZerorivu(const Peticion& p);
// Builds the invoice work table of the request (drop and create) in one
// transaction on the company database; returns its name. Its printed
// breakdown, invoice by invoice: the quotas (CuoImp21 ... CuoImp4), bases
// (BasImp21 ... BasImp0) and surcharges (RecImp21 ... RecImp4) by rate to the
// cent, each set adding up to the sum of what the header keeps to the cent
// (SCuoIva the quotas'), the cent to the largest rate; the rate of each
// bucket's lines (TipIva21 ... TipIva4) and its surcharge rate (TipRec21 ...
// TipRec4, none in fee mode), null where no line gives one.
QString ConstruyeTablaFacturas(const Peticion& p);

// Number of items of a collection; 0 for none.
std::int16_t CuentaColeccion(const std::optional<QStringList>& coleccion);

// The company header the text layouts read (see collections/EmitirEmpresa.h).
// "TELÉFONO: <tel>", " - ", "FAX: <fax>"; empty parts left out.
QString TextoTelefonoFax(const QString& telefono, const QString& fax);

// ---- receipts ----------------------------------------------------------------

// Concept lines a receipt of the code carries.
int LimiteLineasRecibo(const QString& formato);
// Drops and creates this workstation's lisrec (36 typed columns, the last
// Basret, then OrdenFila).
void CreaTablaRecibos(db::Connection& c, const QString& tabla);
// Fills lisrec from the rows of the invoice query of the request, in one
// transaction. Returns the number of receipts.
int LlenaRecibos(const Peticion& p);
// Builds lisRecEx: every column of lisrec, of the client and of its person.
void ConstruyeRecibosEx();
// Payment text of a company bank ("PAGO AL CONTADO" when none or cash).
QString DatosBancoEmpresa(int numeroBanco);
// The PorIva of the recordset's current row as text (a null raises).
QString PorIvaRegistro(const db::Recordset& rs);
// A double as the regional default writes it: decimal comma, no thousands
// separator, no trailing zeros ("1234,5").
QString NumeroComoTexto(double valor);

// ---- certifications ------------------------------------------------------------

struct DatosObra {
  QString contrato, promocion, obra;
  std::int16_t certificacionesPrevias = 0;
};
DatosObra DatosObraCliente(int cliente);
std::int16_t NumeroCertificacion(long long factura, int cliente, const QString& serie);
// The 23 accumulated totals, in the order of the certification row.
std::vector<double> AcumuladoCertificaciones(long long factura, int cliente, const QString& serie);
QString ExtraeCampoAsterisco(const QString& texto, int campo);
// Inserts the certification rows of the selection into the table (the
// emission's target table, created empty with the certification columns).
void LlenaCertificaciones(const Peticion& p, const QString& tabla);

// ---- extra tables of F104 and F599, report definitions -------------------------

void CreaTablaF104(db::Connection& c);
void CreaTablaF599(db::Connection& c);
void LlenaTablaF104(const Peticion& p);
void LlenaTablaF599(const Peticion& p);
// Cuts notes into up to ten titled segments (entries 1..10 of both lists;
// index 0 unused). True when the text holds an asterisk.
bool ParteNotas(const QString& notas, std::vector<QString>& titulos, std::vector<QString>& textos);
// Registers a report definition in tornal.informes; returns its number.
std::int32_t GrabaInforme(const QString& base, const QString& informe, bool porDefecto);
// Registry and data-protection texts of a personal layout ("P...") from its
// formatos row (empty when none); nullopt for other codes.
std::optional<std::pair<QString, QString>> TextosFormatoPersonal(const QString& formato);

// ---- report printing ---------------------------------------------------------------

// True for the old base layouts "F1", "F2", "F99", "F600", "FA1", "FA2".
bool EsFormatoBase(const QString& formato);
// The layout number: digits from the second character (or the third when the
// second is not a digit). Throws ErrorSeleccion when there are none.
int NumeroFormato(const QString& formato);

// What ImprimeCrystal asks of the report engine.
struct Informe {
  QString tabla;                  // main work table (this workstation's lisfac/lisrec)
  QString informe;                // report file name, "SlfacF2.rpt"
  bool vistaPrevia = false;
  QObject* padre = nullptr;
  QString orden;                  // sort fields, "table.field,..."
  int copias = 1;
  QStringList nombres, valores;   // formula fields, in order
  // PDF export window (kinds 3, 5)
  bool exportaPdf = false;
  bool envioMail = false;
  QString origen;                 // "F"
};
// The report file and formula entries of a layout (steps before the output);
// updates formato and mostrarTotal in place as the driver sees them.
Informe PreparaCrystal(const QString& documento, QString& formato, int tipoSalida, bool& mostrarTotal);
// Report printing of invoices and receipts. True when something was shown,
// printed or exported.
bool ImprimeCrystal(const QString& documento, QString& formato, int tipoSalida, QObject* ventana,
                    bool& mostrarTotal);

// ---- the driver ----------------------------------------------------------------------

// The invoices an emission output: series, year and number of each.
struct FacturaEmitida {
  QString serie;
  int ejercicio = 0;
  long long numero = 0;
};

// Entry points of the writers and services that other areas provide; each has
// a stand-in until filled (tests replace them).
struct Enganches {
  // Invoice text layouts by code (code, mode "P"/"I", work table) -> output produced.
  std::map<QString, std::function<bool(const QString&, const QString&, const QString&)>> TextoFacturas;
  // Invoice text layouts that tell which invoices they wrote (code, mode,
  // work table, out: the invoices written): only those are marked and posted.
  // Used for a code that TextoFacturas does not name.
  std::map<QString, std::function<bool(const QString&, const QString&, const QString&, std::vector<FacturaEmitida>&)>>
      TextoFacturasEmitidas;
  // Receipt text layouts by code.
  std::map<QString, std::function<bool(const QString&, const QString&, const QString&)>> TextoRecibos;
  // The report engine: preview/print (default: the program's report engine).
  std::function<bool(const Informe&)> ImprimeInforme;
  // The PDF export and mail window (kinds 3 and 5); false when cancelled.
  // Stand-in: records nothing, says it is not available, answers false.
  std::function<bool(const Informe&)> ExportaPDF;
  // Posting of the invoices listed in a work table. Stand-in: does nothing.
  std::function<void(const QString& tabla)> Contabiliza;
};
Enganches& Ganchos();
// Puts the registered writers and the stand-ins back.
void RestableceGanchos();

// Codes of the receipt and invoice text layouts.
bool EsReciboTexto(const QString& formato);
bool EsFacturaTexto(const QString& formato);
// Every text layout code: the invoice ones, then the receipt ones.
QStringList FormatosTexto();
// True when the layout code asks for the accumulated total.
bool PideTotalAcumulado(const QString& formato);

std::vector<FacturaEmitida> FacturasDeTabla(db::Connection& c, const QString& tabla, bool recibos);

void EmiteZerorivu(Peticion p);
// Brings Fac_est of exactly these invoices up to date (one transaction).
void MarcaZerorivuEmitidas(const std::vector<FacturaEmitida>& facturas);
// The same for the invoices of an invoice work table (Serie, Ejer, Fac_cod),
// in one statement; nothing when the table is missing.
void MarcaZerorivuDeTabla(db::Connection& c, const QString& tabla);
// The range form kept for the e-invoice window: invoices of the working year
// in the number range, dates, series ("0" all), company bank (0 any) and
// print class (empty any).
void MarcaZerorivuEmitidas(int bancoEmpresa, const QString& desde, const QString& hasta, const QString& serie,
                           const QString& fechaDesde, const QString& fechaHasta, const QString& claseImpresion);
// The range form for many single invoices at once: each candidate as if the
// range form were run with its number as both ends and its series, in one
// read and one update.
void MarcaZerorivuEmitidas(int bancoEmpresa, const std::vector<FacturaEmitida>& candidatas, const QString& fechaDesde,
                           const QString& fechaHasta, const QString& claseImpresion);
void ContabilizaEmitidas(const QString& tabla);

}  // namespace Emitir
