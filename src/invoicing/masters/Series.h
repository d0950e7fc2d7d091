#pragma once
// The invoice series of a company (table Series of catalog "empresas", one row
// per company, year and code) as the series window keeps them: list, checks,
// save, deletion and the purge of duplicated rows; and the series pick that
// the invoicing dialogs share.
//
// Statements run on MMain::ConexionPrincipal() with bound parameters. The five
// series of a new year are created at company open (ActBD::ComprobarSeries),
// the only writer of default series; nothing here repeats them.

#include "db/RecordSave.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace Series {

// One row of Series.
struct Serie {
  std::int32_t ejer = 0;
  QString serie{};  // Ser_Serie
  QString des{};    // Ser_Des
  QString tipo{};   // Ser_Tipo: "A", "B", "R", "P", "H"
  std::int32_t numFac = 0;  // Ser_NumFac, the starting number
  std::int32_t centro = 0;  // Ser_Centro
};

// Characters the kind field accepts.
inline const QString kTiposSerie = QStringLiteral("ABRabrpPHh");

// The list statement of the window for a company and year (codes are numbers).
QString SentenciaLista(std::int32_t emp, std::int32_t ejer);

// The series of a company and year, ordered by code.
std::vector<Serie> Lista(std::int32_t emp, std::int32_t ejer);

bool Existe(std::int32_t emp, std::int32_t ejer, const QString& serie);

// The check of the window: field 1 the code (and, when adding, that no row
// of the year typed holds it), field 3 the description; `todo` asks for
// every field. Shows the message of the first failure and returns the field
// at fault (1 or 3), 0 when valid.
int ValidaSerie(int campo, bool todo, bool anadiendo, std::int32_t emp, const Serie& s);

// Saves the series: an INSERT (centre 0) when adding, else an UPDATE of the
// row of the company, the working year `ejerActual` and the code, which keeps
// the centre that the accounting set-up assigned. The UPDATE needs
// `cargada` (Ejer, Ser_Des, Ser_Tipo and Ser_NumFac as the window loaded
// them) and goes through the record save: only what differs from it is
// written (the invoice counter another workstation moved meanwhile stays,
// unless this one changed it too), and a clash or a series deleted meanwhile
// raises db::Error with its message, nothing written.
void GrabaSerie(std::int32_t emp, std::int32_t ejerActual, const Serie& s, bool anadiendo,
                const db::Record& cargada = {});

// Deletes the rows of the code in the company and year (invoices of the
// series are not looked at).
void BorraSerie(std::int32_t emp, std::int32_t ejer, const QString& serie);

// Reduces every run of rows with the same year and code (all years of the
// company) to one row with the first row's values, in one transaction.
// Returns the number of groups reduced.
int DepuraSeries(std::int32_t emp);
// The message the purge ends with.
QString MensajeDepuracion(int reducidos);

// ---- the series pick shared by the dialogs -------------------------------------------

// Given the text of a series field: an empty text opens the list of the
// series of the company and year, a typed code is looked up. Returns the
// code chosen or found, empty when none. `proformas` false leaves out the
// series of kind "P".
using Selector = std::function<QString(const QString& texto, std::int32_t ejer, bool proformas)>;
Selector& EligeSerie();
// The built-in one: the lookup, and the pick list "Selección de Series".
QString EligeSerieBase(const QString& texto, std::int32_t ejer, bool proformas);

}  // namespace Series
