#include "invoicing/listings/ListadosFacturasLogica.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/RutComu.h"
#include "seam/MessageSeam.h"

namespace listados {

namespace {
constexpr int kCritico = 16;
constexpr int kInformacion = 64;

QDate delAnio(int dia, int mes) {
  return QDate(MMain::Ejercicio.toInt() > 0 ? MMain::Ejercicio.toInt() : QDate::currentDate().year(), mes, dia);
}

bool tieneFilas(const QString& tabla) {
  return !MMain::ConexionBDEmpresa().query("SELECT * FROM " + tabla + db::limit(1))->eof();
}

// The series of the open company, matched on the invoice's own year.
const QString kSeries = QStringLiteral(
    "INNER JOIN empresas.dbo.series series ON CabFac.Serie = series.Ser_Serie AND CabFac.Ejer = series.Ejer ");
}  // namespace

// ---- Frmrelefec ---------------------------------------------------------

FrmrelefecLogica::FrmrelefecLogica(const QDate& hoy) : hoy_(hoy) { Carga(); }

void FrmrelefecLogica::Carga() {
  p_.Cmbban = RutComu::BancosEmpresa(false, false);
  ValoresIniciales();
}

void FrmrelefecLogica::ValoresIniciales() {
  const QDate primero = delAnio(1, hoy_.month());
  p_.Txtfec = {primero, TorRCom::UltimoDiaMes(primero)};
  p_.Txtser = {"00", "ZZ"};
  p_.CmbbanIndice = {p_.Cmbban.isEmpty() ? -1 : 0, int(p_.Cmbban.size()) - 1};
}

bool FrmrelefecLogica::ValidaRangos(int indice, bool todos) {
  for (int i = 0; i < 2; ++i) {
    if (!(todos || indice == i)) continue;
    QString t = p_.Txtser[i];
    if (!ValidaCampo(i == 0 ? Campo::SerieDesde : Campo::SerieHasta, t)) {
      p_.Txtser[i] = t;
      p_.foco = "Txtser" + QString::number(i);
      return false;
    }
    p_.Txtser[i] = t;
  }
  if (todos && p_.Txtfec[0].month() != p_.Txtfec[1].month()) {
    seam::message(QString::fromUtf8("La Relación de Efectos sólo puede relacionarse en el mismo mes."), kInformacion,
                  MMain::TituloAplicacion);
    p_.foco = "Txtfec0";
    return false;
  }
  p_.foco.clear();
  return true;
}

bool FrmrelefecLogica::LlenaEfectos() {
  const int desde = NumeroBanco(p_.Cmbban.value(p_.CmbbanIndice[0]));
  const int hasta = NumeroBanco(p_.Cmbban.value(p_.CmbbanIndice[1]));
  const QString sql =
      "SELECT CabFac.Fac_cod AS Fac, CabFac.fac_ban AS Ban, BancosE.emp_ban AS Ban_cod, BancosE.emp_cta AS Abonar, " +
      ComunF::NombreCompletoSql("cli", "DirCon") + ", " +
      db::concat({"ISNULL(Clientes.cli_ban, '')", "' - '", "ISNULL(Clientes.cli_cta, '')"}) + " AS cuenta, " +
      ModSQL::RedondeoSql("CabFac.fac_tot", 2) +
      " AS Total, bancos.ban_nom AS ban_nom, bancos.ban_ofi AS ban_ofi, bancos.ban_dir AS ban_dir, " +
      db::concat({"ISNULL(bancos.Ban_cpo, '')", "' '", "ISNULL(bancos.Ban_Pob, '')"}) +
      " AS Ban_pob, CabFac.Serie AS Serie FROM CabFac INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod " +
      ComunF::JoinDirConSql("DirCon", "C") + kSeries +
      "INNER JOIN empresas.dbo.BancosE BancosE ON BancosE.emp_cod = ? AND BancosE.emp_numban = CabFac.fac_ban "
      "INNER JOIN empresas.dbo.bancos bancos ON BancosE.emp_ban = bancos.Ban_cod WHERE CabFac.fac_ban BETWEEN ? AND ? "
      "AND CabFac.fac_fec BETWEEN ? AND ? AND CabFac.Serie BETWEEN ? AND ? AND series.emp = ? AND "
      "ISNULL(series.Ser_Tipo, '') <> 'P' ORDER BY CabFac.fac_ban, CabFac.Fac_cod";
  LlenaTabla(Tabla(), sql,
             {MMain::CodEmpresa, desde, hasta, p_.Txtfec[0], p_.Txtfec[1], p_.Txtser[0], p_.Txtser[1],
              MMain::CodEmpresa});
  return tieneFilas(Tabla());
}

QString FrmrelefecLogica::Mes() const {
  return MesMayusculas(p_.Txtfec[0].month()) + "   " + QString::number(p_.Txtfec[0].year());
}

QString FrmrelefecLogica::Direccion() {
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT DirCon.Dir_sig, DirCon.Dir_dom, DirCon.dir_num, DirCon.Dir_pis, DirCon.Dir_pro FROM Empresas INNER JOIN "
      "Rakoval.dbo.DirCon DirCon ON Empresas.emp_cif = DirCon.dir_nif AND Empresas.emp_ndir = DirCon.dir_ndir WHERE "
      "Empresas.emp_cod = ?",
      {MMain::CodEmpresa});
  if (rs->eof()) return {};
  QStringList partes;
  for (int i = 0; i < 5; ++i) partes << TorRCom::TextoNoNulo(rs->value(i)).trimmed();
  return partes.join(' ');
}

bool FrmrelefecLogica::ImprimeEfectos(bool preliminar, QWidget* padre) {
  if (!ValidaRangos(1, true)) return false;
  if (!LlenaEfectos()) {
    seam::message(QStringLiteral("No existen zerorivu en el rango de Fechas y de Bancos."), kCritico,
                  MMain::TituloAplicacion);
    Carga();
    return false;
  }
  p_.foco = "Cmbban0";
  VaciaFormulas();
  AnadeFormula("empresa", FormulaEmpresa() + "  -  " + MMain::CifEmpresa + ".");
  AnadeFormula("direc", Direccion());
  AnadeFormula("Mes", Mes());
  const bool hecho = Imprime()(Tabla(), "LrelefecSQL.rpt", preliminar, padre, {});
  ValoresIniciales();
  return hecho;
}

// ---- FrmlsupFac ---------------------------------------------------------

void FrmlsupFacLogica::ValoresIniciales() {
  Txtfac = {"1", "999999"};
  Txtfec = {delAnio(1, 1), delAnio(31, 12)};
}

bool FrmlsupFacLogica::LlenaSuplidos() {
  auto noNula = [](const QDate& d) { return d.isValid() && d.year() > 1900 ? d : QDate(1899, 12, 30); };
  const QString sql =
      "SELECT CabFac.fac_fec AS Fac_fec, LinFac.Fac_cod AS Fac_cod, Clientes.Cli_Nif AS Cli_Nif, " +
      ComunF::NombreCompletoSql("Cli_Nom", "DirCon") +
      ", LinFac.Fac_des AS Fac_des, ISNULL(LinFac.fac_can, 0) * (ISNULL(LinFac.Fac_bas, 0) + ISNULL(LinFac.fac_rec, 0) "
      "- ISNULL(LinFac.fac_ret, 0) - ISNULL(LinFac.fac_cdto, 0)) AS Total FROM LinFac INNER JOIN CabFac ON "
      "LinFac.Serie = CabFac.Serie AND LinFac.Ejer = CabFac.Ejer AND LinFac.Fac_cod = CabFac.Fac_cod INNER JOIN "
      "Clientes ON CabFac.Cli_cod = Clientes.Cli_cod " +
      ComunF::JoinDirConSql("DirCon", "C") + kSeries +
      "WHERE CabFac.fac_fec BETWEEN ? AND ? AND LinFac.Fac_cod BETWEEN ? AND ? AND ISNULL(LinFac.Fac_sup, 0) <> 0 AND "
      "series.emp = ? AND ISNULL(series.Ser_Tipo, '') <> 'P' ORDER BY LinFac.Serie, LinFac.Fac_cod, CabFac.fac_fec";
  LlenaTabla(Tabla(), sql,
             {noNula(Txtfec[0]), noNula(Txtfec[1]), Numero(Txtfac[0]).value_or(0), Numero(Txtfac[1]).value_or(0),
              MMain::CodEmpresa});
  return tieneFilas(Tabla());
}

bool FrmlsupFacLogica::ImprimeSuplidos(bool preliminar, QWidget* padre) {
  LlenaSuplidos();
  VaciaFormulas();
  AnadeFormula("empresa", FormulaEmpresa());
  const bool hecho = Imprime()(Tabla(), "lsuplidSql.rpt", preliminar, padre, {});
  ValoresIniciales();
  return hecho;
}

// ---- frmlCtaAge ---------------------------------------------------------

bool frmlCtaAgeLogica::ValidaAgentes(int indice, bool todos) {
  for (int i = 0; i < 2; ++i) {
    if (!(todos || indice == i)) continue;
    const char* defecto = i == 0 ? "1" : "999999";
    if (txtCli[i].trimmed() == QLatin1String(defecto)) continue;
    QString t = txtCli[i].trimmed();
    t = Ganchos().Agente ? Ganchos().Agente(t) : QString();
    if (t.trimmed().isEmpty() || t.trimmed() == QLatin1String("-1")) {
      txtCli[i] = defecto;
      foco = "txtCli" + QString::number(i);
      return false;
    }
    txtCli[i] = t.trimmed();
  }
  foco.clear();
  return true;
}

bool frmlCtaAgeLogica::LlenaAgeFac() {
  auto importe = [](const char* estado, const char* columna) {
    return QString("CASE WHEN CabFac.fac_est = '%1' THEN ISNULL(CabFac.fac_tot, 0) ELSE CAST(0 AS FLOAT) END AS %2")
        .arg(estado, columna);
  };
  const QString sql =
      "SELECT Ag.Cli_cod AS CodAge, " + ComunF::NombreCompletoSql("NomAge", "DA") +
      ", CabFac.Cli_cod AS CodCli, " + ComunF::NombreCompletoSql("NomCli", "DirCon") +
      ", CabFac.fac_fec AS fac_fec, CASE WHEN CabFac.fac_est = 'ENTREGA' THEN 0 ELSE CabFac.Fac_cod END AS fac_cod, " +
      importe("DEVUELTA", "devueltas") + ", " + importe("CONTAB", "Contabilizada") + ", " +
      importe("PAGADA", "Pagadas") + ", " + importe("DEBIDA", "Debidas") + ", " + importe("ENTREGA", "Entregas") +
      " FROM CabFac INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod " + ComunF::JoinDirConSql("DirCon", "C") +
      "INNER JOIN Clientes Ag ON CabFac.fac_Colab = Ag.Cli_cod INNER JOIN Rakoval.dbo.DirCon DA ON Ag.Cli_Nif = "
      "DA.dir_nif AND Ag.Cli_NDirCli = DA.dir_ndir " +
      kSeries + "WHERE Ag.Cli_Cola = 1 AND Ag.Cli_cod BETWEEN ? AND ? AND series.emp = ? AND ISNULL(series.Ser_Tipo, '') " +
      (chkProforma ? "= 'P'" : "<> 'P'") + " ORDER BY Ag.Cli_cod, CabFac.fac_fec";
  LlenaTabla(Tabla(), sql, {Numero(txtCli[0]).value_or(0), Numero(txtCli[1]).value_or(0), MMain::CodEmpresa});
  return tieneFilas(Tabla());
}

bool frmlCtaAgeLogica::ImprimeCuentaAgentes(bool preliminar, QWidget* padre) {
  if (!ValidaAgentes(1, true)) return false;
  LlenaAgeFac();
  foco = "txtCli0";
  VaciaFormulas();
  AnadeFormula("empresa", FormulaEmpresa());
  return Imprime()(Tabla(), "LctaageSql.rpt", preliminar, padre, {});
}

}  // namespace listados
