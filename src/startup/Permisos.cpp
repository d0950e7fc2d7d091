#include "startup/Permisos.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "startup/Usuarios.h"
#include "ui/dialogs/ModMsgBox.h"

namespace ModBDSql {

QString FiltroPermisos(const QString& campo, bool conAnd, bool excluir) {
  if (MMain::CodUsuario == Usuarios::Administrador) return {};
  // The company codes of the table are texts: the field is compared as its
  // decimal text, which both engines accept whatever the field's type.
  return QString(conAnd ? " And " : " WHERE ") + "CAST(" + campo + " AS VARCHAR(10)) " + (excluir ? "NOT" : "") +
         " IN (SELECT emp FROM tornal.dbo.permisos WHERE usu = " + db::quote(MMain::CodUsuario) +
         " And apli = 'F' and deneg = 1) ";
}

bool TieneAcceso(const QString& empresa, const QString& apli) {
  if (MMain::CodUsuario == Usuarios::Administrador) return true;
  const QString sql = QStringLiteral("Select emp from permisos Where emp = ? And usu = ? And apli = ? And deneg = 1");
  bool denegada = false;
  try {
    denegada = !db::pooled(MMain::ConexionComun).query(sql, {empresa, MMain::CodUsuario, apli})->eof();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    throw;
  }
  if (denegada) {
    ModMsgBox::MuestraMensaje("No tiene acceso a la empresa: " + empresa, 64, QString(), true, 0);
    return false;
  }
  return true;
}

}  // namespace ModBDSql
