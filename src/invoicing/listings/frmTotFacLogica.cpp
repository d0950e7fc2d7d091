#include "invoicing/listings/frmTotFacLogica.h"
#include "foundation/TorRCom.h"

#include "db/Importes.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"
#include "seam/MessageSeam.h"

namespace listados {

namespace {

const QString kBase = QStringLiteral("ListTotFac");
const QString kBaseF = QStringLiteral("ListTotFacF");

bool Tasas() { return MMain::ControlTasas == QLatin1String("S"); }

// The amount of a line as the invoice totals it; with fee control the fee of
// each unit is inside it.
QString TotalLinea() {
  return "LinFac.fac_can * LinFac.fac_bas + LinFac.fac_cuo - LinFac.fac_cdto - LinFac.fac_ret" +
         QString(Tasas() ? " + LinFac.fac_can * LinFac.fac_rec" : "");
}
QString Importes() {
  return "SUM(LinFac.Fac_can) AS Cantidad, SUM(LinFac.fac_tli) AS Importe, SUM(LinFac.fac_cdto) AS Dto, " +
         db::importes::redondeoSql("SUM(LinFac.Fac_cuo)", 2) + " AS Cuota, " +
         QString(Tasas() ? "CAST(0 AS FLOAT)" : "SUM(LinFac.Fac_rec)") +
         " AS Recargo, SUM(LinFac.Fac_ret) AS Retencion, " + db::importes::redondeoSql("SUM(" + TotalLinea() + ")", 2) +
         " AS Total";
}
QString Registro() { return ComunF::JoinDirConSql(QStringLiteral("DirCon"), QStringLiteral("C")); }
const QString kLineas = QStringLiteral(
    "INNER JOIN CabFac ON LinFac.Fac_cod = CabFac.Fac_cod AND LinFac.Ejer = CabFac.Ejer AND LinFac.Serie = CabFac.Serie "
    "INNER JOIN empresas.dbo.series series ON CabFac.serie = series.Ser_Serie AND CabFac.ejer = series.ejer ");

// Date, series, the company's series without pro-forma ones, agent.
void Comunes(QString& sql, db::Params& v, const frmTotFacLogica::Seleccion& s) {
  sql += " WHERE CabFac.Fac_fec BETWEEN ? AND ? AND CabFac.Serie BETWEEN ? AND ? AND series.emp = ? AND "
         "ISNULL(series.Ser_Tipo, '') <> 'P' AND Clientes.Age_cod BETWEEN ? AND ?";
  v << s.fec[0] << s.fec[1] << s.ser[0] << s.ser[1] << MMain::CodEmpresa << s.age[0] << s.age[1];
}
// Only concepts of the range whose quantities do not cancel out.
void GrupoConcepto(QString& sql, db::Params& v, const frmTotFacLogica::Seleccion& s) {
  sql += " HAVING LinFac.con_cod BETWEEN ? AND ? AND SUM(LinFac.Fac_can) <> 0";
  v << s.con[0] << s.con[1];
}

}  // namespace

frmTotFacLogica::frmTotFacLogica(const QDate& hoy) : hoy_(hoy) { PonValoresIniciales(); }

void frmTotFacLogica::PonValoresIniciales() {
  p_.optListado = 0;
  p_.cli = {"1", "999999"};
  p_.age = {"0", "999999"};
  p_.con = {"0", "9999"};
  p_.fec = MesActual(hoy_);
  p_.txtImp = "0";
  p_.ser = {"00", "ZZ"};
  p_.chkDesFac = false;
  p_.chkDesFacVisible = false;
  p_.chkTotalizarVisible = false;
  p_.chkTotalizar = false;
  ClickOpcion(0);
}

void frmTotFacLogica::ClickOpcion(int i) {
  p_.optListado = i;
  p_.chkDesConVisible = i == 0;
  if (i == 0) p_.chkTot = false;
  p_.chkTotVisible = i == 1;
  p_.chkDesFacVisible = p_.chkTotVisible && !p_.chkTot;
  if (!p_.chkDesFacVisible) p_.chkTotalizarVisible = false;
  if (!p_.chkDesConVisible) p_.chkDesCon = false;
  ClickTot();
}

void frmTotFacLogica::ClickTot() {
  p_.chkImportes = false;
  p_.txtImpVisible = p_.chkTot;
  p_.chkDesFacVisible = p_.chkTotVisible && !p_.chkTot;
  if (!p_.chkDesFacVisible) p_.chkTotalizarVisible = false;
  if (p_.chkTot) p_.chkDesFac = false;
}

void frmTotFacLogica::ClickDesFac() {
  p_.chkTotalizarVisible = p_.chkDesFac;
  if (!p_.chkDesFac) p_.chkTotalizar = false;
}

bool frmTotFacLogica::ValidaCampo(int campo, bool todos) {
  const auto falla = [&](int f, const QString& mensaje = {}) {
    if (!mensaje.isEmpty()) Aviso(mensaje);
    p_.foco = f;
    return false;
  };
  if ((campo == 0 || todos) && !listados::ValidaCampo(Campo::Cliente, p_.cli[0])) return falla(0);
  if (campo == 1 || todos) {
    if (!listados::ValidaCampo(Campo::Cliente, p_.cli[1])) return falla(1);
    if (Numero(p_.cli[1]).value_or(0) < Numero(p_.cli[0]).value_or(0))
      return falla(0, "El Código de cliente inicial no puede ser mayor que el cliente final");
  }
  if ((campo == 2 || todos) && !listados::ValidaCampo(Campo::Concepto, p_.con[0])) return falla(2);
  if (campo == 3 || todos) {
    if (!listados::ValidaCampo(Campo::Concepto, p_.con[1])) return falla(3);
    if (Numero(p_.con[1]).value_or(0) < Numero(p_.con[0]).value_or(0))
      return falla(2, "El Código del concepto inicial no puede ser mayor que el concepto final");
  }
  if ((campo == 5 || todos) && p_.fec[0] > p_.fec[1])
    return falla(5, "La fecha inicial no puede ser mayor que la fecha final");
  if ((campo == 6 || todos) && !listados::ValidaCampo(Campo::SerieDesde, p_.ser[0])) return falla(6);
  if ((campo == 7 || todos) && !listados::ValidaCampo(Campo::SerieHasta, p_.ser[1])) return falla(7);
  p_.foco = -1;
  return true;
}

bool frmTotFacLogica::ValidaAgente(int i) { return listados::ValidaCampo(Campo::Agente, p_.age[i]); }

QString frmTotFacLogica::Tabla() const {
  return TablaTrabajo(p_.optListado == 1 && !p_.chkTot && p_.chkDesFac ? kBaseF : kBase);
}

QString frmTotFacLogica::Informe() const {
  if (p_.optListado == 0) return p_.chkDesCon ? "LConceFacTraSql.rpt" : "LConceFacSql.rpt";
  if (p_.chkTot) return "LConceTotFacCSql.rpt";
  return p_.chkDesFac ? "LConceTotDesFacSql.rpt" : "LConceFacCSql.rpt";
}

bool frmTotFacLogica::HayFilas(const QString& tabla) {
  auto rs = MMain::ConexionBDEmpresa().query("SELECT 1 FROM " + tabla + db::limit(1));
  if (!rs->eof()) return true;
  Aviso(QString::fromUtf8("No existen datos en la condición especificada."));
  return false;
}

bool frmTotFacLogica::TotalesPorConcepto(const Seleccion& s) {
  QString sql = "SELECT LinFac.con_cod AS Codigo, LinFac.Fac_des AS Concepto, " + Importes() + " FROM LinFac " +
                kLineas + "INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod";
  db::Params v;
  Comunes(sql, v, s);
  sql += " AND CabFac.Cli_cod BETWEEN ? AND ? GROUP BY LinFac.con_cod, LinFac.Fac_des";
  v << s.cli[0] << s.cli[1];
  GrupoConcepto(sql, v, s);
  LlenaTabla(TablaTrabajo(kBase), sql, v);
  return HayFilas(TablaTrabajo(kBase));
}

bool frmTotFacLogica::TotalesPorClienteConcepto(const Seleccion& s) {
  const QString codigo =
      MMain::HayCodigo2Clientes
          ? QStringLiteral("CASE WHEN ISNULL(Clientes.Cli_cod2, '') = '' THEN CAST(Clientes.Cli_cod AS NVARCHAR(10)) "
                           "ELSE Clientes.Cli_cod2 END")
          : QStringLiteral("CAST(Clientes.Cli_cod AS NVARCHAR(10))");
  const QString nombre = ComunF::NombreCompletoSql(QString(), "DirCon");
  QString sql = "SELECT Clientes.Cli_cod AS Orden, " + codigo + " AS Cli_cod, Clientes.Cli_Nif AS Cli_Nif, " + nombre +
                " AS Cli_Nom, LinFac.con_cod AS Codigo, LinFac.Fac_des AS Concepto, " + Importes() +
                " FROM Clientes " + Registro() + "INNER JOIN CabFac ON CabFac.Cli_cod = Clientes.Cli_cod "
                "INNER JOIN LinFac ON LinFac.Fac_cod = CabFac.Fac_cod AND LinFac.Ejer = CabFac.Ejer AND "
                "LinFac.Serie = CabFac.Serie INNER JOIN empresas.dbo.series series ON CabFac.serie = series.Ser_Serie "
                "AND CabFac.ejer = series.ejer";
  db::Params v;
  Comunes(sql, v, s);
  sql += " AND Clientes.Cli_cod BETWEEN ? AND ? GROUP BY Clientes.Cli_cod, Clientes.Cli_cod2, Clientes.Cli_Nif, " +
         nombre + ", LinFac.con_cod, LinFac.Fac_des";
  v << s.cli[0] << s.cli[1];
  GrupoConcepto(sql, v, s);
  LlenaTabla(TablaTrabajo(kBase), sql, v);
  return HayFilas(TablaTrabajo(kBase));
}

bool frmTotFacLogica::DesgloseConceptoCliente(const Seleccion& s) {
  const QString nombre = ComunF::NombreCompletoSql(QString(), "DirCon");
  QString sql = "SELECT LinFac.con_cod AS codigo, LinFac.Fac_des AS Concepto, LinFac.fac_dia AS fecha, "
                "LinFac.fac_cod AS duderea, SUM(LinFac.Fac_can) AS Cantidad, SUM(LinFac.fac_tli) AS Importe, "
                "CASE WHEN Clientes.Cli_cod2 <> '' THEN Clientes.Cli_cod2 ELSE CAST(Clientes.Cli_cod AS NVARCHAR(10)) "
                "END AS Cliente, " + nombre + " AS Cli_Nom FROM Clientes " + Registro() +
                "INNER JOIN CabFac ON CabFac.Cli_cod = Clientes.Cli_cod INNER JOIN LinFac ON LinFac.Fac_cod = "
                "CabFac.Fac_cod AND LinFac.Ejer = CabFac.Ejer AND LinFac.Serie = CabFac.Serie INNER JOIN "
                "empresas.dbo.series series ON CabFac.serie = series.Ser_Serie AND CabFac.ejer = series.ejer";
  db::Params v;
  Comunes(sql, v, s);
  // Lines of invoices of other series or years are other lines, even under
  // the same number.
  sql += " AND CabFac.Cli_cod BETWEEN ? AND ? GROUP BY LinFac.con_cod, LinFac.Fac_des, LinFac.fac_dia, "
         "LinFac.Serie, LinFac.Ejer, LinFac.fac_cod, Clientes.Cli_cod, Clientes.Cli_cod2, " + nombre;
  v << s.cli[0] << s.cli[1];
  GrupoConcepto(sql, v, s);
  LlenaTabla(TablaTrabajo(kBase), sql, v);
  return HayFilas(TablaTrabajo(kBase));
}

bool frmTotFacLogica::DesgloseZerorivuCliente(const Seleccion& s) {
  // Every series of the range counts here, pro-forma ones too.
  const QString sql =
      "SELECT CabFac.ejer AS ejer, " + db::concat({"CabFac.serie", "'/'", "CAST(CabFac.Fac_cod AS NVARCHAR(10))"}) +
      " AS CodFac, CabFac.serie AS serie, CabFac.Fac_cod AS Fac_cod, CabFac.Fac_Fec AS Fecha, "
      "CAST(Clientes.Cli_cod AS NVARCHAR(10)) AS Cli_Cod, " + ComunF::NombreCompletoSql(QString(), "DirCon") +
      " AS Cli_Nom, LinFac.Fac_des AS Concepto, " + db::importes::redondeoSql(TotalLinea(), 2) +
      " AS TotLin, CabFac.Fac_Tot AS Total, "
      "LinFac.Fac_lin AS Lin FROM CabFac INNER JOIN LinFac ON LinFac.Fac_cod = CabFac.Fac_cod AND LinFac.Ejer = "
      "CabFac.Ejer AND LinFac.Serie = CabFac.Serie INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod " +
      Registro() + "WHERE CabFac.Cli_cod BETWEEN ? AND ? AND Clientes.Age_cod BETWEEN ? AND ? AND CabFac.Fac_fec "
      "BETWEEN ? AND ? AND CabFac.Serie BETWEEN ? AND ? AND LinFac.con_cod BETWEEN ? AND ?";
  LlenaTabla(TablaTrabajo(kBaseF), sql,
             {s.cli[0], s.cli[1], s.age[0], s.age[1], s.fec[0], s.fec[1], s.ser[0], s.ser[1], s.con[0], s.con[1]});
  return HayFilas(TablaTrabajo(kBaseF));
}

bool frmTotFacLogica::TotalesTrimestrales(const Seleccion& s) {
  QStringList sumandos;
  for (const char* c : {"Fac_Bas16", "Fac_Cuo16", "Fac_Bas7", "Fac_Cuo7", "Fac_Bas4", "Fac_Cuo4", "Fac_Bas0",
                        "Fac_Bas18", "Fac_Cuo18", "Fac_Bas8", "Fac_Cuo8", "Fac_Bas10", "Fac_Cuo10", "Fac_Bas21",
                        "Fac_Cuo21"})
    sumandos << QString("ISNULL(CabFac.%1, 0)").arg(c);
  QStringList trimestres;
  for (int t = 1; t <= 4; ++t)
    trimestres << QString("SUM(CASE WHEN ((MONTH(Uno.fec) - 1) / 3) + 1 = %1 THEN %2 ELSE 0 END) AS T%1")
                      .arg(t)
                      .arg(ModSQL::RedondeoSql("Uno.Importe", 2));
  const QString sql =
      "SELECT Tres.Nif, Tres.Nombre, Tres.CodPos, Tres.T1, Tres.T2, Tres.T3, Tres.T4, "
      "(Tres.T1 + Tres.T2 + Tres.T3 + Tres.T4) AS Total FROM (SELECT Cli.Nif, Cli.Nombre, Cli.CodPos, " +
      trimestres.join(", ") + " FROM (SELECT CabFac.Cli_cod, CabFac.Fac_fec AS fec, (" + sumandos.join(" + ") +
      ") AS Importe FROM CabFac WHERE CabFac.Fac_fec BETWEEN ? AND ? AND CabFac.Cli_cod BETWEEN ? AND ? AND "
      "CabFac.Serie BETWEEN ? AND ?) Uno INNER JOIN (SELECT Clientes.Cli_cod, " +
      ComunF::NombreCompletoSql(QString(), "DirCon") + " AS Nombre, Clientes.Cli_Nif AS Nif, DirCon.Dir_Cpo AS CodPos "
      "FROM Clientes " + Registro() + "WHERE Clientes.Cli_cod BETWEEN ? AND ?) Cli ON Uno.Cli_cod = Cli.Cli_cod "
      "GROUP BY Cli.Nif, Cli.Nombre, Cli.CodPos) Tres WHERE (Tres.T1 + Tres.T2 + Tres.T3 + Tres.T4) >= ?";
  LlenaTabla(TablaTrabajo(kBase), sql,
             {s.fec[0], s.fec[1], s.cli[0], s.cli[1], s.ser[0], s.ser[1], s.cli[0], s.cli[1], s.umbral});
  return HayFilas(TablaTrabajo(kBase));
}

bool frmTotFacLogica::Lee(Seleccion& s) {
  if (!LeeLimites({{QStringLiteral("Cliente"), &p_.cli, &s.cli},
                   {QStringLiteral("Concepto"), &p_.con, &s.con},
                   {QStringLiteral("Agente"), &p_.age, &s.age}}))
    return false;
  const std::optional<double> umbral = TorRCom::LeeImporte(p_.txtImp);
  const bool ok = umbral && !p_.txtImp.trimmed().isEmpty();
  s.umbral = umbral.value_or(0.0);
  if (!ok) {
    seam::message(QString::fromUtf8("El campo Importe debe ser numérico."), 16, MMain::TituloAplicacion);
    return false;
  }
  s.fec = p_.fec;
  s.ser = p_.ser;
  return true;
}

bool frmTotFacLogica::HacerListado(bool preliminar, QWidget* padre) {
  if (!ValidaCampo(0, true)) return false;
  Seleccion s;
  if (!Lee(s)) return false;
  bool hay;
  if (p_.optListado == 0)
    hay = p_.chkDesCon ? DesgloseConceptoCliente(s) : TotalesPorConcepto(s);
  else if (p_.chkTot)
    hay = TotalesTrimestrales(s);
  else
    hay = p_.chkDesFac ? DesgloseZerorivuCliente(s) : TotalesPorClienteConcepto(s);
  bool hecho = false;
  if (hay) {
    VaciaFormulas();
    AnadeFormula("empresa", FormulaEmpresa());
    QString rango = QString::fromUtf8("Período desde el ") + p_.fec[0].toString("dd/MM/yyyy") + " hasta el " +
                    p_.fec[1].toString("dd/MM/yyyy");
    if (s.umbral != 0) rango += ". Importe superior a: " + p_.txtImp.trimmed();
    AnadeFormula("rango", rango);
    if (!p_.chkDesFac) AnadeFormula("Importes", p_.chkImportes ? "0" : "1");
    if (p_.optListado == 1 && !p_.chkTot && p_.chkDesFac) AnadeFormula("Totalizar", p_.chkTotalizar ? "1" : "0");
    hecho = Imprime()(Tabla(), Informe(), preliminar, padre, {});
  }
  PonValoresIniciales();
  return hecho;
}

}  // namespace listados
