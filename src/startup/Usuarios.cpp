#include "startup/Usuarios.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "startup/Claves.h"
#include "startup/ModEncrP.h"
#include "ui/dialogs/ModMsgBox.h"

namespace {

// A statement with bound values on the common catalog; a failure is shown in
// the error window with the statement and raised again.
db::RecordsetPtr consulta(const QString& sql, const db::Params& valores) {
  try {
    return db::pooled(MMain::ConexionComun).query(sql, valores);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    throw;
  }
}

void ejecuta(const QString& sql, const db::Params& valores) {
  try {
    db::pooled(MMain::ConexionComun).execute(sql, valores);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    throw;
  }
}

}  // namespace

namespace ComunF {

void AbreUsuarios(ModSQL::RecordsetPtr& rs, const QString& condicion) {
  QString sql = QStringLiteral("Select usu,nom,Pass,Caduca,Mostrar,bloqueo,copias From Usuarios");
  if (!condicion.isEmpty()) sql += ' ' + condicion;
  ModSQL::AbreRsCadena(rs, sql, ModSQL::adOpenForwardOnly, MMain::ConexionComun);
}

bool CompruebaUsuario(bool compruebaNombre, const QString& nombre, const QString& codUsuario,
                      const QString& password) {
  if (compruebaNombre) {
    auto rs = consulta(QStringLiteral("Select usu From Usuarios Where Upper(nom) = ?"), {nombre.toUpper()});
    if (!rs->eof()) {
      ModMsgBox::MuestraMensaje(
          QStringLiteral("No puede añadir el Usuario, ya existe otro Usuario con ese Nombre."), 64,
          QString(), true, 0);
      return false;
    }
  }
  return true;
}

}  // namespace ComunF

namespace Usuarios {

Usuario Lee(const QString& codigo) {
  Usuario u;
  u.codigo = codigo;
  auto rs = consulta(QStringLiteral("Select nom, pass, caduca, bloqueo, copias From usuarios Where usu = ?"),
                     {codigo});
  if (rs->eof()) return u;
  u.existe = true;
  u.nombre = TorRCom::TextoNoNulo(rs->value("nom"));
  u.pass = TorRCom::TextoNoNulo(rs->value("pass"));
  const QDateTime caduca = TorRCom::FechaNoNula(rs->value("caduca"));
  if (caduca.isValid() && caduca.date().year() > 1900) u.caduca = caduca.date();
  u.bloqueo = TorRCom::NumeroNoNulo(rs->value("bloqueo")).toInt() != 0;
  u.copias = TorRCom::NumeroNoNulo(rs->value("copias")).toInt() != 0;
  return u;
}

bool ClaveCorrecta(const QString& tecleada, const QString& guardada, bool* antigua) {
  const bool esResumen = Claves::EsResumen(guardada);
  if (antigua) *antigua = !esResumen;
  if (guardada.isEmpty()) return false;
  if (esResumen) return Claves::Coincide(tecleada.toUpper(), guardada);
  return ModEncrP::Desencripta(guardada).toUpper() == tecleada.toUpper();
}

bool Caducada(const Usuario& u, const QDate& hoy) {
  return u.codigo != Administrador && u.caduca.isValid() && u.caduca <= hoy;
}

QDate NuevaCaducidad(const QDate& hoy) { return hoy.addYears(2); }

void GrabaClave(const QString& codigo, const QString& password, const QDate& hoy) {
  ejecuta(QStringLiteral("Update usuarios Set pass = ?, caduca = ? Where usu = ?"),
          {Claves::Resumen(password.toUpper()), QDateTime(NuevaCaducidad(hoy), QTime(0, 0)), codigo});
}

void ReescribeClave(const QString& codigo, const QString& password) {
  ejecuta(QStringLiteral("Update usuarios Set pass = ? Where usu = ?"), {Claves::Resumen(password.toUpper()), codigo});
}

void Bloquea(const QString& codigo) {
  if (codigo == Administrador) return;
  ejecuta(QStringLiteral("Update usuarios Set bloqueo = 1 Where usu = ?"), {codigo});
}

QString LineaLista(const QString& nombre, const QString& codigo) {
  return nombre.leftJustified(50, ' ', true) + codigo;
}
QString CodigoDeLinea(const QString& linea) { return linea.mid(50).trimmed(); }
QString NombreDeLinea(const QString& linea) { return linea.left(50).trimmed(); }

}  // namespace Usuarios

namespace Usuarios {
namespace {
QDate& hoyFijado() {
  static QDate d;
  return d;
}
}  // namespace
QDate Hoy() { return hoyFijado().isValid() ? hoyFijado() : QDate::currentDate(); }
void EstableceHoy(const QDate& fecha) { hoyFijado() = fecha; }
}  // namespace Usuarios
