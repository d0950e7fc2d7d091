#pragma once
// The client charges (tables CargosCli and, for past years, CargosCliHist):
// the list of the charges window frmCarCli with its state filter and order,
// the entry of one charge (defaults from the client and the concept, the
// provision of funds 998, the VAT-date questions, the grouping rule), its
// saving, deletion and reversal, the changes over date ranges and the move of
// an archived charge back into the current table.
//
// Every write that takes a line number or spans several statements runs in one
// db::Transaction on the company connection. An archived charge is named by its
// line number and its charge date (archived numbers repeat between years); an
// action that would reach more than one row is refused.

#include "db/Database.h"
#include "db/RecordSave.h"
#include "ui/grid/ComGrid.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace CarCli {

inline const QString kActual = QStringLiteral("CargosCli");
inline const QString kHistorico = QStringLiteral("CargosCliHist");

// One charge as the entry holds it.
struct Cargo {
  std::int32_t lin = 0;
  std::int32_t cli = 0;
  std::int32_t con = 0;
  QString des, desLA;
  double unid = 1, importe = 0, dto = 0, iva = 0;
  QString reten = "N", sup = "S", estado = "S", estadoAnt;
  QDate fecha;
  std::int32_t emp = 0;
  // Read from the list, shown only.
  QString nombre, ejer, serie, nfac, tventa;
  // The identity of the client as the entry read it (ClienteCargo): the
  // charge is written under that client, not under one given its code since.
  db::Record clienteLeido;
};

// The client defaults of the entry.
struct ClienteCargo {
  bool existe = false;
  QString nombre;
  double dto = 0;
  int tar = 1;
  QString reten = "N";  // "S" when cli_ret is above 0
  QString tventa;
  bool baja = false;
  std::int32_t codigo = 0;
  db::Record identidad;  // db::readParent of the client read
};

// The concept's defaults.
struct ConceptoCargo {
  bool existe = false;
  QString des, desLA;
  double imp1 = 0, imp2 = 0, iva = 0;
  QString esp, supli;
};

// State combo index (0 Pendientes, 1 No Dudereados, 2 Dudereados, 3 Todos) to code.
QString CodigoEstado(int indice);
// The list statement; `cliente` 0 shows every client (withdrawn ones never).
QString SqlCargos(const QString& tabla, const QString& estado, int orden, std::int32_t cliente, db::Params& p);
std::vector<Cargo> Lista(const QString& tabla, const QString& estado, int orden, std::int32_t cliente);
// The list with the filter bar's cells (one per grid column: the field it
// shows and the text typed) spliced into its statement by the grid's filter
// SQL; the cells may come back rewritten. Throws db::Error when a cell cannot
// be applied.
std::vector<Cargo> ListaFiltrada(const QString& tabla, const QString& estado, int orden, std::int32_t cliente,
                                 std::vector<ComGrid::CeldaFiltro>& celdas);
// The field each grid column shows, in column order.
const QStringList& CamposGrid();
// Row style by state: "fact", "sinfact", "nofact" or empty.
QString EstiloFila(const QString& estado);
// Deletes the charges without a state; returns how many.
long long PurgaSinEstado();
bool ExisteHistorico();
// "PCEmp" of section "Emp<n>" in the Zerorivu.ini of the data folder's parent.
bool LeePedirEmpleado();
void GrabaPedirEmpleado(bool pedir);
// The message of a company database that lacks what the window needs.
QString MensajeSinActualizar();

ClienteCargo LeeCliente(std::int32_t cod);
ConceptoCargo LeeConcepto(std::int32_t cod);
// The concept's price for the client's tariff (1 the first, any other the second).
double PrecioTarifa(const ConceptoCargo& c, int tar);
// Sum of the client's pending ("S") charges of the table, provisions (998)
// negative, rounded to 2 decimals.
double TotalPendiente(const QString& tabla, std::int32_t cli);
// Whether the client has a periodic line in force on the date (end date empty,
// of 1900 or before, or later than the date).
bool LineasEnVigor(std::int32_t cli, const QDate& fecha);

// VAT check of a charge: the supported rates (by magnitude), then the question
// of a rate of the other side of 01/09/2012. False when refused or answered No.
bool ValidaIva(double iva, const QDate& fecha, bool igic);
// The amount 0 question; false on No.
bool ValidaImporte(double importe);

// The next line number of CargosCli (the highest plus one, under the
// numbering lock of an open transaction); nothing when the lookup failed or
// gave no number a line can hold.
std::optional<std::int32_t> SiguienteLinea(db::Connection& k);

// Saves a charge in the current table: the line number (new charges: the
// highest plus one, taken under the numbering lock; retried on a key
// conflict), the row and its previous state, in one transaction. State "A"
// without periodic lines in force is refused with its message and set to "S"
// (returns false). A modified charge goes through the record save: only the
// fields changed from `cargado` (the charge as the entry loaded it; none:
// every field) are written; a charge deleted, or changed meanwhile in a field
// changed here, is refused with its message once the unit is undone. Then the
// sale-type warning. Returns the line saved.
// Throws db::Error when the line number cannot be had: nothing is written.
std::optional<std::int32_t> GrabaCargo(Cargo& c, bool anadiendo, const QString& tventa,
                                       const Cargo* cargado = nullptr);
// Deletes one charge of the table; on the history the charge date tells
// archived charges of one number apart. Refused (false) when it would reach
// more than one row.
bool BorraCargo(const QString& tabla, std::int32_t lin, const QDate& fecha);
// Puts an invoiced charge back to its previous state; the invoice columns stay.
// False, with its message, when the charge is no longer there (another
// workstation deleted it).
bool RevierteCargo(std::int32_t lin);

// Range changes on the table; dates inclusive. Return the rows changed.
long long CambiaEstado(const QString& tabla, const QDate& ini, const QDate& fin, const QString& anterior,
                       const QString& nuevo);
long long CambiaFecha(const QString& tabla, const QDate& ini, const QDate& fin, const QDate& nueva);
// "T" pending and not-to-invoice, "P" pending, any other letter that state.
long long BorraRango(const QString& tabla, const QDate& ini, const QDate& fin, const QString& letra);
// Copies the archived charge (line and date) into CargosCli under a new line
// number and deletes it from the history, in one transaction. The new number,
// or nothing when the charge is not exactly one row. A new number already taken
// by another writer is taken again; a failed number lookup throws db::Error
// and moves nothing.
std::optional<std::int32_t> PasaCargoActual(std::int32_t lin, const QDate& fecha);

}  // namespace CarCli
