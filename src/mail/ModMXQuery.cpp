#include "mail/ModMXQuery.h"

#include "foundation/TorRCom.h"
#include "mail/Red.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <arpa/inet.h>
#include <ares.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>

namespace modMXQuery {
namespace {

struct Estado {
  QString resolvConf = QStringLiteral("/etc/resolv.conf");
  QStringList servidores;
  bool leido = false;
  QString dominioLocal, dominioBase;
  int espera = 5000;
};

Estado& estado() {
  static Estado e;
  return e;
}

[[noreturn]] void falla(const QString& descripcion) { throw TorRCom::Error(kNumeroError, descripcion); }

void iniciaAres() {
  static const bool hecho = [] {
    ares_library_init(ARES_LIB_INIT_ALL);
    return true;
  }();
  (void)hecho;
}

QString baseDe(const QString& texto) {
  const QStringList p = texto.split(QLatin1Char('.'));
  return p.size() < 2 ? texto : p.at(p.size() - 2) + u'.' + p.last();
}

// "address" or "address:port" -> IPv4 address and port; a host name is resolved.
bool direccionServidor(const QString& servidor, sockaddr_in& sa) {
  QString host = servidor.trimmed();
  int puerto = 53;
  const qsizetype dos = host.lastIndexOf(QLatin1Char(':'));
  if (dos > 0) {
    puerto = host.mid(dos + 1).toInt();
    host = host.left(dos);
  }
  sa = sockaddr_in{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(quint16(puerto));
  if (inet_pton(AF_INET, host.toLatin1().constData(), &sa.sin_addr) == 1) return true;
  addrinfo pista{};
  pista.ai_family = AF_INET;
  addrinfo* res = nullptr;
  if (host.isEmpty() || getaddrinfo(host.toLocal8Bit().constData(), nullptr, &pista, &res) != 0 || !res) return false;
  sa.sin_addr = reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr;
  freeaddrinfo(res);
  return true;
}

struct Respuesta {
  bool hecha = false;
  int status = ARES_ETIMEOUT;
  QByteArray bytes;
};

void alResponder(void* arg, int status, int, unsigned char* abuf, int alen) {
  auto* r = static_cast<Respuesta*>(arg);
  r->hecha = true;
  r->status = status;
  if (abuf && alen > 0) r->bytes = QByteArray(reinterpret_cast<const char*>(abuf), alen);
}

quint16 dosBytes(const QByteArray& b, qsizetype p) {
  return quint16((quint8(b.at(p)) << 8) | quint8(b.at(p + 1)));
}

// Reads a name at `pos` (compression and bounds checked by c-ares); false when
// the reply is broken there.
bool leeNombre(const QByteArray& b, qsizetype& pos, QString& nombre) {
  char* texto = nullptr;
  long largo = 0;
  const auto* base = reinterpret_cast<const unsigned char*>(b.constData());
  if (pos >= b.size() || ares_expand_name(base + pos, base, int(b.size()), &texto, &largo) != ARES_SUCCESS)
    return false;
  nombre = QString::fromLatin1(texto);
  ares_free_string(texto);
  pos += largo;
  return true;
}

// The best exchanger of the answers: the lowest preference, the earlier on a
// tie; reading stops at the first answer that is not MX.
QString leeRespuestasMX(const QByteArray& b, int respuestas) {
  qsizetype pos = 12;
  QString nombre, mejor;
  int mejorPref = -1;
  if (!leeNombre(b, pos, nombre)) return {};
  pos += 4;
  for (int i = 0; i < respuestas; ++i) {
    if (!leeNombre(b, pos, nombre) || pos + 10 > b.size()) break;
    const int tipo = dosBytes(b, pos);
    const qsizetype largo = dosBytes(b, pos + 8);
    const qsizetype datos = pos + 10;
    if (tipo != 15 || datos + largo > b.size() || largo < 3) break;
    const int pref = dosBytes(b, datos);
    qsizetype p = datos + 2;
    QString intercambio;
    if (!leeNombre(b, p, intercambio)) break;
    if (!intercambio.trimmed().isEmpty() && (mejor.isEmpty() || pref < mejorPref)) {
      mejor = intercambio.trimmed();
      mejorPref = pref;
    }
    pos = datos + largo;
  }
  return mejor;
}

}  // namespace

void EstableceResolvConf(const QString& fichero) {
  estado() = Estado{};
  estado().resolvConf = fichero;
}

void EstableceConfiguracion(const QStringList& servidores, const QString& dominioLocal) {
  Estado& e = estado();
  e.servidores = servidores;
  e.dominioLocal = dominioLocal;
  e.dominioBase = baseDe(dominioLocal);
  e.leido = true;
}

void EstableceEspera(int milisegundos) { estado().espera = milisegundos; }

QStringList ServidoresDns() { return estado().servidores; }
QString DominioLocal() { return estado().dominioLocal; }
QString DominioBase() { return estado().dominioBase; }

void LeeConfiguracionDns() {
  Estado& e = estado();
  e.servidores.clear();
  QString dominio, busqueda;
  QFile f(e.resolvConf);
  if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    const QStringList lineas = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'));
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    for (const QString& l : lineas) {
      const QStringList p = l.trimmed().split(blancos, Qt::SkipEmptyParts);
      if (p.size() < 2 || p.at(0).startsWith(QLatin1Char('#')) || p.at(0).startsWith(QLatin1Char(';'))) continue;
      if (p.at(0) == QLatin1String("nameserver")) e.servidores << p.at(1);
      else if (p.at(0) == QLatin1String("domain")) dominio = p.at(1);
      else if (p.at(0) == QLatin1String("search") && busqueda.isEmpty()) busqueda = p.at(1);
    }
  }
  if (dominio.isEmpty()) dominio = busqueda;
  e.dominioLocal = dominio;
  QString base = dominio;
  if (dominio.isEmpty() && !e.servidores.isEmpty()) {
    base = NombreDeDireccion(e.servidores.first());
    const qsizetype punto = base.indexOf(QLatin1Char('.'));
    if (punto >= 0) e.dominioLocal = base.mid(punto + 1);
  }
  e.dominioBase = baseDe(base);
  e.leido = !e.servidores.isEmpty();
}

QString ConsultaMX(const QString& dominioPedido) {
  Estado& e = estado();
  if (!e.leido || e.servidores.isEmpty()) LeeConfiguracionDns();
  if (e.servidores.isEmpty()) falla(QStringLiteral("No DNS entries found, MX Query cannot contine."));
  const QString dominio = dominioPedido.isEmpty() ? e.dominioLocal : dominioPedido;
  if (dominio.size() <= 4) falla(QStringLiteral("No Valid Domain Specified"));

  sockaddr_in sa{};
  if (!direccionServidor(e.servidores.first(), sa)) return {};
  if (!correo::DireccionPermitida(reinterpret_cast<sockaddr*>(&sa))) return {};
  iniciaAres();
  ares_channel canal = nullptr;
  ares_options opciones{};
  opciones.timeout = e.espera;
  opciones.tries = 1;
  opciones.flags = ARES_FLAG_NOSEARCH;
  if (ares_init_options(&canal, &opciones, ARES_OPT_TIMEOUTMS | ARES_OPT_TRIES | ARES_OPT_FLAGS) != ARES_SUCCESS)
    return {};
  char ip[INET_ADDRSTRLEN] = {0};
  inet_ntop(AF_INET, &sa.sin_addr, ip, sizeof ip);
  const QByteArray servidor = QByteArray(ip) + ':' + QByteArray::number(ntohs(sa.sin_port));
  if (ares_set_servers_ports_csv(canal, servidor.constData()) != ARES_SUCCESS) {
    ares_destroy(canal);
    return {};
  }
  Respuesta r;
  ares_query(canal, dominio.toLatin1().constData(), 1 /* IN */, 15 /* MX */, alResponder, &r);
  QElapsedTimer reloj;
  reloj.start();
  while (!r.hecha && reloj.elapsed() < e.espera + 1000) {
    fd_set leer, escribir;
    FD_ZERO(&leer);
    FD_ZERO(&escribir);
    const int n = ares_fds(canal, &leer, &escribir);
    if (n == 0) break;
    timeval maximo{0, 100000}, tv{};
    timeval* t = ares_timeout(canal, &maximo, &tv);
    select(n, &leer, &escribir, nullptr, t);
    ares_process(canal, &leer, &escribir);
  }
  ares_destroy(canal);
  if (r.bytes.size() < 12) {
    if (r.status == ARES_EBADNAME || r.status == ARES_EBADQUERY || r.status == ARES_ENOMEM)
      falla(QStringLiteral("Problem sending MX query"));
    falla(QStringLiteral("Problem receiving MX query"));
  }
  const int respuestas = dosBytes(r.bytes, 6);
  if (respuestas > 0) return leeRespuestasMX(r.bytes, respuestas);
  const qsizetype en = e.dominioBase.isEmpty() ? -1 : dominio.indexOf(e.dominioBase);
  if (en > 0) return ConsultaMX(dominio.mid(dominio.indexOf(QLatin1Char('.')) + 1));
  return {};
}

QString NombreDeDireccion(const QString& direccion) {
  static const QRegularExpression ipv4(QStringLiteral("^\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
  if (!ipv4.match(direccion.trimmed()).hasMatch()) return {};
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  if (inet_pton(AF_INET, direccion.trimmed().toLatin1().constData(), &sa.sin_addr) != 1) return {};
  if (!correo::DireccionPermitida(reinterpret_cast<sockaddr*>(&sa))) return {};
  char nombre[257] = {0};
  if (getnameinfo(reinterpret_cast<sockaddr*>(&sa), sizeof sa, nombre, 256, nullptr, 0, NI_NAMEREQD) != 0) return {};
  return QString::fromLocal8Bit(nombre).trimmed().left(256);
}

}  // namespace modMXQuery
