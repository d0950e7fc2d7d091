#include "process/Aislado.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <dirent.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

namespace aislado {

namespace {

// Frame kinds: data, an error's text, memory exhausted, the end.
constexpr char kDatos = 'D', kError = 'E', kMemoria = 'M', kFin = 'F';
constexpr qint64 kMargen = 256LL * 1024 * 1024;

qint64 pico = 0;

bool escribeTodo(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= std::size_t(w);
  }
  return true;
}

qint64 mapeado() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  return statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// What a child has done so far: its processor time (clock ticks) and the
// bytes it read and wrote, from /proc; -1 when they cannot be read.
qint64 avance(pid_t pid) {
  char ruta[64];
  char texto[1024];
  qint64 total = -1;
  std::snprintf(ruta, sizeof ruta, "/proc/%d/stat", int(pid));
  int fd = ::open(ruta, O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    const ssize_t n = ::read(fd, texto, sizeof texto - 1);
    ::close(fd);
    // the fields after the name (which may hold blanks): state, then the
    // 11th and 12th after it are the user and system times
    const char* p = n > 0 ? (texto[n] = 0, std::strrchr(texto, ')')) : nullptr;
    unsigned long long usuario = 0, sistema = 0;
    if (p && std::sscanf(p + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &usuario, &sistema) == 2)
      total = qint64(usuario + sistema);
  }
  std::snprintf(ruta, sizeof ruta, "/proc/%d/io", int(pid));
  fd = ::open(ruta, O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    const ssize_t n = ::read(fd, texto, sizeof texto - 1);
    ::close(fd);
    unsigned long long leidos = 0, escritos = 0;
    if (n > 0 && (texto[n] = 0, std::sscanf(texto, "rchar: %llu wchar: %llu", &leidos, &escritos) == 2))
      total = std::max<qint64>(total, 0) + qint64(leidos + escritos);
  }
  return total;
}

// How a reading from the child stopped short.
enum class Corte { Ninguno, Fin, Callado, Quieto };

// The parent's end of the pipe, read with a wait for each chunk. A child
// that sends nothing for `silencio` seconds is cut off; one that sends
// nothing and does nothing either (no processor time, no byte read or
// written) for `quieto` seconds is stuck, waiting for what will never come
// (a lock some other thread of the program held when it was forked, a file
// on a share that no longer answers), and cut off sooner.
class Lector {
 public:
  Lector(pid_t pid, int fd, int silencio, int quieto) : pid_(pid), fd_(fd), silencio_(silencio), quieto_(quieto) {}
  // False at the end of the pipe or when nothing came in time (`corte`).
  bool lee(char* p, std::size_t n, Corte& corte) {
    using reloj = std::chrono::steady_clock;
    // counted from when the parent waits (not while it writes what came)
    trama_ = movido_ = reloj::now();
    avance_ = -2;
    while (n > 0) {
      pollfd pf{fd_, POLLIN, 0};
      const int r = ::poll(&pf, 1, 1000);
      if (r < 0 && errno == EINTR) continue;
      const auto ahora = reloj::now();
      if (r == 0) {
        if (ahora - trama_ >= std::chrono::seconds(silencio_)) {
          corte = Corte::Callado;
          return false;
        }
        const qint64 a = avance(pid_);
        if (a != avance_) {
          avance_ = a;
          movido_ = ahora;
        } else if (a >= 0 && ahora - movido_ >= std::chrono::seconds(quieto_)) {
          corte = Corte::Quieto;
          return false;
        }
        continue;
      }
      const ssize_t l = ::read(fd_, p, n);
      if (l < 0 && errno == EINTR) continue;
      if (l <= 0) {
        corte = Corte::Fin;
        return false;
      }
      trama_ = movido_ = ahora;
      p += l;
      n -= std::size_t(l);
    }
    return true;
  }

 private:
  pid_t pid_;
  int fd_;
  int silencio_;
  int quieto_;
  std::chrono::steady_clock::time_point trama_, movido_;
  qint64 avance_ = -2;
};

// The child as the parent holds it: killed and reaped however the reading ends.
struct Hijo {
  pid_t pid = -1;
  int fd = -1;
  int estado = 0;
  bool reaped = false;
  void espera() {
    if (reaped || pid <= 0) return;
    rusage uso{};
    while (::wait4(pid, &estado, 0, &uso) < 0 && errno == EINTR) {
    }
    pico = std::max(pico, qint64(uso.ru_maxrss) * 1024);
    reaped = true;
  }
  ~Hijo() {
    if (fd >= 0) ::close(fd);
    if (pid > 0 && !reaped) {
      ::kill(pid, SIGKILL);
      espera();
    }
  }
};

// In the child, before it reads: every descriptor the program held is
// closed but the standard ones and `guarda` (the pipe), so a lock the
// program takes on a file (the claim of a workbook, a run lock), its
// database files and its sessions with the server go with the program and
// never stay held by a reader that outlives it.
void cierraHeredados(int guarda) {
  if (guarda > 3) ::close_range(3, unsigned(guarda - 1), 0);
  if (::close_range(unsigned(std::max(guarda + 1, 3)), ~0U, 0) == 0) return;
  // a kernel without close_range: the descriptors the child sees
  DIR* d = ::opendir("/proc/self/fd");
  if (!d) return;
  const int propio = ::dirfd(d);
  std::vector<int> abiertos;
  while (const dirent* e = ::readdir(d)) {
    const int fd = std::atoi(e->d_name);
    if (fd > 2 && fd != guarda && fd != propio) abiertos.push_back(fd);
  }
  ::closedir(d);
  for (int fd : abiertos) ::close(fd);
}

}  // namespace

void EnviaMarca(Canal& c, char marca, const QByteArray& datos) {
  const quint32 largo = quint32(datos.size());
  char cabecera[5] = {marca, char(largo & 0xff), char((largo >> 8) & 0xff), char((largo >> 16) & 0xff),
                      char((largo >> 24) & 0xff)};
  if (!escribeTodo(c.fd_, cabecera, sizeof cabecera) || !escribeTodo(c.fd_, datos.constData(), std::size_t(datos.size())))
    ::_exit(3);  // the parent is gone
}

void Canal::Envia(const QByteArray& datos) { EnviaMarca(*this, kDatos, datos); }

Limites& PorDefecto() {
  static Limites l;
  return l;
}

QString Danado(const QString& ruta) {
  return QString::fromUtf8("El fichero ") + QFileInfo(ruta).fileName() + QString::fromUtf8(" está dañado o no se puede leer");
}

qint64 PicoDeLosHijos() { return pico; }
void OlvidaPicoDeLosHijos() { pico = 0; }

namespace {

// One child: true when it ended as it should, false when it was stuck before
// it handed anything on (another child may then read); throws otherwise.
bool intenta(const QString& ruta, qint64 memoria, int cpu, int silencio, int quieto,
             const std::function<void(Canal&)>& hijo, const std::function<void(const QByteArray&)>& padre) {
  const qint64 tope = mapeado() + memoria;
  int tubo[2];
  if (::pipe2(tubo, O_CLOEXEC) != 0) throw std::runtime_error(Danado(ruta).toStdString());
  const pid_t programa = ::getpid();
  Hijo h;
  h.pid = ::fork();
  if (h.pid < 0) {
    ::close(tubo[0]);
    ::close(tubo[1]);
    throw std::runtime_error(Danado(ruta).toStdString());
  }
  if (h.pid == 0) {
    // The child ends with the program: killed the moment the program ends
    // however it ends (a crash, SIGKILL), and at once when it ended before
    // this was set.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != programa) ::_exit(5);
    ::close(tubo[0]);
    cierraHeredados(tubo[1]);
    // a child killed by its limit leaves no core behind
    rlimit r{};
    r.rlim_cur = r.rlim_max = 0;
    ::setrlimit(RLIMIT_CORE, &r);
    if (::getrlimit(RLIMIT_AS, &r) == 0) {
      const rlim_t t = rlim_t(tope);
      if (r.rlim_cur == RLIM_INFINITY || r.rlim_cur > t) r.rlim_cur = t;
      ::setrlimit(RLIMIT_AS, &r);
    }
    if (::getrlimit(RLIMIT_CPU, &r) == 0) {
      if (r.rlim_cur == RLIM_INFINITY || r.rlim_cur > rlim_t(cpu)) r.rlim_cur = rlim_t(cpu);
      ::setrlimit(RLIMIT_CPU, &r);
    }
    ::signal(SIGPIPE, SIG_DFL);
    Canal c(tubo[1]);
    try {
      hijo(c);
      EnviaMarca(c, kFin, {});
    } catch (const std::bad_alloc&) {
      EnviaMarca(c, kMemoria, {});
    } catch (const std::exception& e) {
      EnviaMarca(c, kError, QByteArray(e.what()));
    } catch (...) {
      ::_exit(4);
    }
    ::_exit(0);
  }
  ::close(tubo[1]);
  h.fd = tubo[0];
  Lector l(h.pid, h.fd, silencio, quieto);
  bool entregado = false;
  for (;;) {
    char cabecera[5];
    Corte corte = Corte::Ninguno;
    QByteArray datos;
    bool ok = l.lee(cabecera, sizeof cabecera, corte);
    const quint32 largo = ok ? quint32(quint8(cabecera[1])) | quint32(quint8(cabecera[2])) << 8 |
                                   quint32(quint8(cabecera[3])) << 16 | quint32(quint8(cabecera[4])) << 24
                             : 0;
    if (ok && largo > 0) {
      // a frame is never larger than what the child may hold
      if (qint64(largo) > memoria) ok = false;
      else {
        datos.resize(qsizetype(largo));
        ok = l.lee(datos.data(), largo, corte);
      }
    }
    if (!ok) {
      if (corte == Corte::Callado || corte == Corte::Quieto) ::kill(h.pid, SIGKILL);
      h.espera();
      if (corte == Corte::Quieto && !entregado) return false;
      throw std::runtime_error(Danado(ruta).toStdString());
    }
    switch (cabecera[0]) {
      case kDatos:
        entregado = true;
        padre(datos);
        break;
      case kFin:
        h.espera();
        if (!WIFEXITED(h.estado) || WEXITSTATUS(h.estado) != 0) throw std::runtime_error(Danado(ruta).toStdString());
        return true;
      case kError:
        h.espera();
        throw std::runtime_error(datos.toStdString());
      case kMemoria:
        h.espera();
        throw std::bad_alloc();
      default:
        ::kill(h.pid, SIGKILL);
        h.espera();
        throw std::runtime_error(Danado(ruta).toStdString());
    }
  }
}

}  // namespace

void Lee(const QString& ruta, qint64 presupuesto, const std::function<void(Canal&)>& hijo,
         const std::function<void(const QByteArray&)>& padre) {
  const Limites& d = PorDefecto();
  const qint64 memoria = d.memoria > 0 ? d.memoria : std::max<qint64>(presupuesto, 0) + kMargen;
  const int cpu = d.cpu > 0 ? d.cpu : 600;
  const int silencio = d.silencio > 0 ? d.silencio : 300;
  const int quieto = d.quieto > 0 ? d.quieto : 20;
  // A child stuck before it handed anything on is most likely one forked
  // while another thread held a lock it then needed: a second child, forked
  // at another moment, reads the file; stuck again, the file is refused.
  if (!intenta(ruta, memoria, cpu, silencio, quieto, hijo, padre) &&
      !intenta(ruta, memoria, cpu, silencio, quieto, hijo, padre))
    throw std::runtime_error(Danado(ruta).toStdString());
}

}  // namespace aislado
