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

}  // namespace MComVta
