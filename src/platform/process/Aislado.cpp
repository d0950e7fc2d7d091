#include "process/Aislado.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
#include <stdexcept>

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

// The parent's end of the pipe, read with a wait for each chunk.
class Lector {
 public:
  Lector(int fd, int silencio) : fd_(fd), silencio_(silencio) {}
  // False at the end of the pipe or when nothing came in time (`callado`).
  bool lee(char* p, std::size_t n, bool& callado) {
    while (n > 0) {
      pollfd pf{fd_, POLLIN, 0};
      const int r = ::poll(&pf, 1, silencio_ * 1000);
      if (r < 0 && errno == EINTR) continue;
      if (r == 0) {
        callado = true;
        return false;
      }
      const ssize_t l = ::read(fd_, p, n);
      if (l < 0 && errno == EINTR) continue;
      if (l <= 0) return false;
      p += l;
      n -= std::size_t(l);
    }
    return true;
  }

 private:
  int fd_;
  int silencio_;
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

void Lee(const QString& ruta, qint64 presupuesto, const std::function<void(Canal&)>& hijo,
         const std::function<void(const QByteArray&)>& padre) {
  const Limites& d = PorDefecto();
  const qint64 memoria = d.memoria > 0 ? d.memoria : std::max<qint64>(presupuesto, 0) + kMargen;
  const int cpu = d.cpu > 0 ? d.cpu : 600;
  const int silencio = d.silencio > 0 ? d.silencio : 300;
  const qint64 tope = mapeado() + memoria;
  int tubo[2];
  if (::pipe2(tubo, O_CLOEXEC) != 0) throw std::runtime_error(Danado(ruta).toStdString());
  Hijo h;
  h.pid = ::fork();
  if (h.pid < 0) {
    ::close(tubo[0]);
    ::close(tubo[1]);
    throw std::runtime_error(Danado(ruta).toStdString());
  }
  if (h.pid == 0) {
    ::close(tubo[0]);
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
  Lector l(h.fd, silencio);
  for (;;) {
    char cabecera[5];
    bool callado = false;
    QByteArray datos;
    bool ok = l.lee(cabecera, sizeof cabecera, callado);
    const quint32 largo = ok ? quint32(quint8(cabecera[1])) | quint32(quint8(cabecera[2])) << 8 |
                                   quint32(quint8(cabecera[3])) << 16 | quint32(quint8(cabecera[4])) << 24
                             : 0;
    if (ok && largo > 0) {
      // a frame is never larger than what the child may hold
      if (qint64(largo) > memoria) ok = false;
      else {
        datos.resize(qsizetype(largo));
        ok = l.lee(datos.data(), largo, callado);
      }
    }
    if (!ok) {
      if (callado) ::kill(h.pid, SIGKILL);
      h.espera();
      throw std::runtime_error(Danado(ruta).toStdString());
    }
    switch (cabecera[0]) {
      case kDatos:
        padre(datos);
        break;
      case kFin:
        h.espera();
        if (!WIFEXITED(h.estado) || WEXITSTATUS(h.estado) != 0) throw std::runtime_error(Danado(ruta).toStdString());
        return;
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

}  // namespace aislado
