#include "collections/sepa/CorreoMandatos.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "mail/GestionCorreo.h"
#include "secretos/Secretos.h"

namespace collections {

namespace {

QString texto(const db::Recordset& r, const char* c) { return TorRCom::TextoNoNulo(r.value(c)).trimmed(); }
bool si(const QString& v) {
  const QString t = v.trimmed().toUpper();
  return t == "S" || t == "1" || t == "-1" || t == "TRUE" || t == "SI";
}
QString secreto(const QString& clave) { return secretos::Actual().Lee(clave).value_or(QString()); }

// One ConfMail row of the user: of the company, else the general one.
ConfiguracionCorreo filaConfMail(db::Connection& c, const QString& apli, std::int32_t empresa) {
  ConfiguracionCorreo r;
  for (std::int32_t emp : {empresa, 0}) {
    auto rs = c.query(QStringLiteral("SELECT Email, Smtp, Puerto, Ssl, Usuario, Outlook FROM ConfMail WHERE Apli = ? "
                                     "AND CodUsu = ? AND ISNULL(CodEmp, 0) = ?"),
                      {apli, MMain::CodUsuario, emp});
    if (rs->eof()) continue;
    r.email = texto(*rs, "Email");
    r.servidor = texto(*rs, "Smtp");
    r.puerto = texto(*rs, "Puerto").toInt();
    r.ssl = si(texto(*rs, "Ssl"));
    r.usuario = texto(*rs, "Usuario");
    r.outlook = si(texto(*rs, "Outlook"));
    // The program's own account: where the mail settings window keeps it.
    r.password = apli == GestionCorreo::Aplicacion
                     ? secreto(GestionCorreo::ClavePassword(MMain::ConexionEmpresas, MMain::CodUsuario, emp))
                     : secreto(QStringLiteral("ConfMail/%1/%2/%3").arg(apli, MMain::CodUsuario).arg(emp));
    r.tipo = r.outlook ? 1 : !r.servidor.isEmpty() ? 2 : 0;
    if (r.tipo) break;
  }
  return r;
}

}  // namespace

ConfiguracionCorreo ConfiguracionCorreoEmpresa(const QString& cadenaEmpresas, std::int32_t empresa) {
  db::Connection& c = db::pooled(cadenaEmpresas);
  auto rs = c.query(QStringLiteral("SELECT Dir.dir_email AS Email, Emp_Smtp, Emp_PtoMail, Emp_SslMail, Emp_UsuMail "
                                   "FROM Empresas INNER JOIN Rakoval.dbo.DirCon Dir ON Empresas.emp_cif = Dir.dir_nif "
                                   "AND Empresas.emp_ndir = Dir.dir_ndir WHERE Empresas.emp_cod = ?"),
                    {empresa});
  ConfiguracionCorreo r;
  if (rs->eof()) return r;
  r.email = texto(*rs, "Email");
  r.servidor = texto(*rs, "Emp_Smtp");
  r.puerto = texto(*rs, "Emp_PtoMail").toInt();
  r.ssl = si(texto(*rs, "Emp_SslMail"));
  r.usuario = texto(*rs, "Emp_UsuMail");
  r.password = secreto(QStringLiteral("CorreoEmpresa/%1").arg(empresa));
  const bool completa = !r.email.isEmpty() && !r.servidor.isEmpty() && !r.usuario.isEmpty() && !r.password.isEmpty();
  r.tipo = completa ? 2 : 0;
  return r;
}

ConfiguracionCorreo LeeConfiguracionCorreo(const QString& cadenaEmpresas, std::int32_t empresa) {
  db::Connection& c = db::pooled(cadenaEmpresas);
  ConfiguracionCorreo r = filaConfMail(c, QStringLiteral("F"), empresa);
  if (r.tipo) return r;
  r = filaConfMail(c, QStringLiteral("G"), empresa);
  if (r.tipo == 2) r.tipo = 3;
  return r;
}

EnganchesCorreoMandatos& CorreoMandatos() {
  static EnganchesCorreoMandatos e{
      [](ClsCorreo& correo, QString& error) {
        try {
          if (correo.EnviarMail()) return true;
          error = QStringLiteral("El servidor de correo no ha aceptado el mensaje (detalle en LogMail.txt).");
        } catch (const TorRCom::Error& x) {
          error = x.description();
        } catch (const std::exception& x) {
          error = QString::fromLocal8Bit(x.what());
        }
        return false;
      },
      [](std::int32_t empresa) { return ConfiguracionCorreoEmpresa(MMain::ConexionEmpresas, empresa); },
      [](std::int32_t empresa) { return LeeConfiguracionCorreo(MMain::ConexionEmpresas, empresa); }};
  return e;
}

}  // namespace collections
