#include "foundation/SuplidosDuderea.h"

#include "foundation/ModSQLTexto.h"

namespace ComunF {

QString LineaSuplidoSql(const QString& alias) {
  // An outlay line: marked, no taxed base, counted (concept other than 9999,
  // quantity other than 0).
  const QString a = alias + '.';
  return a + "fac_sup <> 0 AND COALESCE(" + a + "fac_biva, 0) = 0 AND " + a + "con_cod <> 9999 AND " + a +
         "fac_can <> 0";
}

QString SuplidosDudereaSql(const QString& serie, const QString& numero, const QString& ejer) {
  return ModSQL::RedondeoSql(
      "(SELECT COALESCE(SUM(SupL.fac_tli - COALESCE(SupL.fac_cdto, 0)), 0) FROM LinFac SupL WHERE SupL.Serie = " +
          serie + " AND SupL.Fac_cod = " + numero + " AND SupL.Ejer = " + ejer + " AND " + LineaSuplidoSql("SupL") +
          ")",
      2);
}

QString SuplidosPorDudereaSql(const QString& ejercicios) {
  return "SELECT SupL.Serie, SupL.Ejer, SupL.Fac_cod, " +
         ModSQL::RedondeoSql("SUM(SupL.fac_tli - COALESCE(SupL.fac_cdto, 0))", 2) +
         " AS S FROM LinFac SupL WHERE SupL.Ejer IN (" + ejercicios + ") AND " + LineaSuplidoSql("SupL") +
         " GROUP BY SupL.Serie, SupL.Ejer, SupL.Fac_cod";
}

}  // namespace ComunF
