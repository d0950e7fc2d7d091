#include "invoicing/listings/FrmlsecLogica.h"

#include "foundation/Estado.h"

namespace listados {

void FrmlsecLogica::PonValoresIniciales() {
  const int anio = MMain::Ejercicio.toInt() > 0 ? MMain::Ejercicio.toInt() : QDate::currentDate().year();
  p_.txtSec = {"1", "999"};
  p_.Txtfac = {"1", "999999"};
  p_.Txtfec = {QDate(anio, 1, 1), QDate(anio, 12, 31)};
}

QString FrmlsecLogica::SeccionSql(const QString& c) {
  const QString t = "LTRIM(RTRIM(" + c + "))";
  return "(CASE WHEN ISNUMERIC(" + c + ") = 1 AND CHARINDEX('.', " + c + ") = 0 AND CHARINDEX(',', " + c +
         ") = 0 AND CHARINDEX('E', UPPER(" + c + ")) = 0 AND LEN(" + t + ") <= 9 THEN CAST(" + t +
         " AS INT) ELSE 0 END)";
}

bool FrmlsecLogica::ImprimeListado(bool preliminar, QWidget* padre) {
  std::array<std::int32_t, 2> sec{}, fac{};
  const bool leido = LeeLimites({{QString::fromUtf8("Sección"), &p_.txtSec, &sec},
                                 {QString::fromUtf8("Duderea"), &p_.Txtfac, &fac}});
  bool hecho = false;
  if (leido) {
    const QString seccion = SeccionSql("Clientes.Cli_sec");
    const QString sql =
        "SELECT " + seccion + " AS cli_sec, "
        "SUM(CabFac.fac_bas21 + CabFac.fac_bas18 + CabFac.fac_bas16 + CabFac.fac_bas10 + CabFac.fac_bas8 + "
        "CabFac.fac_bas7 + CabFac.fac_bas4 + CabFac.fac_bas0) AS SumBas, "
        "SUM(CabFac.fac_cuo21 + CabFac.fac_cuo18 + CabFac.fac_cuo16 + CabFac.fac_cuo10 + CabFac.fac_cuo8 + "
        "CabFac.fac_cuo7 + CabFac.fac_cuo4) AS SumCuo, SUM(CabFac.fac_tot) AS SumTot "
        "FROM CabFac INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod "
        "INNER JOIN empresas.dbo.series series ON CabFac.Serie = series.Ser_Serie AND CabFac.Ejer = series.ejer "
        "WHERE " + seccion + " BETWEEN ? AND ? AND CabFac.Fac_cod BETWEEN ? AND ? AND CabFac.fac_fec BETWEEN ? AND ? "
        "AND ISNULL(series.Ser_Tipo, '') <> 'P' AND series.emp = ? GROUP BY " + seccion;
    LlenaTabla(Tabla(), sql, {sec[0], sec[1], fac[0], fac[1], p_.Txtfec[0], p_.Txtfec[1], MMain::CodEmpresa});
    VaciaFormulas();
    AnadeFormula("empresa", FormulaEmpresa());
    hecho = Imprime()(Tabla(), "LSecSql.rpt", preliminar, padre, {});
  }
  PonValoresIniciales();
  return hecho;
}

}  // namespace listados
