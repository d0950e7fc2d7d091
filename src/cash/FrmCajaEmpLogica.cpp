#include "cash/FrmCajaEmpLogica.h"

#include "cash/Entregas.h"
#include "cash/FrmCajaLogica.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModExpe.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"

#include <cmath>
#include <optional>

namespace {

const QString kZerorivu = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
constexpr std::uint8_t kDigitosCuenta = 9;
constexpr int kInformacion = 64;
constexpr int kError = 16;

const QString kColumnas = QStringLiteral(
    "CEm_cod, CEm_fecha, CEm_Oper, CEm_FacSerie, CEm_FacEjer, CEm_Fac, CEm_Exp, NAlb, CEm_des, CEm_CodCli, "
    "CEm_CodEm, CEm_Nombre, CEm_debe, CEm_haber, CEm_ET, CEm_Conta, CEm_Estado, CEm_CtaCtb, Cola, ClaBus");

std::int32_t entero(const QVariant& v) { return v.isNull() ? 0 : std::int32_t(v.toLongLong()); }
double doble(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The numeric value of a typed code (empty or not a number: 0).
std::int32_t codigo(const QString& t) {
  return std::int32_t(TorRCom::LeeCodigo(t).value_or(0));
}

// A typed amount: empty reads 0; false when it is not a number.
// The number boxes of the amounts take 9 whole digits.
constexpr double kLimiteImporte = 1e9;

bool importe(const QString& t, double& v) {
  const std::optional<double> r = TorRCom::LeeImporte(t);
  if (r) v = *r;
  return r.has_value();
}

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

bool esOperacion(const QString& l) { return l.size() == 1 && QStringLiteral("ACEFP").contains(l); }

QDate fechaEscrita(const QDate& d) { return d.isValid() ? d : db::emptyDate(); }

}  // namespace

// ---- the list -------------------------------------------------------------------

// The columns a save writes, in the order of its values.
const QStringList& FrmCajaEmpLogica::ColumnasGrabadas() {
  static const QStringList c = {"CEm_fecha",   "CEm_Oper",   "CEm_des",  "CEm_Nombre", "CEm_ET",     "CEm_debe",
                                "CEm_haber",   "CEm_Conta",  "CEm_CtaCtb", "CEm_Fac",  "CEm_Exp",    "CEm_FacEjer",
                                "CEm_FacSerie", "CEm_CodCli", "CEm_CodEm", "CEm_Estado"};
  return c;
}

FrmCajaEmpLogica::Linea FrmCajaEmpLogica::DeFila(const db::Recordset& rs) {
  Linea l;
  l.Cod = entero(rs.value("CEm_cod"));
  l.Fecha = rs.value("CEm_fecha").toDate();
  l.Oper = texto(rs.value("CEm_Oper"));
  l.FacSerie = texto(rs.value("CEm_FacSerie"));
  l.FacEjer = std::int16_t(entero(rs.value("CEm_FacEjer")));
  l.Fac = entero(rs.value("CEm_Fac"));
  l.Exp = entero(rs.value("CEm_Exp"));
  l.NAlb = entero(rs.value("NAlb"));
  l.Des = texto(rs.value("CEm_des"));
  l.CodCli = entero(rs.value("CEm_CodCli"));
  l.CodEm = entero(rs.value("CEm_CodEm"));
  l.Nombre = texto(rs.value("CEm_Nombre"));
  l.Debe = doble(rs.value("CEm_debe"));
  l.Haber = doble(rs.value("CEm_haber"));
  l.ET = texto(rs.value("CEm_ET"));
  l.Conta = texto(rs.value("CEm_Conta"));
  l.Estado = entero(rs.value("CEm_Estado"));
  l.CtaCtb = texto(rs.value("CEm_CtaCtb"));
  l.Cola = entero(rs.value("Cola"));
  l.ClaBus = texto(rs.value("ClaBus"));
  for (const QString& col : ColumnasGrabadas()) l.Leida.emplace_back(col, rs.value(col));
  return l;
}

const QStringList& FrmCajaEmpLogica::CamposGrid() {
  static const QStringList campos = {"CEm_fecha", "CEm_Oper",  "CEm_Fac",  "CEm_Exp",   "NAlb",
                                     "CEm_des",   "Cola",      "CEm_Nombre", "CEm_ET",  "CEm_debe",
                                     "CEm_haber", "CEm_Conta", "CEm_CtaCtb"};
  return campos;
}

QString FrmCajaEmpLogica::SqlCaja(const QDate& inicio, const QDate& fin, const QString& empleado, int orden) {
  const QString entre = " BETWEEN " + db::dateLiteral(fechaEscrita(inicio)) + " AND " +
                        db::dateLiteral(fechaEscrita(fin));
  const bool todos = empleado == QLatin1String("T");
  const QString emp = QString::number(codigo(empleado));
  const QString nombre = ComunF::NombreCompletoSql(QString(), QStringLiteral("DirCon"));
  const QString personas = "FROM Clientes " + ComunF::JoinDirConSql(QStringLiteral("DirCon"), QStringLiteral("C"));

  QString cajaEmp =
      "SELECT CEm_cod, CEm_fecha, CASE WHEN ISNULL(Cem_FacPag, '') <> '' THEN 'P' ELSE CEm_Oper END AS CEm_Oper, "
      "CEm_FacSerie, CEm_FacEjer, CEm_Fac, CEm_Exp, 0 AS NAlb, CEm_des, CEm_CodCli, CEm_CodEm, CEm_Nombre, "
      "CEm_debe, CEm_haber, CEm_ET, CEm_Conta, CEm_Estado, CEm_CtaCtb, 0 AS Cola, "
      "CAST(CEm_cod AS VARCHAR(20)) AS ClaBus FROM CajaEmp WHERE CEm_fecha" + entre;
  if (!todos) cajaEmp += " AND CEm_CodEm = " + emp;

  QString lineas =
      "SELECT L.Lin_lin AS CEm_cod, L.Lin_lfec AS CEm_fecha, "
      "CASE WHEN L.Lin_ECta = '-1' THEN 'E' ELSE '' END AS CEm_Oper, '' AS CEm_FacSerie, 0 AS CEm_FacEjer, "
      "0 AS CEm_Fac, L.Exp_num AS CEm_Exp, 0 AS NAlb, L.Lin_ldes AS CEm_des, X.Exp_cli AS CEm_CodCli, "
      "0 AS CEm_CodEm, N.NomCli AS CEm_Nombre, "
      "CASE WHEN L.Lin_ECta = 'S' THEN ABS(ISNULL(L.Lin_limp, 0)) ELSE 0 END AS CEm_debe, "
      "ISNULL(L.Lin_tasa, 0) AS CEm_haber, 'E' AS CEm_ET, 'N' AS CEm_Conta, 0 AS CEm_Estado, '0' AS CEm_CtaCtb, "
      "X.Exp_age AS Cola, CAST(L.Lin_lin + L.Exp_num AS VARCHAR(20)) AS ClaBus "
      "FROM LinExp L INNER JOIN Expedien X ON L.Exp_num = X.Exp_num "
      "LEFT JOIN (SELECT Clientes.Cli_cod AS CliN, " + nombre + " AS NomCli " + personas +
      ") N ON X.Exp_cli = N.CliN "
      "WHERE L.Lin_lfec" + entre + " AND (ISNULL(L.Lin_tasa, 0) <> 0 OR L.Lin_ECta = 'S')";
  if (!todos) lineas += " AND L.Lin_cage = " + emp;

  QString entregas =
      "SELECT DISTINCT E.Ent_Lin AS CEm_cod, E.Ent_Fecha AS CEm_fecha, "
      "CASE WHEN ISNULL(E.Ent_Exp, 0) <> 0 THEN 'E' WHEN ISNULL(E.Ent_Fac, 0) <> 0 THEN 'F' "
      "WHEN ISNULL(E.Ent_NAlb, 0) <> 0 THEN 'B' ELSE 'C' END AS CEm_Oper, "
      "CASE WHEN ISNULL(E.Ent_Exp, 0) = 0 AND ISNULL(E.Ent_Fac, 0) <> 0 THEN E.Ent_FacSer ELSE '' END "
      "AS CEm_FacSerie, "
      "CASE WHEN ISNULL(E.Ent_Exp, 0) = 0 AND ISNULL(E.Ent_Fac, 0) <> 0 THEN E.Ent_FacEjer ELSE 0 END "
      "AS CEm_FacEjer, "
      "CASE WHEN ISNULL(E.Ent_Exp, 0) = 0 AND ISNULL(E.Ent_Fac, 0) <> 0 THEN E.Ent_Fac ELSE 0 END AS CEm_Fac, "
      "ISNULL(E.Ent_Exp, 0) AS CEm_Exp, ISNULL(E.Ent_NAlb, 0) AS NAlb, "
      "CASE WHEN ISNULL(E.Ent_Exp, 0) <> 0 THEN 'ENTREGA A CUENTA EXPEDIENTE ' "
      "WHEN ISNULL(E.Ent_Fac, 0) <> 0 THEN 'COBRO DUDEREA ' "
      "WHEN ISNULL(E.Ent_NAlb, 0) <> 0 THEN 'COBRO ALBARAN' ELSE 'ENTREGA A CUENTA CLIENTE ' END AS CEm_des, "
      "E.Ent_Cli AS CEm_CodCli, 0 AS CEm_CodEm, " + nombre + " AS CEm_Nombre, E.Ent_Importe AS CEm_debe, "
      "0 AS CEm_haber, E.Ent_ET AS CEm_ET, 'N' AS CEm_Conta, 0 AS CEm_Estado, '0' AS CEm_CtaCtb, "
      "CASE WHEN ISNULL(E.Ent_Exp, 0) <> 0 THEN X.Exp_age ELSE F.Fac_Colab END AS Cola, " +
      db::concat({"CAST(E.Ent_Lin AS VARCHAR(20))", "CAST(E.Ent_Cli AS VARCHAR(20))"}) +
      " AS ClaBus FROM Entregas E INNER JOIN Clientes ON E.Ent_Cli = Clientes.Cli_cod " +
      ComunF::JoinDirConSql(QStringLiteral("DirCon"), QStringLiteral("C")) +
      "LEFT JOIN CabFac F ON E.Ent_Fac = F.Fac_cod AND E.Ent_FacSer = F.Serie AND E.Ent_FacEjer = F.Ejer "
      "LEFT JOIN Expedien X ON E.Ent_Exp = X.Exp_num "
      "WHERE E.Ent_Caja = 'S' AND ISNULL(E.Ent_ET, '') <> 'B' AND ISNULL(E.Ent_ET, '') <> 'J' AND E.Ent_Fecha" +
      entre;
  if (!todos) entregas += " AND ISNULL(E.Ent_CEmp, 0) = " + emp;

  QString orden_ = QStringLiteral(" ORDER BY CEm_fecha DESC, CEm_cod, CEm_Fac");
  if (orden > 0 && orden < CamposGrid().size()) orden_ = " ORDER BY " + CamposGrid()[orden];
  return "SELECT " + kColumnas + " FROM (" + cajaEmp + " UNION ALL " + lineas + " UNION ALL " + entregas +
         ") AS Caja Where 1=1 " + orden_;
}

void FrmCajaEmpLogica::Abre() {
  txtFInicio = txtFFin = QDate::currentDate();
  txtEmpIni = QStringLiteral("0");
  orden = 0;
  chkAcumula = codigo(Ficini::LeerValorIni(QStringLiteral("Opciones"), QStringLiteral("AcumSaldo"), kZerorivu)) != 0;
}

void FrmCajaEmpLogica::Cierra() {
  Ficini::GrabarValorIni(QStringLiteral("Opciones"), QStringLiteral("AcumSaldo"),
                         chkAcumula ? QStringLiteral("1") : QStringLiteral("0"), kZerorivu);
}

void FrmCajaEmpLogica::CalculaSaldos(const db::Recordset& rs) {
  double debe = 0, haber = 0;
  if (rs.isOpen()) {
    const long desde = rs.eof() ? rs.rowCount() : std::max(0L, rs.absolutePosition() - 1);
    const int iDebe = rs.fieldIndex(QStringLiteral("CEm_debe"));
    const int iHaber = rs.fieldIndex(QStringLiteral("CEm_haber"));
    for (long f = desde; f < rs.rowCount(); ++f) {
      debe += doble(rs.cell(f, iDebe));
      haber += doble(rs.cell(f, iHaber));
    }
  }
  txtSDebe = debe;
  txtSHaber = haber;
  txtSaldo = debe - haber;
  saldoRojo = txtSaldo < 0;
}

QString FrmCajaEmpLogica::EtiquetaOper(const QString& letra) {
  if (letra == QLatin1String("A")) return QStringLiteral("Entregas A Empleado.");
  if (letra == QLatin1String("B")) return QStringLiteral("Apunte de Albaranes. ");
  if (letra == QLatin1String("C")) return QStringLiteral("Entregas A Cta del Cliente.");
  if (letra == QLatin1String("E")) return QStringLiteral("Apunte de Expedientes. ");
  if (letra == QLatin1String("F")) return QStringLiteral("Cobro Ftra.");
  return QStringLiteral("Apunte de Caja. ");
}

void FrmCajaEmpLogica::FilaActual(const Linea* l) {
  lblOper = l ? EtiquetaOper(l->Oper) : QString();
  ayudaRoja = true;
  if (l && l->Exp > 0) Ayuda = QStringLiteral("La línea no se puede Modificar, viene de un expediente");
  else if (l && l->Oper == QLatin1String("F"))
    Ayuda = QStringLiteral("La línea no se puede Modificar, Se trata del Cobro de una Duderea.");
  else if (l && l->NAlb > 0) Ayuda = QStringLiteral("La línea no se puede Modificar, viene de un Albarán");
  else {
    ayudaRoja = false;
    Ayuda = QStringLiteral("Modificar: [ENTER] ó Doble Click. Añadir: [INSERT] ó Botón Añadir. Menú de Opciones "
                           "botón Derch del Ratón. F2: Establecer Filtros ");
  }
}

void FrmCajaEmpLogica::AvisaLineaNoModificable(const QString& letra) {
  QString motivo = QStringLiteral("Se trata del Cobro de una Duderea");
  if (letra == QLatin1String("E")) motivo = QStringLiteral("viene de un expediente");
  else if (letra == QLatin1String("B")) motivo = QStringLiteral("viene de un Albarán");
  Ayuda = "La línea no se puede Modificar, " + motivo;
  ayudaRoja = true;
}

bool FrmCajaEmpLogica::Modificar(const Linea& l) {
  if (l.Exp > 0) AvisaLineaNoModificable(QStringLiteral("E"));
  else if (l.Oper == QLatin1String("F")) AvisaLineaNoModificable(QStringLiteral("F"));
  else if (l.Oper == QLatin1String("B")) AvisaLineaNoModificable(QStringLiteral("B"));
  else {
    CambiaModo(QStringLiteral("M"), &l);
    return true;
  }
  return false;
}

bool FrmCajaEmpLogica::Borra(const Linea& l, bool permiso) {
  if (l.Exp > 0) {
    AvisaLineaNoModificable(QStringLiteral("E"));
    return false;
  }
  if (l.NAlb > 0) {
    AvisaLineaNoModificable(QStringLiteral("B"));
    return false;
  }
  if (!permiso) return false;
  if (seam::message(QStringLiteral(" ¿ Está Seguro de Eliminar La línea de Caja Actual ?"), 4 + kError + 256) !=
      seam::Yes)
    return false;
  fechaBorrada = l.Fecha;
  try {
    bool borrada = true;
    if (l.Oper == QLatin1String("C")) {
      borrada = Entregas::Borra(c_, l.Cod);
    } else if (l.Oper == QLatin1String("F")) {
      borrada = Entregas::BorraCobroFactura(c_, l.Cod, l.Fac, l.FacSerie, l.FacEjer);
    } else if (l.Oper == QLatin1String("E") || l.Oper == QLatin1String("B")) {
      return true;
    } else {
      borrada = c_.execute(QStringLiteral("DELETE FROM CajaEmp WHERE CEm_cod = ?"), {l.Cod}) > 0;
    }
    // Removed from another workstation meanwhile: said, and the list is read again.
    if (!borrada) seam::message(QStringLiteral("La línea ya no existe: se ha eliminado desde otro puesto."), kError);
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), kError);
    return false;
  }
  return true;
}

// ---- the entry line ----------------------------------------------------------------

void FrmCajaEmpLogica::limpiaLinea() {
  txtOper.clear();
  Txtcon.clear();
  txtTitular.clear();
  txtET = QStringLiteral("E");
  Txtdebe = Txthaber = QStringLiteral("0");
  txtConta = QStringLiteral("N");
  txtCtaCtb.clear();
  Cod = CodCli = CodEm = Exp = Fac = 0;
  FacSerie.clear();
  FacEjer = 0;
}

void FrmCajaEmpLogica::CambiaModo(const QString& m, const Linea* l) {
  if (m == QLatin1String("B")) {
    modo_ = Modo::Browse;
    posCampo = QStringLiteral("CEm_cod");
    posValor = QString::number(Cod);
    foco.clear();
    return;
  }
  if (m == QLatin1String("A")) {
    modo_ = Modo::Anadir;
    limpiaLinea();
    Txtfec = QDate();
    operEditable = true;
    foco = QStringLiteral("Txtfec");
    return;
  }
  if (m != QLatin1String("M") || !l) return;
  modo_ = Modo::Modificar;
  operEditable = false;
  cargada_ = l->Leida;
  Txtfec = l->Fecha;
  txtOper = l->Oper;
  Txtcon = l->Des;
  txtTitular = l->Nombre;
  txtET = l->ET;
  Txtdebe = QString::number(l->Debe, 'f', 2);
  Txthaber = QString::number(l->Haber, 'f', 2);
  txtConta = l->Conta;
  txtCtaCtb = l->CtaCtb;
  Cod = l->Cod;
  CodCli = l->CodCli;
  CodEm = l->CodEm;
  Exp = l->Exp;
  Fac = l->Fac;
  FacEjer = l->FacEjer;
  FacSerie = l->FacSerie;
  foco = QStringLiteral("Txtfec");
  if (QStringLiteral("ACEF").contains(l->Oper) && l->Oper.size() == 1) CambiaOperacion();
}

bool FrmCajaEmpLogica::EnterConcepto() {
  if (Txtcon.size() >= 4) {
    foco = QStringLiteral("txtTitular");
    return true;
  }
  QString des;
  const QString cod = EligeConcepto ? EligeConcepto(Txtcon, des) : QString();
  if (codigo(cod) <= 0) {
    Txtcon.clear();
    foco = QStringLiteral("Txtcon");
    return false;
  }
  auto rs = c_.query(QStringLiteral("SELECT CExp_des, CExp_Imp, CExp_Tasa, CExp_ctaimp, CExp_ctatasa FROM Conceexp "
                                    "WHERE CExp_cod = ?"),
                     {codigo(cod)});
  if (!rs->eof()) {
    Txtcon = texto(rs->value(0));
    const double tasa = doble(rs->value(2));
    const bool sinTasa = tasa == 0;
    Txthaber = QString::number(sinTasa ? doble(rs->value(1)) : tasa, 'f', 2);
    txtCtaCtb = texto(rs->value(sinTasa ? 3 : 4));
    txtConta = txtCtaCtb == QLatin1String("0") ? QStringLiteral("N") : QStringLiteral("S");
  }
  foco = QStringLiteral("txtTitular");
  return true;
}

void FrmCajaEmpLogica::F2Concepto() {
  if (!Txtcon.isEmpty()) return;
  Txtcon = ModSQL::SiguienteCodigo(c_, QStringLiteral("conceexp"), QStringLiteral("Cexp_cod"), QString());
}

bool FrmCajaEmpLogica::EnterTitular() {
  if (txtTitular.size() >= 6) {
    foco = QStringLiteral("txtET");
    return true;
  }
  QString nombre;
  const QString cod = EligeCliente ? EligeCliente(txtTitular, nombre) : QString();
  foco = QStringLiteral("txtTitular");
  if (codigo(cod) > 0) {
    txtTitular = nombre;
    CodCli = codigo(cod);
  } else {
    txtTitular.clear();
    CodCli = 0;
  }
  return false;
}

bool FrmCajaEmpLogica::EnterConta() {
  const QString f = txtConta.trimmed().toUpper();
  if (f.isEmpty() || f == QLatin1String("N")) {
    txtConta = QStringLiteral("N");
    txtCtaCtb = QStringLiteral("0");
    return GrabaApunte();
  }
  txtConta = f;
  if ((txtCtaCtb.isEmpty() || txtCtaCtb == QLatin1String("0")) && CodCli > 0)
    txtCtaCtb = CuentaCliente("C" + QString::number(CodCli));
  foco = QStringLiteral("txtCtaCtb");
  return true;
}

bool FrmCajaEmpLogica::EnterCuenta() {
  foco = QStringLiteral("txtCtaCtb");
  if (!txtCtaCtb.isEmpty() && !txtCtaCtb[0].isDigit()) {
    txtCtaCtb = CuentaCliente(txtCtaCtb);
    return false;
  }
  QString mensaje;
  const QString cuenta = ModExpe::ExpandeCuenta(txtCtaCtb, kDigitosCuenta, mensaje);
  if (!mensaje.isEmpty()) {
    seam::message(mensaje, kInformacion);
    return false;
  }
  txtCtaCtb = cuenta;
  if (cuenta.contains('.')) {
    seam::message(QStringLiteral("La Cuenta es incorrecta"), kInformacion);
    return false;
  }
  return GrabaApunte();
}

QString FrmCajaEmpLogica::CuentaCliente(const QString& t) { return FrmCajaLogica::CuentaCliente(c_, t); }

bool FrmCajaEmpLogica::ValidaApunte(const QString& campo, bool todos) {
  double debe = 0, haber = 0;
  const bool debeOk = importe(Txtdebe, debe), haberOk = importe(Txthaber, haber);
  if (!todos) {
    if (campo == QLatin1String("Txtdebe") && !debeOk) {
      seam::message(QStringLiteral(" Sólo se pueden Introducir Valores Numéricos en el Debe."), kError);
      foco = campo;
      return false;
    }
    if (campo == QLatin1String("Txthaber") && !haberOk) {
      seam::message(QStringLiteral(" Sólo se pueden Introducir Valores Numéricos en el Haber."), kError);
      foco = campo;
      return false;
    }
    return true;
  }
  const QString letra = txtOper.trimmed().toUpper();
  if (!letra.isEmpty() && !esOperacion(letra)) return foco = QStringLiteral("txtOper"), false;
  if (Txtcon.size() < 4) return foco = QStringLiteral("Txtcon"), false;
  if (txtTitular.size() < 4) return foco = QStringLiteral("txtTitular"), false;
  QString mensaje;
  const QString cuenta = ModExpe::ExpandeCuenta(txtCtaCtb, kDigitosCuenta, mensaje);
  if (!mensaje.isEmpty()) {
    seam::message(mensaje, kInformacion);
    return foco = QStringLiteral("txtCtaCtb"), false;
  }
  txtCtaCtb = cuenta;
  if (cuenta.contains('.')) {
    seam::message(QStringLiteral("La Cuenta es incorrecta"), kInformacion);
    return foco = QStringLiteral("txtCtaCtb"), false;
  }
  if (!debeOk) {
    seam::message(QStringLiteral(" Sólo se pueden Introducir Valores Numéricos en el Debe."), kError);
    return foco = QStringLiteral("Txtdebe"), false;
  }
  if (!haberOk) {
    seam::message(QStringLiteral(" Sólo se pueden Introducir Valores Numéricos en el Haber."), kError);
    return foco = QStringLiteral("Txthaber"), false;
  }
  if (std::fabs(TorRCom::Redondea(debe, 2)) >= kLimiteImporte) {
    seam::message(QString::fromUtf8(" El importe del Debe no puede tener más de 9 cifras enteras."), kError);
    return foco = QStringLiteral("Txtdebe"), false;
  }
  if (std::fabs(TorRCom::Redondea(haber, 2)) >= kLimiteImporte) {
    seam::message(QString::fromUtf8(" El importe del Haber no puede tener más de 9 cifras enteras."), kError);
    return foco = QStringLiteral("Txthaber"), false;
  }
  if (debe == 0 && haber == 0) {
    seam::message(QStringLiteral(" El debe y el haber no pueden ser los dos 0. "), kError);
    return foco = QStringLiteral("Txtdebe"), false;
  }
  if (debe > 0 && haber > 0) {
    seam::message(QStringLiteral(" El debe y el haber no pueden tener saldo los dos. "), kError);
    return foco = QStringLiteral("Txtdebe"), false;
  }
  if (txtConta.toUpper() == QLatin1String("S") && txtCtaCtb == QLatin1String("0")) {
    seam::message(QStringLiteral(" Es necesaria la cuenta contable si quiere contabilizar el apunte"), kError);
    txtCtaCtb.clear();
    return foco = QStringLiteral("txtCtaCtb"), false;
  }
  return true;
}

bool FrmCajaEmpLogica::GrabaApunte() {
  if (!ValidaApunte(QString(), true)) return false;
  double debe = 0, haber = 0;
  importe(Txtdebe, debe);
  importe(Txthaber, haber);
  // Amounts are kept to the cent, as in the employees' cash book.
  debe = TorRCom::Redondea(debe, 2);
  haber = TorRCom::Redondea(haber, 2);
  const bool nueva = modo_ != Modo::Modificar;
  try {
    db::Transaction t(c_);
    std::int32_t cod = Cod;
    if (nueva) cod = ModSQL::SiguienteCodigo(c_, QStringLiteral("CajaEmp"), QStringLiteral("CEm_cod"), QString()).toInt();
    const db::Params valores = {fechaEscrita(Txtfec), txtOper.toUpper(), Txtcon, txtTitular, txtET.toUpper(), debe,
                                haber, txtConta.toUpper(), txtCtaCtb, Fac, Exp, int(FacEjer), FacSerie, CodCli,
                                CodEm, 0, cod};
    if (nueva)
      c_.execute(QStringLiteral("INSERT INTO CajaEmp (CEm_fecha, CEm_Oper, CEm_des, CEm_Nombre, CEm_ET, CEm_debe, "
                                "CEm_haber, CEm_Conta, CEm_CtaCtb, CEm_Fac, CEm_Exp, CEm_FacEjer, CEm_FacSerie, "
                                "CEm_CodCli, CEm_CodEm, CEm_Estado, CEm_cod) "
                                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                 valores);
    else {
      // Only what this desk changed since the list showed the line is
      // written; a field another desk changed meanwhile where this one
      // changed it too refuses the save, what was typed kept.
      db::Record editada;
      for (int i = 0; i < ColumnasGrabadas().size(); ++i) editada.emplace_back(ColumnasGrabadas()[i], valores[i]);
      const db::RecordSave r =
          db::saveRecord(c_, {QStringLiteral("CajaEmp"), QStringLiteral("CEm_cod = ?"), {cod}}, cargada_, editada);
      if (r.outcome == db::RecordSave::Conflict) {
        t.rollback();
        seam::message(db::textoModificadoPorOtro(
                          "La línea de caja " + QString::number(cod),
                          db::captionsOf(r.conflicts, {{"CEm_fecha", "Fecha"}, {"CEm_Oper", "O"},
                                                       {"CEm_des", "Concepto"}, {"CEm_Nombre", "Titular"},
                                                       {"CEm_ET", "E/T"}, {"CEm_debe", "Debe"},
                                                       {"CEm_haber", "Haber"}, {"CEm_Conta", "C"},
                                                       {"CEm_CtaCtb", "Cta Ctb"}})),
                      kError);
        return false;
      }
      if (r.outcome == db::RecordSave::Missing) {
        t.rollback();
        seam::message(QStringLiteral("La línea ya no existe: se ha eliminado desde otro puesto."), kError);
        if (Refresca) Refresca();
        CambiaModo(QStringLiteral("B"));
        return false;
      }
    }
    t.commit();
    Cod = cod;
  } catch (const db::Error& e) {
    // The line stays open with what was typed.
    seam::message(db::UserText(e), kError);
    return false;
  }
  posCampo = QStringLiteral("CEm_cod");
  posValor = QString::number(Cod);
  if (Refresca) Refresca();
  if (nueva) NuevoApunte(QString(), QString());
  else CambiaModo(QStringLiteral("B"));
  return true;
}

bool FrmCajaEmpLogica::NuevoApunte(const QString& letra, const QString& formaPago) {
  const QDate fecha = Txtfec;
  limpiaLinea();
  Txtfec = QDate::currentDate();
  operEditable = true;
  if (letra == QLatin1String("F") && (formaPago == QLatin1String("B") || formaPago == QLatin1String("E"))) {
    txtOper = letra;
    Txtfec = fecha;
    return true;
  }
  foco = QStringLiteral("Txtfec");
  return false;
}

// ---- operations ------------------------------------------------------------------------

void FrmCajaEmpLogica::EjecutaOperacion() {
  // Each pass is one operation; a collection paid in cash or by bank starts
  // the next one on the same date, until a dialog is cancelled.
  for (;;) {
    const QString letra = txtOper.trimmed().toUpper();
    if (!esOperacion(letra)) return;
    txtOper = letra;
    if (!operacion(letra)) return;
    if (Refresca) Refresca();
    const QString queda = txtOper;
    if (NuevoApunte(queda, fpRecordada)) continue;
    if (!queda.isEmpty()) {
      txtOper = queda;
      foco = QStringLiteral("txtOper");
    }
    return;
  }
}

// One operation. False when it ends without refreshing (a client payment
// without client).
bool FrmCajaEmpLogica::operacion(const QString& letra) {
  txtCtaCtb = QStringLiteral("0");
  posCampo.clear();
  posValor.clear();
  Dialogo d;
  d.Oper = letra;
  d.EjerCobroFac = ejerRecordado;
  d.txtET = fpRecordada;
  if (MuestraDialogo) MuestraDialogo(d);
  if (codigo(d.Tag) != 0 || d.Tag.trimmed().isEmpty()) {
    foco = QStringLiteral("txtOper");
    fpRecordada.clear();
    return true;
  }
  const QString et = d.txtET.toUpper();
  try {
    if (letra == QLatin1String("P")) {
      // Kept to the cent, within the columns' digits, as the entry line.
      const auto importe = FrmCajaLogica::ImporteDeCaja(d.txtImp, QStringLiteral("Haber"));
      if (!importe) {
        foco = QStringLiteral("txtOper");
        return false;
      }
      Txtcon = d.Txtcon;
      Txthaber = QString::number(*importe, 'f', 2);
      txtET = fpRecordada = et;
      ejerRecordado = d.EjerCobroFac;
      CodCli = codigo(d.txtProveedor);
      db::Transaction t(c_);
      const std::int32_t cod =
          ModSQL::SiguienteCodigo(c_, QStringLiteral("CajaEmp"), QStringLiteral("CEm_cod"), QString()).toInt();
      c_.execute(QStringLiteral("INSERT INTO CajaEmp (CEm_cod, CEm_fecha, CEm_Oper, CEm_FacSerie, CEm_FacEjer, CEm_Fac, "
                                "CEm_Exp, CEm_des, CEm_CodCli, CEm_CodEm, CEm_Nombre, CEm_debe, CEm_haber, CEm_ET, "
                                "CEm_Conta, CEm_Estado, CEm_CtaCtb, Cem_FacPag) "
                                "VALUES (?,?,' ','',0,0,0,?,?,0,'Caja Emp',0,?,?,?,0,?,?)"),
                 {cod, fechaEscrita(Txtfec), d.Txtcon, CodCli, *importe, et, txtConta.toUpper(), txtCtaCtb,
                  d.txtFacPago});
      t.commit();
    } else if (letra == QLatin1String("A")) {
      Txtcon = d.Txtcon;
      txtTitular = d.lblNomEmp;
      Txthaber = QString::number(d.txtImp, 'f', 2);
      txtET = et;
      CodEm = std::clamp(codigo(d.txtEmp), 0, 255);
      if (GrabaApunte()) {
        posCampo = QStringLiteral("CEm_cod");
        posValor = QString::number(Cod);
      }
    } else if (letra == QLatin1String("C") || letra == QLatin1String("E") || letra == QLatin1String("F")) {
      const std::int32_t cli = codigo(d.Txtcli);
      if (letra == QLatin1String("C") && cli == 0) {
        txtOper.clear();
        foco = QStringLiteral("txtOper");
        return false;
      }
      CodCli = cli;
      txtET = et;
      Entregas::Entrega e;
      e.Cli = cli;
      e.Fecha = fechaEscrita(Txtfec);
      e.ET = et;
      e.Caja = QStringLiteral("S");
      e.CtaCtb = QStringLiteral("0");
      e.Importe = letra == QLatin1String("C") ? d.txtImp : TorRCom::Redondea(d.txtImp, 2);
      QString mensaje = QStringLiteral("La Entrega a Cta ha sido efectuada");
      db::Transaction t(c_);
      if (letra == QLatin1String("E")) {
        e.Exp = codigo(d.txtNExp);
      } else if (letra == QLatin1String("F")) {
        Fac = codigo(d.TxtNfac);
        FacSerie = d.Txtser;
        FacEjer = d.Ejercicio;
        ejerRecordado = d.EjerCobroFac;
        fpRecordada = et;
        Txtcon = d.Txtcon;
        txtTitular = d.lblCliFac;
        Txthaber = QString::number(d.txtImp, 'f', 2);
        e.Fac = Fac;
        e.FacSer = FacSerie;
        e.FacEjer = FacEjer;
        mensaje = Entregas::CobraFactura(c_, e, d.ImpFac)
                      ? QStringLiteral("El pago ha sido efectuado")
                      : QStringLiteral("El importe ingresado no es igual al de la Fra, Se ha efectuado una entrega a "
                                       "Cta. ");
      }
      if (letra != QLatin1String("F")) Entregas::Inserta(c_, e);
      t.commit();
      posCampo = QStringLiteral("ClaBus");
      posValor = QString::number(e.Lin) + QString::number(cli);
      seam::message(mensaje, kInformacion);
    }
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), kInformacion);
  }
  txtET = QStringLiteral("E");
  txtConta = QStringLiteral("N");
  txtCtaCtb = QStringLiteral("0");
  return true;
}

void FrmCajaEmpLogica::CambiaOperacion() {
  const QString letra = txtOper;
  double debe = 0, haber = 0;
  importe(Txtdebe, debe);
  importe(Txthaber, haber);
  Dialogo d;
  d.Oper = letra;
  d.cambio = true;
  d.EjerCobroFac = ejerRecordado;
  const std::int32_t doc = letra == QLatin1String("A")   ? CodEm
                           : letra == QLatin1String("C") ? CodCli
                           : letra == QLatin1String("E") ? Exp
                                                         : Fac;
  d.Cod = QString::number(doc);
  d.Nom = txtTitular;
  d.Con = Txtcon;
  d.Impt = debe > 0 ? debe : haber;
  d.Ser = FacSerie;
  d.Ejer = FacEjer;
  d.ET = letra == QLatin1String("C") ? txtET : QString();
  if (letra == QLatin1String("A")) d.txtET = txtET;
  if (MuestraDialogo) MuestraDialogo(d);
  const bool aceptado = codigo(d.Tag) == 0 && !d.Tag.trimmed().isEmpty();
  posCampo.clear();
  posValor.clear();
  if (letra == QLatin1String("A")) {
    if (!aceptado) return CambiaModo(QStringLiteral("B"));
    Txtcon = d.Txtcon;
    Txthaber = QString::number(d.txtImp, 'f', 2);
    GrabaApunte();
    return;
  }
  if (letra == QLatin1String("C")) {
    if (aceptado) {
      // The amount and the payment form as the list showed them are the
      // base: only what the dialog changed is written, a change of the same
      // field elsewhere meanwhile refuses the save, a payment deleted
      // meanwhile is said, not reported made.
      const db::Record leida = {{QStringLiteral("Ent_Importe"), db::recordValue(cargada_, QStringLiteral("CEm_debe"))},
                                {QStringLiteral("Ent_ET"), db::recordValue(cargada_, QStringLiteral("CEm_ET"))}};
      const db::Record editada = {{QStringLiteral("Ent_Importe"), d.txtImp},
                                  {QStringLiteral("Ent_ET"), d.txtET.toUpper()}};
      try {
        const db::RecordSave r = db::saveRecord(
            c_, {QStringLiteral("Entregas"), QStringLiteral("Ent_Lin = ?"), {Cod}}, leida, editada);
        if (r.outcome == db::RecordSave::Conflict)
          seam::message(db::textoModificadoPorOtro("La entrega a cuenta " + QString::number(Cod),
                                                   db::captionsOf(r.conflicts,
                                                                  {{QStringLiteral("Ent_Importe"), QStringLiteral("Importe")},
                                                                   {QStringLiteral("Ent_ET"), QStringLiteral("T/E")}})),
                        kError);
        else if (r.outcome == db::RecordSave::Missing)
          seam::message(QStringLiteral("La línea ya no existe: se ha eliminado desde otro puesto."), kError);
        else
          seam::message(QStringLiteral("La Entrega a Cta ha sido efectuada"), kInformacion);
      } catch (const db::Error& e) {
        seam::message(db::UserText(e), kInformacion);
      }
    }
    CambiaModo(QStringLiteral("B"));
    posCampo = QStringLiteral("ClaBus");
    posValor = QString::number(Cod) + QString::number(CodCli);
    return;
  }
  if (!aceptado) CambiaModo(QStringLiteral("B"));
}

// ---- listing and preview ---------------------------------------------------------------------

QString FrmCajaEmpLogica::TablaListado() {
  return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("LisCajaEmpresa"));
}

QString FrmCajaEmpLogica::CabeceraVista() const {
  return "CAJA DE EMPLEADOS      Periodo: " + txtFInicio.toString(QStringLiteral("dd/MM/yyyy")) + " al " +
         txtFFin.toString(QStringLiteral("dd/MM/yyyy"));
}

bool FrmCajaEmpLogica::PreparaListado(const std::vector<ComGrid::CeldaFiltro>& celdas,
                                      const std::vector<ComGrid::CampoRs>& campos) {
  const QString tabla = TablaListado();
  ModSQL::BorraTablaConexion(tabla, c_);
  const QString completa = SqlCaja(txtFInicio, txtFFin, txtEmpIni, 0);
  QString sql = completa.left(completa.indexOf(QLatin1String(" Where 1=1")));
  const QString condiciones = ComGrid::ConstruirCondicionesRecordset(sql, celdas, campos);
  if (!condiciones.isEmpty()) sql += " WHERE " + condiciones;
  c_.execute(db::createTableAs(tabla, "SELECT * FROM ( " + sql + ") AS c"));
  auto& n = MICrystal::NombresFormulas;
  auto& v = MICrystal::ValoresFormulas;
  n.reset();
  v.reset();
  const auto formula = [&](const QString& nombre, const QString& valor) {
    TorRCom::AnadeAVector(n, nombre);
    TorRCom::AnadeAVector(v, valor);
  };
  // The totals go as numbers: the layout gives them their mask and draws
  // them smaller when they do not fit, never cut.
  const auto cifra = [](double x) { return QString::number(x, 'f', 2); };
  formula(QStringLiteral("TotalDebe"), cifra(txtSDebe));
  formula(QStringLiteral("TotalHaber"), cifra(txtSHaber));
  formula(QStringLiteral("TotalSaldo"), cifra(txtSaldo));
  formula(QStringLiteral("FecIni"), txtFInicio.toString(QStringLiteral("dd/MM/yyyy")));
  formula(QStringLiteral("FecFin"), txtFFin.toString(QStringLiteral("dd/MM/yyyy")));
  formula(QStringLiteral("EmpIni"), txtEmpIni == QLatin1String("T") ? QStringLiteral("Todos") : txtEmpIni);
  formula(QStringLiteral("Empresa"), MMain::NomEmpresa30);
  return true;
}

bool FrmCajaEmpLogica::ImprimeListado(const std::vector<ComGrid::CeldaFiltro>& celdas,
                                      const std::vector<ComGrid::CampoRs>& campos, const QString& pdf,
                                      QWidget* padre) {
  try {
    if (!PreparaListado(celdas, campos)) return false;
  } catch (const std::exception& e) {
    const auto* d = dynamic_cast<const db::Error*>(&e);
    seam::message(d ? db::UserText(*d) : QString::fromUtf8(e.what()), kError);
    return false;
  }
  if (!pdf.isEmpty())
    return MICrystal::ExportaInforme(TablaListado(), c_.connectionString(), QStringLiteral("LisCajaEmpresa.rpt"), {},
                                     true, false, {}, {}, {}, {}, pdf, false);
  return MICrystal::ImprimeInforme(TablaListado(), c_, QStringLiteral("LisCajaEmpresa.rpt"), true, padre);
}
