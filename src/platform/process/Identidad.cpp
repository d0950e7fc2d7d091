#include "process/Identidad.h"

#include "ini/Ficini.h"
#include "paths/Paths.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSysInfo>
#include <QUuid>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace identidad {

namespace {

const QString kSeccion = QStringLiteral("Puesto");

QMutex& cerrojo() {
  static QMutex m;
  return m;
}

struct Propio {
  QString id, nombre;           // the install's, once read
  QString idPuesto, nombrePuesto;  // a test's computer
  QString ejecucion;
  int fdEjecucion = -1;
};
Propio& propio() {
  static Propio p;
  return p;
}

QString nuevoId() { return QUuid::createUuid().toString(QUuid::Id128); }

bool esId(const QString& id) {
  if (id.size() != 32) return false;
  for (const QChar c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

QString nombreDelSistema() { return QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0); }

// The install's folder "c:\tornalw" under the root the program was started
// with ($MORVAN_ROOT, else its setting): a root a test gives its process
// later does not make it another computer.
QString carpetaPuesto() {
  const QString raiz = qEnvironmentVariable("MORVAN_ROOT");
  if (raiz.isEmpty()) return paths::tornalw();
  return paths::findNoCase(QDir::cleanPath(raiz), QStringLiteral("tornalw"));
}

// The folder where each live run of this install holds the file of its id.
QString carpetaEjecuciones() { return paths::join(carpetaPuesto(), QStringLiteral("ejecuciones")); }
QString ficheroEjecucion(const QString& ejecucion) {
  return paths::join(carpetaEjecuciones(), ejecucion.toLower() + QStringLiteral(".ejecucion"));
}

// Reads the install's id and name, making the id the first time: under a
// lock of the install's own, so two programs started at once keep one id.
void leePuesto(Propio& p) {
  if (!p.id.isEmpty()) return;
  const QString fichero = FicheroPuesto();
  QDir().mkpath(carpetaPuesto());
  const int fd = ::open(QFile::encodeName(fichero + QStringLiteral(".bloqueo")).constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) ::flock(fd, LOCK_EX);
  const QStringList v = Ficini::LeerValoresIni(kSeccion, {QStringLiteral("Id"), QStringLiteral("Nombre")}, fichero);
  QString id = v.value(0).trimmed(), nombre = v.value(1).trimmed();
  if (!esId(id)) {
    id = nuevoId();
    // Where the settings cannot be written the id lasts for this run only:
    // this computer's rows are then judged as another computer's.
    Ficini::GrabarValorIni(kSeccion, QStringLiteral("Id"), id, fichero);
    if (nombre.isEmpty() && Ficini::GrabarValorIni(kSeccion, QStringLiteral("Nombre"), nombreDelSistema(), fichero))
      nombre = nombreDelSistema();
  }
  if (fd >= 0) ::close(fd);
  p.id = id.toLower();
  p.nombre = nombre;
}

}  // namespace

QString FicheroPuesto() { return paths::join(carpetaPuesto(), QStringLiteral("Puesto.ini")); }

QString IdEquipo() {
  QMutexLocker l(&cerrojo());
  Propio& p = propio();
  if (!p.idPuesto.isEmpty()) return p.idPuesto;
  leePuesto(p);
  return p.id;
}

QString NombreEquipo() {
  QMutexLocker l(&cerrojo());
  Propio& p = propio();
  if (!p.idPuesto.isEmpty()) return p.nombrePuesto;
  leePuesto(p);
  return p.nombre.isEmpty() ? nombreDelSistema() : p.nombre;
}

QString IdEjecucion() {
  QMutexLocker l(&cerrojo());
  Propio& p = propio();
  if (!p.ejecucion.isEmpty()) return p.ejecucion;
  p.ejecucion = nuevoId();
  const QString carpeta = carpetaEjecuciones();
  QDir().mkpath(carpeta);
  // The files of runs that ended go; a live run's is held.
  for (const QString& f : QDir(carpeta).entryList({QStringLiteral("*.ejecucion")}, QDir::Files)) {
    const QByteArray ruta = QFile::encodeName(paths::join(carpeta, f));
    const int fd = ::open(ruta.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(ruta.constData());
    ::close(fd);
  }
  // Held until the process ends (the lock goes with it, however it ends).
  // A file another program took away between its opening and its lock (it
  // found it unheld) is made again.
  const QByteArray ruta = QFile::encodeName(ficheroEjecucion(p.ejecucion));
  for (int intento = 0; intento < 10 && p.fdEjecucion < 0; ++intento) {
    const int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) break;
    struct stat suyo {}, nombrado {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &suyo) == 0 && ::stat(ruta.constData(), &nombrado) == 0 &&
        suyo.st_ino == nombrado.st_ino && suyo.st_dev == nombrado.st_dev) {
      p.fdEjecucion = fd;
      break;
    }
    ::close(fd);
  }
  return p.ejecucion;
}

Estado EstadoEjecucion(const QString& equipo, const QString& ejecucion) {
  const QString e = ejecucion.trimmed().toLower();
  if (e.isEmpty() || equipo.trimmed().compare(IdEquipo(), Qt::CaseInsensitive) != 0) return Estado::Desconocido;
  if (e == IdEjecucion()) return Estado::Viva;
  if (!esId(e)) return Estado::Desconocido;
  const QByteArray ruta = QFile::encodeName(ficheroEjecucion(e));
  const int fd = ::open(ruta.constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Estado::Terminada : Estado::Desconocido;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Estado::Viva : Estado::Desconocido;
  }
  // A run that ended without taking its file away: nobody holds it now.
  ::unlink(ruta.constData());
  ::close(fd);
  return Estado::Terminada;
}

void PonEquipo(const QString& id, const QString& nombre) {
  QMutexLocker l(&cerrojo());
  propio().idPuesto = id.toLower();
  propio().nombrePuesto = nombre;
  // Back to the install's own: read again (the root may have changed).
  if (id.isEmpty()) propio().id.clear();
}

}  // namespace identidad
