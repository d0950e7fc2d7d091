#include "process/Identidad.h"

#include "files/Escritura.h"

#include "ini/Ficini.h"
#include "paths/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QMutex>
#include <QMutexLocker>
#include <QSysInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <utility>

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

// A run of this disk's list: the install id it started under and the
// machine and boot it ran on (empty all three on a line of a version that
// kept none).
struct Corrida {
  QString equipo, maquina, arranque;
};

struct Propio {
  QString id, nombre;           // the install's, once read
  QStringList anteriores;       // ids this install had before (IdsAnteriores)
  QString sufijo;               // this machine's keys in the settings: "" or "_<digest>"
  QString hereda;               // the machine this one was before (a re-imaged PC): its digest
  QHash<QString, Corrida> corridas;  // the runs this disk started, as last read
  QString aviso;                // what the user is yet to be told
  QStringList sinRegistrar;     // said before the program gave its log
  std::function<void(const QString&)> registro;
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

// What tells this machine from another: a digest of the system's machine id
// (/etc/machine-id, else /var/lib/dbus/machine-id, or what the platform
// gives in its place), never the id itself, which the system keeps for its
// own; empty where the platform gives none.
QString huellaMaquina() {
  QByteArray id;
  for (const char* f : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    QFile m(QString::fromLatin1(f));
    if (m.open(QIODevice::ReadOnly)) id = m.read(256).trimmed();
    if (!id.isEmpty()) break;
  }
  if (id.isEmpty()) id = QSysInfo::machineUniqueId().trimmed();
  if (id.isEmpty()) return {};
  return QString::fromLatin1(
      QCryptographicHash::hash("morvan-puesto\n" + id, QCryptographicHash::Sha256).toHex().left(32));
}

// What tells this boot of the machine from another (a machine started anew,
// or another machine started from a copy of this one's disk while it ran):
// a digest of the system's boot id; empty where the system gives none.
QString huellaArranque() {
  static const QString huella = [] {
    QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QByteArray id = f.read(256).trimmed();
    if (id.isEmpty()) return QString();
    return QString::fromLatin1(
        QCryptographicHash::hash("morvan-arranque\n" + id, QCryptographicHash::Sha256).toHex().left(32));
  }();
  return huella;
}

// This machine and boot, as a run's line and lock file name them.
QString marcaPropia() { return huellaMaquina() + QLatin1Char(' ') + huellaArranque(); }

// The list of the runs programs of this disk started, a line each: the run's
// id, the install id, the machine and the boot it runs on; and the lock
// every change to the settings and to that list is made under.
QString ficheroCorridas() { return paths::join(carpetaEjecuciones(), QStringLiteral("corridas")); }
struct Bloqueo {
  int fd = -1;
  Bloqueo() {
    QDir().mkpath(carpetaPuesto());
    // Not through the writer: a lock file, never written, held open by its
    // lock (opened for writing so that the lock also holds on a network
    // disk, where it is a byte-range lock).
    fd = ::open(QFile::encodeName(FicheroPuesto() + QStringLiteral(".bloqueo")).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                0644);
    if (fd >= 0) ::flock(fd, LOCK_EX);
  }
  ~Bloqueo() {
    if (fd >= 0) ::close(fd);
  }
  Bloqueo(const Bloqueo&) = delete;
  Bloqueo& operator=(const Bloqueo&) = delete;
};

void leeCorridas(Propio& p) {
  QFile f(ficheroCorridas());
  p.corridas.clear();
  if (!p.ejecucion.isEmpty()) p.corridas.insert(p.ejecucion, {p.id, huellaMaquina(), huellaArranque()});
  if (!f.open(QIODevice::ReadOnly)) return;
  for (const QByteArray& l : f.readAll().split('\n')) {
    const QStringList c = QString::fromLatin1(l.trimmed()).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (c.isEmpty() || !esId(c[0])) continue;
    p.corridas.insert(c[0], {c.value(1), c.value(2), c.value(3)});
  }
}

// The install ids this disk's list names (its runs' ids), the first seen first.
QStringList idsDeLaLista(const Propio& p) {
  QStringList r;
  for (auto i = p.corridas.cbegin(); i != p.corridas.cend(); ++i)
    if (esId(i->equipo) && !r.contains(i->equipo)) r << i->equipo;
  return r;
}

// Said once: in the log (where the program gave one) and to the user at the
// next moment it may be told (TomaAviso).
void avisa(Propio& p, const QString& texto) {
  p.aviso = p.aviso.isEmpty() ? texto : p.aviso + QStringLiteral("\r\n") + texto;
  if (p.registro)
    p.registro(texto);
  else
    p.sinRegistrar << texto;
  qWarning("%s", qPrintable(texto));
}

// A new id for this install, its name the system's; `anterior` kept among
// the install's own when it was this machine's too (an id two machines
// turned out to share), so that what this machine's runs left under it is
// still settled here. Under the settings' lock.
// The keys this machine keeps its id under: those of the machine that made
// the settings (Id, Nombre, IdsAnteriores, with Maquina), or its own
// (Id_<digest> ...) when the settings were made on another machine.
QString clave(const Propio& p, const char* nombre) { return QLatin1String(nombre) + p.sufijo; }

void grabaPuesto(const Propio& p) {
  const QString fichero = FicheroPuesto();
  Ficini::GrabarValorIni(kSeccion, clave(p, "Id"), p.id, fichero);
  Ficini::GrabarValorIni(kSeccion, clave(p, "Nombre"), p.nombre, fichero);
  if (p.sufijo.isEmpty()) Ficini::GrabarValorIni(kSeccion, QStringLiteral("Maquina"), huellaMaquina(), fichero);
  if (!p.hereda.isEmpty()) Ficini::GrabarValorIni(kSeccion, clave(p, "Hereda"), p.hereda, fichero);
  Ficini::GrabarValorIni(kSeccion, clave(p, "IdsAnteriores"), p.anteriores.join(QLatin1Char(',')), fichero);
}

void rehaceId(Propio& p, const QString& anterior, bool propioTambien) {
  p.id = nuevoId();
  p.nombre = nombreDelSistema();
  if (propioTambien && !anterior.isEmpty() && !p.anteriores.contains(anterior)) p.anteriores << anterior;
  grabaPuesto(p);
}

QStringList idsDe(const QString& texto) {
  QStringList r;
  for (const QString& a : texto.split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (esId(a.trimmed())) r << a.trimmed().toLower();
  return r;
}

bool propia(const Propio& p);

// The name a computer goes by is the system's now (a computer renamed since
// its settings were made, or since its last start, is named anew); the
// settings keep it, for the name a re-imaged PC is told by.
void nombreActual(Propio& p, const QString& guardado) {
  const QString sistema = nombreDelSistema();
  p.nombre = sistema.isEmpty() ? guardado : sistema;
  if (!sistema.isEmpty() && guardado != sistema)
    Ficini::GrabarValorIni(kSeccion, clave(p, "Nombre"), sistema, FicheroPuesto());
}

// A program that ends takes its run's file away (a run killed leaves it):
// the path, kept as it was when the run took its lock.
struct FinDeLaEjecucion {
  const std::string ruta;
  ~FinDeLaEjecucion() { ::unlink(ruta.c_str()); }
};

// Reads the install's id and name, making the id the first time: under a
// lock of the install's own, so two programs started at once keep one id.
// Settings made on another machine (an imaged disk, a restored home) get an
// id of this machine's own, once.
void leePuesto(Propio& p) {
  if (!p.id.isEmpty()) return;
  const QString fichero = FicheroPuesto();
  Bloqueo b;
  const QString huella = huellaMaquina(), propias = QLatin1Char('_') + huella;
  const QStringList v = Ficini::LeerValoresIni(
      kSeccion,
      {QStringLiteral("Id"), QStringLiteral("Nombre"), QStringLiteral("Maquina"), QStringLiteral("IdsAnteriores"),
       QStringLiteral("Id") + propias, QStringLiteral("Nombre") + propias, QStringLiteral("IdsAnteriores") + propias,
       QStringLiteral("Hereda") + propias},
      fichero);
  QString id = v.value(0).trimmed().toLower(), nombre = v.value(1).trimmed();
  const QString maquina = v.value(2).trimmed().toLower();
  p.sufijo.clear();
  p.hereda.clear();
  p.anteriores = idsDe(v.value(3));
  if (!huella.isEmpty() && !maquina.isEmpty() && maquina != huella) {
    // Settings made on another machine (a re-imaged PC, a home two PCs
    // share, a home restored onto a new PC): this machine keeps an id of its
    // own beside that machine's, which stays that machine's.
    p.sufijo = propias;
    if (const QString suyo = v.value(4).trimmed().toLower(); esId(suyo)) {
      p.id = suyo;
      nombreActual(p, v.value(5).trimmed());
      p.anteriores = idsDe(v.value(6));
      p.hereda = v.value(7).trimmed().toLower();
      return;
    }
    // New to the settings, told once. Under the name the settings were made
    // with, it is that computer with its system installed anew (a re-imaged
    // PC): the ids of the runs this disk left (its list names them) are its
    // own, and so are that machine's runs, so that it settles what they
    // left. Under another name it is another computer sharing the settings
    // (a home two PCs share): that machine's id and runs stay that
    // machine's.
    const QString nombreAntes = nombre.isEmpty() ? QStringLiteral("?") : nombre;
    const bool reinstalado = !nombre.isEmpty() && nombre.compare(nombreDelSistema(), Qt::CaseInsensitive) == 0;
    p.anteriores.clear();
    if (reinstalado) {
      leeCorridas(p);
      p.anteriores = idsDeLaLista(p);
      const bool corrio = std::any_of(p.corridas.keyBegin(), p.corridas.keyEnd(),
                                      [&](const QString& e) { return e != p.ejecucion; });
      if (esId(id) && corrio && !p.anteriores.contains(id)) p.anteriores.prepend(id);
      p.hereda = maquina;
    }
    rehaceId(p, {}, false);
    avisa(p, reinstalado ? QString::fromUtf8("La configuración de este equipo (%1) se hizo antes de instalar de nuevo "
                                             "su sistema: este equipo se identifica desde ahora con una "
                                             "identificación nueva, y lo que dejó en curso sigue a su cargo.")
                               .arg(QDir::toNativeSeparators(fichero))
                         : QString::fromUtf8("La configuración de este equipo (%1) se hizo en otro equipo (%2): este "
                                             "equipo se identifica desde ahora como %3, y lo que el otro equipo tenga "
                                             "en curso queda a su cargo.")
                               .arg(QDir::toNativeSeparators(fichero), nombreAntes, p.nombre));
    return;
  }
  if (!esId(id)) {
    id = nuevoId();
    // Where the settings cannot be written the id lasts for this run only:
    // this computer's rows are then judged as another computer's.
    Ficini::GrabarValorIni(kSeccion, QStringLiteral("Id"), id, fichero);
    Ficini::GrabarValorIni(kSeccion, QStringLiteral("Maquina"), huella, fichero);
    if (nombre.isEmpty() && Ficini::GrabarValorIni(kSeccion, QStringLiteral("Nombre"), nombreDelSistema(), fichero))
      nombre = nombreDelSistema();
  } else if (maquina.isEmpty()) {
    // Settings of a version that kept no machine: made here, as far as
    // anyone can tell.
    Ficini::GrabarValorIni(kSeccion, QStringLiteral("Maquina"), huella, fichero);
  }
  p.id = id;
  nombreActual(p, nombre);
}

// The first run of this boot on a disk whose list names runs of this
// install's id from another boot of this machine that did not end (their
// files are still there; a program that ends takes its own away): the disk
// was copied whole while they ran, and this is the copy's first start (or
// the machine stopped under them). An id of its own from now on, the old
// one kept among its own, said once; those runs stay another computer's
// (their boot's mark). Under the settings' lock.
void copiaEnMarcha(Propio& p) {
  if (!propia(p) || p.id.isEmpty()) return;
  leeCorridas(p);
  const QString maquina = huellaMaquina(), arranque = huellaArranque();
  if (maquina.isEmpty() || arranque.isEmpty()) return;
  bool enCurso = false;
  for (auto i = p.corridas.cbegin(); i != p.corridas.cend(); ++i) {
    if (i.key() == p.ejecucion || i->maquina != maquina) continue;
    if (i->arranque == arranque) return;  // not the first run of this boot
    if (!i->arranque.isEmpty() && i->equipo == p.id && QFile::exists(ficheroEjecucion(i.key()))) enCurso = true;
  }
  if (!enCurso) return;
  rehaceId(p, p.id, true);
  avisa(p, QString::fromUtf8("Este disco trae procesos de este equipo que no terminaron en otro arranque (una copia "
                             "del disco hecha mientras trabajaba, o un apagado sin cerrar el programa): este equipo "
                             "se identifica desde ahora con una identificación nueva (%1), y lo que esos procesos "
                             "tengan en curso queda a cargo de quien los ejecuta.")
               .arg(p.nombre));
}

// Whether `ejecucion` was started by a program of this disk (its list, read
// again when it does not name it yet: another program may have started since).
bool corridaPropia(Propio& p, const QString& ejecucion) {
  if (p.corridas.contains(ejecucion)) return true;
  leeCorridas(p);
  return p.corridas.contains(ejecucion);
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

QString HuellaMaquina() { return huellaMaquina(); }
QString HuellaArranque() { return huellaArranque(); }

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
  leePuesto(p);
  p.ejecucion = nuevoId();
  const QString carpeta = carpetaEjecuciones();
  const QString marca = marcaPropia();
  QDir().mkpath(carpeta);
  {
    // The run goes on the disk's list before it writes anything: a row that
    // names it is this disk's, and the line names the install, the machine
    // and the boot it runs on (a copy of this disk made while it runs
    // carries the line, and tells it for another computer's). The first
    // list names the runs whose files are still here (those of a version
    // that kept none).
    Bloqueo b;
    copiaEnMarcha(p);
    QByteArray lineas;
    if (!QFile::exists(ficheroCorridas()))
      for (const QString& f : QDir(carpeta).entryList({QStringLiteral("*.ejecucion")}, QDir::Files))
        if (esId(f.section(QLatin1Char('.'), 0, 0))) lineas += f.section(QLatin1Char('.'), 0, 0).toLatin1() + '\n';
    lineas += (p.ejecucion + QLatin1Char(' ') + p.id + QLatin1Char(' ') + marca).trimmed().toLatin1() + '\n';
    try {
      ficheros::Anade(ficheroCorridas(), lineas, ficheros::Anadido::CreaSiFalta);
    } catch (const ficheros::Error&) {
      // A list that cannot be written keeps this run's files until a later
      // start finds them: no reason to stop this one.
    }
    p.corridas.insert(p.ejecucion, {p.id, huellaMaquina(), huellaArranque()});
  }
  // The files of runs of this machine and boot that ended go; a live run's
  // is held. Those of another machine or boot (this disk copied while they
  // ran) are not this computer's to judge.
  for (const QString& f : QDir(carpeta).entryList({QStringLiteral("*.ejecucion")}, QDir::Files)) {
    const QByteArray ruta = QFile::encodeName(paths::join(carpeta, f));
    // Not through the writer: opened to try its lock, never written.
    const int fd = ::open(ruta.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      QFile leido;
      QByteArray suya;
      if (leido.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) suya = leido.read(200).trimmed();
      if (suya.isEmpty() || QString::fromLatin1(suya) == marca) ::unlink(ruta.constData());
    }
    ::close(fd);
  }
  // Held until the process ends (the lock goes with it, however it ends).
  // A file another program took away between its opening and its lock (it
  // found it unheld) is made again.
  const QByteArray ruta = QFile::encodeName(ficheroEjecucion(p.ejecucion));
  for (int intento = 0; intento < 10 && p.fdEjecucion < 0; ++intento) {
    // Not through the writer: the lock is on this very file, held for the
    // run; a file placed by a rename would be another file, unlocked. Its
    // one line is written in place under the lock, and a write that fails
    // leaves it empty, which every reader takes for this computer's.
    const int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) break;
    struct stat suyo {}, nombrado {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &suyo) == 0 && ::stat(ruta.constData(), &nombrado) == 0 &&
        suyo.st_ino == nombrado.st_ino && suyo.st_dev == nombrado.st_dev) {
      // The file names the machine and boot of its run.
      const QByteArray m = marca.toLatin1() + '\n';
      if (::ftruncate(fd, 0) == 0 && ::write(fd, m.constData(), size_t(m.size())) == m.size()) ::fsync(fd);
      p.fdEjecucion = fd;
      static const FinDeLaEjecucion fin{ruta.toStdString()};
      break;
    }
    ::close(fd);
  }
  return p.ejecucion;
}

namespace {
// This process is the install itself (a test's computer shown by another
// name only, too).
bool propia(const Propio& p) { return p.idPuesto.isEmpty() || p.idPuesto == p.id; }
}  // namespace

QStringList IdsEquipo() {
  const QString id = IdEquipo();
  QMutexLocker l(&cerrojo());
  QStringList r{id};
  if (propia(propio())) r << propio().anteriores;
  return r;
}

bool EsEsteEquipo(const QString& equipo) {
  const QString e = equipo.trimmed().toLower();
  if (e.isEmpty()) return false;
  if (e == IdEquipo()) return true;
  QMutexLocker l(&cerrojo());
  return propia(propio()) && propio().anteriores.contains(e);
}

Estado EstadoEjecucion(const QString& equipo, const QString& ejecucion) {
  const QString e = ejecucion.trimmed().toLower();
  if (e.isEmpty() || !EsEsteEquipo(equipo)) return Estado::Desconocido;
  if (e == IdEjecucion()) return Estado::Viva;
  if (!esId(e)) return Estado::Desconocido;
  {
    QMutexLocker l(&cerrojo());
    Propio& p = propio();
    if (!corridaPropia(p, e)) {
      // A run of this install's id that no program of this disk started:
      // another machine has the same id (a disk imaged whole, its machine id
      // and host name too). Its rows are that machine's; this one takes an
      // id of its own before it writes anything more.
      if (propia(p) && equipo.trimmed().compare(p.id, Qt::CaseInsensitive) == 0) {
        const QString antes = p.id;
        bool hecho = false;
        {
          Bloqueo b;
          // Another program of this disk may have made it already.
          const QString leido =
              Ficini::LeerValoresIni(kSeccion, {clave(p, "Id")}, FicheroPuesto()).value(0).trimmed().toLower();
          if (!esId(leido) || leido == antes) {
            rehaceId(p, antes, true);
            hecho = true;
          }
        }
        if (hecho) {
          avisa(p, QString::fromUtf8("Otro equipo usa la misma identificación que este (%1): su disco se copió "
                                     "de este o este del suyo. Este equipo se identifica desde ahora con una "
                                     "propia; lo que el otro equipo tenga en curso queda a su cargo.")
                       .arg(p.nombre));
        } else {
          p.id.clear();
          leePuesto(p);
        }
        if (!p.idPuesto.isEmpty()) p.idPuesto = p.id;
      }
      return Estado::Desconocido;
    }
    // A run of this disk on another machine or in another boot (this disk
    // copied whole while it ran, a home two machines share): another
    // computer's, live or not, for the books to judge; never an ended run of
    // this one.
    // The machine this one was before it was installed anew ran nothing
    // since: its runs are judged as this computer's.
    const Corrida c = p.corridas.value(e);
    const bool deAntes = !p.hereda.isEmpty() && c.maquina == p.hereda;
    if (!deAntes && (!c.maquina.isEmpty() || !c.arranque.isEmpty()) &&
        (c.maquina != huellaMaquina() || c.arranque != huellaArranque()))
      return Estado::Desconocido;
  }
  const QByteArray ruta = QFile::encodeName(ficheroEjecucion(e));
  // Not through the writer: opened to try its lock, never written.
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

QString TomaAviso() {
  QMutexLocker l(&cerrojo());
  return std::exchange(propio().aviso, QString());
}

void PonRegistro(std::function<void(const QString&)> registro) {
  QMutexLocker l(&cerrojo());
  propio().registro = std::move(registro);
  if (propio().registro)
    for (const QString& t : std::exchange(propio().sinRegistrar, {})) propio().registro(t);
}

void PonEquipo(const QString& id, const QString& nombre) {
  QMutexLocker l(&cerrojo());
  propio().idPuesto = id.toLower();
  propio().nombrePuesto = nombre;
  // Back to the install's own: read again (the root may have changed).
  if (id.isEmpty()) propio().id.clear();
}

}  // namespace identidad
