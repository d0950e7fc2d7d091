#include "foundation/ComunFGestorDocumental.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"

#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStringList>

namespace ComunF {
namespace {

constexpr int kInformacion = 64;

QString campo(const QString& texto) {
  QString t = texto;
  return t.replace(';', ',');
}

// The configured place of the program: the environment, then the setting.
QString ajuste() {
  const QByteArray v = qgetenv("MORVAN_GESTOR_DOCUMENTAL");
  if (!v.isEmpty()) return QString::fromLocal8Bit(v);
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Morvan", "Morvan");
  return settings.value("GestorDocumental").toString();
}

}  // namespace

QString ArgumentosGestorDocumental(const QString& nifPersona, const QString& nombrePersona,
                                   const QString& aplicacion, const QString& nifEmpresa,
                                   const QString& nombreEmpresa, std::int32_t contexto,
                                   const QString& codEmpresa, const QString& codCliente, const QString& ejercicio,
                                   bool marca, const QString& extra, const QString& codUsuario) {
  const QStringList campos = {MMain::RutaGesDoc,
                              nifPersona,
                              nombrePersona,
                              aplicacion.left(1).toUpper(),
                              nifEmpresa,
                              nombreEmpresa,
                              QString::number(contexto),
                              codEmpresa.trimmed(),
                              codCliente.trimmed(),
                              ejercicio,
                              marca ? QStringLiteral("S") : QStringLiteral("N"),
                              codUsuario,
                              extra};
  QStringList limpios;
  for (const QString& c : campos) limpios << campo(c);
  return limpios.join(';');
}

QString RutaGestorDocumental() {
  const QString configurado = ajuste();
  if (!configurado.isEmpty()) return paths::local(configurado);
  // The folder above the data folder.
  QString carpeta = MMain::RutaInf;
  const qsizetype corte = qMax(carpeta.lastIndexOf('\\'), carpeta.lastIndexOf('/'));
  if (corte >= 0) carpeta = carpeta.left(corte);
  return paths::findNoCase(paths::local(carpeta), QStringLiteral("tndoc.exe"));
}

void LanzaGestorDocumental(const QString& argumentos) {
  const QString programa = RutaGestorDocumental();
  if (!QFileInfo(programa).isFile()) {
    seam::message(QStringLiteral("No tiene la aplicación de gestión de documentos.") + "\r\n" +
                      QStringLiteral("Póngase en contacto con su distribuidor. ") + MMain::TelefonoSoporte,
                  kInformacion, MMain::TituloAplicacion);
    return;
  }
  if (!QProcess::startDetached(programa, {argumentos}, QFileInfo(programa).absolutePath()))
    throw TorRCom::Error(5, QStringLiteral("No se puede iniciar el programa: ") + programa);
}

}  // namespace ComunF
