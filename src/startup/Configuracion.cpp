#include "startup/Configuracion.h"

#include "db/Database.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "startup/ModEncrP.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Configuracion {
namespace {

// Joins a folder and a name with the separator the folder uses.
QString unir(QString carpeta, const QString& nombre) {
  while (carpeta.endsWith('\\') || carpeta.endsWith('/')) carpeta.chop(1);
  const QChar sep = carpeta.contains('\\') || !carpeta.contains('/') ? '\\' : '/';
  return carpeta + sep + nombre;
}

QString padre(QString carpeta) {
  while (carpeta.endsWith('\\') || carpeta.endsWith('/')) carpeta.chop(1);
  const qsizetype corte = std::max(carpeta.lastIndexOf('\\'), carpeta.lastIndexOf('/'));
  return corte < 0 ? QString() : carpeta.left(corte);
}

}  // namespace

QString ZerorivuDatos(const QString& rutaInf) { return unir(rutaInf, QStringLiteral("Zerorivu.ini")); }
QString ZerorivuPadreDatos(const QString& rutaInf) {
  return unir(padre(rutaInf), QStringLiteral("Zerorivu.ini"));
}
QString ColaboraIni(const QString& rutaInf) { return unir(rutaInf, QStringLiteral("colabora.ini")); }
QString IniTorBase(const QString& carpetaBase) { return unir(carpetaBase, QStringLiteral("IniTor.ini")); }

namespace Seccion {
QString Empresa(const QString& codEmpresa) { return Ficini::SeccionEmpresa(codEmpresa); }
QString InifacEmpresa(const QString& codEmpresa) { return Inifac + codEmpresa; }
}  // namespace Seccion

namespace Clave {
QString RutaPlantillaEmpresa(const QString& codEmpresa) { return codEmpresa + RutaPlantilla; }
QString TextoTVenta(const QString& codEmpresa) { return codEmpresa + QStringLiteral("TextoTVenta"); }
QString PorEmpresa(const QString& codEmpresa) { return codEmpresa + QStringLiteral("PorEmpresa"); }
QString Comentario(int numero) { return QStringLiteral("Comentario") + QString::number(numero); }
QString CtaBanco(const QString& codBanco) { return QStringLiteral("CtaBanco") + codBanco; }
QString DgCon(const QString& ejercicio) { return QStringLiteral("DgCon") + ejercicio; }
QString EntregaNif(const QString& codEmpresa, int indice) {
  return codEmpresa + QStringLiteral("Nif") + QString::number(indice);
}
QString EntregaNombre(const QString& codEmpresa, int indice) {
  return codEmpresa + QStringLiteral("Nombre") + QString::number(indice);
}
}  // namespace Clave

QString Leer(const QString& seccion, const QString& clave, const QString& fichero,
             const QString& siVacio) {
  const QString valor = Ficini::LeerValorIni(seccion, clave, fichero);
  return valor.isEmpty() ? siVacio : valor;
}

int LeerNumero(const QString& seccion, const QString& clave, const QString& fichero, int siVacio) {
  const QString valor = Ficini::LeerValorIni(seccion, clave, fichero).trimmed();
  if (valor.isEmpty()) return siVacio;
  static const QRegularExpression numero(QStringLiteral("^[+-]?\\d+"));
  const QRegularExpressionMatch m = numero.match(valor);
  return m.hasMatch() ? m.captured().toInt() : 0;
}

QString LeerCifrado(const QString& seccion, const QString& clave, const QString& fichero) {
  return ModEncrP::Desencripta(Ficini::LeerValorIni(seccion, clave, fichero));
}

bool GrabarCifrado(const QString& seccion, const QString& clave, const QString& valor,
                   const QString& fichero) {
  return Ficini::GrabarValorIni(seccion, clave, ModEncrP::Encripta(valor), fichero);
}

namespace {
// A folder given from the root of a drive or of this machine ("c:\x", "\\x", "/x").
bool esAbsoluta(const QString& ruta) {
  static const QRegularExpression unidad(QStringLiteral("^[A-Za-z]:"));
  return ruta.startsWith('/') || ruta.startsWith('\\') || unidad.match(ruta).hasMatch();
}
// The folder with links resolved as far as it exists (a server folder may not
// have been made yet).
QString limpia(const QString& carpeta) {
  QString existe = QDir::cleanPath(carpeta);
  QString resto;
  while (!QFileInfo::exists(existe)) {
    const qsizetype corte = existe.lastIndexOf('/');
    if (corte <= 0) return QDir::cleanPath(carpeta);
    resto.prepend(existe.mid(corte));
    existe = existe.left(corte);
  }
  const QString canonica = QFileInfo(existe).canonicalFilePath();
  return (canonica.isEmpty() ? existe : canonica) + resto;
}
}  // namespace

QString ServidorParaGuardar(const QString& servidor, const QString& carpetaBase) {
  if (servidor.trimmed().isEmpty() || carpetaBase.isEmpty() || db::isServerSource(servidor) ||
      !esAbsoluta(servidor))
    return servidor;
  const QString carpeta = limpia(paths::local(servidor));
  const QString base = limpia(paths::local(carpetaBase));
  if (!carpeta.startsWith(base + '/')) return servidor;
  return carpeta.mid(base.size() + 1).replace('/', '\\');
}

QString ServidorGuardado(const QString& valor, const QString& carpetaBase) {
  const QString v = valor.trimmed();
  if (v.isEmpty() || carpetaBase.isEmpty() || db::isServerSource(v) || esAbsoluta(v)) return valor;
  QString relativa = v;
  relativa.replace('\\', '/');
  return paths::local(QDir::cleanPath(paths::local(carpetaBase) + '/' + relativa));
}

QString LeerAutenSql() {
  QString valor = Ficini::LeerValorIni(Seccion::Confi, Clave::AutenSql, IniTorIni);
  if (valor.isEmpty()) valor = Ficini::LeerValorIni(Seccion::Confi, Clave::AutenSql, ZerorivuIni);
  return valor == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
}

}  // namespace Configuracion
