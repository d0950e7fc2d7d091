#include "parties/CuentaContable.h"

#include "db/Database.h"
#include "foundation/ComunFCuentas.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "startup/Conexiones.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QFileInfo>

namespace CuentaContable {

QString Siguiente(const QString& prefijo) {
  const QString cadena = MMain::CadenaConexionContabilidad(MMain::EmpresaConta, MMain::NomServidor, "C", "C");
  const QString catalogo = db::ConnectionInfo::parse(cadena).catalog;
  bool existe = false;
  try {
    existe = !catalogo.isEmpty() && db::pooled(MMain::ConexionEmpresas).catalogExists(catalogo);
  } catch (const db::Error&) {
    existe = false;
  }
  if (!existe) {
    ModMsgBox::MuestraMensaje(" No existe la empresa Nº " + QString::number(MMain::EmpresaConta) +
                                  " de Contabilidad en el servidor especificado",
                              16);
    return {};
  }
  auto rs = parties::Consulta(cadena, "SELECT MAX(May_Cuenta) FROM Mayor WHERE May_Cuenta LIKE ?", {prefijo + "%"});
  if (rs->eof() || rs->value(0).isNull() || rs->value(0).toString().trimmed().isEmpty())
    return PrimeraDelGrupo(prefijo, MMain::DigitosCuenta);
  return QString::number(rs->value(0).toString().trimmed().toLongLong() + 1);
}

QString PrimeraDelGrupo(const QString& grupo, std::uint8_t digitos) {
  const qsizetype largo = qMax<qsizetype>(digitos, grupo.size() + 1);
  return grupo + QString(largo - grupo.size() - 1, '0') + "1";
}

QString DelCodigo(const QString& prefijo, const QString& codigo, std::uint8_t digitos) {
  if (MMain::DigitosCuenta == 0) return {};
  QString c = prefijo + "." + codigo.trimmed();
  return ComunF::CompruebaCuenta(c, digitos);
}

bool HayCarpetaContabilidad() { return !MMain::RutaCon.isEmpty() && QFileInfo::exists(MMain::RutaCon); }

bool PideCrear(const QString& cuenta) {
  if (MMain::GestionProveedores != "S") return cuenta.startsWith("43") || cuenta.startsWith("44");
  return (cuenta.startsWith("40") || cuenta.startsWith("41")) && HayCarpetaContabilidad();
}

namespace {
// The one statement for it: every caller, on a connection or a string, reads
// the same account.
const QString kClientePorNif =
    QStringLiteral("SELECT may_cuenta FROM mayor WHERE may_cuenta LIKE '430%' AND may_nif = ? ORDER BY may_cuenta");

QString PrimeraCuenta(db::Recordset& rs) { return rs.eof() ? QString() : TorRCom::TextoNoNulo(rs.value(0)).trimmed(); }
}  // namespace

QString ClientePorNif(const QString& nif, const QString& cadena) {
  if (nif.trimmed().isEmpty()) return {};
  return PrimeraCuenta(*parties::Consulta(cadena, kClientePorNif, {nif.trimmed()}));
}

QString ClientePorNif(const QString& nif, db::Connection& conexion) {
  if (nif.trimmed().isEmpty()) return {};
  return PrimeraCuenta(*conexion.query(kClientePorNif, {nif.trimmed()}));
}

}  // namespace CuentaContable
