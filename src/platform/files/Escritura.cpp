#include "files/Escritura.h"

#include "files/FalloArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFLogger.hh>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include <sqlite3.h>

#include <archive.h>
#include <archive_entry.h>

#include <libxml/parser.h>
#include <libxml/SAX2.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ficheros {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
QByteArray nativo(const QString& ruta) { return QFile::encodeName(ruta); }

// The disk that holds `ruta`'s folder, as the user knows it (its mount point).
QString disco(const QString& ruta) {
  const QStorageInfo s(QFileInfo(ruta).absolutePath());
  return QDir::toNativeSeparators(s.isValid() ? s.rootPath() : QFileInfo(ruta).absolutePath());
}

// Below this a disk is said to be full: the write that failed took what it
// had left (a file a library wrote until the disk refused it).
constexpr qint64 kCasiLleno = 1024 * 1024;

// What the disk's state says of a file its reader refused: full, read-only,
// or nothing (empty).
QString estadoDelDisco(const QString& ruta) {
  struct statvfs s {};
  if (::statvfs(nativo(QFileInfo(ruta).absolutePath()).constData(), &s) != 0) return {};
  if (s.f_flag & ST_RDONLY) return u("el disco «%1» es de solo lectura").arg(disco(ruta));
  if (qint64(s.f_bavail) * qint64(s.f_frsize) < kCasiLleno) return u("el disco «%1» está lleno").arg(disco(ruta));
  return {};
}

QString rechazo(const QString& destino, const QString& razon) {
  const QString estado = estadoDelDisco(destino);
  return u("No se puede escribir el fichero «%1»: %2")
      .arg(QDir::toNativeSeparators(destino), estado.isEmpty() ? u("el fichero escrito no se puede leer (") + razon + u(")")
                                                              : estado);
}

// A reservation or placement the file system refused, said naming the final
// file (the routine's own text names the private one) and why.
[[noreturn]] void rediceSistema(const QString& destino, const Error& e) {
  if (e.causa() != Error::Causa::Sistema) throw e;
  QString razon = estadoDelDisco(destino);
  if (razon.isEmpty() && QFileInfo(destino).isDir()) razon = u("es una carpeta");
  if (razon.isEmpty() && SinPermiso(destino)) razon = u("no hay permiso para escribirlo");
  if (razon.isEmpty()) throw e;
  throw Error(Error::Causa::Sistema,
              u("No se puede escribir el fichero «%1»: %2").arg(QDir::toNativeSeparators(destino), razon));
}

// Reserves `destino` in Modo::Reemplaza, what a stopped write of it left
// beside it gone first.
std::unique_ptr<FicheroSaliente> reserva(const QString& destino) {
  for (const Resto& r : RestosDe(destino)) QuitaResto(r);
  try {
    return std::make_unique<FicheroSaliente>(destino, Modo::Reemplaza);
  } catch (const Error& e) {
    rediceSistema(destino, e);
  }
}

// Places a file no books record; one that cannot take its name goes.
void coloca(FicheroSaliente& salida) {
  try {
    salida.coloca();
  } catch (const Error& e) {
    salida.descarta();  // no books record it: nothing is left for a settling
    rediceSistema(salida.destino(), e);
  }
}

// What Escritura holds before it writes: the size of a few records of a
// journal or a bank file, one system call for all of them.
constexpr std::size_t kBuffer = 64 * 1024;

// All of `datos` to `fd`, `escritos` counting what went: 0, or the errno of
// the write that failed.
int escribeTodo(int fd, QByteArrayView datos, qint64& escritos) {
  const char* p = datos.data();
  qint64 queda = datos.size();
  while (queda > 0) {
    const ssize_t n = ::write(fd, p, size_t(queda));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    queda -= n;
    escritos += n;
  }
  return 0;
}

}  // namespace

namespace lector {

Comprobacion Texto() {
  return [](const QString&) { return QString(); };
}

Comprobacion Pdf() {
  return [](const QString& ruta) -> QString {
    try {
      QPDF pdf;
      auto l = QPDFLogger::create();
      l->setInfo(l->discard());
      l->setWarn(l->discard());
      l->setError(l->discard());
      pdf.setLogger(l);
      pdf.setSuppressWarnings(true);
      pdf.setAttemptRecovery(false);
      pdf.processFile(nativo(ruta).constData());
      if (pdf.getAllPages().empty()) return u("no tiene ninguna página");
      if (pdf.anyWarnings()) return u("el PDF está dañado");
      return {};
    } catch (const std::exception&) {
      return u("el PDF está cortado o dañado");
    }
  };
}

namespace {
// What the parse found: a root element, and the line of the first error
// (0: none). The parser reads on past an error to the end of the file: the
// first one is where the file went wrong.
struct Analisis {
  bool raiz = false;
  int lineaError = 0;
};
void alEmpezar(void* datos, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
               const xmlChar**) {
  static_cast<Analisis*>(datos)->raiz = true;
}
// The parser's own text is not for the user: only the line is kept.
void enSilencio(void* datos, xmlErrorPtr e) {
  auto& a = *static_cast<Analisis*>(datos);
  if (e && e->level >= XML_ERR_ERROR && a.lineaError == 0) a.lineaError = std::max(e->line, 1);
}

// The parser's source: the file, then `cola` once the file ends.
struct Fuente {
  QFile& fichero;
  const QByteArray& cola;
  qsizetype dadaCola = 0;
  bool fallo = false;  // a read of the file failed
};
int leeFuente(void* datos, char* destino, int n) {
  auto& f = *static_cast<Fuente*>(datos);
  if (!f.fichero.atEnd()) {
    const qint64 leidos = f.fichero.read(destino, n);
    if (leidos > 0) return int(leidos);
    if (leidos < 0) {
      f.fallo = true;  // stops the parse
      return -1;
    }
  }
  const int resto = int(std::min<qsizetype>(n, f.cola.size() - f.dadaCola));
  std::memcpy(destino, f.cola.constData() + f.dadaCola, size_t(resto));
  f.dadaCola += resto;
  return resto;
}

// The file parsed whole, followed by `cola` (the end tag of an element left
// open for another writer): empty when well formed with a root element, else
// why not. libxml2's parser with no tree and no handler but the start of an
// element, pulling the file as it reads (a push parser's look-ahead and
// buffer copies cost a fifth more): a platform file of thousands of case
// files is read in a fraction of the time it took to write.
QString analizaXml(const QString& ruta, const QByteArray& cola) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return u("no se puede abrir");
  xmlInitParser();  // once for the process, whichever thread comes first
  xmlSAXHandler sax{};
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = alEmpezar;
  sax.serror = enSilencio;
  Analisis a;
  Fuente fuente{f, cola};
  const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> x(
      xmlCreateIOParserCtxt(&sax, &a, leeFuente, nullptr, &fuente, XML_CHAR_ENCODING_NONE), &xmlFreeParserCtxt);
  if (!x) return u("no hay memoria suficiente para leerlo");
  // No network, no entity expanded; long texts allowed (a large attachment).
  xmlCtxtUseOptions(x.get(), XML_PARSE_NONET | XML_PARSE_HUGE);
  const bool bien = xmlParseDocument(x.get()) == 0;
  if (fuente.fallo) return u("no se puede leer");
  if (!bien || !x->wellFormed)
    return u("no es un XML bien formado en la línea %1").arg(a.lineaError > 0 ? a.lineaError : xmlSAX2GetLineNumber(x.get()));
  if (!a.raiz) return u("no tiene ningún elemento");
  return {};
}
}  // namespace

Comprobacion Xml() {
  return [](const QString& ruta) { return analizaXml(ruta, {}); };
}

Comprobacion XmlEnSobre(const QString& sobre) {
  const QByteArray cola = "</" + sobre.toUtf8() + ">";
  return [cola](const QString& ruta) { return analizaXml(ruta, cola); };
}

Comprobacion Sqlite() {
  return [](const QString& ruta) -> QString {
    sqlite3* h = nullptr;
    const bool abierta = sqlite3_open_v2(nativo(ruta).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    bool bien = false;
    sqlite3_stmt* st = nullptr;
    if (abierta && sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      const auto* r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      bien = r && std::string_view(r) == "ok";
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(h);
    return bien ? QString() : u("la base de datos está dañada");
  };
}

Comprobacion Zip(const QByteArray& clave) {
  return [clave](const QString& ruta) -> QString {
    const std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), &archive_read_free);
    if (!a) return u("no hay memoria suficiente para leerlo");
    archive_read_support_format_zip(a.get());
    if (!clave.isEmpty()) archive_read_add_passphrase(a.get(), clave.constData());
    if (archive_read_open_filename(a.get(), nativo(ruta).constData(), 1 << 16) != ARCHIVE_OK)
      return u("no es un zip");
    archive_entry* entrada = nullptr;
    int entradas = 0;
    for (int r; (r = archive_read_next_header(a.get(), &entrada)) != ARCHIVE_EOF;) {
      if (r != ARCHIVE_OK) return u("el zip está cortado o dañado");
      ++entradas;
      // Every entry's data read through (and its checksum checked by the library).
      const void* bloque = nullptr;
      size_t tam = 0;
      la_int64_t desde = 0;
      for (int d; (d = archive_read_data_block(a.get(), &bloque, &tam, &desde)) != ARCHIVE_EOF;)
        if (d != ARCHIVE_OK) return u("el zip está cortado o dañado");
    }
    if (entradas == 0) return u("el zip no tiene ningún fichero");
    return {};
  };
}

}  // namespace lector

namespace {
// The reason part of RazonEscritura: the disk named when full or read-only.
QString razonSistema(const QString& ruta, int numero) {
  switch (numero) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return u("el disco «%1» está lleno").arg(disco(ruta));
    case EROFS:
      return u("el disco «%1» es de solo lectura").arg(disco(ruta));
    default:
      return falloarchivo::RazonSistema(numero);
  }
}
}  // namespace

QString RazonEscritura(const QString& ruta, int numero) {
  return u("No se puede escribir el fichero «%1»: %2").arg(QDir::toNativeSeparators(ruta), razonSistema(ruta, numero));
}

QString RazonSqlite(const QString& ruta, int codigo, int numeroSistema) {
  if ((codigo & 0xff) == SQLITE_FULL) return razonSistema(ruta, ENOSPC);
  // What the system refused under the engine (a disk that failed or is
  // read-only, a folder that may not be written in).
  if (numeroSistema != 0) return razonSistema(ruta, numeroSistema);
  switch (codigo & 0xff) {
    case SQLITE_READONLY: return u("es de solo lectura");
    case SQLITE_NOMEM: return razonSistema(ruta, ENOMEM);
    case SQLITE_PERM:
    case SQLITE_AUTH: return razonSistema(ruta, EACCES);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return u("no es una base de datos o está dañado");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return u("otro programa lo tiene en uso");
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH: return u("lo que contiene no admite el cambio (error %1)").arg(codigo);
    default: return u("el motor de la base de datos no lo ha podido escribir (error %1)").arg(codigo);
  }
}

Escritura::Escritura(const QString& destino, Comprobacion comprobacion)
    : destino_(destino), comprobacion_(std::move(comprobacion)) {
  if (EsPrivado(destino)) {
    ruta_ = destino;
  } else {
    salida_ = reserva(destino);
    ruta_ = salida_->privado();
  }
  fd_ = ::open(nativo(ruta_).constData(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC, 0660);
  if (fd_ < 0) falla(errno);
  // The file that takes the name keeps the rights of the one it replaces; a
  // new one is for the owner and the group only (the office's data is not
  // for every user of the machine).
  if (salida_) {
    struct stat st {};
    ::fchmod(fd_, ::stat(nativo(destino).constData(), &st) == 0 ? (st.st_mode & 07777) : 0660);
  }
}

Escritura::~Escritura() {
  if (fd_ >= 0) ::close(fd_);
  if (salida_ && !salida_->colocado()) salida_->descarta();
}

void Escritura::falla(int numero) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (salida_) salida_->descarta();
  throw Error(Error::Causa::Sistema, RazonEscritura(destino_, numero));
}

void Escritura::rechaza(const QString& razon) {
  if (salida_) salida_->descarta();
  throw Error(Error::Causa::Sistema, rechazo(destino_, razon));
}

void Escritura::escribe(QByteArrayView datos) {
  if (fd_ < 0 || terminado_) throw Error(Error::Causa::Sistema, u("El fichero «%1» ya está cerrado").arg(destino_));
  const std::size_t n = std::size_t(datos.size());
  if (enBuffer_ + n > kBuffer) vacia();
  if (n >= kBuffer) {
    if (const int numero = escribeTodo(fd_, datos, escritos_)) falla(numero);
    return;
  }
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBuffer);
  std::memcpy(buffer_.get() + enBuffer_, datos.data(), n);
  enBuffer_ += n;
}

void Escritura::vacia() {
  if (enBuffer_ == 0) return;
  const QByteArrayView b(buffer_.get(), qsizetype(enBuffer_));
  enBuffer_ = 0;
  if (const int numero = escribeTodo(fd_, b, escritos_)) falla(numero);
}

void Escritura::termina() {
  if (fd_ < 0 || terminado_) throw Error(Error::Causa::Sistema, u("El fichero «%1» ya está cerrado").arg(destino_));
  vacia();
  // To the disk before it is read back and placed (a disk that runs out may
  // say so only now); a run's private file is synced by the run's placement.
  if (salida_ && ::fsync(fd_) != 0) falla(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) falla(errno);
  struct stat st {};
  if (::stat(nativo(ruta_).constData(), &st) != 0) falla(errno);
  if (st.st_size != escritos_) rechaza(u("tiene %1 bytes de %2").arg(qint64(st.st_size)).arg(escritos_));
  const QString razon = comprobacion_(ruta_);
  if (!razon.isEmpty()) rechaza(razon);
  terminado_ = true;
  if (salida_) coloca(*salida_);
}

void EscribeYColoca(const QString& destino, const Comprobacion& comprobacion,
                    const std::function<void(const QString& privado)>& escritor) {
  const std::unique_ptr<FicheroSaliente> salida = reserva(destino);
  escritor(salida->privado());
  const QString razon = comprobacion(salida->privado());
  if (!razon.isEmpty()) {
    salida->descarta();
    throw Error(Error::Causa::Sistema, rechazo(destino, razon));
  }
  coloca(*salida);
}

void Copia(const QString& origen, const QString& destino, const Comprobacion& comprobacion) {
  const auto noSeLee = [&](const QString& razon) {
    return Error(Error::Causa::Sistema,
                 u("No se puede leer el fichero «%1»: %2").arg(QDir::toNativeSeparators(origen), razon));
  };
  QFile fuente(origen);
  if (!fuente.open(QIODevice::ReadOnly)) {
    throw noSeLee(QFileInfo::exists(origen) ? u("no hay permiso para leerlo") : u("no existe"));
  }
  Escritura e(destino, comprobacion);
  QByteArray trozo(1 << 16, Qt::Uninitialized);
  qint64 n = 0;
  while ((n = fuente.read(trozo.data(), trozo.size())) > 0) e.escribe(QByteArrayView(trozo.constData(), n));
  if (n < 0) throw noSeLee(u("el disco no lo deja leer"));
  e.termina();
}

bool Anade(const QString& ruta, QByteArrayView datos, Anadido modo) {
  int banderas = O_WRONLY | O_APPEND | O_CLOEXEC;
  if (modo == Anadido::CreaSiFalta) banderas |= O_CREAT;
  if (modo == Anadido::SoloNuevo) banderas |= O_CREAT | O_EXCL;
  // Created as the program always made its logs (the user's umask), so that
  // another workstation's program that shares them can still read them.
  const int fd = ::open(nativo(ruta).constData(), banderas, 0666);
  if (fd < 0) {
    if (modo == Anadido::SoloNuevo && errno == EEXIST) return false;
    throw Error(Error::Causa::Sistema, RazonEscritura(ruta, errno));
  }
  // An entry the disk took only part of goes: the file ends with the last
  // whole entry, as before the append.
  struct stat antes {};
  const bool medido = ::fstat(fd, &antes) == 0;
  const auto falla = [&](int numero) {
    if (medido && ::ftruncate(fd, antes.st_size) != 0) {
      // what was written of the entry stays; the write's own failure is said
    }
    ::close(fd);
    throw Error(Error::Causa::Sistema, RazonEscritura(ruta, numero));
  };
  qint64 escritos = 0;
  if (const int numero = escribeTodo(fd, datos, escritos)) falla(numero);
  if (::fsync(fd) != 0) falla(errno);
  if (::close(fd) != 0) throw Error(Error::Causa::Sistema, RazonEscritura(ruta, errno));
  return true;
}

bool SinPermiso(const QString& ruta) {
  const QFileInfo fi(ruta);
  return (fi.exists() && !fi.isWritable()) || !QFileInfo(fi.absolutePath()).isWritable();
}

void EscribeEntero(const QString& destino, QByteArrayView datos, const Comprobacion& comprobacion) {
  Escritura e(destino, comprobacion);
  e.escribe(datos);
  e.termina();
}

}  // namespace ficheros
