#include "invoicing/masters/MComVta.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"

namespace MComVta {

bool TarifaCliente(std::int32_t cliente, std::int32_t concepto, double& precio, double& iva, QString& suplido) {
  auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT Importe, Iva, Suplido From TarifaFac WHERE Cli_Cod= ? AND Con_Cod= ?", {cliente, concepto});
  if (rs->eof()) return false;
  precio = TorRCom::NumeroNoNulo(rs->value("Importe")).toDouble();
  iva = TorRCom::NumeroNoNulo(rs->value("Iva")).toDouble();
  suplido = TorRCom::TextoNoNulo(rs->value("Suplido"));
  return true;
}

}  // namespace MComVta
