#include "files/FicheroSaliente.h"

#include "files/FalloArchivo.h"

#include "db/Database.h"
#include "db/WorkTable.h"
#include "process/Identidad.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace ficheros {

namespace {

const QString kSufijo = QStringLiteral(".parcial");
// The attribute that names the books recording a private file, and the side
// file that names them where the file system keeps no such attributes.
constexpr const char* kAtributoLibros = "user.morvan.libros";
// And the computer that recorded it: a folder several computers reach may be
// under another path on each, so the row's path alone cannot tell.
constexpr const char* kAtributoEquipo = "user.morvan.equipo";
const QString kSufijoLibros = QStringLiteral(".libros");

QByteArray nativo(const QString& ruta) { return QFile::encodeName(ruta); }

QString ladoDe(const QString& privado) { return privado + kSufijoLibros; }

// Beside a final name a settling gave a file that replaces what is there
// (the fixed names of runs: the 576 batch, a mandate): the next run of that
// name must not write over it until it is taken away.
QString asentadoDe(const QString& destino) {
  const QFileInfo fi(destino);
  return QDir(fi.absolutePath()).filePath(QLatin1Char('.') + fi.fileName() + QStringLiteral(".asentado"));
}
void quitaLado(const QString& privado) { ::unlink(nativo(ladoDe(privado)).constData()); }

QString errorSistema(int e) { return falloarchivo::RazonSistema(e); }

[[noreturn]] void fallaSistema(const QString& que, const QString& ruta, int e) {
  throw Error(Error::Causa::Sistema, que + ruta + QStringLiteral(": ") + errorSistema(e));
}

// Opens an existing private file and takes its lock without waiting: -1 when
// another run holds it (errno EWOULDBLOCK) or it cannot be opened.
int abreYRetiene(const QString& privado) {
  const int fd = ::open(nativo(privado).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::close(fd);
    errno = e;
    return -1;
  }
  return fd;
}

// Creates `privado` with this run's lock already on it, never over an
// existing file: the name appears in the folder only once the lock is held,
// so neither another run nor a settling can take a file still being created
// for a leftover. -1 with errno (EEXIST: the name is taken) on failure.
int creaRetenido(const QString& privado) {
  const QByteArray p = nativo(privado);
  const QByteArray carpeta = nativo(QFileInfo(privado).absolutePath());
  // An unnamed file of the folder, locked, then given its name.
  int fd = ::open(carpeta.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
  if (fd >= 0) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      char propio[64];
      std::snprintf(propio, sizeof propio, "/proc/self/fd/%d", fd);
      if (::linkat(AT_FDCWD, propio, AT_FDCWD, p.constData(), AT_SYMLINK_FOLLOW) == 0) return fd;
    }
    const int e = errno;
    ::close(fd);
    if (e == EEXIST) {
      errno = e;
      return -1;
    }
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    return -1;
  }
  // A file system without unnamed files: a named one of this run, locked,
  // then linked to the private name (a link never replaces).
  QByteArray plantilla = p + ".XXXXXX";
  fd = ::mkostemp(plantilla.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  ::fchmod(fd, 0644);
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::link(plantilla.constData(), p.constData()) == 0) {
    ::unlink(plantilla.constData());
    return fd;
  }
  const int e = errno;
  ::unlink(plantilla.constData());
  ::close(fd);
  if (e != EPERM && e != EOPNOTSUPP && e != ENOSYS) {
    errno = e;
    return -1;
  }
  // Nor hard links: created by name and locked at once, as well as such a
  // file system allows.
  fd = ::open(p.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    errno = EEXIST;
    return -1;
  }
  return fd;
}

void sincronizaCarpeta(const QString& ruta) {
  const QString carpeta = QFileInfo(ruta).absolutePath();
  const int fd = ::open(nativo(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Gives `privado` the name `destino`; in Modo::Nuevo never over an existing
// file. errno is left as the system set it on failure.
bool renombra(const QString& privado, const QString& destino, Modo modo) {
  const QByteArray de = nativo(privado), a = nativo(destino);
  if (modo == Modo::Reemplaza) return ::rename(de.constData(), a.constData()) == 0;
  if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link never replaces either.
  if (::link(de.constData(), a.constData()) == 0) {
    ::unlink(de.constData());
    return true;
  }
  return false;
}

void colocaRetenido(int fd, const QString& privado, const QString& destino, Modo modo) {
  if (::fsync(fd) != 0) fallaSistema(QStringLiteral("No se puede escribir el fichero "), destino, errno);
  if (!renombra(privado, destino, modo)) {
    const int e = errno;
    if (e == EEXIST)
      throw Error(Error::Causa::Existe, QStringLiteral("Ya existe el fichero ") + destino +
                                            QString::fromUtf8(": el generado ha quedado como ") + privado);
    fallaSistema(QStringLiteral("No se puede dar su nombre al fichero "), destino, e);
  }
  // Placed, it no longer needs to say whose books record it.
  ::fremovexattr(fd, kAtributoLibros);
  ::fremovexattr(fd, kAtributoEquipo);
  quitaLado(privado);
  sincronizaCarpeta(destino);
}

QString destinoDe(const QString& privado) {
  const QFileInfo fi(privado);
  QString nombre = fi.fileName();
  nombre = nombre.mid(1, nombre.size() - 1 - kSufijo.size());
  return QDir(fi.absolutePath()).filePath(nombre);
}

// The lock files of runs that hold their private files through one lock.
const QString kSufijoEjecucion = QStringLiteral(".ejecucion");

QFileInfoList ficherosDeEjecucion(const QString& carpeta) {
  return QDir(carpeta).entryInfoList({QStringLiteral(".*") + kSufijoEjecucion},
                                     QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The private files of `carpeta` that a live run holds through its run lock
// (its lock file held, naming them one a line).
QSet<QString> retenidosPorEjecuciones(const QString& carpeta) {
  QSet<QString> retenidos;
  for (const QFileInfo& fi : ficherosDeEjecucion(carpeta)) {
    const int fd = abreYRetiene(fi.absoluteFilePath());
    if (fd >= 0) {
      ::close(fd);  // a stopped run's: it holds nothing
      continue;
    }
    if (errno != EWOULDBLOCK) continue;
    QFile f(fi.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& linea : f.readAll().split('\n'))
      if (!linea.isEmpty()) retenidos.insert(QDir(fi.absolutePath()).filePath(QFile::decodeName(linea)));
  }
  return retenidos;
}

bool retenidoPorEjecucion(const QString& privado) {
  return retenidosPorEjecuciones(QFileInfo(privado).absolutePath()).contains(privado);
}

// The descriptor of a reserved private file: the object's own, or one
// opened for the call where the run's lock holds the file.
struct Descriptor {
  int fd = -1;
  bool propio = false;
  Descriptor(int retenido, const QString& privado) : fd(retenido) {
    if (fd >= 0) return;
    fd = ::open(nativo(privado).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) fallaSistema(QStringLiteral("No se puede abrir el fichero "), privado, errno);
    propio = true;
  }
  ~Descriptor() {
    if (propio) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
};

}  // namespace

bool DaNombreSinReemplazar(const QString& privado, const QString& destino) {
  return renombra(privado, destino, Modo::Nuevo);
}

QString Equipo() {
  QString limpio;
  for (const QChar c : identidad::NombreEquipo()) {
    const QChar u = c.toUpper();
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) limpio += u;
  }
  return limpio;
}

namespace {
// The attribute `nombre` of `privado`, else line `linea` of its side file.
QString marcaDe(const QString& privado, const char* nombre, int linea) {
  char valor[512];
  const ssize_t n = ::getxattr(nativo(privado).constData(), nombre, valor, sizeof valor);
  if (n > 0) return QString::fromUtf8(valor, int(n));
  QFile lado(ladoDe(privado));
  return lado.open(QIODevice::ReadOnly) ? QString::fromUtf8(lado.read(1024)).split(QLatin1Char('\n')).value(linea).trimmed()
                                        : QString();
}
}  // namespace

QString LibrosDe(const QString& privado) { return marcaDe(privado, kAtributoLibros, 0); }

namespace {
// The computer's mark: its install's id, a tab and its name; a mark written
// before computers had an id holds only the cleaned name.
std::pair<QString, QString> marcaEquipo(const QString& privado) {
  const QString marca = marcaDe(privado, kAtributoEquipo, 1);
  const qsizetype tab = marca.indexOf(QLatin1Char('\t'));
  if (tab < 0) return {QString(), marca};
  return {marca.left(tab), marca.mid(tab + 1)};
}
}  // namespace

QString EquipoDe(const QString& privado) { return marcaEquipo(privado).second; }
QString IdEquipoDe(const QString& privado) { return marcaEquipo(privado).first; }

bool EsDeEsteEquipo(const QString& id, const QString& nombre) {
  if (!id.trimmed().isEmpty()) return identidad::EsEsteEquipo(id);
  QString limpio;
  for (const QChar c : nombre) {
    const QChar u = c.toUpper();
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) limpio += u;
  }
  return limpio == Equipo();
}

Error::Error(Causa causa, const QString& texto)
    : std::runtime_error(texto.toStdString()), causa_(causa), texto_(texto) {}

QString NombrePrivado(const QString& destino) {
  const QFileInfo fi(destino);
  return QDir(fi.absolutePath()).filePath(QLatin1Char('.') + fi.fileName() + kSufijo);
}

Ejecucion::Ejecucion(const QString& carpeta) : carpeta_(QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath())) {
  for (int intento = 0; intento < 100 && fd_ < 0; ++intento) {
    ruta_ = QDir(carpeta_).filePath(QLatin1Char('.') + QString::number(QRandomGenerator::system()->generate64(), 36) +
                                    kSufijoEjecucion);
    fd_ = creaRetenido(ruta_);
    if (fd_ < 0 && errno != EEXIST) fallaSistema(QStringLiteral("No se puede crear el fichero "), ruta_, errno);
  }
  if (fd_ < 0) fallaSistema(QStringLiteral("No se puede crear el fichero "), ruta_, EEXIST);
}

Ejecucion::~Ejecucion() {
  if (fd_ < 0) return;
  ::unlink(nativo(ruta_).constData());
  ::close(fd_);
}

void Ejecucion::retiene(const QString& privado) {
  if (QDir::cleanPath(QFileInfo(privado).absolutePath()) != carpeta_)
    throw std::logic_error("a run's lock holds the files of its own folder");
  const QByteArray linea = nativo(QFileInfo(privado).fileName()) + '\n';
  if (::lseek(fd_, 0, SEEK_END) < 0 || ::write(fd_, linea.constData(), size_t(linea.size())) != linea.size())
    fallaSistema(QStringLiteral("No se puede escribir el fichero "), ruta_, errno);
}

void Ejecucion::colocado(const QString& marca) {
  if (!marca.isEmpty()) marcas_ << marca;
  --pendientes_;
  quitaMarcasSiTermino();
}

void Ejecucion::dejado() {
  --pendientes_;
  quitaMarcasSiTermino();
}

void Ejecucion::quitaMarcasSiTermino() {
  if (pendientes_ > 0) return;
  // Every file of the run has its name: the run's lot is whole.
  for (const QString& m : marcas_) ::unlink(nativo(m).constData());
  marcas_.clear();
}

namespace {
// The name each computer (by its install's id) has in the journal rows last
// read here: every computer writes its rows with its current name at each
// start (AsientaTodo), and every run settles the books before it reserves.
std::mutex& cerrojoNombres() {
  static std::mutex m;
  return m;
}
QHash<QString, QString>& nombresLeidos() {
  static QHash<QString, QString> n;
  return n;
}

// The computer `id` by the name the books last read give it; `marcado` (the
// name its file was marked with) where they name it in no row.
QString NombreActual(const QString& id, const QString& marcado) {
  if (id.isEmpty()) return marcado;
  std::lock_guard<std::mutex> l(cerrojoNombres());
  return nombresLeidos().value(id, marcado);
}
}  // namespace

FicheroSaliente::FicheroSaliente(const QString& destino, Modo modo, Ejecucion* ejecucion)
    : destino_(QFileInfo(destino).absoluteFilePath()), privado_(NombrePrivado(destino)), modo_(modo) {
  const QByteArray p = nativo(privado_);
  fd_ = creaRetenido(privado_);
  if (fd_ < 0) {
    const int e = errno;
    if (e != EEXIST) fallaSistema(QStringLiteral("No se puede crear el fichero "), privado_, e);
    const int otro = abreYRetiene(privado_);
    if (otro >= 0) ::close(otro);
    if (otro < 0 || retenidoPorEjecucion(privado_))
      throw Error(Error::Causa::EnCurso, QString::fromUtf8("Otro proceso está generando el fichero ") + destino_ +
                                             QStringLiteral(" en este momento."));
    // Recorded by another computer (a folder both reach): only that
    // computer's settling places it, whatever the books.
    if (const auto [id, nombre] = marcaEquipo(privado_); (!id.isEmpty() || !nombre.isEmpty()) && !EsDeEsteEquipo(id, nombre)) {
      const QString suyos = LibrosDe(privado_);
      throw Error(Error::Causa::Resto,
                  QStringLiteral("En la carpeta ha quedado el fichero ") + privado_ +
                      QString::fromUtf8(" de una generación que no terminó en el equipo ") + NombreActual(id, nombre) +
                      QString::fromUtf8(": tomará su nombre cuando ese equipo genere en esta carpeta o abra ") +
                      (suyos.isEmpty() ? QStringLiteral("la empresa") : QStringLiteral("la empresa ") + suyos) +
                      QString::fromUtf8(". Genere este fichero después, o en otra carpeta."));
    }
    if (const QString suyos = LibrosDe(privado_); !suyos.isEmpty())
      throw Error(Error::Causa::Resto,
                  QStringLiteral("En la carpeta ha quedado el fichero ") + privado_ +
                      QString::fromUtf8(" de una generación de la empresa ") + suyos +
                      QString::fromUtf8(" que no terminó: tomará su nombre cuando esa empresa genere en esta carpeta "
                                        "o se abra. Genere este fichero después, o en otra carpeta."));
    throw Error(Error::Causa::Resto, QStringLiteral("En la carpeta ha quedado el fichero ") + privado_ +
                                         QString::fromUtf8(" de una generación que no terminó."));
  }
  // A side file a placed or removed file of this name may have left behind
  // names no books of this new one.
  quitaLado(privado_);
  if (modo_ == Modo::Nuevo && QFileInfo::exists(destino_)) {
    ::unlink(p.constData());
    ::close(fd_);
    fd_ = -1;
    throw Error(Error::Causa::Existe, QStringLiteral("Ya existe el fichero ") + destino_);
  }
  // Held by the run's lock from now on: no descriptor of its own.
  if (ejecucion) {
    try {
      ejecucion->retiene(privado_);
    } catch (...) {
      ::unlink(p.constData());
      ::close(fd_);
      fd_ = -1;
      throw;
    }
    ::close(fd_);
    fd_ = -1;
    ejecucion_ = ejecucion;
    ++ejecucion->pendientes_;
  }
  reservado_ = true;
}

FicheroSaliente::~FicheroSaliente() {
  if (!reservado_) return;
  // Recorded, its unit may have committed: the next settling decides by the
  // books. Tried and failed: it stays for the next settling too.
  if (!colocado_ && !intentado_ && !anotado_) {
    ::unlink(nativo(privado_).constData());
    quitaLado(privado_);
    if (ejecucion_) ejecucion_->dejado();
  }
  if (fd_ >= 0) ::close(fd_);
}

void FicheroSaliente::escribe(const QByteArray& datos) {
  if (!reservado_ || colocado_) throw Error(Error::Causa::Sistema, QStringLiteral("El fichero ") + destino_ +
                                                                   QString::fromUtf8(" ya no está reservado."));
  const Descriptor d(fd_, privado_);
  if (::ftruncate(d.fd, 0) != 0 || ::lseek(d.fd, 0, SEEK_SET) != 0)
    fallaSistema(QStringLiteral("No se puede escribir el fichero "), privado_, errno);
  const char* p = datos.constData();
  qint64 queda = datos.size();
  while (queda > 0) {
    const ssize_t n = ::write(d.fd, p, size_t(queda));
    if (n < 0) {
      if (errno == EINTR) continue;
      fallaSistema(QStringLiteral("No se puede escribir el fichero "), privado_, errno);
    }
    p += n;
    queda -= n;
  }
}

qint64 FicheroSaliente::tamano() const {
  struct stat st {};
  if (!reservado_ || ::stat(nativo(privado_).constData(), &st) != 0) return 0;
  return st.st_size;
}

namespace {

std::function<void(const QString&)>& antesDeColocar() {
  static std::function<void(const QString&)> f;
  return f;
}

// The run that recorded a row: its id first (a row of this install's id is
// this computer's only when this disk ran it), then, for a reader, the
// computer's name, the process and the time.
QString ejecucion() {
  return (identidad::IdEjecucion() + QLatin1Char(' ') + identidad::NombreEquipo() + QLatin1Char(' ') +
          QString::number(QCoreApplication::applicationPid()) + QLatin1Char(' ') +
          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))
      .left(100);
}

// This computer's rows: those it wrote, and those of a journal older than
// the computer column (empty), which any computer settles as before.
// A row with the install's id is this computer's when the id is its own; a
// row of books older than the id, when it names this computer's cleaned name
// or none.
// (Each id this install has had: what its runs left under an id it had
// before is its own to settle.)
std::pair<QString, db::Params> filasPropias() {
  const QStringList ids = identidad::IdsEquipo();
  db::Params valores;
  QStringList marcas;
  for (const QString& id : ids) {
    valores << id;
    marcas << QStringLiteral("?");
  }
  valores << Equipo();
  return {QStringLiteral("(FicSal_IdEquipo IN (") + marcas.join(QStringLiteral(", ")) +
              QStringLiteral(") OR (COALESCE(FicSal_IdEquipo, '') = '' AND COALESCE(FicSal_Equipo, '') IN (?, '')))"),
          valores};
}

// The row goes once the file has its name; where it cannot (the connection
// gone), the next settling finds the private file gone and clears it.
void quitaFila(db::Connection& libros, const QString& privado) {
  try {
    auto [filas, valores] = filasPropias();
    valores.prepend(privado);
    libros.execute(QStringLiteral("DELETE FROM FicSal WHERE FicSal_Privado = ? AND ") + filas, valores);
  } catch (const std::exception&) {
  }
}

// Writes the side file that names `suyos` as the books of `privado`, whole
// or not at all (a private name renamed over it).
void escribeLado(const QString& privado, const QByteArray& suyos) {
  QByteArray plantilla = nativo(ladoDe(privado)) + ".XXXXXX";
  const int fd = ::mkostemp(plantilla.data(), O_CLOEXEC);
  if (fd < 0) fallaSistema(QStringLiteral("No se puede escribir el fichero "), ladoDe(privado), errno);
  ::fchmod(fd, 0644);
  const bool escrito = ::write(fd, suyos.constData(), size_t(suyos.size())) == suyos.size() && ::fsync(fd) == 0;
  const int e = errno;
  ::close(fd);
  if (!escrito || ::rename(plantilla.constData(), nativo(ladoDe(privado)).constData()) != 0) {
    const int e2 = escrito ? errno : e;
    ::unlink(plantilla.constData());
    fallaSistema(QStringLiteral("No se puede escribir el fichero "), ladoDe(privado), e2);
  }
}

}  // namespace

void FicheroSaliente::anota(db::Connection& libros, const QString& tipo) {
  if (!reservado_ || colocado_) throw Error(Error::Causa::Sistema, QStringLiteral("El fichero ") + destino_ +
                                                                   QString::fromUtf8(" ya no está reservado."));
  // The file says whose books record it, so that the settling of another
  // company's books sharing the folder leaves it alone (where the file
  // system keeps such attributes).
  // Where the file system keeps no such attributes, a side file beside it
  // names them.
  const QByteArray suyos = libros.catalog().toUtf8();
  const QByteArray equipo = (identidad::IdEquipo() + QLatin1Char('\t') + identidad::NombreEquipo()).toUtf8();
  if (::setxattr(nativo(privado_).constData(), kAtributoLibros, suyos.constData(), size_t(suyos.size()), 0) != 0 ||
      ::setxattr(nativo(privado_).constData(), kAtributoEquipo, equipo.constData(), size_t(equipo.size()), 0) != 0)
    escribeLado(privado_, suyos + '\n' + equipo);
  // The row names this computer and this run's instance: the folder is this
  // computer's, and only its settlings judge the file.
  {
    auto [filas, valores] = filasPropias();
    valores.prepend(privado_);
    libros.execute(QStringLiteral("DELETE FROM FicSal WHERE FicSal_Privado = ? AND ") + filas, valores);
  }
  libros.execute(QStringLiteral("INSERT INTO FicSal (FicSal_Equipo, FicSal_IdEquipo, FicSal_Instancia, FicSal_Privado, "
                                "FicSal_Destino, FicSal_Tipo, FicSal_Modo, FicSal_Ejecucion) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {identidad::NombreEquipo(), identidad::IdEquipo(), db::workTableInstance(), privado_, destino_, tipo,
                  modo_ == Modo::Reemplaza ? 1 : 0, ejecucion()});
  anotado_ = true;
}

void FicheroSaliente::coloca() {
  // A recorded file's row must go with its placement: a later run of the same
  // name stopped before its commit would otherwise find it and be placed.
  if (anotado_) throw std::logic_error("a recorded outgoing file is placed with its books");
  colocaYa();
}

void FicheroSaliente::coloca(db::Connection& libros) {
  colocaYa();
  if (anotado_) quitaFila(libros, privado_);
}

void FicheroSaliente::colocaYa() {
  if (colocado_) return;
  if (!reservado_) throw Error(Error::Causa::Sistema, QStringLiteral("El fichero ") + destino_ +
                                                      QString::fromUtf8(" ya no está reservado."));
  intentado_ = true;
  if (antesDeColocar()) antesDeColocar()(destino_);
  // A file of a run of several replacing its fixed name: marked before it
  // takes the name, until the run has placed them all.
  const bool marcado = ejecucion_ && modo_ == Modo::Reemplaza;
  if (marcado) QFile(asentadoDe(destino_)).open(QIODevice::WriteOnly);
  {
    const Descriptor d(fd_, privado_);
    colocaRetenido(d.fd, privado_, destino_, modo_);
  }
  // Its own file under the name now: what a settling placed there is gone.
  if (!marcado) ::unlink(nativo(asentadoDe(destino_)).constData());
  colocado_ = true;
  if (ejecucion_) ejecucion_->colocado(marcado ? asentadoDe(destino_) : QString());
  reservado_ = false;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void FicheroSaliente::descarta() {
  if (!reservado_ || colocado_) return;
  ::unlink(nativo(privado_).constData());
  quitaLado(privado_);
  reservado_ = false;
  if (ejecucion_) ejecucion_->dejado();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::unique_ptr<FicheroSaliente> ReservaPrimerLibre(const QStringList& candidatos) {
  return ReservaPrimerLibre(int(candidatos.size()), [&](int i) { return candidatos[i]; });
}

std::unique_ptr<FicheroSaliente> ReservaPrimerLibre(int cuantos, const std::function<QString(int)>& candidato) {
  Error ultimo(Error::Causa::Existe, QStringLiteral("No hay nombre libre para el fichero"));
  for (int i = 0; i < cuantos; ++i) {
    try {
      return std::make_unique<FicheroSaliente>(candidato(i), Modo::Nuevo);
    } catch (const Error& e) {
      if (e.causa() == Error::Causa::Sistema) throw;
      ultimo = e;
    }
  }
  throw ultimo;
}

std::vector<Resto> Restos(const QString& carpeta) {
  std::vector<Resto> restos;
  const QDir dir(carpeta);
  const QFileInfoList entradas =
      dir.entryInfoList({QStringLiteral(".*") + kSufijo}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QFileInfo& fi : entradas) {
    const QString privado = fi.absoluteFilePath();
    const int fd = abreYRetiene(privado);
    if (fd < 0) continue;  // a live run holds it
    ::close(fd);
    restos.push_back(Resto{privado, destinoDe(privado), fi.size(), fi.lastModified()});
  }
  // Held through a live run's lock: read after each was seen unheld, so a
  // file its run let go of is named there already.
  if (!restos.empty()) {
    const QSet<QString> vivos = retenidosPorEjecuciones(carpeta);
    restos.erase(std::remove_if(restos.begin(), restos.end(), [&](const Resto& r) { return vivos.contains(r.privado); }),
                 restos.end());
  }
  std::sort(restos.begin(), restos.end(), [](const Resto& a, const Resto& b) { return a.fecha < b.fecha; });
  return restos;
}

std::vector<Resto> RestosDe(const QString& destino) {
  const QString privado = NombrePrivado(destino);
  std::vector<Resto> todos = Restos(QFileInfo(destino).absolutePath());
  std::vector<Resto> suyos;
  for (Resto& r : todos)
    if (r.privado == privado) suyos.push_back(std::move(r));
  return suyos;
}

bool QuitaResto(const Resto& resto) {
  const int fd = abreYRetiene(resto.privado);
  if (fd < 0) return false;
  const bool quitado = ::unlink(nativo(resto.privado).constData()) == 0;
  if (quitado) quitaLado(resto.privado);
  ::close(fd);
  return quitado;
}

void ColocaResto(const Resto& resto, Modo modo) {
  const int fd = abreYRetiene(resto.privado);
  if (fd < 0)
    throw Error(Error::Causa::EnCurso, QString::fromUtf8("Otro proceso está generando el fichero ") + resto.destino +
                                           QStringLiteral(" en este momento."));
  try {
    colocaRetenido(fd, resto.privado, resto.destino, modo);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

void PonAntesDeColocar(std::function<void(const QString&)> antes) { antesDeColocar() = std::move(antes); }

bool EsPrivado(const QString& ruta) {
  const QString nombre = QFileInfo(ruta).fileName();
  return nombre.size() > 1 + kSufijo.size() && nombre.startsWith(QLatin1Char('.')) && nombre.endsWith(kSufijo);
}

namespace {

QString carpetaDe(const QString& ruta) { return QDir::cleanPath(QFileInfo(ruta).absolutePath()); }

// Places the leftover `resto` under "<base>_2.<ext>", "<base>_3.<ext>"...:
// the first name free of a file and of another run's private file, taken
// atomically (its private name created exclusively while the leftover is
// renamed to it, the rename never over a file), so two settlings never pick
// one name. Returns the name given; throws Error as ColocaResto does.
QString colocaEnSiguienteLibre(const Resto& resto, const QString& destino) {
  const QFileInfo fi(destino);
  const QString base = fi.completeBaseName(), ext = fi.suffix();
  for (int n = 2; n < 100000; ++n) {
    const QString nombre = base + QLatin1Char('_') + QString::number(n) + (ext.isEmpty() ? QString() : "." + ext);
    const QString c = QDir(fi.absolutePath()).filePath(nombre);
    std::unique_ptr<FicheroSaliente> reserva;  // removed unplaced, once the leftover has the name
    try {
      reserva = std::make_unique<FicheroSaliente>(c, Modo::Nuevo);
    } catch (const Error& e) {
      // Taken (a file, a live run, a stopped run's leftover): the next.
      if (e.causa() == Error::Causa::Sistema) throw;
      continue;
    }
    try {
      ColocaResto(Resto{resto.privado, c, resto.tamano, resto.fecha}, Modo::Nuevo);
      return c;
    } catch (const Error& e) {
      // A file laid there without a reservation meanwhile: the next name.
      if (e.causa() != Error::Causa::Existe) throw;
    }
  }
  throw Error(Error::Causa::Existe, QStringLiteral("No hay nombre libre para el fichero ") + destino);
}

struct Fila {
  QString destino, tipo;
  Modo modo = Modo::Nuevo;
  // Written before the journal named computers: whose it is, nobody knows.
  bool sinEquipo = false;
};

using Filas = QHash<QString, Fila>;  // by private path

// The journal's rows of this computer, by the folder of their private file,
// read once; the folders in the order the journal names them first. The
// private paths of other computers' rows are kept apart: a folder two
// computers share holds their files too, which are theirs to settle.
struct Diario {
  QStringList carpetas;
  QHash<QString, Filas> filas;
  QSet<QString> ajenos;
  // This computer's rows (by their private path and install id) that name
  // it by a name it no longer has (renamed since they were written).
  QList<QPair<QString, QString>> renombradas;
};
Diario leeDiario(db::Connection& libros) {
  Diario d;
  QHash<QString, QString> nombres;
  auto rs = libros.query(QStringLiteral(
      "SELECT FicSal_Privado, FicSal_Destino, FicSal_Tipo, FicSal_Modo, FicSal_Equipo, FicSal_IdEquipo, "
      "FicSal_Ejecucion FROM FicSal"));
  for (; !rs->eof(); rs->moveNext()) {
    const QString privado = rs->value(0).toString();
    const QString equipo = rs->value(4).toString().trimmed();
    const QString id = rs->value(5).toString().trimmed();
    // A row of this install's id that a run of another machine wrote (one
    // that shares the id: a disk imaged whole) is that machine's; a row
    // older than the run's id in it, this computer's as before.
    if (!id.isEmpty() && !equipo.isEmpty()) nombres.insert(id, equipo);
    const QString corrida = rs->value(6).toString().section(QLatin1Char(' '), 0, 0);
    const bool deOtraMaquina = !id.isEmpty() && corrida.size() == 32 &&
                               identidad::EstadoEjecucion(id, corrida) == identidad::Estado::Desconocido;
    if (deOtraMaquina || ((!id.isEmpty() || !equipo.isEmpty()) && !EsDeEsteEquipo(id, equipo))) {
      d.ajenos.insert(privado);
      continue;
    }
    if (!id.isEmpty() && equipo != identidad::NombreEquipo()) d.renombradas.append({privado, id});
    const QString carpeta = carpetaDe(privado);
    if (!d.filas.contains(carpeta)) d.carpetas << carpeta;
    d.filas[carpeta].insert(privado, {rs->value(1).toString(), rs->value(2).toString(),
                                      rs->value(3).toInt() == 1 ? Modo::Reemplaza : Modo::Nuevo,
                                      equipo.isEmpty() && id.isEmpty()});
  }
  {
    std::lock_guard<std::mutex> l(cerrojoNombres());
    for (auto it = nombres.cbegin(); it != nombres.cend(); ++it) nombresLeidos().insert(it.key(), it.value());
  }
  return d;
}

QString carpetaLimpia(const QString& carpeta) { return QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath()); }

// `filas`: this computer's rows of that folder; `ajenos`: the private files
// other computers' rows name.
void asientaEn(db::Connection& libros, const QString& carpeta, Filas filas, const QSet<QString>& ajenos,
               Asiento& a) {
  const QString suya = carpetaLimpia(carpeta);
  if (!QFileInfo(suya).isDir()) {
    // The folder is out of reach (a share not mounted, removed): its files
    // wait in the books for the next settling.
    for (auto it = filas.cbegin(); it != filas.cend(); ++it) {
      a.fallos << QString::fromUtf8("No se ha podido colocar el fichero ") + QDir::toNativeSeparators(it.value().destino) +
                      QString::fromUtf8(": no se encuentra la carpeta ") + QDir::toNativeSeparators(suya) +
                      QString::fromUtf8(".\r\nSe intentará de nuevo en la próxima ejecución.");
    }
    return;
  }
  for (const Resto& r : Restos(carpeta)) {
    const auto it = filas.constFind(r.privado);
    if (it == filas.constEnd()) {
      // Recorded by another computer of these books (a folder they share):
      // its settling judges it.
      if (ajenos.contains(r.privado)) continue;
      // Recorded by another computer that reaches this folder under another
      // path: its row names that path, and its settling judges the file.
      if (const auto [id, nombre] = marcaEquipo(r.privado); (!id.isEmpty() || !nombre.isEmpty()) && !EsDeEsteEquipo(id, nombre))
        continue;
      // Recorded by other books (another company writing into this folder):
      // theirs to settle.
      if (const QString otros = LibrosDe(r.privado);
          !otros.isEmpty() && otros.compare(libros.catalog(), Qt::CaseInsensitive) != 0)
        continue;
      // Its run never committed: nothing in the books names what it holds.
      if (QuitaResto(r)) a.quitados << r.privado;
      continue;
    }
    const Fila f = it.value();
    filas.remove(r.privado);
    Resto aColocar = r;
    aColocar.destino = f.destino;
    // Marked before it takes the name: a settling stopped in between leaves
    // a refusal too many, never a file written over.
    if (f.modo == Modo::Reemplaza) QFile(asentadoDe(f.destino)).open(QIODevice::WriteOnly);
    try {
      try {
        ColocaResto(aColocar, f.modo);
      } catch (const Error& e) {
        // Its final name taken meanwhile, where it may not replace it.
        if (e.causa() != Error::Causa::Existe || f.modo != Modo::Nuevo) throw;
        aColocar.destino = colocaEnSiguienteLibre(r, f.destino);
      }
    } catch (const Error& e) {
      if (e.causa() == Error::Causa::EnCurso) continue;  // taken by a run meanwhile
      a.fallos << QString::fromUtf8("No se ha podido colocar el fichero ") + QDir::toNativeSeparators(r.privado) +
                      QStringLiteral(" como ") + QDir::toNativeSeparators(aColocar.destino) + ": " + e.texto() +
                      QString::fromUtf8("\r\nSe intentará de nuevo en la próxima ejecución.");
      continue;
    }
    quitaFila(libros, r.privado);
    a.colocados << aColocar.destino;
    if (aColocar.destino != f.destino)
      a.avisos << QStringLiteral("El fichero ") + QDir::toNativeSeparators(f.destino) +
                      QString::fromUtf8(" ya existía: el que generó una ejecución interrumpida se ha colocado como ") +
                      QDir::toNativeSeparators(aColocar.destino) + ".";
  }
  // Rows whose private file is gone: placed by a run that stopped before it
  // cleared its row, when the final file is there. When it is not either,
  // what the books hold as sent is in no file: said, as an error, once. One
  // still held is a live run's.
  // A row that names no computer is judged only by one that sees its private
  // file: gone here, it may be another computer's, whose settling would
  // otherwise find its committed file without a row.
  for (auto it = filas.cbegin(); it != filas.cend(); ++it) {
    if (QFileInfo::exists(it.key()) || it.value().sinEquipo) continue;
    if (!QFileInfo::exists(it.value().destino))
      a.fallos << QString::fromUtf8("No se encuentra el fichero ") + QDir::toNativeSeparators(it.value().destino) +
                      QStringLiteral(" (") + it.value().tipo +
                      QString::fromUtf8(") que se generó y no llegó a colocarse: ni él ni su fichero privado ") +
                      QDir::toNativeSeparators(it.key()) +
                      QString::fromUtf8(" están en la carpeta. Lo que contenía consta como enviado; "
                                        "compruébelo y, si hace falta, vuelva a generarlo.");
    quitaFila(libros, it.key());
  }
  // The lock files of stopped runs hold nothing, nor do the named files a
  // reservation on a file system without unnamed files made for a moment
  // (".<name>.parcial.XXXXXX", held while they exist for it).
  QFileInfoList sueltos = ficherosDeEjecucion(suya);
  sueltos += QDir(suya).entryInfoList({QStringLiteral(".*") + kSufijo + QStringLiteral(".??????")},
                                      QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QFileInfo& fi : sueltos) {
    // A side file naming a private file's books is no such file: it goes
    // only with its private file.
    if (fi.fileName().endsWith(kSufijoLibros)) continue;
    const int fd = abreYRetiene(fi.absoluteFilePath());
    if (fd < 0) continue;
    ::unlink(nativo(fi.absoluteFilePath()).constData());
    ::close(fd);
  }
  // Side files whose private file is gone (a run stopped as it placed or
  // removed it).
  for (const QFileInfo& fi : QDir(suya).entryInfoList({QStringLiteral(".*") + kSufijo + kSufijoLibros},
                                                      QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
    const QString privado = fi.absoluteFilePath().chopped(kSufijoLibros.size());
    if (!QFileInfo::exists(privado)) ::unlink(nativo(fi.absoluteFilePath()).constData());
  }
}

}  // namespace

QString TextoColocados(const Asiento& asiento) {
  if (asiento.colocados.isEmpty()) return {};
  QStringList rutas;
  for (const QString& r : asiento.colocados) rutas << QDir::toNativeSeparators(r);
  return QString::fromUtf8("Una ejecución interrumpida había dejado sin colocar ") +
         (rutas.size() == 1 ? QStringLiteral("este fichero, que ya tiene su nombre:")
                            : QStringLiteral("estos ficheros, que ya tienen su nombre:")) +
         QStringLiteral("\r\n") + rutas.join(QStringLiteral("\r\n"));
}

Asiento Asienta(db::Connection& libros, const QString& carpeta) {
  Asiento a;
  const Diario d = leeDiario(libros);
  asientaEn(libros, carpeta, d.filas.value(carpetaLimpia(carpeta)), d.ajenos, a);
  return a;
}

Asiento AsientaTodo(db::Connection& libros) {
  const Diario d = leeDiario(libros);
  // At each start the rows of this computer name it as it is called now.
  for (const auto& [privado, id] : d.renombradas)
    libros.execute(QStringLiteral("UPDATE FicSal SET FicSal_Equipo = ? WHERE FicSal_Privado = ? AND FicSal_IdEquipo = ?"),
                   {identidad::NombreEquipo(), privado, id});
  Asiento a;
  for (const QString& c : d.carpetas) asientaEn(libros, c, d.filas.value(c), d.ajenos, a);
  return a;
}

namespace {
// The settling told; the files placed under `fijos` (file names) kept apart,
// unsaid.
bool asientaYAvisa(db::Connection& libros, const QString& carpeta, const QString& titulo, const QStringList& fijos,
                   QStringList* suyos) {
  Asiento a;
  try {
    a = carpeta.isEmpty() ? AsientaTodo(libros) : Asienta(libros, carpeta);
  } catch (const std::exception& error) {
    const auto* e = dynamic_cast<const db::Error*>(&error);
    seam::message(QString::fromUtf8("No se pueden leer los ficheros pendientes de colocar: ") +
                      (e ? db::UserText(*e) : QString::fromUtf8(error.what())),
                  16, titulo);
    return false;
  }
  Asiento dichos = a;
  dichos.colocados.clear();
  for (const QString& c : a.colocados) {
    const QString nombre = QFileInfo(c).fileName();
    const bool fijo = std::any_of(fijos.begin(), fijos.end(),
                                  [&](const QString& f) { return f.compare(nombre, Qt::CaseInsensitive) == 0; });
    (fijo && suyos ? *suyos : dichos.colocados) << c;
  }
  if (const QString colocados = TextoColocados(dichos); !colocados.isEmpty()) seam::message(colocados, 64, titulo);
  for (const QString& aviso : a.avisos) seam::message(aviso, 64, titulo);
  for (const QString& fallo : a.fallos) seam::message(fallo, 16, titulo);
  return true;
}
}  // namespace

bool AsientaYAvisa(db::Connection& libros, const QString& carpeta, const QString& titulo) {
  return asientaYAvisa(libros, carpeta, titulo, {}, nullptr);
}

std::optional<QStringList> AsientaAntesDeEscribir(db::Connection& libros, const QString& carpeta,
                                                  const QStringList& nombres, const QString& titulo) {
  QStringList suyos;
  if (!asientaYAvisa(libros, carpeta, titulo, nombres, &suyos)) return std::nullopt;
  // Placed by an earlier settling (the program's start, another run), or by
  // a run stopped before it placed all its files, and still there: not
  // taken away yet either. Taken away, its mark goes.
  const QDir dir(carpetaLimpia(carpeta));
  const QStringList presentes = dir.entryList(QDir::Files);
  for (const QString& nombre : nombres) {
    const QString marca = asentadoDe(dir.filePath(nombre));
    if (!QFileInfo::exists(marca)) continue;
    const auto it = std::find_if(presentes.begin(), presentes.end(),
                                 [&](const QString& p) { return p.compare(nombre, Qt::CaseInsensitive) == 0; });
    if (it == presentes.end()) {
      QFile::remove(marca);
      continue;
    }
    const QString ruta = dir.filePath(*it);
    if (!std::any_of(suyos.begin(), suyos.end(), [&](const QString& x) { return carpetaLimpia(x) == carpetaLimpia(ruta); }))
      suyos << ruta;
  }
  return suyos;
}

namespace {
QByteArray resumen(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash h(QCryptographicHash::Sha256);
  if (!h.addData(&f)) return {};
  return h.result();
}
}  // namespace

bool CopiaComprobada(const QString& origen, FicheroSaliente& salida) {
  QFile de(origen), a(salida.privado());
  if (!de.open(QIODevice::ReadOnly) || !a.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  char buffer[65536];
  for (qint64 n; (n = de.read(buffer, sizeof buffer)) > 0;)
    if (a.write(buffer, n) != n) return false;
  if (de.error() != QFileDevice::NoError || !a.flush()) return false;
  a.close();
  const QByteArray esperado = resumen(origen);
  return !esperado.isEmpty() && esperado == resumen(salida.privado());
}

}  // namespace ficheros
