#include "startup/ModEncrP.h"

#include "ini/Ansi.h"

#include <QSettings>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace ModEncrP {
namespace {

QString desplazar(const QString& texto, const QString& clave, int signo) {
  const QByteArray k = ansi::encode(clave);
  if (texto.isEmpty() || k.isEmpty()) return texto;
  QByteArray b = ansi::encode(texto);
  for (qsizetype i = 0; i < b.size(); ++i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == 13 || c == 10) continue;
    const auto d = static_cast<unsigned char>(k[(i + 1) % k.size()]);
    b[i] = static_cast<char>((c + signo * d) & 0xFF);
  }
  return ansi::decode(b);
}

}  // namespace

QString Clave() {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Morvan", "Morvan");
  const QString configurada = settings.value("ScramblerKey").toString();
  return configurada.isEmpty() ? QString::fromLatin1(ClaveDefecto) : configurada;
}

QString Encripta(const QString& texto, const QString& clave) { return desplazar(texto, clave, 1); }
QString Desencripta(const QString& texto, const QString& clave) { return desplazar(texto, clave, -1); }
QString Encripta(const QString& texto) { return texto.isEmpty() ? texto : Encripta(texto, Clave()); }
QString Desencripta(const QString& texto) {
  return texto.isEmpty() ? texto : Desencripta(texto, Clave());
}

QString NombreUsuarioEquipo(int tipo) {
  if (tipo != 0) {
    const passwd* pw = getpwuid(geteuid());
    return pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString();
  }
  // The computer's own name, without the network domain.
  const QString nombre = QSysInfo::machineHostName();
  return nombre.section('.', 0, 0);
}

bool EsColaborador(const QString& colaborador) {
  return !colaborador.isEmpty() && colaborador.toUpper() != QLatin1String("TORNAL");
}

}  // namespace ModEncrP
