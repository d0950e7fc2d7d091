// The settings of the PDF export and mail sending of invoices: see ExportaDuderea.h.

#include "mail/ExportaDuderea.h"

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "secretos/Secretos.h"
#include "startup/Configuracion.h"
#include "startup/ModEncrP.h"
#include "ui/dialogs/ModMsgBox.h"

namespace ExportaDuderea {

namespace {

QString lee(const QString& clave) { return Ficini::LeerValorIni(Seccion, clave, Configuracion::ZerorivuIni); }
bool graba(const QString& clave, const QString& valor) {
  return Ficini::GrabarValorIni(Seccion, clave, valor, Configuracion::ZerorivuIni);
}
QString sn(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }
QString clavePlantilla(int empresa) { return QString::number(empresa) + QStringLiteral("RutaPlantilla"); }

}  // namespace

QString Password() {
  const QString antigua = lee(QStringLiteral("Password"));
  if (!antigua.isEmpty()) {
    // Left scrambled by an older version: into the store, then out of the file.
    const QString clara = ModEncrP::Desencripta(antigua);
    if (secretos::Actual().Graba(ClaveSecreto, clara)) graba(QStringLiteral("Password"), QString());
    return clara;
  }
  return secretos::Actual().Lee(ClaveSecreto).value_or(QString());
}

QString RutaPlantilla(int empresa) {
  const QString propia = lee(clavePlantilla(empresa));
  return propia.isEmpty() ? lee(QStringLiteral("RutaPlantilla")) : propia;
}

QStringList ArchivosCA() {
  QStringList r;
  for (const QString& a : lee(QStringLiteral("ArchivosCA")).split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!a.trimmed().isEmpty()) r << paths::local(a.trimmed());
  return r;
}

Opciones Lee(int empresa, bool outlook) {
  Opciones o;
  o.Acuse = lee(QStringLiteral("Acuse")) != QLatin1String("N");
  o.Proteccion = lee(QStringLiteral("Proteccion")) == QLatin1String("S");
  if (o.Proteccion) o.Password = Password();
  o.IncluirCIF = lee(QStringLiteral("IncluirCIF")) != QLatin1String("N");
  o.GenNoMail = lee(QStringLiteral("GenNoMail")) != QLatin1String("N");
  if (!outlook) o.RutaPlantilla = RutaPlantilla(empresa);
  o.ArchivosCA = lee(QStringLiteral("ArchivosCA"));
  return o;
}

bool Graba(const Opciones& o, int empresa) {
  if (o.Proteccion && o.Password.isEmpty()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe especificar una contraseña"), 64, MMain::TituloAplicacion);
    return false;
  }
  // The password first: a store that refuses it leaves the settings as they were.
  QString error;
  if (!secretos::Actual().Graba(ClaveSecreto, o.Proteccion ? o.Password : QString(), &error)) {
    ModMsgBox::MuestraMensaje(
        QStringLiteral("No se ha podido guardar la contraseña en el almacén de claves del sistema: ") + error, 16,
        MMain::TituloAplicacion);
    return false;
  }
  const bool escrito = graba(QStringLiteral("Acuse"), sn(o.Acuse)) &&
                       graba(QStringLiteral("Proteccion"), sn(o.Proteccion)) &&
                       graba(QStringLiteral("Password"), QString()) &&
                       graba(QStringLiteral("GenNoMail"), sn(o.GenNoMail)) &&
                       graba(QStringLiteral("IncluirCIF"), sn(o.IncluirCIF)) &&
                       graba(clavePlantilla(empresa), o.RutaPlantilla) &&
                       graba(QStringLiteral("ArchivosCA"), o.ArchivosCA.trimmed());
  if (!escrito) {
    ModMsgBox::MuestraMensaje(
        QStringLiteral("No se ha podido grabar la configuración en ") + paths::local(Configuracion::ZerorivuIni), 16,
        MMain::TituloAplicacion);
    return false;
  }
  ModMsgBox::MuestraMensaje(QStringLiteral("Configuración grabada correctamente."), 64, MMain::TituloAplicacion);
  return true;
}

}  // namespace ExportaDuderea
