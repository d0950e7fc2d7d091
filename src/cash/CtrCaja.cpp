#include "cash/CtrCaja.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "seam/MessageSeam.h"
#include "ui/pickers/ElegirCodigos.h"

namespace {
const QString kZerorivu = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
const QString kInifac = QStringLiteral("inifac");

QString leeConcepto(const QString& clave) { return Ficini::LeerValorIni(kInifac, clave, kZerorivu); }

std::int32_t numero(const QString& t) {
  bool ok = false;
  const double d = t.trimmed().replace(',', '.').toDouble(&ok);
  return ok ? std::int32_t(d) : 0;
}

// The invoice's client and its person in the address register.
QString desdeDudereas() {
  return "FROM CabFac INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod " +
         ComunF::JoinDirConSql(QStringLiteral("DirCon"), QStringLiteral("C"));
}
}  // namespace

void frmCtrCajaLogica::ControlOperacion(const QString& op) {
  Oper = op;
  txtImp = 0;
  conceptoEditable = true;
  Alto = 2130;
  etiquetaConcepto = QStringLiteral("Concepto");
  QString propuesto;
  if (op == "A") {
    Caption = QStringLiteral("Entregas a Empleado");
    Clave = QStringLiteral("CEntregasE");
    marco = Marco::Empleado;
    propuesto = leeConcepto(Clave);
  } else if (op == "C") {
    Caption = QStringLiteral("Entregas a Cta de Clientes");
    Clave = QStringLiteral("CEntregas");
    marco = Marco::Cliente;
    propuesto = QStringLiteral("ENTREGA A CTA DEL CLIENTE");
  } else if (op == "E") {
    Caption = QStringLiteral("Entregas a Cta en Expedientes");
    Clave = QStringLiteral("CEntregas");
    marco = Marco::Expediente;
    propuesto = leeConcepto(Clave);
  } else if (op == "F") {
    Caption = QStringLiteral("Cobros Zerorivu");
    Clave = QStringLiteral("CCobro");
    marco = Marco::Duderea;
    propuesto = leeConcepto(Clave);
    txtEjer = EjerCobroFac;
    Txtser = Ficini::LeerValorIni(Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)),
                                  QStringLiteral("SerDef"), kZerorivu);
  } else if (op == "P") {
    Caption = QStringLiteral("Pagos Zerorivu");
    Clave = QStringLiteral("CPago");
    marco = Marco::Proveedor;
    etiquetaConcepto = QStringLiteral("Descripcion");
    Alto = 2700;
    txtFacPago.clear();
  } else {
    Caption = QStringLiteral("Control de Caja: ");
    marco = Marco::Ninguno;
  }
  Txtcon = propuesto;
}

void frmCtrCajaLogica::CDatos(const QString& Cod, const QString& Nom, const QString& Con, double Impt,
                              const QString& op, const QString&, std::int16_t, const QString& ET) {
  Oper = op;
  txtImp = Impt;
  conceptoEditable = true;
  if (op == "A") {
    Clave = QStringLiteral("CEntregasE");
    Caption = QStringLiteral("Entregas a Empleado");
    txtEmp = Cod;
    lblNomEmp = Nom;
    marco = Marco::Empleado;
    codigoEditable = false;
  } else if (op == "C") {
    Clave = QStringLiteral("CEntregas");
    Caption = QStringLiteral("Entregas a Cta de Clientes");
    marco = Marco::Cliente;
    Txtcli = Cod;
    txtET = ET;
    lblNomCli = Nom;
    codigoEditable = false;
  } else if (op == "E") {
    Clave = QStringLiteral("CEntregas");
    Caption = QStringLiteral("Entregas a Cta en Expedientes");
    marco = Marco::Expediente;
    txtNExp = Cod;
    lblCliExp = Nom;
    codigoEditable = false;
  } else if (op == "F") {
    Clave = QStringLiteral("CCobro");
    Caption = QStringLiteral("Cobros Zerorivu");
    TxtNfac = Cod;
    lblCliFac = Nom;
    marco = Marco::Duderea;
    codigoEditable = false;
  }
  Txtcon = Con;
}

void frmCtrCajaLogica::Aceptar() {
  if (Txtcon != conceptoCarga_ && !Clave.isEmpty())
    if (!Ficini::GrabarValorIni(kInifac, Clave, Txtcon, kZerorivu))
      seam::message(QStringLiteral("No se puede escribir en el Fichero INI"), 16);
  Tag = QStringLiteral("0");
}

bool frmCtrCajaLogica::BuscaExpediente() {
  const std::int32_t n = numero(txtNExp);
  if (n <= 0) return true;  // nothing to look up
  auto rs = c_.query("SELECT Exp_est, " + ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QString()) +
                         ", Exp_clic FROM expedien INNER JOIN Clientes ON expedien.Exp_cli = Clientes.Cli_cod " +
                         ComunF::JoinDirConSql(QStringLiteral("DirCon"), QStringLiteral("C")) +
                         "WHERE Exp_num = ?",
                     {n});
  if (rs->eof()) {
    seam::message("El Expediente Nº: " + QString::number(n) + " No existe ", 64);
    return false;
  }
  if (TorRCom::NumeroNoNulo(rs->value("Exp_est")).toInt() == 2) {
    seam::message("El Expediente. Nº. " + QString::number(n) + " ya está Dudereado ", 64);
    return false;
  }
  lblCliExp = TorRCom::TextoNoNulo(rs->value("Nombre")).trimmed();
  Txtcli = QString::number(TorRCom::NumeroNoNulo(rs->value("Exp_clic")).toLongLong());
  return true;
}

QString frmCtrCajaLogica::SqlListaDuderea() const {
  QString sql = "SELECT Fac_cod AS NumFac, Serie, Fac_tot AS Total, Fac_est AS Estado, Fac_ent AS Entregas, "
                "CabFac.Cli_cod AS CodCli, " +
                ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QString()) + " " + desdeDudereas() +
                "WHERE 1=1";
  const std::int32_t ejer = numero(txtEjer);
  if (ejer != 0) sql += " AND Ejer = " + QString::number(ejer);
  if (!Txtser.trimmed().isEmpty()) sql += " AND serie = " + db::quote(Txtser.trimmed());
  return sql + " ORDER BY Serie, Nombre, fac_fec";
}

std::int16_t frmCtrCajaLogica::EjercicioDuderea(const QString& serie, std::int32_t num) {
  auto rs = c_.query("SELECT Ejer FROM CabFac WHERE serie = ? AND Fac_cod = ? ORDER BY Ejer", {serie, num});
  if (rs->eof()) return 0;
  if (rs->recordCount() == 1) return std::int16_t(TorRCom::NumeroNoNulo(rs->value(0)).toInt());
  const QString sql = "SELECT Ejer AS Ejercicio, Fac_cod AS NumFac, Serie, Fac_tot AS Total, Fac_est AS Estado, "
                      "Fac_ent AS Entregas, CabFac.Cli_cod AS CodCli, " +
                      ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QString()) + " " + desdeDudereas() +
                      "WHERE serie = " + db::quote(serie) + " AND Fac_cod = " + QString::number(num) +
                      " ORDER BY Serie, Nombre, fac_fec";
  const QString elegido = EligeEjercicio ? EligeEjercicio(sql) : QString();
  const std::int32_t e = numero(elegido);
  return e == 0 ? std::int16_t(-1) : std::int16_t(e);
}

bool frmCtrCajaLogica::BuscaDuderea(Foco& foco) {
  foco = Foco::Sigue;
  const std::int32_t ejerCampo = numero(txtEjer);
  if (ejerCampo != 0 && ejerCampo < 2000) {
    seam::message(QStringLiteral("Debe especificar el ejercicio de la duderea.\nEjercicio = 0 para ver todos."), 64);
    foco = Foco::Serie;
    return false;
  }
  std::int32_t num = numero(TxtNfac);
  if (num != 0 && Txtser.trimmed().isEmpty()) {
    seam::message(QStringLiteral("Debe especificar la serie de la duderea."), 64);
    foco = Foco::Serie;
    return false;
  }
  if (num == 0) {
    if (EligeDuderea) EligeDuderea(*this, SqlListaDuderea());
    num = numero(TxtNfac);
    if (num == 0) {
      TxtNfac = QStringLiteral("0");
      foco = Foco::Numero;
      return false;
    }
  }
  const QString serie = Txtser.trimmed();
  std::int16_t ejer = std::int16_t(ejerCampo);
  if (ejer == 0) ejer = EjercicioDuderea(serie, num);
  if (ejer == -1) {
    seam::message(QStringLiteral("Debe seleccionar un ejercicio para la duderea."), 64);
    foco = Foco::Numero;
    return false;
  }
  Ejercicio = ejer;
  auto rs = c_.query("SELECT Fac_tot, Fac_est, Fac_ent, " +
                         ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QString()) + ", Clientes.Cli_cod " +
                         desdeDudereas() + "WHERE Fac_cod = ? AND Serie = ? AND Ejer = ?",
                     {num, serie, ejer});
  if (rs->eof()) {
    seam::message("La duderea Nº: " + QString::number(num) + " No existe ", 64);
    TxtNfac.clear();
    foco = Foco::Numero;
    return false;
  }
  const QString estado = TorRCom::TextoNoNulo(rs->value("Fac_est")).trimmed();
  if (!estado.isEmpty() && estado.compare("DEBIDA", Qt::CaseInsensitive) != 0 &&
      estado.compare("DEVUELTA", Qt::CaseInsensitive) != 0) {
    seam::message("La Fra. Nº. " + QString::number(num) + " ya está " + estado, 64);
    TxtNfac.clear();
    foco = Foco::Numero;
    return false;
  }
  lblCliFac = TorRCom::TextoNoNulo(rs->value("Nombre")).trimmed();
  const double total = TorRCom::NumeroNoNulo(rs->value("Fac_tot")).toDouble();
  const double pagado = ComunF::SumaEntregas(
      QStringLiteral("F"), num, "Ent_FacSer = " + db::quote(serie) + " And Ent_FacEjer = " + QString::number(ejer));
  ImpFac = TorRCom::Redondea(total - pagado, 2);
  txtImp = ImpFac;
  Txtcli = QString::number(TorRCom::NumeroNoNulo(rs->value("Cli_cod")).toLongLong());
  return true;
}
