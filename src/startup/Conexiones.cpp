#include "startup/Conexiones.h"

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"

#include <QRegularExpression>
#include <QSettings>

namespace MMain {
namespace {

QString ajuste(const char* env, const char* clave) {
  const QByteArray v = qgetenv(env);
  if (!v.isEmpty()) return QString::fromLocal8Bit(v);
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Morvan", "Morvan");
  return settings.value(clave).toString();
}

const QString kWindows = QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;");

}  // namespace

QString PrefijoAutenticacion(const QString& autenSql) {
  if (autenSql != "S") return kWindows;
  QString p = QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=true;");
  const QString usuario = ajuste("MORVAN_DB_USER", "ServidorUsuario");
  const QString clave = ajuste("MORVAN_DB_PASSWORD", "ServidorClave");
  // quoted as connection strings quote values, so that a ';' stays in the password
  if (!usuario.isEmpty()) p += "User ID=" + db::connectionValue(usuario) + ";";
  if (!clave.isEmpty()) p += "Password=" + db::connectionValue(clave) + ";";
  return p;
}

bool AbrirConexionPrincipal() {
  const QString prefijo = PrefijoAutenticacion(AutenSql);
  ConexionEmpresas = prefijo + "Initial Catalog=empresas;Data Source=" + NomServidor;
  ConexionComun = prefijo + "Initial Catalog= Tornal;Data Source=" + NomServidor;
  ConexionRakoval = prefijo + "Initial Catalog=Rakoval;Data Source=" + NomServidor;
  ConexionCOMUN = prefijo + "Initial Catalog= COMUN;Data Source=" + NomServidor;
  db::Connection& c = ConexionPrincipal();
  if (c.isOpen()) c.close();
  c.open(ConexionEmpresas);
  ConexionEmpresasCopia = ConexionEmpresas;
  return true;
}

bool AbrirConexionEmpresa(const QString& codigo) {
  // A company code is digits only: anything else would change the string.
  static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
  if (!digitos.match(codigo).hasMatch()) {
    seam::message(QStringLiteral("Código de empresa no válido: ") + codigo, 16, TituloAplicacion);
    return false;
  }
  const QString prefijo = PrefijoAutenticacion(AutenSql);
  ConexionEmpresa = prefijo + "Initial Catalog=" + "TnEmp" + codigo + ";Data Source=" + NomServidor;
  ConexionCOMUN = prefijo + "Initial Catalog= COMUN;Data Source=" + NomServidor;
  db::Connection& c = ConexionBDEmpresa();
  try {
    if (c.isOpen()) c.close();
    c.setCommandTimeout(300);
    c.open(ConexionEmpresa);
    return true;
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16, TituloAplicacion);
    return false;
  }
}

QString CadenaConexionEmpresa(std::int32_t numero, const QString& servidor) {
  return PrefijoAutenticacion(AutenSql) + "Initial Catalog=" + "TNEMP" + QString::number(numero) +
         ";Data Source=" + servidor;
}

QString CadenaConexionContabilidad(std::int32_t numero, const QString& servidor, const QString& tipo,
                                   const QString& aplicacion) {
  QString catalogo;
  if (tipo == "E") catalogo = "Rakoval";
  else if (aplicacion == "C") catalogo = "TNCON" + QString::number(numero);
  else if (aplicacion == "O") catalogo = "TNBRELT" + QString::number(numero);
  // The authentication kind is read again from the workstation's files.
  QString auten = Ficini::LeerValorIni(Configuracion::Seccion::Confi, Configuracion::Clave::AutenSql,
                                       Configuracion::IniTorIni);
  if (auten.isEmpty())
    auten = Ficini::LeerValorIni(Configuracion::Seccion::Confi, Configuracion::Clave::AutenSql,
                                 Configuracion::ZerorivuIni);
  return PrefijoAutenticacion(auten == "S" ? "S" : "N") + "Initial Catalog=" + catalogo + ";Data Source=" + servidor;
}

}  // namespace MMain

namespace ModBDSql {

bool CadenaConexion(const QString& servidor, const QString& autenSql) {
  try {
    db::Connection c;
    c.setCommandTimeout(60);
    c.setConnectionTimeout(60);
    c.open(MMain::PrefijoAutenticacion(autenSql == "S" ? "S" : "N") + "Data Source=" + servidor);
    c.close();
    return true;
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16, MMain::TituloAplicacion);
    return false;
  }
}

}  // namespace ModBDSql
