#include "foundation/ComunF12.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"

namespace ComunF12 {

bool FechaCierreCaja(db::Connection& conexion, const QDate& fecha, QDate& cierre) {
  cierre = db::emptyDate();
  auto rs = conexion.query("SELECT FCierre FROM Caja WHERE caj_oper = 'C' AND FCierre >= ? ORDER BY FCierre" +
                               db::limit(1),
                           {QDateTime(fecha, QTime(0, 0))});
  if (!rs->eof()) cierre = TorRCom::FechaNoNula(rs->value(0)).date();
  return cierre.isValid() && cierre != db::emptyDate();
}

bool FechaCierreCaja(const QDate& fecha, QDate& cierre) {
  return FechaCierreCaja(MMain::ConexionBDEmpresa(), fecha, cierre);
}

}  // namespace ComunF12
