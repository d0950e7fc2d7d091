#include "foundation/SuplidosDuderea.h"

#include "foundation/ModSQLTexto.h"

namespace ComunF {

QString SuplidosDudereaSql(const QString& serie, const QString& numero, const QString& ejer) {
  // An outlay line: marked, no taxed base, counted (concept other than 9999,
  // quantity other than 0).
  return ModSQL::RedondeoSql(
      "(SELECT COALESCE(SUM(SupL.fac_tli - COALESCE(SupL.fac_cdto, 0)), 0) FROM LinFac SupL WHERE SupL.Serie = " +
          serie + " AND SupL.Fac_cod = " + numero + " AND SupL.Ejer = " + ejer +
          " AND SupL.fac_sup <> 0 AND COALESCE(SupL.fac_biva, 0) = 0 AND SupL.con_cod <> 9999 AND SupL.fac_can <> 0)",
      2);
}

}  // namespace ComunF
