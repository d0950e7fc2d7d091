#include "invoicing/listings/frmLVencimLogica.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"

namespace listados {

namespace {
// An empty date, or one of 1900 or earlier, counts as day 0.
QDate NoNula(const QDate& d) { return d.isValid() && d.year() > 1900 ? d : QDate(1899, 12, 30); }
}  // namespace

frmLVencimLogica::frmLVencimLogica(const QDate& hoy) : hoy_(hoy) { PonValoresIniciales(); }

const QStringList& frmLVencimLogica::Estados() {
  static const QStringList e{"   - Todos las zerorivu", "P - Pagadas", "D - Debidas", "T - Devueltas", "S - Sin Emitir"};
  return e;
}

void frmLVencimLogica::PonValoresIniciales() {
  const auto mes = MesDeTrabajo(hoy_);
  p_.txtFInicio = mes[0];
  p_.txtFFin = mes[1];
  p_.txtFPago.clear();
  p_.Cmbestado = 0;
}

bool frmLVencimLogica::ValidaFechas() {
  if (NoNula(p_.txtFFin) < NoNula(p_.txtFInicio)) {
    seam::message("La Fecha Final no puede ser inferior a la Fecha Inicial", 16, MMain::TituloAplicacion);
    p_.txtFFin = p_.txtFInicio;
    p_.foco = 1;
    return false;
  }
  p_.foco = -1;
  return true;
}

bool frmLVencimLogica::LlenaTablaListado() {
  const bool agente = p_.chkAgrAgente;
  const QString banco = "(ISNUMERIC(Clientes.cli_ban) = 1 AND ISNUMERIC(Clientes.cli_cta) = 1)";
  QString sql = "SELECT CabFac.Fac_cod AS CodFac, CabFac.serie AS serie, CabFac.Cli_cod AS CodCli, CabFac.fac_ven AS "
                "FVen, CabFac.fac_est AS Estado, CabFac.fac_tot AS Total, " +
                ComunF::NombreCompletoSql("Cliente", "DirCon") + ", CASE WHEN " + banco +
                " THEN 'BANCO' ELSE 'CONTADO' END AS FPago";
  if (agente)
    sql += ", CabFac.Fac_colab AS fac_colab, CASE WHEN CabFac.Fac_colab = 0 THEN 'Sin Agente ' ELSE "
           "ISNULL(Ag.Nombre, '') END AS Agente";
  sql += " FROM CabFac INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod " + ComunF::JoinDirConSql("DirCon", "C") +
         "INNER JOIN empresas.dbo.series series ON CabFac.serie = series.Ser_Serie AND CabFac.ejer = series.ejer ";
  if (agente)
    sql += "LEFT OUTER JOIN (SELECT Clientes.Cli_cod AS CodAge, " + ComunF::NombreCompletoSql("Nombre", "D2") +
           " FROM Clientes " + ComunF::JoinDirConSql("D2", "C") + ") Ag ON CabFac.Fac_colab = Ag.CodAge ";
  sql += "WHERE CabFac.fac_ven BETWEEN ? AND ? AND ISNULL(series.Ser_Tipo, '') <> 'P' AND series.emp = ?";
  db::Params v{NoNula(p_.txtFInicio), NoNula(p_.txtFFin), MMain::CodEmpresa};
  if (!p_.txtFPago.isEmpty()) sql += p_.txtFPago == QLatin1String("C") ? " AND NOT " + banco : " AND " + banco;
  const QString letra = Estados().value(p_.Cmbestado).left(1);
  static const QHash<QString, QString> estados{
      {"P", "CabFac.fac_est = 'PAGADA'"}, {"D", "CabFac.fac_est = 'DEBIDA'"}, {"T", "CabFac.fac_est = 'DEVUELTA'"},
      {"S", "ISNULL(CabFac.fac_est, '') = ''"}};
  if (estados.contains(letra)) sql += " AND " + estados.value(letra);
  LlenaTabla(Tabla(), sql, v);
  return !MMain::ConexionBDEmpresa().query("SELECT CodFac FROM " + Tabla() + db::limit(1))->eof();
}

bool frmLVencimLogica::ImprimeListado(bool preliminar, QWidget* padre) {
  if (!ValidaFechas()) return false;
  if (!LlenaTablaListado()) {
    Aviso("No existen Zerorivu con vencimiento en el rango especificado.");
    p_.foco = 0;
    return false;
  }
  p_.foco = 0;
  VaciaFormulas();
  AnadeFormula("empresa", FormulaEmpresa());
  AnadeFormula("rango", Periodo(p_.txtFInicio, p_.txtFFin));
  const bool hecho =
      Imprime()(Tabla(), p_.chkAgrAgente ? "LvencimAgrSql.rpt" : "LvencimSql.rpt", preliminar, padre, {});
  PonValoresIniciales();
  return hecho;
}

}  // namespace listados
