// The withholding listing: see FrmlretenLogica.h.

#include "invoicing/generation/FrmlretenLogica.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"

void FrmlretenLogica::PonValoresIniciales() {
  const int anio = MMain::Ejercicio.toInt() > 0 ? MMain::Ejercicio.toInt() : QDate::currentDate().year();
  p_.Txtfac = {"1", "999999"};
  p_.Txtcli = {"1", "999999"};
  p_.Txtfec = {QDate(anio, 1, 1), QDate(anio, 12, 31)};
}

bool FrmlretenLogica::ImprimeListado(bool preliminar, QWidget* padre) {
  std::array<std::int32_t, 2> fac{}, cli{};
  const bool leido = listados::LeeLimites({{QStringLiteral("Duderea"), &p_.Txtfac, &fac},
                                           {QStringLiteral("Cliente"), &p_.Txtcli, &cli}});
  bool hecho = false;
  if (leido) {
    // Each invoice's withholding rounded to cents before it is summed, by the
    // one rounding (halves away from zero: a rectifying invoice's -12.345
    // counts -12.35).
    const QString sql =
        "SELECT Clientes.Cli_Nif AS Cli_Nif, " + ComunF::NombreCompletoSql(QStringLiteral("Cli_Nom"), QString()) +
        ", SUM(CabFac.fac_br21 + CabFac.fac_br18 + CabFac.fac_br16 + CabFac.fac_br10 + CabFac.fac_br8 + "
        "CabFac.fac_br7 + CabFac.fac_br4 + CabFac.fac_br0) AS Sumbas, "
        "SUM(" + ModSQL::RedondeoSql(QStringLiteral("CabFac.fac_ret"), 2) + ") AS SumRet "
        "FROM CabFac INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod " +
        ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
        " INNER JOIN empresas.dbo.series series ON CabFac.Serie = series.Ser_Serie AND CabFac.Ejer = series.ejer "
        "WHERE COALESCE(CabFac.fac_ret, 0) <> 0 AND CabFac.Fac_cod BETWEEN ? AND ? AND CabFac.fac_fec BETWEEN ? AND ? "
        "AND Clientes.Cli_cod BETWEEN ? AND ? AND ISNULL(series.Ser_Tipo, '') <> 'P' AND series.emp = ? "
        "GROUP BY Clientes.Cli_Nif, " + ComunF::NombreCompletoSql(QString(), QString()) + ", Clientes.Cli_cod";
    listados::LlenaTabla(Tabla(), sql,
                         {fac[0], fac[1], p_.Txtfec[0], p_.Txtfec[1], cli[0], cli[1], MMain::CodEmpresa});
    listados::VaciaFormulas();
    listados::AnadeFormula(QStringLiteral("empresa"), listados::FormulaEmpresa());
    const QString t = Tabla();
    hecho = listados::Imprime()(t, QStringLiteral("LretenSql.rpt"), preliminar, padre,
                                t + (p_.chkOrden ? QStringLiteral(".Cli_Nom") : QStringLiteral(".Cli_Nif")));
  }
  PonValoresIniciales();
  return hecho;
}
