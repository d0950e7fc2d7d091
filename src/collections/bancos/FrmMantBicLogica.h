#pragma once
// The rules of "Listado de código Bic / Swift" (FrmMantBic): the BIC table
// tornal.bicbanco listed by a column, the checks of a new or changed row, the
// save, and the offer to apply the whole table to every company's bank
// accounts and clients (ActBD::ActualizarBicEmpresas).

#include <QString>
#include <optional>

namespace collections::FrmMantBicLogica {

// "SELECT cod,banco,bic FROM bicbanco ORDER BY <campo> [DESC]"; the field is
// one of the grid's three columns ("cod" otherwise).
QString SentenciaLista(const QString& campo, bool descendente);
// A BIC the table takes once trimmed: one the pain schemas take
// (Mutilidades::EsBic).
bool BicValido(const QString& bic);
// Both checks, each with its message; the field at fault in `foco` ("txtBan",
// "TxtBic"; the first one that failed). True when the row may be saved.
bool ValidaBic(const QString& cod, const QString& bic, bool anadiendo, QString& foco);
// The bank name and BIC of a row as the window showed it.
struct BicMostrado {
  QString banco, bic;
};
// Insert (adding) or the save of the row of the trimmed code against the row
// as the window showed it (`leido`; none: every field is written): only what
// changed since is written. Empty when saved; otherwise why nothing was
// written (deleted, or changed meanwhile elsewhere where this window changed it).
QString GrabaBic(const QString& cod, const QString& banco, const QString& bic, bool anadiendo,
                 const std::optional<BicMostrado>& leido = std::nullopt);
// "¿Desea asignar el Bic actual a los clientes?"; on Yes the bulk assignment
// and "Proceso de asignación terminado". True when it ran.
bool OfreceAsignacion();

}  // namespace collections::FrmMantBicLogica
