#include "cash/FrmCajaLogica.h"

#include "cash/Entregas.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModExpe.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/ComGrid.h"

#include <QRegularExpression>
#include <cmath>

namespace {

const QString kCr = QStringLiteral("\r\n");
const QColor kAzul(0, 0, 192);
const QColor kRojo(192, 0, 0);
const QString kAyudaGrid = QStringLiteral(
    "Modificar: [ENTER] ó Doble Click. Añadir: [INSERT] ó Botón Añadir. Menú de Opciones botón Derch del Ratón. ");
const QString kDeExpediente = QStringLiteral("La línea no se puede Modificar, viene de un expediente");
const QString kDeCajaEmpresa = QStringLiteral("La línea no se puede Modificar, Es un apunte en la caja de la empresa");

// The empty date (01/01/1900) as both engines read it.
const QString kSinFecha = QStringLiteral("CAST(0 AS SMALLDATETIME)");
QString fechaSql(const QDate& d) { return db::dateLiteral(d.isValid() ? d : db::emptyDate()); }
QString fechaTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QDate leeFecha(const QString& t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// A number typed in a number box, read as every amount box reads it.
std::optional<double> leeImporte(const QString& t) { return TorRCom::LeeImporte(t); }
// A whole number handed back by a dialog field; nothing when it is not one.
std::optional<std::int32_t> leeEntero(const QString& t) {
  bool ok = false;
  const qlonglong v = t.trimmed().toLongLong(&ok);
  if (!ok || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return std::int32_t(v);
}
double numero(const QVariant& v) { return TorRCom::NumeroNoNulo(v).toDouble(); }
QString texto(const QVariant& v) { return TorRCom::TextoNoNulo(v).trimmed(); }
QString errorTexto(const std::exception& e) {
  const auto* d = dynamic_cast<const db::Error*>(&e);
  return d ? db::UserText(*d) : QString::fromUtf8(e.what());
}

}  // namespace

const FrmCajaLogica::Columna FrmCajaLogica::kColumnas[15] = {
    {"Fecha", "Caj_Fecha", "dd/mm/yy"}, {"Cod", "Caj_age", ""},         {"Agente", "Age_nom", ""},
    {"Ope", "Ent_Ope", ""},             {"Cli", "Exp_cli", ""},         {"Fac", "Ent_Fac", "#,###"},
    {"N.Exp", "Caj_exp", "#,###"},      {"Nº Alb", "NAlb", "####"},     {"Mat.", "exp_ref", ""},
    {"Concepto", "Caj_des", ""},        {"T/E", "Caj_et", ""},          {"Debe", "Caj_debe", "##,##0.00"},
    {"Haber", "Caj_haber", "##,##0.00"}, {"C", "Caj_conta", ""},        {"Cta Ctb", "Caj_ctaCtb", ""},
};

FrmCajaLogica::FrmCajaLogica(db::Connection& c) : c_(c) {}

// ---- the statement ------------------------------------------------------------------

QString FrmCajaLogica::LimiteEmpleado(const QString& t) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d+(\\.\\d+)?)"));
  const auto m = re.match(t);
  if (!m.hasMatch()) return QStringLiteral("0");
  const double v = m.captured(1).toDouble();
  if (v == std::floor(v)) return QString::number(qlonglong(v));
  return QString::number(v, 'g', 15);
}

QString FrmCajaLogica::CargaCaja(const QDate& fIni, const QDate& fFin, const QString& empIni,
                                 const QString& empFin, int orden, bool unDia) {
  const QString dia = fechaSql(fIni);
  const QString fin = fechaSql(fFin);
  const QString eIni = LimiteEmpleado(empIni);
  const QString eFin = LimiteEmpleado(empFin);
  QString s;
  auto l = [&s](const QString& t) { s += t + kCr; };

  l("SELECT MLin, Caj_cod, Caj_fecha, Caj_age, Age_nom, Caj_des, Caj_debe, Caj_haber, Caj_Exp, ");
  l("Caj_ET, Caj_Conta, Caj_CtaCtb, Caj_Estado, exp_cli, Exp_ref, Ent_Ope, ");
  l("Cem_FacSerie,Cem_FacEjer, Ent_Fac, NAlb, FCierre   FROM ");
  // The lines of the employees' cash book.
  l("(SELECT Caj_cod as MLin, Caja.Caj_cod, Caja.Caj_fecha, Caja.Caj_age, ");
  l("Empleados.Emp_Nom AS Age_nom, Caj_des, Caja.Caj_debe, ");
  l("Caja.Caj_haber, Caja.Caj_Exp, Caja.Caj_ET, Caja.Caj_Conta, ");
  l("Caja.Caj_CtaCtb, Caja.Caj_Estado, ");
  l("Case When IsNull(Caj_Oper,'')='' then '0' else ");
  l("Case When Caj_Oper='T' then 'TRASPASO SALDO' else ");
  l("Case When Caj_Oper='A' then 'APERTURA CAJA' else 'CIERRE CAJA' End End End exp_cli, ");
  l("'' as Exp_ref, Case When IsNull(Caj_Oper,'')='' then '' else Caj_Oper End Ent_Ope, ");
  l("'' as Cem_FacSerie,0 as Cem_FacEjer,0 as Ent_Fac, ");
  l("0 as NAlb, 0 as Cem_Fac, FCierre ");
  l("FROM Caja LEFT JOIN Empleados ON ");
  l("Caja.Caj_age = Empleados.Emp_Cod ");
  l("WHERE ");
  if (unDia) {
    l("Caja.Caj_fecha =" + dia + " ");
  } else {
    l("Caja.Caj_fecha >=" + dia + " And ");
    l("Caja.Caj_fecha <=" + fin + " ");
    l("AND Caja.Caj_age >= " + eIni + " ");
    l("AND Caja.Caj_age <= " + eFin + " ");
  }
  // The lines of the company cash book.
  l("  Union ALL ");
  l("SELECT 0 as MLin,CajaEmp.CEm_cod AS Caj_cod, CajaEmp.CEm_fecha AS Caj_Fecha, ");
  l("CajaEmp.CEm_CodEm AS Caj_age, CajaEmp.CEm_nombre as Age_Nom, ");
  l("CASE WHEN [Cem_facpag] <> '' THEN 'PAGO  DUDEREA ' ELSE CajaEmp.CEm_des END AS caj_des,");
  l("CajaEmp.CEm_debe AS caj_debe, ");
  l("CajaEmp.CEm_haber AS caj_Haber, -1 AS Caj_Exp, CajaEmp.CEm_ET AS caj_Et, ");
  l("CajaEmp.CEm_Conta AS caj_Conta, CajaEmp.CEm_CtaCtb AS Caj_CtaCtb, ");
  l("CajaEmp.CEm_Estado AS caj_Estado, " + ComunF::NombreCompletoSql(QStringLiteral("Exp_Cli"), QString()) +
    ", '' as Exp_ref,");
  l("Case when cem_facPag <> '' then 'P' else '' END as Ent_Ope, ");
  l("'' as Cem_FacSerie,0 as Cem_FacEjer,0 as Ent_Fac ");
  l(",0 as NAlb, CEm_Fac as CEm_Fac, " + kSinFecha + " As FCierre  ");
  l("FROM CajaEmp ");
  l("LEFT JOIN (Proveedo " + ComunF::JoinDirConSql(QString(), QStringLiteral("P")) +
    ") ON cajaemp.CEm_CodCli = Proveedo.cli_cod ");
  l("WHERE ");
  if (unDia) {
    l("CajaEmp.CEm_fecha =" + dia + " ");
  } else {
    l("CajaEmp.CEm_fecha  >=" + dia + " And ");
    l("CajaEmp.CEm_fecha  <=" + fin + " ");
    l("AND CajaEmp.CEm_CodEm >= " + eIni + " ");
    l("AND CajaEmp.CEm_CodEm <= " + eFin + " ");
  }
  // The fees of case files that employees advanced.
  if (MMain::TasasACaja) {
    l("  Union ALL ");
    l("SELECT 0 as MLin, '0' AS Caj_Cod, linexp.Lin_lfec AS Caj_Fecha, linexp.Lin_cage AS Caj_age, ");
    l("Empleados.Emp_Nom AS Age_nom, linexp.Lin_ldes AS Caj_des, 0 AS Caj_debe, ");
    l("linexp.Lin_tasa AS Caj_Haber, linexp.Exp_num AS Caj_Exp, 'E' AS Caj_ET, ");
    l("'N' AS Caj_Conta, '0' AS Caj_CtaCtb, 0 AS Caj_Estado, " +
      ComunF::NombreCompletoSql(QStringLiteral("Exp_Cli"), QString()) + ", ");
    l("expedien.Exp_ref,'' as Ent_Ope,");
    l("'' as Cem_FacSerie,0 as Cem_FacEjer,0 as Ent_Fac ");
    l(",0 as NAlb, 0 as CEm_Fac, " + kSinFecha + " As FCierre    ");
    l("FROM (expedien INNER JOIN ");
    l("(linexp INNER JOIN Empleados ON ");
    l("linexp.Lin_cage = Empleados.Emp_Cod) ON expedien.Exp_num = linexp.Exp_num) ");
    l("INNER JOIN (clientes " + ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
      ") ON expedien.Exp_cli = clientes.Cli_cod ");
    l("WHERE linexp.Lin_tasa <>0 and ");
    if (unDia) {
      l("linexp.Lin_lfec =" + dia + "  ");
    } else {
      l("linexp.Lin_lfec >=" + dia + " And ");
      l("linexp.Lin_lfec <=" + fin + " And ");
      l("Empleados.Emp_Cta Not Like '572%' AND ");
      l("linexp.Lin_cage >= " + eIni + " AND ");
      l("linexp.Lin_cage <= " + eFin + " ");
    }
  }
  // The payments on account that employees took.
  l("  Union ALL ");
  l("SELECT DISTINCT 0 as MLin, ent_lin AS Caj_Cod, Ent_Fecha AS Caj_Fecha,ent_cemp AS Caj_age, ");
  l("emp_nom As Age_nom, ");
  l("CASE WHEN [Ent_Ope] = 'P' THEN 'PAGO  DUDEREA ' ELSE ");
  l("CASE WHEN [Ent_Exp] <> 0 THEN 'ENTREGA A CUENTA EXPEDIENTE ' ELSE ");
  l("CASE WHEN ent_fac <> 0 THEN 'COBRO DUDEREA ' ELSE ");
  l("CASE WHEN Ent_NAlb <> 0 THEN 'COBRO ALBARAN' ELSE ");
  l("'ENTREGA A CUENTA CLIENTE ' END END END END AS Caj_des,");
  l("CASE WHEN [Ent_Ope] = 'P' THEN 0 else ent_importe END AS Caj_debe, ");
  l("CASE WHEN [Ent_Ope] = 'P' THEN ent_importe else 0 END AS Caj_Haber, Ent_Exp AS Caj_Exp, Ent_ET AS Caj_ET, ");
  l("'N' AS Caj_Conta, '0' AS Caj_CtaCtb, 0 AS Caj_Estado," +
    ComunF::NombreCompletoSql(QStringLiteral("Exp_Cli"), QStringLiteral("d2")) + ", ");
  l("CASE WHEN [Ent_Exp] <> 0 THEN  cast([Ent_Exp] as nvarchar(20)) ELSE '0' END AS exp_ref,");
  l("CASE WHEN [ent_exp] <> 0 THEN 'E' ELSE ");
  l("CASE WHEN ent_fac <> 0 THEN 'F' ELSE ");
  l("CASE WHEN ent_NAlb <> 0 THEN 'B' ELSE ");
  l("CASE WHEN [Ent_Ope] = 'P' THEN 'P' ELSE 'C' END END END END AS CEm_Oper, ");
  l("Ent_FacSer,Ent_FacEjer,Ent_Fac, ");
  l("Case when ent_Nalb <> 0 then Ent_NAlb else 0 end as NAlb, ");
  l("CASE WHEN ent_exp = 0 AND ent_fac <> 0 THEN ent_fac ELSE ");
  l("0 END AS CEm_Fac, " + kSinFecha + " As FCierre  ");
  l("FROM ((Entregas INNER JOIN Empleados ON Entregas.ent_cemp = Empleados.Emp_Cod) LEFT JOIN ");
  l("cabfac ON Entregas.Ent_Fac = cabfac.Fac_cod and entregas.ent_Facser = cabfac.serie and ");
  l("entregas.ent_facejer = cabfac.ejer) LEFT JOIN expedien ON ");
  l("Entregas.Ent_Exp = expedien.Exp_num ");
  l("LEFT JOIN (clientes " + ComunF::JoinDirConSql(QStringLiteral("d2"), QStringLiteral("C")) +
    ") ON Entregas.Ent_Cli = clientes.Cli_cod ");
  l("WHERE ");
  if (unDia) {
    l(" Entregas.Ent_Fecha =" + dia + " ");
  } else {
    l("Entregas.Ent_Caja = 'S' AND Entregas.Ent_ET <> 'B' And Entregas.Ent_ET <> 'J' AND  ");
    l(" Entregas.Ent_Fecha >=" + dia + " And ");
    l(" Entregas.Ent_Fecha <=" + fin + " ");
    l(" And isnull(Entregas.Ent_Exp,0) = 0 ");
    l(" AND Ent_CEmp >=" + eIni + " AND Ent_CEmp <=" + eFin + " ");
  }
  // The advances on account of case files.
  if (!unDia && MMain::EntregaCuentaACaja) {
    l("  Union ALL ");
    l("SELECT 0 as MLin, Ent_lin AS Caj_Cod, Ent_Fecha AS Caj_Fecha, Ent_CEmp AS Caj_age, Emp_Nom AS Age_nom, ");
    l("'ENTREGA A CUENTA EXPEDIENTE' AS Caj_des, Ent_Importe AS Caj_debe, 0 AS Caj_Haber, ");
    l("Ent_Exp AS Caj_Exp, Ent_ET AS Caj_ET, 'N' AS Caj_Conta, '0' AS Caj_CtaCtb, ");
    l(" 0 AS Caj_Estado, " + ComunF::NombreCompletoSql(QStringLiteral("Exp_Cli"), QString()) +
      ", expedien.Exp_ref,Ent_Ope, ");
    l("Ent_FacSer,Ent_FacEjer,Ent_Fac ");
    l(",0 as NAlb, Ent_Fac as CEm_Fac, " + kSinFecha + " As FCierre  ");
    // The nested joins as both engines read them: the case file, its
    // payments with their employee, and its client.
    l("FROM (expedien INNER JOIN (Entregas INNER JOIN Empleados ON ");
    l("Entregas.Ent_CEmp = Empleados.Emp_Cod) ON expedien.Exp_num = Entregas.Ent_Exp) ");
    l("INNER JOIN (clientes " + ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
      ") ON expedien.Exp_cli = clientes.Cli_cod ");
    l("WHERE ");
    l("Ent_Fecha >=" + dia + " AND Ent_Fecha <=" + fin + " AND ");
    l("(Ent_ET = 'E' OR Ent_ET = 'T') AND Ent_CEmp >=" + eIni + " AND Ent_CEmp <=" + eFin + " ");
  }
  l(") Todo ");
  l(" Where 1=1 ");
  if (orden > 0 && orden < 15)
    s += " ORDER BY " + QString::fromLatin1(kColumnas[orden].campo);
  else
    s += QStringLiteral(" ORDER BY 3 desc, 1,2");
  return s;
}

// ---- the list --------------------------------------------------------------------------

void FrmCajaLogica::Carga() {
  txtFInicio = txtFFin = QDate::currentDate();
  txtEmpIni = QStringLiteral("1");
  txtEmpFin = QStringLiteral("999");
  EjerCobroFac = QStringLiteral("0");
  try {
    CargaGrid(0);
  } catch (const db::Error& e) {
    if (e.number() == db::kErrObjectMissing)
      seam::message(QStringLiteral("La Empresa está sin actualizar. \nPara un buen funcionamiento Actualice la "
                                   "empresa antes de continuar \n\nEn la pantalla de Inicio de sesión \n==> Elija "
                                   "Utilidades y Actualizar Empresa"),
                    16, MMain::TituloAplicacion);
    else
      seam::message(db::UserText(e));
  }
}

void FrmCajaLogica::CargaGrid(int orden) {
  sql_ = CargaCaja(txtFInicio, txtFFin, txtEmpIni, txtEmpFin, orden, false);
  filas_ = *c_.query(sql_);
  calculaTotales();
  actual_ = filas() > 0 ? 0 : -1;
  compruebaFechaCierre();
}

void FrmCajaLogica::TomaFilas(const db::Recordset& nuevas) {
  filas_ = nuevas;
  calculaTotales();
  actual_ = filas() > 0 ? 0 : -1;
}

void FrmCajaLogica::calculaTotales() {
  txtSDebe = txtSHaber = 0;
  const int debe = filas_.fieldIndex(QStringLiteral("Caj_debe"));
  const int haber = filas_.fieldIndex(QStringLiteral("Caj_haber"));
  for (long i = 0; i < filas_.rowCount(); ++i) {
    txtSDebe += numero(filas_.cell(i, debe));
    txtSHaber += numero(filas_.cell(i, haber));
  }
  txtSaldo = txtSDebe - txtSHaber;
}

void FrmCajaLogica::compruebaFechaCierre() {
  vPreviaActivo = c_.query("SELECT FCierre FROM Caja WHERE FCierre = ?" + db::limit(1),
                           {QDateTime(txtFInicio, QTime(0, 0))})
                      ->eof();
}

bool FrmCajaLogica::diaCerrado(const QDate& dia) const {
  return !c_.query("SELECT Caj_cod FROM Caja WHERE FCierre = ?" + db::limit(1), {QDateTime(dia, QTime(0, 0))})->eof();
}

void FrmCajaLogica::avisaDiaCerrado(const QDate& dia) const {
  ModMsgBox::MuestraMensaje("No se pueden insertar apuntes con Fecha: " + fechaTexto(dia) + ".\n" +
                                QStringLiteral("Tiene el cierre hecho."),
                            64, MMain::TituloAplicacion);
}

std::optional<double> FrmCajaLogica::ImporteDeCaja(double importe, const QString& lado) {
  const double redondeado = TorRCom::Redondea(importe, 2);
  // The number boxes and the columns of the amounts take 9 whole digits.
  if (!std::isfinite(redondeado) || std::fabs(redondeado) >= 1e9) {
    seam::message(" El importe del " + lado + QString::fromUtf8(" no puede tener más de 9 cifras enteras."), 16,
                  MMain::TituloAplicacion);
    return std::nullopt;
  }
  return redondeado;
}

void FrmCajaLogica::setActual(int fila) { actual_ = fila >= 0 && fila < filas() ? fila : -1; }

QVariant FrmCajaLogica::valor(const QString& campo) const {
  const int i = filas_.fieldIndex(campo);
  if (actual_ < 0 || i < 0) return {};
  return filas_.cell(actual_, i);
}

bool FrmCajaLogica::EsCierre(int fila) const {
  const int i = filas_.fieldIndex(QStringLiteral("Ent_Ope"));
  if (fila < 0 || fila >= filas() || i < 0) return false;
  const QString o = texto(filas_.cell(fila, i));
  return o == "C" || o == "A";
}

void FrmCajaLogica::MensajeFila(bool foco) {
  colorMensaje = kRojo;
  const double nexp = numero(valor(QStringLiteral("Caj_Exp")));
  if (nexp > 0) {
    Lblmensa = kDeExpediente;
  } else if (nexp < 0) {
    Lblmensa = kDeCajaEmpresa;
  } else {
    colorMensaje = kAzul;
    Lblmensa = kAyudaGrid + (foco ? QStringLiteral("F2: Filtros ") : QStringLiteral("F2: Establecer Filtros "));
  }
}

void FrmCajaLogica::reposiciona(const QString& campo, const QVariant& v) {
  const int i = filas_.fieldIndex(campo);
  for (long f = 0; i >= 0 && f < filas_.rowCount(); ++f)
    if (numero(filas_.cell(f, i)) == v.toDouble()) {
      actual_ = int(f);
      return;
    }
}

// ---- the entry line ----------------------------------------------------------------------------

void FrmCajaLogica::limpiaEntrada() {
  Txtfec.clear();
  Txtcodage.clear();
  Txtage.clear();
  txtOper.clear();
  Txtcon.clear();
  txtET = QStringLiteral("E");
  Txtdebe.clear();
  Txthaber.clear();
  txtConta = QStringLiteral("N");
  txtCtaCtb.clear();
}

void FrmCajaLogica::cargaEntrada() {
  Txtfec = fechaTexto(TorRCom::FechaNoNula(valor(QStringLiteral("Caj_fecha"))).date());
  Txtcodage = texto(valor(QStringLiteral("Caj_age")));
  Txtage = texto(valor(QStringLiteral("Age_nom")));
  txtOper = texto(valor(QStringLiteral("Ent_Ope")));
  Txtcon = texto(valor(QStringLiteral("Caj_des")));
  txtET = texto(valor(QStringLiteral("Caj_ET")));
  Txtdebe = QString::number(numero(valor(QStringLiteral("Caj_debe"))), 'f', 2);
  Txthaber = QString::number(numero(valor(QStringLiteral("Caj_haber"))), 'f', 2);
  txtConta = texto(valor(QStringLiteral("Caj_Conta")));
  txtCtaCtb = texto(valor(QStringLiteral("Caj_CtaCtb")));
  apunteLeido_.clear();
  for (const char* c : {"Caj_fecha", "Caj_age", "Caj_des", "Caj_debe", "Caj_haber", "Caj_ET", "Caj_Conta", "Caj_CtaCtb"})
    apunteLeido_.emplace_back(QString::fromLatin1(c), valor(QString::fromLatin1(c)));
}

void FrmCajaLogica::Anadir() {
  anadiendo = true;
  colorMensaje = kAzul;
  CambiaModo('A');
}

bool FrmCajaLogica::Modificar(int seleccionadas) {
  if (actual_ < 0) return false;
  static const QMap<QString, QString> motivos = {
      {"F", QStringLiteral("Se trata del Cobro de una Duderea")},
      {"P", QStringLiteral("Se trata del Pago de una Duderea")},
      {"B", QStringLiteral("Se trata del Cobro de un Albarán")},
      {"A", QStringLiteral("Se trata del apunte de apertura")},
      {"T", QStringLiteral("Se trata del apunte de Traspaso")},
      {"C", QStringLiteral("Se trata del apunte de Cierre")}};
  const QString ope = texto(valor(QStringLiteral("Ent_Ope")));
  if (motivos.contains(ope)) {
    Lblmensa = motivos.value(ope);
    return false;
  }
  if (seleccionadas > 1 || numero(valor(QStringLiteral("Caj_Exp"))) != 0) {
    if (seleccionadas < 2)
      MotivoNoModificable();
    else
      seam::message(QStringLiteral("Seleccione una sola linea para Modificar"), 64, MMain::TituloAplicacion);
    return false;
  }
  anadiendo = false;
  CambiaModo('M');
  return true;
}

void FrmCajaLogica::MotivoNoModificable() {
  colorMensaje = kRojo;
  const double nexp = numero(valor(QStringLiteral("Caj_Exp")));
  if (nexp > 0) Lblmensa = kDeExpediente;
  else if (nexp < 0) Lblmensa = kDeCajaEmpresa;
}

void FrmCajaLogica::CambiaModo(QChar modo) {
  Foco.clear();
  if (modo == 'B') {
    modo_ = Modo::Browse;
    vPreviaActivo = true;
    return;
  }
  modo_ = modo == 'A' ? Modo::Anadir : Modo::Modificar;
  if (modo == 'A') limpiaEntrada();
  else cargaEntrada();
  Foco = QStringLiteral("Txtfec");
}

bool FrmCajaLogica::ValidaApunte(const QString& campo, bool completo) {
  const QString n = campo.toUpper();
  Foco.clear();
  auto falla = [this](const char* f) {
    Foco = QString::fromLatin1(f);
    return false;
  };
  if (n == "TXTFEC" || completo) {
    const QDate f = leeFecha(Txtfec);
    if (!f.isValid()) {
      ModMsgBox::MuestraMensaje(QStringLiteral("Teclee la Fecha"), 64, MMain::TituloAplicacion);
      return falla("Txtfec");
    }
    if (diaCerrado(f)) {
      avisaDiaCerrado(f);
      return falla("Txtfec");
    }
  }
  if ((n == "TXTCODAGE" || completo) && Txtcodage.trimmed().isEmpty()) return falla("Txtcodage");
  if ((n == "TXTCON" || completo) && Txtcon.trimmed().size() < 4) return falla("Txtcon");
  if (completo) {
    QString mensaje;
    txtCtaCtb = ModExpe::ExpandeCuenta(txtCtaCtb.trimmed(), DigitosCuenta, mensaje);
    if (!mensaje.isEmpty()) {
      seam::message(mensaje, 64, MMain::TituloAplicacion);
      return falla("txtCtaCtb");
    }
    if (txtCtaCtb.contains('.')) {
      seam::message(QStringLiteral("La Cuenta es incorrecta"), 64, MMain::TituloAplicacion);
      return falla("txtCtaCtb");
    }
  }
  if ((n == "TXTDEBE" || completo) && !leeImporte(Txtdebe)) {
    seam::message(QStringLiteral(" Sólo se pueden Introducir Valores Numéricos en el Debe."), 16,
                  MMain::TituloAplicacion);
    return falla("Txtdebe");
  }
  if ((n == "TXTHABER" || completo) && !leeImporte(Txthaber)) {
    seam::message(QStringLiteral(" Sólo se pueden Introducir Valores Numéricos en el Haber."), 16,
                  MMain::TituloAplicacion);
    return falla("Txthaber");
  }
  if (!completo) return true;
  const double debe = *leeImporte(Txtdebe);
  const double haber = *leeImporte(Txthaber);
  if (!ImporteDeCaja(debe, QStringLiteral("Debe"))) return falla("Txtdebe");
  if (!ImporteDeCaja(haber, QStringLiteral("Haber"))) return falla("Txthaber");
  if (debe == 0 && haber == 0) {
    seam::message(QStringLiteral(" El debe y el haber no pueden ser los dos 0. "), 16, MMain::TituloAplicacion);
    return falla("Txtdebe");
  }
  if (debe > 0 && haber > 0) {
    seam::message(QStringLiteral(" El debe y el haber no pueden tener saldo los dos. "), 16, MMain::TituloAplicacion);
    return falla("Txtdebe");
  }
  if (txtConta.trimmed().toUpper() == "S" && txtCtaCtb.trimmed() == "0") {
    seam::message(QStringLiteral(" Es necesaria la cuenta contable si quiere contabilizar el apunte"), 16,
                  MMain::TituloAplicacion);
    txtCtaCtb.clear();
    return falla("txtCtaCtb");
  }
  return true;
}

bool FrmCajaLogica::GrabaApunte() {
  if (!ValidaApunte(QStringLiteral("txtcodage"), true)) return false;
  const bool nuevo = modo_ == Modo::Anadir;
  std::int32_t codigo = 0;
  bool escrito = false;
  try {
    const QDate fecha = leeFecha(Txtfec);
    const std::int32_t empleado = std::int32_t(TorRCom::LeeCodigo(Txtcodage).value_or(0));
    const double debe = *leeImporte(Txtdebe);
    const double haber = *leeImporte(Txthaber);
    const QString et = txtET.trimmed().toUpper();
    const QString conta = txtConta.trimmed().toUpper();
    const QString des = Txtcon.left(50);
    const QString cta = txtCtaCtb.trimmed();
    if (nuevo) {
      anadiendo = false;
      const bool espejo = des.left(5).toUpper() == "CAJA " && haber != 0 &&
                          seam::message(QStringLiteral("Es un apunte en la caja de la Empresa"), 4 + 64,
                                        MMain::TituloAplicacion) == seam::Yes;
      db::Transaction t(c_);
      // The day is read again under the lock the close takes: a close made
      // by another workstation since the line was checked refuses it.
      c_.lockNumbering(QStringLiteral("Caja"));
      if (diaCerrado(fecha)) {
        t.rollback();
        avisaDiaCerrado(fecha);
        Foco = QStringLiteral("Txtfec");
        return false;
      }
      if (espejo) {
        const std::int32_t cem =
            ModSQL::SiguienteCodigo(c_, QStringLiteral("CajaEmp"), QStringLiteral("CEm_cod"), QString()).toInt();
        c_.execute("INSERT INTO CajaEmp (CEm_cod, CEm_fecha, CEm_Oper, CEm_Fac, CEm_Exp, CEm_des, CEm_CodCli, "
                   "CEm_CodEm, CEm_Nombre, CEm_debe, CEm_haber, CEm_ET, CEm_Conta, CEm_Estado, CEm_CtaCtb) "
                   "VALUES (?, ?, ' ', 0, 0, ?, 0, ?, ?, ?, 0, ?, ?, 0, ?)",
                   {cem, fecha, des, empleado, Txtage.left(50), TorRCom::Redondea(haber, 2), et, conta, cta});
      }
      codigo = ModSQL::SiguienteCodigo(c_, QStringLiteral("Caja"), QStringLiteral("Caj_cod"), QString()).toInt();
      c_.execute("INSERT INTO Caja (Caj_cod, Caj_fecha, Caj_age, Caj_des, Caj_debe, Caj_haber, Caj_ET, Caj_Conta, "
                 "Caj_CtaCtb) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {codigo, fecha, empleado, des, TorRCom::Redondea(debe, 2), TorRCom::Redondea(haber, 2), et, conta,
                  cta});
      t.commit();
      escrito = true;
    } else {
      codigo = std::int32_t(numero(valor(QStringLiteral("MLin"))));
      // Under the close's lock, neither the line's day nor the day it moves
      // to may have been closed meanwhile.
      db::Transaction t(c_);
      c_.lockNumbering(QStringLiteral("Caja"));
      auto rs = c_.query("SELECT Caj_fecha FROM Caja WHERE Caj_cod = ?", {codigo});
      if (!rs->eof()) {
        const QDate antes = TorRCom::FechaNoNula(rs->value(0)).date();
        const QDate cerrado = diaCerrado(antes) ? antes : diaCerrado(fecha) ? fecha : QDate();
        if (cerrado.isValid()) {
          t.rollback();
          avisaDiaCerrado(cerrado);
          Foco = QStringLiteral("Txtfec");
          return false;
        }
        // Only what this desk changed since the list showed the line is
        // written; a field another desk changed meanwhile where this one
        // changed too refuses the save and what was typed stays.
        const db::Record editada{{QStringLiteral("Caj_fecha"), fecha},
                                 {QStringLiteral("Caj_age"), empleado},
                                 {QStringLiteral("Caj_des"), des},
                                 {QStringLiteral("Caj_debe"), TorRCom::Redondea(debe, 2)},
                                 {QStringLiteral("Caj_haber"), TorRCom::Redondea(haber, 2)},
                                 {QStringLiteral("Caj_ET"), et},
                                 {QStringLiteral("Caj_Conta"), conta},
                                 {QStringLiteral("Caj_CtaCtb"), cta}};
        const db::RecordSave r =
            db::saveRecord(c_, {QStringLiteral("Caja"), QStringLiteral("Caj_cod = ?"), {codigo}}, apunteLeido_, editada);
        if (r.outcome == db::RecordSave::Conflict) {
          t.rollback();
          seam::message(db::textoModificadoPorOtro(
                            "La línea de caja " + QString::number(codigo),
                            db::captionsOf(r.conflicts, {{"Caj_fecha", "Fecha"}, {"Caj_age", "Agente"},
                                                         {"Caj_des", "Concepto"}, {"Caj_debe", "Debe"},
                                                         {"Caj_haber", "Haber"}, {"Caj_ET", "T/E"},
                                                         {"Caj_Conta", "C"}, {"Caj_CtaCtb", "Cta Ctb"}})),
                        16,
                        MMain::TituloAplicacion);
          return false;
        }
        escrito = r.outcome != db::RecordSave::Missing;
      }
      t.commit();
      if (!escrito)
        seam::message(QStringLiteral("La línea ya no existe: se ha eliminado desde otro puesto."), 16,
                      MMain::TituloAplicacion);
    }
    CodigoActual = codigo;
    CargaGrid(0);
    reposiciona(QStringLiteral("MLin"), codigo);
  } catch (const std::exception& e) {
    seam::message(errorTexto(e), 16, MMain::TituloAplicacion);
  }
  CambiaModo('B');
  return escrito;
}

QString FrmCajaLogica::CuentaCliente(db::Connection& c, const QString& t) {
  const QString letra = t.left(1).toUpper();
  const std::int32_t n = std::int32_t(t.mid(1).trimmed().toDouble());
  db::RecordsetPtr rs;
  if (letra == "F")
    rs = c.query("SELECT clientes.Cli_ccta FROM clientes INNER JOIN zerorivu ON clientes.Cli_cod = zerorivu.Cli_cod "
                 "WHERE zerorivu.Fac_cod = ?",
                 {n});
  else if (letra == "C")
    rs = c.query("SELECT Cli_ccta FROM clientes WHERE Cli_cod = ?", {n});
  else
    return t;
  if (rs->eof()) return {};
  return TorRCom::TextoNoNulo(rs->value(0)).trimmed();
}

bool FrmCajaLogica::EnterFecha() { return ValidaApunte(QStringLiteral("txtFec"), false); }

bool FrmCajaLogica::EnterEmpleado() {
  QString nombre;
  const QString cod = EligeEmpleado ? EligeEmpleado(Txtcodage, nombre) : Txtcodage.trimmed();
  if (cod.isEmpty()) {
    Txtcodage = QStringLiteral("0");
    Foco = QStringLiteral("Txtcodage");
    return false;
  }
  Txtcodage = cod;
  Txtage = nombre;
  return true;
}

bool FrmCajaLogica::EnterDescripcion() {
  if (Txtcon.trimmed().size() >= 4) {
    Foco = QStringLiteral("txtET");
    return false;
  }
  const QString cod = EligeConceptoExpediente ? EligeConceptoExpediente(Txtcon) : QString();
  if (cod.trimmed().toDouble() <= 0) {
    Txtcon.clear();
    Foco = QStringLiteral("Txtcon");
    return false;
  }
  auto rs = c_.query("SELECT CExp_cod, CExp_des, CExp_Tasa, CExp_Imp, CExp_ctaimp, CExp_ctatasa FROM Conceexp "
                     "WHERE cexp_cod = ?",
                     {std::int32_t(cod.trimmed().toDouble())});
  Foco = QStringLiteral("Txtcon");
  if (rs->eof()) return false;
  Txtcon = texto(rs->value("CExp_des"));
  const double tasa = numero(rs->value("CExp_Tasa"));
  const double imp = numero(rs->value("CExp_Imp"));
  Txthaber = QString::number(tasa == 0 ? imp : tasa, 'f', 2);
  txtCtaCtb = texto(rs->value(tasa == 0 ? "CExp_ctaimp" : "CExp_ctatasa"));
  txtConta = txtCtaCtb == "0" ? QStringLiteral("N") : QStringLiteral("S");
  Foco = QStringLiteral("txtET");
  return false;
}

bool FrmCajaLogica::EnterConta() {
  const QString c = txtConta.trimmed().toUpper();
  if (c == "N" || c.isEmpty()) {
    txtConta = QStringLiteral("N");
    txtCtaCtb = QStringLiteral("0");
    GrabaApunte();
    return false;
  }
  return true;
}

bool FrmCajaLogica::EnterCuenta() {
  const QString t = txtCtaCtb.trimmed();
  if (!t.isEmpty() && !t[0].isDigit()) {
    txtCtaCtb = CuentaCliente(c_, t);
    return false;
  }
  QString mensaje;
  txtCtaCtb = ModExpe::ExpandeCuenta(t, DigitosCuenta, mensaje);
  if (!mensaje.isEmpty()) {
    seam::message(mensaje, 64, MMain::TituloAplicacion);
    return false;
  }
  if (txtCtaCtb.contains('.')) {
    seam::message(QStringLiteral("La Cuenta es incorrecta"), 64, MMain::TituloAplicacion);
    return false;
  }
  GrabaApunte();
  return false;
}

void FrmCajaLogica::F2Empleado() {
  if (!Txtage.trimmed().isEmpty()) return;
  Txtcodage = ModSQL::SiguienteCodigo(c_, QStringLiteral("Empleados"), QStringLiteral("Emp_cod"), QString());
}

void FrmCajaLogica::F2Descripcion() {
  if (!Txtcon.isEmpty()) return;
  Txtcon = ModSQL::SiguienteCodigo(c_, QStringLiteral("conceexp"), QStringLiteral("Cexp_cod"), QString());
}

bool FrmCajaLogica::SalidaOperacion() {
  const QString o = txtOper.trimmed().toUpper();
  if (o == "A" || o == "C" || o == "E" || o == "F") {
    txtOper.clear();
    return true;
  }
  return false;
}

// ---- collections and payments --------------------------------------------------------------

bool FrmCajaLogica::CobroPagoDuderea() {
  const QString oper = txtOper.trimmed().toUpper();
  if (oper.isEmpty() || !QStringLiteral("FP").contains(oper)) return true;
  const std::int32_t empleado = std::int32_t(TorRCom::LeeCodigo(Txtcodage).value_or(0));
  // A payment is the company cash book's row of an employee: without one
  // nothing could be written, so say it before the dialog is filled in.
  if (oper == "P" && Txtcodage.trimmed().isEmpty()) {
    seam::message(QStringLiteral("Teclee el empleado que hace el pago antes de elegir la duderea."), 64,
                  MMain::TituloAplicacion);
    Foco = QStringLiteral("Txtcodage");
    return false;
  }
  txtCtaCtb = QStringLiteral("0");
  Dialogo d;
  if (DialogoOperacion) d = DialogoOperacion(oper, EjerCobroFac, UltimaFormaPago, QStringLiteral("PAGO DUDEREA"));
  std::int32_t nuevo = 0;
  QString campo;
  if (d.Tag.trimmed().toInt() != 0 || d.Tag.trimmed().isEmpty()) {
    UltimaFormaPago.clear();
    Foco = QStringLiteral("txtOper");
  } else {
    // Every value the rows need is read first: one that is not a number
    // refuses the operation, and nothing is written.
    auto refusa = [&](const QString& etiqueta, const QString& v) {
      seam::message("No se ha grabado la operación: " + etiqueta + " \"" + v + "\" no es un número.", 64,
                    MMain::TituloAplicacion);
      return false;
    };
    try {
      const QDate fecha = leeFecha(Txtfec).isValid() ? leeFecha(Txtfec) : QDate::currentDate();
      if (oper == "P") {
        const auto prov = leeEntero(d.txtProveedor);
        if (!prov) return refusa(QStringLiteral("el proveedor"), d.txtProveedor);
        const auto importe = ImporteDeCaja(d.txtImp, QStringLiteral("Haber"));
        if (!importe) {
          Foco = QStringLiteral("txtOper");
          return false;
        }
        EjerCobroFac = d.EjerCobroFac;
        Txtcon = d.Txtcon;
        Txthaber = QString::number(*importe, 'f', 2);
        txtET = d.txtET;
        UltimaFormaPago = d.txtET;
        db::Transaction t(c_);
        nuevo = ModSQL::SiguienteCodigo(c_, QStringLiteral("CajaEmp"), QStringLiteral("CEm_cod"), QString()).toInt();
        c_.execute("INSERT INTO CajaEmp (CEm_cod, CEm_fecha, CEm_Oper, CEm_Fac, CEm_Exp, CEm_des, CEm_CodCli, "
                   "CEm_CodEm, CEm_Nombre, CEm_debe, CEm_haber, CEm_ET, CEm_Conta, CEm_Estado, CEm_CtaCtb, "
                   "Cem_facpag) VALUES (?, ?, ' ', 0, 0, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, ?)",
                   {nuevo, fecha, d.Txtcon.left(50), *prov, empleado, Txtage.left(50), *importe, d.txtET,
                    txtConta.trimmed().toUpper(), txtCtaCtb, d.txtFacPago});
        t.commit();
        campo = QStringLiteral("P");
      } else {
        const auto fac = leeEntero(d.TxtNfac);
        if (!fac) return refusa(QStringLiteral("el número de duderea"), d.TxtNfac);
        const auto cli = leeEntero(d.Txtcli);
        if (!cli) return refusa(QStringLiteral("el cliente"), d.Txtcli);
        EjerCobroFac = d.EjerCobroFac;
        Txtcon = d.Txtcon;
        Txthaber = QString::number(d.txtImp, 'f', 2);
        txtET = d.txtET;
        UltimaFormaPago = d.txtET;
        Entregas::Entrega e;
        e.FacSer = d.Txtser;
        e.FacEjer = d.Ejercicio;
        e.Fac = *fac;
        e.Cli = *cli;
        e.Importe = TorRCom::Redondea(d.txtImp, 2);
        e.Fecha = fecha;
        e.Caja = QStringLiteral("S");
        e.CtaCtb = QStringLiteral("0");
        e.ET = d.txtET;
        e.CEmp = empleado;
        e.Ope = QStringLiteral("F");
        const bool pagada = Entregas::CobraFactura(c_, e, d.ImpFac);
        nuevo = e.Lin;
        campo = QStringLiteral("F");
        seam::message(pagada ? QStringLiteral("El pago ha sido efectuado")
                             : QStringLiteral("El importe ingresado no es igual al de la Fra, Se ha efectuado una "
                                              "entrega a Cta. "),
                      64, MMain::TituloAplicacion);
      }
      txtET = QStringLiteral("E");
      txtConta = QStringLiteral("N");
      txtCtaCtb = QStringLiteral("0");
    } catch (const std::exception& e) {
      seam::message(errorTexto(e), 64, MMain::TituloAplicacion);
      return false;
    }
  }
  CargaGrid(0);
  // The new row: the payment on account ("F") or the company cash line ("P").
  const int cod = filas_.fieldIndex(QStringLiteral("Caj_cod"));
  const int ope = filas_.fieldIndex(QStringLiteral("Ent_Ope"));
  const int mlin = filas_.fieldIndex(QStringLiteral("MLin"));
  for (long f = 0; !campo.isEmpty() && f < filas_.rowCount(); ++f)
    if (numero(filas_.cell(f, mlin)) == 0 && numero(filas_.cell(f, cod)) == nuevo &&
        texto(filas_.cell(f, ope)) == campo) {
      actual_ = int(f);
      break;
    }
  CambiaModo('B');
  return false;
}

// ---- deletion --------------------------------------------------------------------------------------

bool FrmCajaLogica::Borra(int seleccionadas) {
  if (actual_ < 0) return false;
  if (seleccionadas > 1) {
    seam::message(QStringLiteral("Seleccione una sola linea para Borrar"), 64, MMain::TituloAplicacion);
    return false;
  }
  const double nexp = numero(valor(QStringLiteral("Caj_Exp")));
  if (nexp > 0) {
    MotivoNoModificable();
    return false;
  }
  // The origin of the row: MLin is not 0 only for rows of Caja, Caj_Exp -1
  // only for rows of the company cash book. Of the other origins only the
  // supplier payments and the invoice collections are deleted here, each in
  // its own table.
  const bool deCaja = numero(valor(QStringLiteral("MLin"))) != 0;
  const QString ope = texto(valor(QStringLiteral("Ent_Ope")));
  if (!deCaja && nexp < 0 && ope != "P") {
    MotivoNoModificable();
    return false;
  }
  if (!deCaja && nexp == 0 && ope != "F") {
    colorMensaje = kRojo;
    Lblmensa = QStringLiteral("La línea no se puede Borrar, es una entrega a cuenta: bórrela desde sus entregas");
    return false;
  }
  if (modo_ != Modo::Browse) return false;
  if (seam::message(QStringLiteral(" ¿ Está Seguro de Eliminar La línea de Caja Actual ?"), 4 + 16 + 256,
                    MMain::TituloAplicacion) != seam::Yes)
    return false;
  const QDate dia = TorRCom::FechaNoNula(valor(QStringLiteral("caj_fecha"))).date();
  CodigoActual = std::int32_t(numero(valor(QStringLiteral("caj_cod"))));
  bool borrado = false;
  const auto generadoPorElCierre = [] {
    ModMsgBox::MuestraMensaje(QStringLiteral("No se puede borrar el apunte. Se genera automáticamente con el cierre.\n"
                                             "Debe borrar antes el cierre."),
                              64, MMain::TituloAplicacion);
  };
  if (deCaja && ope == "A") {
    generadoPorElCierre();
  } else if (deCaja && (ope == "C" || ope == "T")) {
    // The close of the day goes through its closing row; a close that took
    // all the cash and cheques out wrote transfers alone, and goes through
    // any of them.
    const QDateTime d(dia, QTime(0, 0));
    db::Transaction t(c_);
    c_.lockNumbering(QStringLiteral("Caja"));
    if (ope == "T" &&
        !c_.query("SELECT Caj_cod FROM Caja WHERE Caj_Oper = 'C' AND Caj_Fecha = ?" + db::limit(1), {d})->eof()) {
      t.rollback();
      generadoPorElCierre();
    } else {
      c_.execute("DELETE FROM Caja WHERE Caj_Oper = 'C' AND Caj_Fecha = ?", {d});
      c_.execute("DELETE FROM Caja WHERE Caj_Oper = 'T' AND Caj_Fecha = ?", {d});
      c_.execute("DELETE FROM Caja WHERE Caj_Oper = 'A' AND FCierre = ?", {d});
      // The day is open again: its other rows lose the close date.
      c_.execute("UPDATE Caja SET FCierre = NULL WHERE FCierre = ?", {d});
      t.commit();
      borrado = true;
    }
  } else if (deCaja) {
    borrado = c_.execute("DELETE FROM Caja WHERE Caj_cod = ?", {CodigoActual}) > 0;
  } else if (ope == "P") {
    borrado = c_.execute("DELETE FROM CajaEmp WHERE Cem_cod = ?", {CodigoActual}) > 0;
  } else {
    const std::int32_t fac = std::int32_t(numero(valor(QStringLiteral("ent_Fac"))));
    const QString serie = texto(valor(QStringLiteral("Cem_FacSerie")));
    const auto ejer = std::int16_t(numero(valor(QStringLiteral("Cem_FacEjer"))));
    borrado = Entregas::BorraCobroFactura(c_, CodigoActual, fac, serie, ejer);
  }
  CargaGrid(0);
  const int i = filas_.fieldIndex(QStringLiteral("caj_fecha"));
  for (long f = 0; i >= 0 && f < filas_.rowCount(); ++f)
    if (TorRCom::FechaNoNula(filas_.cell(f, i)).date() >= dia) {
      actual_ = int(f);
      break;
    }
  return borrado;
}

// ---- listing, print, balance ---------------------------------------------------------------------------

QString FrmCajaLogica::TablaListado() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("LisCajaAgentes")); }

bool FrmCajaLogica::ImprimeListadoCaja(const QString& pdf, QWidget* padre) {
  const QString tabla = TablaListado();
  ModSQL::BorraTablaConexion(tabla, c_);
  const QString sql = CargaCaja(txtFInicio, txtFFin, txtEmpIni, txtEmpFin, 0, false);
  QString cuerpo = sql.left(sql.indexOf(QStringLiteral("Where 1=1"), 0, Qt::CaseSensitive));
  const QString condiciones = CondicionesFiltro ? CondicionesFiltro(sql) : QString();
  if (!condiciones.isEmpty()) cuerpo += " Where " + condiciones;
  c_.execute(db::createTableAs(tabla, "SELECT * FROM ( " + cuerpo + ") c"));
  auto& n = MICrystal::NombresFormulas;
  auto& v = MICrystal::ValoresFormulas;
  n.reset();
  v.reset();
  auto formula = [&](const char* nombre, const QString& valor) {
    TorRCom::AnadeAVector(n, QString::fromLatin1(nombre));
    TorRCom::AnadeAVector(v, valor);
  };
  // The totals go as numbers: the layout gives them their mask and draws
  // them smaller when they do not fit, never cut.
  formula("TotalDebe", QString::number(txtSDebe, 'f', 2));
  formula("TotalHaber", QString::number(txtSHaber, 'f', 2));
  formula("TotalSaldo", QString::number(txtSaldo, 'f', 2));
  formula("FecIni", fechaTexto(txtFInicio));
  formula("FecFin", fechaTexto(txtFFin));
  formula("EmpIni", txtEmpIni);
  formula("EmpFin", txtEmpFin);
  formula("Empresa", MMain::NomEmpresa30);
  if (!pdf.isEmpty())
    return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, QStringLiteral("LisCajaAgentes.rpt"), QString(),
                                     true, false, QString(), QString(), QString(), QVariant(), pdf, false);
  return MICrystal::ImprimeInforme(tabla, c_, QStringLiteral("LisCajaAgentes.rpt"), true, padre);
}

QString FrmCajaLogica::CabeceraImpresion() const {
  return "CAJA DE EMPLEADOS      Periodo: " + fechaTexto(txtFInicio) + " al " + fechaTexto(txtFFin);
}

bool FrmCajaLogica::CexSaldo(db::Connection& c, std::int32_t empleado) {
  db::Transaction t(c);
  auto rs = c.query("SELECT caj_cod, caj_fecha, caj_age, caj_des, caj_debe, caj_haber, caj_saldo FROM Caja "
                    "WHERE caj_age = ? ORDER BY caj_age, caj_fecha, caj_cod",
                    {empleado});
  if (rs->eof()) return false;
  double saldo = 0;
  std::int32_t ultimo = 0;
  for (; !rs->eof(); rs->moveNext()) {
    saldo = TorRCom::Redondea(saldo + numero(rs->value("caj_debe")) - numero(rs->value("caj_haber")), 4);
    ultimo = rs->value("caj_cod").toInt();
  }
  c.execute("UPDATE Caja SET caj_saldo = 0 WHERE caj_age = ?", {empleado});
  c.execute("UPDATE Caja SET caj_saldo = ? WHERE caj_cod = ?", {saldo, ultimo});
  t.commit();
  return true;
}

bool FrmCajaLogica::Salir(bool enFiltro) {
  if (modo_ != Modo::Browse) {
    anadiendo = false;
    CambiaModo('B');
    return false;
  }
  if (enFiltro) return false;
  if (anadiendo) {
    anadiendo = false;
    return false;
  }
  return true;
}
