#include "cash/frmLCajaLogica.h"

#include "cash/FrmCajaLogica.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"

namespace {

bool esNumero(const QString& t) {
  bool ok = false;
  t.trimmed().toDouble(&ok);
  return ok;
}
// A text cut to the 50 characters of the work table's text columns.
QString corta(const QString& expresion) { return "LEFT(" + expresion + ", 50)"; }
// Filled with blanks to 50 characters and cut to 50.
QString rellena(const QString& expresion) {
  return corta(db::concat({expresion, db::quote(QString(50, ' '))}));
}
QString nombre(const QString& alias) { return ComunF::NombreCompletoSql(QString(), alias); }

}  // namespace

QString frmLCajaLogica::TablaImpCaja() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("ImpCaja")); }

void frmLCajaLogica::ValoresIniciales() {
  const int anio = MMain::Ejercicio.trimmed().toInt();
  txtFInicio = QDate(anio > 0 ? anio : QDate::currentDate().year(), QDate::currentDate().month(), 1);
  txtFFin = TorRCom::UltimoDiaMes(txtFInicio);
  txtSoloCierre = QStringLiteral("N");
}

bool frmLCajaLogica::ValidaCampos(int campo, bool todos) {
  Foco.clear();
  if (campo == 0 || todos) {
    const QDate ini = txtFInicio.isValid() ? txtFInicio : QDate(1899, 12, 30);
    const QDate fin = txtFFin.isValid() ? txtFFin : QDate(1899, 12, 30);
    if (fin < ini) {
      seam::message(QStringLiteral("La Fecha Final no puede ser inferior a la Fecha Inicial"), 16);
      txtFFin = txtFInicio;
      Foco = QStringLiteral("txtFFin");
      return false;
    }
  }
  auto empleado = [this](QString& campoTexto, const char* nombreCampo) {
    if (!campoTexto.trimmed().isEmpty() && esNumero(campoTexto)) return true;
    campoTexto = EligeEmpleado ? EligeEmpleado(campoTexto) : QString();
    if (!campoTexto.trimmed().isEmpty()) return true;
    Foco = QString::fromLatin1(nombreCampo);
    return false;
  };
  if ((campo == 1 || todos) && !empleado(txtEmpIni, "txtEmpIni")) return false;
  if (campo != 2 && !todos) return true;
  if (!empleado(txtEmpFin, "txtEmpFin")) return false;
  return true;
}

bool frmLCajaLogica::CargaImpCaja() {
  const QString t = TablaImpCaja();
  ModSQL::BorraTablaConexion(t, c_);
  const QDateTime ini(txtFInicio, QTime(0, 0));
  const QDateTime fin(txtFFin, QTime(0, 0));
  const double eIni = FrmCajaLogica::LimiteEmpleado(txtEmpIni).toDouble();
  const double eFin = FrmCajaLogica::LimiteEmpleado(txtEmpFin).toDouble();
  const db::Params rango = {ini, fin, eIni, eFin};
  const QString blancos = db::quote(QString(50, ' '));
  try {
    c_.execute("CREATE TABLE " + t +
               " (Caj_cod NVARCHAR(20), Caj_fecha DATETIME, Caj_age INT, Age_nom NVARCHAR(50), Caj_des NVARCHAR(50), "
               "Caj_debe FLOAT, Caj_haber FLOAT, Caj_Exp INT, Caj_ET NVARCHAR(1), Caj_Conta NVARCHAR(1), "
               "Caj_CtaCtb NVARCHAR(9), Caj_Estado INT, exp_cli NVARCHAR(50), Exp_ref NVARCHAR(100), "
               "Clientes NVARCHAR(50))");
    const QString inserta = "INSERT INTO " + t +
                            " (Caj_cod, Caj_fecha, Caj_age, Age_nom, Caj_des, Caj_debe, Caj_haber, Caj_Exp, Caj_ET, "
                            "Caj_Conta, Caj_CtaCtb, Caj_Estado, exp_cli, Exp_ref, Clientes) ";
    // 1. The employees' cash book (only its close rows with the switch on).
    const bool soloCierre = txtSoloCierre.trimmed().toUpper() == "S";
    c_.execute(inserta + "SELECT CAST(Caj_cod AS NVARCHAR(20)), Caj_fecha, Caj_age, " + rellena("Emp_Nom") + ", " +
                   rellena("Caj_des") + ", Caj_debe, Caj_haber, Caj_Exp, Caj_ET, Caj_Conta, Caj_CtaCtb, Caj_Estado, " +
                   blancos + ", " + blancos + ", " + blancos +
                   " FROM Caja LEFT JOIN Empleados ON Caja.Caj_age = Empleados.Emp_Cod "
                   "WHERE Caj_fecha >= ? AND Caj_fecha <= ? AND Caj_age >= ? AND Caj_age <= ?" +
                   (soloCierre ? QStringLiteral(" AND Caj_Oper = 'C'") : QString()),
               rango);
    if (!soloCierre) {
      // 2. The company cash book's lines of an employee (never employee 0).
      c_.execute(inserta + "SELECT CAST(CEm_cod AS NVARCHAR(20)), CEm_fecha, CEm_CodEm, CEm_Nombre, " +
                     corta("CEm_des") + ", CEm_debe, CEm_haber, -1, CEm_ET, CEm_Conta, CEm_CtaCtb, CEm_Estado, '0', '', " +
                     corta(nombre(QString())) + " FROM CajaEmp LEFT JOIN (Clientes " +
                     ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
                     ") ON CajaEmp.CEm_CodCli = Clientes.Cli_cod "
                     "WHERE CEm_fecha >= ? AND CEm_fecha <= ? AND CEm_CodEm <> 0 AND CEm_CodEm >= ? AND CEm_CodEm <= ?",
                 rango);
      // 3. The fees that employees advanced, but those of the cash accounts.
      if (MMain::TasasACaja)
        c_.execute(inserta + "SELECT '0', Lin_lfec, Lin_cage, " + corta("Emp_Nom") + ", " + corta("Lin_ldes") +
                       ", 0, Lin_tasa, linexp.Exp_num, 'E', 'N', '0', 0, CAST(expedien.Exp_clic AS NVARCHAR(20)), " +
                       "expedien.Exp_ref, " +
                       corta(nombre(QString())) +
                       " FROM ((linexp INNER JOIN expedien ON linexp.Exp_num = expedien.Exp_num) "
                       "INNER JOIN Empleados ON linexp.Lin_cage = Empleados.Emp_Cod) LEFT JOIN (Clientes " +
                       ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
                       ") ON expedien.Exp_clic = Clientes.Cli_cod "
                       "WHERE linexp.Lin_tasa <> 0 AND Lin_lfec >= ? AND Lin_lfec <= ? AND Lin_cage >= ? AND "
                       "Lin_cage <= ? AND Empleados.Emp_Cta IS NOT NULL AND Empleados.Emp_Cta NOT LIKE '572%'",
                   rango);
      // 5. The payments taken to the cash desk, by cash or cheque, of no case file.
      c_.execute(inserta + "SELECT DISTINCT CAST(Ent_Lin AS NVARCHAR(20)), Ent_Fecha, Ent_CEmp, " + corta("Emp_Nom") +
                     ", CASE WHEN Ent_Ope = 'P' THEN 'PAGO  DUDEREA ' ELSE CASE WHEN Ent_Fac <> 0 THEN 'COBRO DUDEREA ' "
                     "ELSE CASE WHEN Ent_NAlb <> 0 THEN 'COBRO ALBARAN' ELSE 'ENTREGA A CUENTA CLIENTE ' END END END, "
                     "CASE WHEN Ent_Ope = 'P' THEN 0 ELSE Ent_Importe END, "
                     "CASE WHEN Ent_Ope = 'P' THEN Ent_Importe ELSE 0 END, Ent_Exp, Ent_ET, 'N', '0', 0, '0', '0', " +
                     corta(nombre(QStringLiteral("d2"))) +
                     " FROM (((Entregas INNER JOIN Empleados ON Entregas.Ent_CEmp = Empleados.Emp_Cod) "
                     "LEFT JOIN cabfac ON Entregas.Ent_Fac = cabfac.Fac_cod AND Entregas.Ent_FacSer = cabfac.serie AND "
                     "Entregas.Ent_FacEjer = cabfac.ejer) LEFT JOIN expedien ON Entregas.Ent_Exp = expedien.Exp_num) "
                     "LEFT JOIN (Clientes " +
                     ComunF::JoinDirConSql(QStringLiteral("d2"), QStringLiteral("C")) +
                     ") ON Entregas.Ent_Cli = Clientes.Cli_cod "
                     "WHERE Entregas.Ent_Caja = 'S' AND Entregas.Ent_ET <> 'B' AND Entregas.Ent_ET <> 'J' AND "
                     "Ent_Fecha >= ? AND Ent_Fecha <= ? AND ISNULL(Entregas.Ent_Exp, 0) = 0 AND Ent_CEmp >= ? AND "
                     "Ent_CEmp <= ?",
                 rango);
      // 4. The payments of case files, by cash or cheque.
      if (MMain::EntregaCuentaACaja)
        c_.execute(inserta + "SELECT '0', Ent_Fecha, Ent_CEmp, " + corta("Emp_Nom") +
                       ", 'ENTREGA A CUENTA EXPEDIENTE', Ent_Importe, 0, Ent_Exp, Ent_ET, 'N', '0', 0, "
                       "CAST(expedien.Exp_Cli AS NVARCHAR(20)), " +
                       "expedien.Exp_ref, " +
                       corta(nombre(QString())) +
                       " FROM ((Entregas INNER JOIN expedien ON Entregas.Ent_Exp = expedien.Exp_num) "
                       "INNER JOIN Empleados ON Entregas.Ent_CEmp = Empleados.Emp_Cod) INNER JOIN (Clientes " +
                       ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
                       ") ON expedien.Exp_cli = Clientes.Cli_cod "
                       "WHERE Ent_Fecha >= ? AND Ent_Fecha <= ? AND Ent_CEmp >= ? AND Ent_CEmp <= ? AND "
                       "(Ent_ET = 'E' OR Ent_ET = 'T')",
                   {ini, fin, eIni, eFin});
    }
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 0);
    return false;
  }
  return true;
}

bool frmLCajaLogica::ImprimeListado(bool preview, const QString& pdf, QWidget* padre) {
  if (!ValidaCampos(0, true)) return false;
  if (!CargaImpCaja()) return false;
  auto& n = MICrystal::NombresFormulas;
  auto& v = MICrystal::ValoresFormulas;
  n.reset();
  v.reset();
  TorRCom::AnadeAVector(n, QStringLiteral("empresa"));
  TorRCom::AnadeAVector(v, QString::number(MMain::CodEmpresa) + " - " + MMain::NomEmpresa30);
  bool hecho = false;
  if (!pdf.isEmpty())
    hecho = MICrystal::ExportaInforme(TablaImpCaja(), MMain::ConexionEmpresa, QStringLiteral("LEImpCajaSql.rpt"),
                                      QString(), true, false, QString(), QString(), QString(), QVariant(), pdf, false);
  else
    hecho = MICrystal::ImprimeInforme(TablaImpCaja(), c_, QStringLiteral("LEImpCajaSql.rpt"), preview, padre);
  ValoresIniciales();
  return hecho;
}
