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

// The caption, the key of the remembered concept and the frame of the
// operations that take a code: false for any other operation.
bool ponTipo(frmCtrCajaLogica& l, const QString& op) {
  using M = frmCtrCajaLogica::Marco;
  struct Tipo {
    const char* op;
    const char* caption;
    const char* clave;
    M marco;
  };
  static const Tipo tipos[] = {{"A", "Entregas a Empleado", "CEntregasE", M::Empleado},
                               {"C", "Entregas a Cta de Clientes", "CEntregas", M::Cliente},
                               {"E", "Entregas a Cta en Expedientes", "CEntregas", M::Expediente},
                               {"F", "Cobros Zerorivu", "CCobro", M::Duderea}};
  for (const Tipo& t : tipos)
    if (op == QLatin1String(t.op)) {
      l.Caption = QString::fromLatin1(t.caption);
      l.Clave = QString::fromLatin1(t.clave);
      l.marco = t.marco;
      return true;
    }
  return false;
}
}  // namespace

void frmCtrCajaLogica::ControlOperacion(const QString& op) {
  Oper = op;
  txtImp = 0;
  conceptoEditable = true;
  Alto = 2130;
  etiquetaConcepto = QStringLiteral("Concepto");
  QString propuesto;
  if (ponTipo(*this, op)) {
    // A client's payment always proposes the same concept.
    propuesto = op == "C" ? QStringLiteral("ENTREGA A CTA DEL CLIENTE") : leeConcepto(Clave);
    if (op == "F") {
      txtEjer = EjerCobroFac;
      Txtser = Ficini::LeerValorIni(Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)),
                                    QStringLiteral("SerDef"), kZerorivu);
    }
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
  if (ponTipo(*this, op)) {
    codigoEditable = false;
    if (op == "A") {
      txtEmp = Cod;
      lblNomEmp = Nom;
    } else if (op == "C") {
      Txtcli = Cod;
      txtET = ET;
      lblNomCli = Nom;
    } else if (op == "E") {
      txtNExp = Cod;
      lblCliExp = Nom;
    } else {
      TxtNfac = Cod;
      lblCliFac = Nom;
    }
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
  const double pagado =
      ComunF::SumaEntregas(QStringLiteral("F"), num, QStringLiteral("Ent_FacSer = ? And Ent_FacEjer = ?"), {serie, ejer});
  ImpFac = TorRCom::Redondea(total - pagado, 2);
  txtImp = ImpFac;
  Txtcli = QString::number(TorRCom::NumeroNoNulo(rs->value("Cli_cod")).toLongLong());
  return true;
}
