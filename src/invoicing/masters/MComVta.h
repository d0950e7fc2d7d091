#pragma once
// A client's own price of a concept (table TarifaFac of the company database),
// as the invoice line and the client tariffs window read it.

#include <QString>
#include <cstdint>

namespace MComVta {

// True, with price, rate and outlay flag set, when the client has its own
// price of the concept; otherwise false and the arguments are left unchanged.
// Errors of the database reach the caller.
bool TarifaCliente(std::int32_t cliente, std::int32_t concepto, double& precio, double& iva, QString& suplido);

// A collaborator's tariff of a case concept for a procedure type (table
// Tarifas, by the collaborator's client type; a code that is not a
// collaborator's counts as type 0). True, with amount and fee set, when the
// tariff exists; otherwise false and the arguments are left unchanged.
bool TarifaColaborador(std::int32_t colaborador, std::int32_t concepto, std::int32_t gestion, float& importe,
                       float& tasa);

// Renumbers the case-file lines (Lin_lin 1, 2, 3 ... within each case file,
// in their order) and the employees' cash book (Caj_cod 1 to n in agent, date
// and old-code order). Each table in one transaction, in two passes so that
// no intermediate number meets a key already there. Errors of the database
// reach the caller; the table being renumbered is then as it was.
void RenumeraLineas();

}  // namespace MComVta
