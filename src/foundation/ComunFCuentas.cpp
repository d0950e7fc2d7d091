#include "foundation/ComunFCuentas.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

#include <functional>

namespace ComunF {
namespace {

constexpr int kError = 16;
constexpr int kInformacion = 64;

QString texto(const db::Recordset& rs, const QString& campo) {
  const int i = rs.fieldIndex(campo);
  return i < 0 ? QString() : TorRCom::TextoNoNulo(rs.value(i));
}

long long entero(const db::Recordset& rs, const QString& campo) {
  const int i = rs.fieldIndex(campo);
  if (i < 0) return 0;
  bool ok = false;
  const double v = TorRCom::TextoNoNulo(rs.value(i)).replace(',', '.').toDouble(&ok);
  return ok ? qRound64(v) : 0;
}

// A bank and branch code that reads as a number.
bool esNumerico(const QString& valor) {
  bool ok = false;
  QString t = valor.trimmed();
  t.replace(',', '.');
  t.toDouble(&ok);
  return ok;
}

// Position (from 1) of the first "." or, when there is none, of the first ",".
qsizetype posicionSeparador(const QString& a) {
  qsizetype s = a.indexOf('.');
  if (s < 0) s = a.indexOf(',');
  return s + 1;
}

}  // namespace

namespace {

bool traspasaCuenta(bool crear, const db::Recordset& cliente, const QString& cuenta,
                    const std::function<void(const QString&)>& ejecuta, const QString& cadenaDirecciones,
                    const QString& formaPago, const QString& marca347, std::uint8_t digitos, bool datosBanco,
                    bool avisar) {
  if (cuenta.size() != digitos) {
    if (avisar)
      seam::message(QStringLiteral("El Código contable: ") + cuenta + QStringLiteral(" del cliente: ") +
                        texto(cliente, "Cli_cod") + " - " + texto(cliente, "Cli_Nom") +
                        QStringLiteral(" tiene distinto Nivel que la empresa.") + "\r\n" +
                        QStringLiteral("Imposible realizar el Traspaso del Cliente.") + "\r\n" +
                        QStringLiteral("Nivel de la empresa de contabilidad: ") + QString::number(digitos),
                    kError, MMain::TituloAplicacion);
    return false;
  }

  // The holder in the address register, and its country.
  const QString nif = texto(cliente, "Cli_Nif").trimmed();
  const long long ndir = entero(cliente, "Cli_NDirCli");
  QString pais = QStringLiteral("ES");
  {
    ModSQL::RecordsetPtr rs;
    ModSQL::AbreRsCadena(rs,
                         "SELECT dir_nif, Dir_ndir, Dir_pais,dir_nie from Rakoval.dbo.dircon Where dir_nif = " +
                             db::quote(nif) + " AND dir_ndir =" + QString::number(ndir),
                         ModSQL::adOpenForwardOnly, cadenaDirecciones);
    if (!rs->eof()) pais = TorRCom::TextoNoNulo(rs->value("Dir_Pais"));
    ModSQL::CierraRs(rs);
  }

  // The account that collections are posted to: the ledger account of the
  // company bank that collects from the client, fitted to the account's
  // length; else the bank (572) or the cash (570) account.
  const QString banco = texto(cliente, "Cli_ban");
  const bool bancoNumerico = esNumerico(banco);
  QString cobro;
  if (crear || datosBanco) {
    const QString c = CuentaBancoEmpresa(std::uint8_t(entero(cliente, "Cli_bemp")));
    const int resto = int(cuenta.size()) - 3;
    if (c.size() >= 8)
      cobro = c.left(3) + (QStringLiteral("00000000000") + c.mid(3)).right(resto);
    else
      cobro = (bancoNumerico ? QStringLiteral("572") : QStringLiteral("570")) + QString(resto, '0');
    if (crear)
      ejecuta("INSERT INTO mayor (may_cuenta) VALUES (" + db::quote(cuenta) + ")");
  }

  const QString razon = texto(cliente, "dir_Raz");
  QString sql = "UPDATE mayor SET may_fpago = " + db::quote(formaPago) + "," +
                "may_titulo = " + db::quote((razon.isEmpty() ? texto(cliente, "NomCli") : razon).left(30)) + "," +
                "may_nif = " + db::quote(nif) + ",NDir =" + QString::number(ndir) + "," +
                "may_pais = " + db::quote(pais) + ",";
  if (crear || datosBanco) {
    if (bancoNumerico)
      sql += "May_Banco = " + db::quote(banco) + "," + "may_cta = " + db::quote(texto(cliente, "Cli_cta")) + "," +
             "Iban = " + db::quote(texto(cliente, "Iban")) + "," + "Bic = " + db::quote(texto(cliente, "Bic")) + ",";
    sql += "may_cobro = " + db::quote(cobro) + ",";
  }
  // The general rate goes to the accounts of clients of the general regime;
  // an account of the farming regime keeps the rate it has.
  if (entero(cliente, "Cli_TIVA") != 4) sql += QStringLiteral("may_tiva = '21',");
  QVariant retencion = cliente.fieldIndex("Cli_Ret") < 0 ? QVariant() : cliente.value("Cli_Ret");
  sql += "May_Rec = " + db::quote(texto(cliente, "Cli_rec")) + "," +
         "May_TRet = " + ModSQL::NumeroSql(retencion, ",").toString() + ", " +
         "May_347 = " + db::quote(marca347) + " ";
  const long long pago = entero(cliente, "Cli_pago");
  if (crear && pago >= 0 && pago <= 31) sql += ", May_DiaP =" + QString::number(pago) + " ";
  sql += "Where may_cuenta = " + db::quote(cuenta);
  ejecuta(sql);
  return true;
}

}  // namespace

bool TraspasaCuentaCliente(bool crear, const db::Recordset& cliente, const QString& cuenta,
                           const QString& cadenaConta, const QString& cadenaDirecciones,
                           const QString& formaPago, const QString& marca347, std::uint8_t digitos,
                           bool datosBanco, bool avisar) {
  return traspasaCuenta(
      crear, cliente, cuenta, [&](const QString& sql) { ModSQL::EjecutaCadena(sql, cadenaConta, true); },
      cadenaDirecciones, formaPago, marca347, digitos, datosBanco, avisar);
}

bool TraspasaCuentaCliente(bool crear, const db::Recordset& cliente, const QString& cuenta, db::Connection& conta,
                           const QString& cadenaDirecciones, const QString& formaPago, const QString& marca347,
                           std::uint8_t digitos, bool datosBanco, bool avisar) {
  return traspasaCuenta(
      crear, cliente, cuenta,
      [&](const QString& sql) {
        try {
          conta.execute(sql);
        } catch (const db::Error& e) {
          ModSQL::MuestraErrorSentencia(e, sql);
          throw;
        }
      },
      cadenaDirecciones, formaPago, marca347, digitos, datosBanco, avisar);
}

QString CuentaBancoEmpresa(std::uint8_t banco) {
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsConexion(rs,
                         "SELECT emp_ctactbl FROM [BancosE] where emp_cod =" + QString::number(MMain::CodEmpresa) +
                             " and emp_numban =" + QString::number(banco),
                         ModSQL::adOpenForwardOnly, MMain::ConexionPrincipal());
  const QString cuenta = rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value("emp_ctactbl"));
  ModSQL::CierraRs(rs);
  return cuenta;
}

QString CompruebaCuenta(QString& cuenta, std::uint8_t digitos) {
  if (digitos == 0) return cuenta;
  const int n = digitos;
  if (!cuenta.isEmpty() && cuenta != "0" && cuenta[0] < QChar('1')) {
    seam::message(QStringLiteral("La cuenta está fuera de Rango"), kInformacion, MMain::TituloAplicacion);
    return QString();
  }
  QString a = cuenta;
  qsizetype s = posicionSeparador(a);
  a = a.left(s == 0 ? n : n + 1);
  while (s > 0) {
    const int m = int(TorRCom::detail::recorta(a).size()) - 1;
    a = (a.left(s - 1) + QString(qMax(0, n - m), '0') + a.mid(s)).left(n);
    s = posicionSeparador(a);
  }
  cuenta = a;
  return a;
}

}  // namespace ComunF
