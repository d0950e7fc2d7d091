#include "mail/Red.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace correo {
namespace {

std::function<bool(const sockaddr*)>& guarda() {
  static std::function<bool(const sockaddr*)> g;
  return g;
}

QStringList& archivos() {
  static QStringList a;
  return a;
}

}  // namespace

void PonGuardaRed(std::function<bool(const sockaddr*)> g) { guarda() = std::move(g); }

bool DireccionPermitida(const sockaddr* direccion) {
  return !guarda() || (direccion && guarda()(direccion));
}

bool SoloLocal(const sockaddr* d) {
  if (!d) return false;
  if (d->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(d);
    return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
  }
  if (d->sa_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(d);
    return IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
  }
  return false;
}

void PonArchivosCA(const QStringList& a) { archivos() = a; }
QStringList ArchivosCA() { return archivos(); }

}  // namespace correo
