#pragma once
// The periodic invoice run: which periodic concept lines of clients (Lineas)
// fall due on a run date together with the clients' pending charges
// (CargosCli), the amounts of each generated line, and the generation of one
// invoice per client from the selected rows.
//
//   GeneraPeriodicas::Condiciones k;  ... (from the window)
//   const QDate fecha = GeneraPeriodicas::FechaProceso(k.dia, k.mes, 2021);
//   auto r = GeneraPeriodicas::Genera(k, fecha, opciones);   // one transaction
//
// A periodic line without an end date (NULL) has no end, and a client whose
// Cli_FacCola is NULL is not "S": both are invoiced. The whole run (invoice
// numbers, lines, headers, payments on account, marks of the charges) is one
// transaction on the company connection, with the numbering of invoices and
// of payments on account held until it commits, so a failure leaves nothing
// behind and two workstations never take the same number. Messages found on the way come back in the
// result, to be shown after the commit.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace GeneraPeriodicas {

// Items of the periodicity list: 0 all, 1 "M" ... 6 "A", 7 charges.
enum Periodo : int { Todos = 0, Mensual, Bimestral, Trimestral, Cuatrimestral, Semestral, Anual, Cargos };

struct Condiciones {
  int dia = 1;
  int mes = 1;
  int referencia = 0;  // day of the lines' start date; 0 every day
  std::int32_t cliente1 = 1;
  std::int32_t cliente2 = 999999;
  QString serie = QStringLiteral("0");  // "0": every series
  std::array<bool, 8> periodos{true, false, false, false, false, false, false, false};
  bool agrupado = false;
  QString titulo;  // of the grouped line
};

// The run date day-month-year; a null date when they form none.
QDate FechaProceso(int dia, int mes, int ejercicio);
// ENERO ... DICIEMBRE, whatever the locale.
QString NombreMes(int mes);

struct Consulta {
  QString sql;
  db::Params params;
};

// The 35-column selection of lines and charges due on `fecha`, ordered by
// client, kind (1 line, 2 charge "S", 3 charge "A"), date and concept.
// Empty sql when the periodicity list selects nothing.
Consulta Seleccion(const Condiciones& k, const QDate& fecha);

// The review of pending charges up to the reference day of the month, as the
// charges window takes it (a complete text: numbers and quoted series).
QString SqlRevisionCargos(const Condiciones& k, int ejercicio);

// The VAT-date guards: the message to show when lines or charges of the run
// carry rates that do not fit the date, empty when nothing offends.
QString CompruebaIva2010(db::Connection& c, const Condiciones& k, const QDate& fecha);
QString CompruebaIva2012(db::Connection& c, const Condiciones& k, const QDate& fecha);

// ---- amounts of a line ------------------------------------------------------------

// The equivalence-surcharge rate of a VAT rate, in single precision.
float TipoRecargo(double iva);

struct LineaActual {
  double concepto = 0;
  QDate fecha;
  double cantidad = 1;
  QString descripcion;
  double precio = 0;
  double base = 0;
  double cuota = 0;
  double iva = 0;
  double dto = 0;
  double importeDto = 0;
  double recargo = 0;
  float tipoRecargo = 0;
  double retencion = 0;
  double bruto = 0;
  QString suplido;  // "S": an outlay
  QString cuentaIngreso = QStringLiteral("0");
  QString cuentaTasa = QStringLiteral("0");
  std::int32_t cargo = 0;  // Lin_car
  std::int32_t empleado = 0;
};

struct TerminosCliente {
  QString recargo;        // cli_rec: "S" pays the surcharge
  double retencion = 0;   // cli_ret
  bool agrario = false;   // Cli_TIva 4
};

struct Sumas {
  double precio = 0, base = 0, cuota = 0, recargo = 0, retencion = 0, importeDto = 0, bruto = 0;
};

// Every amount rounded to 2 decimals (company setting EMP_CalEduderea "S").
void CalculaLineaRedondeo(LineaActual& l, const TerminosCliente& t, Sumas& s, bool esCargo, bool controlTasas);
// Quota, surcharge, withholding and discount amount unrounded; the rest to
// the company's decimals.
void CalculaLinea(LineaActual& l, const TerminosCliente& t, Sumas& s, bool esCargo, bool controlTasas,
                  std::uint8_t decimales);

// ---- generation -----------------------------------------------------------------------

struct Opciones {
  QString ejercicio;          // working year
  bool redondeoLinea = false; // EMP_CalEduderea "S"
  std::uint8_t decimales = 2; // EMP_NDec
  bool lineaLarga = false;    // EMP_LongLin "S": text pieces of 255, else 55
  bool controlTasas = false;  // EMP_CTasa "S"
  bool traspasoConta = true;  // EMP_TraCon not "N"
  // Once per row: percent done (0-100) and the row's client.
  std::function<void(int porcentaje, std::int32_t cliente)> progreso;
};

struct Resultado {
  int facturas = 0;
  QStringList avisos;  // to show once the run is written
};

// Walks the selected rows (ordered as Seleccion gives them) and writes the
// invoices on the company connection. Runs inside the caller's transaction
// when one is open. `totalLineas` is the base of the progress percent.
Resultado CreaZerorivu(db::Recordset& rs, const QDate& fecha, std::int32_t totalLineas, const Condiciones& k,
                       const Opciones& o);

// Selection and generation in one transaction with the numbering of invoices
// and of payments on account held. `vacia` is set when nothing was selected (nothing written then).
Resultado Genera(const Condiciones& k, const QDate& fecha, const Opciones& o, bool& vacia);

// The options from the open company's settings.
Opciones OpcionesEmpresa();

}  // namespace GeneraPeriodicas
