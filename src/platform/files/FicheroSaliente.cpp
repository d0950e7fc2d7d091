#include "files/FicheroSaliente.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ficheros {

namespace {

const QString kSufijo = QStringLiteral(".parcial");

QByteArray nativo(const QString& ruta) { return QFile::encodeName(ruta); }

QString errorSistema(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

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
  sincronizaCarpeta(destino);
}

QString destinoDe(const QString& privado) {
  const QFileInfo fi(privado);
  QString nombre = fi.fileName();
  nombre = nombre.mid(1, nombre.size() - 1 - kSufijo.size());
  return QDir(fi.absolutePath()).filePath(nombre);
}

}  // namespace

Error::Error(Causa causa, const QString& texto)
    : std::runtime_error(texto.toStdString()), causa_(causa), texto_(texto) {}

QString NombrePrivado(const QString& destino) {
  const QFileInfo fi(destino);
  return QDir(fi.absolutePath()).filePath(QLatin1Char('.') + fi.fileName() + kSufijo);
}

FicheroSaliente::FicheroSaliente(const QString& destino, Modo modo)
    : destino_(QFileInfo(destino).absoluteFilePath()), privado_(NombrePrivado(destino)), modo_(modo) {
  const QByteArray p = nativo(privado_);
  fd_ = ::open(p.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    const int e = errno;
    if (e != EEXIST) fallaSistema(QStringLiteral("No se puede crear el fichero "), privado_, e);
    const int otro = abreYRetiene(privado_);
    if (otro < 0)
      throw Error(Error::Causa::EnCurso, QString::fromUtf8("Otro proceso está generando el fichero ") + destino_ +
                                             QStringLiteral(" en este momento."));
    ::close(otro);
    throw Error(Error::Causa::Resto, QStringLiteral("En la carpeta ha quedado el fichero ") + privado_ +
                                         QString::fromUtf8(" de una generación que no terminó."));
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Someone opened it between its creation and the lock: leave it to them.
    ::close(fd_);
    fd_ = -1;
    throw Error(Error::Causa::EnCurso, QString::fromUtf8("Otro proceso está generando el fichero ") + destino_ +
                                           QStringLiteral(" en este momento."));
  }
  if (modo_ == Modo::Nuevo && QFileInfo::exists(destino_)) {
    ::unlink(p.constData());
    ::close(fd_);
    fd_ = -1;
    throw Error(Error::Causa::Existe, QStringLiteral("Ya existe el fichero ") + destino_);
  }
}

FicheroSaliente::~FicheroSaliente() {
  if (fd_ < 0) return;
  if (!colocado_ && !intentado_) ::unlink(nativo(privado_).constData());
  ::close(fd_);
}

void FicheroSaliente::escribe(const QByteArray& datos) {
  if (fd_ < 0 || colocado_) throw Error(Error::Causa::Sistema, QStringLiteral("El fichero ") + destino_ +
                                                                   QString::fromUtf8(" ya no está reservado."));
  if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0)
    fallaSistema(QStringLiteral("No se puede escribir el fichero "), privado_, errno);
  const char* p = datos.constData();
  qint64 queda = datos.size();
  while (queda > 0) {
    const ssize_t n = ::write(fd_, p, size_t(queda));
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
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return st.st_size;
}

void FicheroSaliente::coloca() {
  if (colocado_) return;
  if (fd_ < 0) throw Error(Error::Causa::Sistema, QStringLiteral("El fichero ") + destino_ +
                                                      QString::fromUtf8(" ya no está reservado."));
  intentado_ = true;
  colocaRetenido(fd_, privado_, destino_, modo_);
  colocado_ = true;
  ::close(fd_);
  fd_ = -1;
}

void FicheroSaliente::descarta() {
  if (fd_ < 0 || colocado_) return;
  ::unlink(nativo(privado_).constData());
  ::close(fd_);
  fd_ = -1;
}

std::unique_ptr<FicheroSaliente> ReservaPrimerLibre(const QStringList& candidatos) {
  Error ultimo(Error::Causa::Existe, QStringLiteral("No hay nombre libre para el fichero"));
  for (const QString& c : candidatos) {
    try {
      return std::make_unique<FicheroSaliente>(c, Modo::Nuevo);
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
