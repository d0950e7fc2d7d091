#include "invoicing/listings/FrmLEmiDesLogica.h"

#include "db/Importes.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"

#include <QLocale>

namespace listados {

FrmLEmiDesLogica::FrmLEmiDesLogica(const QDate& hoy) : hoy_(hoy) { PonValoresIniciales(); }

void FrmLEmiDesLogica::PonValoresIniciales() { p_.r = RangosIniciales(hoy_); }

bool FrmLEmiDesLogica::ValidaCampo(int n) {
  switch (n) {
    case 0:
    case 1: return listados::ValidaCampo(Campo::Cliente, p_.r.cli[n]);
    case 2: return listados::ValidaCampo(Campo::SerieDesde, p_.r.ser[0]);
    case 3: return listados::ValidaCampo(Campo::SerieHasta, p_.r.ser[1]);
    default: return true;
  }
}

bool FrmLEmiDesLogica::LlenaTabla() {
  std::array<std::int32_t, 2> fac{}, cli{};
  if (!LeeLimites({{QString::fromUtf8("Duderea"), &p_.r.fac, &fac}, {QStringLiteral("Cliente"), &p_.r.cli, &cli}}))
    return false;
  const bool tasas = MMain::ControlTasas == QLatin1String("S");
  const auto R = [](const QString& c) { return ModSQL::RedondeoSql(c, 2); };
  const QString suplidos = db::importes::redondeoSql(
      "CabFac.Fac_bas" + QString(tasas ? " + CabFac.Fac_rec" : "") +
          " - CabFac.Fac_dto - (CabFac.Fac_bas21 + CabFac.Fac_bas10 + CabFac.Fac_bas18 + "
          "CabFac.Fac_bas16 + CabFac.Fac_bas8 + CabFac.Fac_bas7 + CabFac.Fac_bas4 + CabFac.Fac_bas0)",
      2);
  const QString comun =
      "CabFac.Ejer, CabFac.Fac_cod, CabFac.Cli_cod, CabFac.Serie, CabFac.Fac_fec, CabFac.Fac_est, Clientes.Cli_Nif, " +
      ComunF::NombreCompletoSql("cli_nom", "DirCon") + ", ";
  const QString desde =
      " FROM CabFac INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod " + ComunF::JoinDirConSql("DirCon", "C") +
      "INNER JOIN empresas.dbo.series series ON CabFac.Serie = series.Ser_Serie AND CabFac.Ejer = series.ejer "
      "WHERE CabFac.Fac_fec BETWEEN ? AND ? AND CabFac.Fac_cod BETWEEN ? AND ? AND CabFac.Cli_cod BETWEEN ? AND ? AND "
      "CabFac.Serie BETWEEN ? AND ? AND ISNULL(series.Ser_Tipo, '') <> 'P' AND series.emp = ? AND ";
  const db::Params filtro{p_.r.fec[0], p_.r.fec[1], fac[0], fac[1], cli[0], cli[1], p_.r.ser[0], p_.r.ser[1],
                          MMain::CodEmpresa};
  struct Tipo {
    const char* tipo;
    int orden;
  };
  static const Tipo tipos[] = {{"21", 1}, {"10", 1}, {"18", 1}, {"16", 2}, {"8", 3}, {"7", 4}, {"4", 5}};
  QStringList partes;
  db::Params v;
  for (const Tipo& t : tipos) {
    const QString r = t.tipo;
    partes << "SELECT " + comun + "CabFac.Fac_bas" + r + " AS Base, " + R("CabFac.Fac_cuo" + r) + " AS Cuota, " +
                  (tasas ? QStringLiteral("0") : R("CabFac.Fac_rec" + r)) + " AS Recargo, '" + r + "' AS TipIva, " +
                  "CabFac.Fac_ret" + r + " AS Retencion, 0 AS Suplido, " + QString::number(t.orden) + " AS Orden" +
                  desde + "ISNULL(CabFac.Fac_cuo" + r + ", 0) <> 0";
    v << filtro;
  }
  partes << "SELECT " + comun + "CabFac.Fac_bas0 AS Base, 0 AS Cuota, 0 AS Recargo, '0' AS TipIva, CabFac.Fac_ret0 AS "
            "Retencion, 0 AS Suplido, 6 AS Orden" + desde + "ISNULL(CabFac.Fac_bas0, 0) <> 0";
  v << filtro;
  partes << "SELECT " + comun + "0 AS Base, 0 AS Cuota, 0 AS Recargo, 'Sup' AS TipIva, 0 AS Retencion, " + suplidos +
                " AS Suplido, 7 AS Orden" + desde + "ISNULL(" + suplidos + ", 0) <> 0";
  v << filtro;
  listados::LlenaTabla(Tabla(), "SELECT * FROM (" + partes.join(" UNION ALL ") + ") U ORDER BY Serie, Fac_cod, Orden", v);
  return !MMain::ConexionBDEmpresa().query("SELECT 1 FROM " + Tabla() + db::limit(1))->eof();
}

bool FrmLEmiDesLogica::ImprimeListado(bool preliminar, QWidget* padre) {
  if (!LlenaTabla()) {
    if (Numero(p_.r.fac[0]) && Numero(p_.r.fac[1]) && Numero(p_.r.cli[0]) && Numero(p_.r.cli[1]))
      Aviso("No existen datos para imprimir el listado");
    return false;
  }
  VaciaFormulas();
  AnadeFormula("Empresa", FormulaEmpresa());
  AnadeFormula("FecImp", QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
  AnadeFormula("Periodo", "Del " + p_.r.fec[0].toString("dd/MM/yyyy") + " al " + p_.r.fec[1].toString("dd/MM/yyyy"));
  AnadeFormula("IGIC", FormulaIgic());
  const bool hecho = Imprime()(Tabla(), "LFacDesIva.rpt", preliminar, padre, {});
  PonValoresIniciales();
  return hecho;
}

}  // namespace listados
