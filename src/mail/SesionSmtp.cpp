#include "mail/SesionSmtp.h"

#include "mail/ExportaDuderea.h"
#include "mail/Red.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <curl/curl.h>
#include <sys/socket.h>

namespace correo {

struct SesionSmtp::Contexto {
  const OpcionesSesion* o = nullptr;
  std::function<void(const QString&)> status;
  std::function<void(qint64)> enviados;
  const QByteArray* datos = nullptr;
  qint64 pos = 0;
  const std::vector<std::pair<qint64, QString>>* avisos = nullptr;
  size_t siguienteAviso = 0;
  QStringList respuesta;         // the last reply, line by line, with line ends
  bool respuestaCompleta = true;
  QString rechazo;               // the last reply that refused something
  bool rechazoEnSaludo = false;  // ... and it came before any command
  bool ordenEnviada = false;     // a command went out on this connection
  bool ehlo = false, enAuth = false, authEnviado = false, loginOfrecido = false;
  bool rcpt = false, conectado = false, refusada = false;
  bool iniciado = false;
  bool enDatos = false;    // DATA went out on this transfer
  bool entregado = false;  // the whole message was handed over (the final ".")
  bool aceptado = false;   // ... and the server answered 250 to it

  void estado(const QString& t) {
    if (status) status(t);
  }
};

namespace {

void iniciaCurl() {
  static const bool hecho = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)hecho;
}

QString codigoDe(const QString& linea) { return linea.left(3); }

int alDepurar(CURL*, curl_infotype tipo, char* datos, size_t largo, void* puntero) {
  auto* c = static_cast<SesionSmtp::Contexto*>(puntero);
  if (tipo == CURLINFO_TEXT) {
    if (QByteArray(datos, int(largo)).startsWith("Connected to")) c->conectado = true;
    return 0;
  }
  if (tipo == CURLINFO_HEADER_OUT) {
    // Only the command word is looked at: the lines after AUTH carry credentials.
    const QString verbo = QString::fromLatin1(QByteArray(datos, int(largo))).section(QLatin1Char(' '), 0, 0)
                              .section(QLatin1Char(':'), 0, 0).trimmed().toUpper();
    c->ordenEnviada = true;
    c->respuestaCompleta = true;
    if (c->enAuth) return 0;
    if (verbo == QLatin1String("EHLO") || verbo == QLatin1String("HELO")) {
      if (!c->iniciado) c->estado(QStringLiteral("Initializing Communications..."));
      c->iniciado = true;
      c->ehlo = true;
      c->loginOfrecido = false;
    } else if (verbo == QLatin1String("AUTH")) {
      c->estado(QStringLiteral("Sending Login Authentication..."));
      c->enAuth = c->authEnviado = true;
    } else if (verbo == QLatin1String("MAIL") || verbo == QLatin1String("NOOP")) {
      if (c->ehlo && c->o->autentica && !c->authEnviado)
        c->estado(QStringLiteral("Login Not Supported by Host, Continuing..."));
      c->ehlo = false;
      if (verbo == QLatin1String("MAIL")) c->estado(QStringLiteral("Sending Sender Information..."));
    } else if (verbo == QLatin1String("RCPT")) {
      if (!c->rcpt) c->estado(QStringLiteral("Sending Recipient Information..."));
      c->rcpt = true;
    } else if (verbo == QLatin1String("DATA")) {
      c->enDatos = true;
      c->estado(QStringLiteral("Sending Message..."));
    }
    return 0;
  }
  if (tipo == CURLINFO_HEADER_IN) {
    const QString linea = QString::fromLatin1(QByteArray(datos, int(largo)));
    if (c->respuestaCompleta) c->respuesta.clear();
    c->respuesta << linea;
    c->respuestaCompleta = linea.size() < 4 || linea.at(3) != QLatin1Char('-');
    const QString codigo = codigoDe(linea);
    if (c->respuestaCompleta && (linea.startsWith(QLatin1Char('4')) || linea.startsWith(QLatin1Char('5')) ||
                                 linea.startsWith(QLatin1Char('-')))) {
      c->rechazo = c->respuesta.join(QString());
      c->rechazoEnSaludo = !c->ordenEnviada;
    }
    if (c->entregado && c->respuestaCompleta && codigo == QLatin1String("250")) c->aceptado = true;
    if (codigo == QLatin1String("250") && linea.contains(QLatin1String("auth"), Qt::CaseInsensitive) &&
        linea.contains(QLatin1String("login"), Qt::CaseInsensitive))
      c->loginOfrecido = true;
    if (c->enAuth && c->respuestaCompleta && codigo != QLatin1String("334")) {
      c->enAuth = false;
      c->estado(codigo == QLatin1String("235") ? QStringLiteral("Host Login OK!")
                                               : QStringLiteral("Host Login Failed!"));
    }
  }
  return 0;
}

size_t alLeer(char* destino, size_t tam, size_t n, void* puntero) {
  auto* c = static_cast<SesionSmtp::Contexto*>(puntero);
  const qint64 quedan = c->datos->size() - c->pos;
  const qint64 toca = std::min<qint64>(qint64(tam * n), quedan);
  if (toca <= 0) {
    if (c->enDatos) c->entregado = true;  // libcurl ends the message now
    return 0;
  }
  while (c->avisos && c->siguienteAviso < c->avisos->size() &&
         (*c->avisos)[c->siguienteAviso].first < c->pos + toca) {
    c->estado((*c->avisos)[c->siguienteAviso].second);
    ++c->siguienteAviso;
  }
  memcpy(destino, c->datos->constData() + c->pos, size_t(toca));
  c->pos += toca;
  return size_t(toca);
}

size_t alEscribir(char*, size_t tam, size_t n, void*) { return tam * n; }

int alProgresar(void* puntero, curl_off_t, curl_off_t, curl_off_t, curl_off_t subidos) {
  auto* c = static_cast<SesionSmtp::Contexto*>(puntero);
  if (c->enviados && subidos > 0) c->enviados(qint64(subidos));
  // Keep the program's windows alive during the waits, without user input:
  // no second mailing can start while this one runs.
  if (QCoreApplication::instance()) ui::TurnoEventos(QEventLoop::ExcludeUserInputEvents);
  return 0;
}

curl_socket_t alAbrirSocket(void* puntero, curlsocktype, curl_sockaddr* d) {
  auto* c = static_cast<SesionSmtp::Contexto*>(puntero);
  if (!DireccionPermitida(&d->addr)) {
    c->refusada = true;
    return CURL_SOCKET_BAD;
  }
  return socket(d->family, d->socktype, d->protocol);
}

void ponTls(CURL* h) {
  // The program's own list and the mail settings' certificate files.
  const QStringList archivos = ArchivosCA() + ExportaDuderea::ArchivosCA();
  if (archivos.isEmpty()) return;
  QByteArray pem;
  for (const QString& a : archivos) {
    QFile f(a);
    if (f.open(QIODevice::ReadOnly)) pem += f.readAll() + '\n';
  }
  curl_blob blob{pem.data(), size_t(pem.size()), CURL_BLOB_COPY};
  curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob);
}

void ponComunes(CURL* h, SesionSmtp::Contexto& c, char* errores, int segundosConexion, int segundosRespuesta) {
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, alDepurar);
  curl_easy_setopt(h, CURLOPT_DEBUGDATA, &c);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, alProgresar);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &c);
  curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, alAbrirSocket);
  curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, &c);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, alEscribir);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errores);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(std::max(1, segundosConexion)));
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(std::max(1, segundosRespuesta)));
  // A server that stops taking the message for that long ends it too.
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(std::max(1, segundosRespuesta)));
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  ponTls(h);
}

// The failure of a transfer, as the program reports it.
std::vector<Informe> fallosDe(CURLcode rc, const SesionSmtp::Contexto& c, const char* errores) {
  if (!c.rechazo.isEmpty()) {
    // The greeting was not 220: the reply, then the wait for a greeting fails.
    if (c.rechazoEnSaludo) return {{c.rechazo}, {kTextoTimeout}};
    return {{c.rechazo}};
  }
  if (rc == CURLE_OPERATION_TIMEDOUT) return {{kTextoTimeout}};
  if (c.refusada) return {{QStringLiteral("Connection refused: address not allowed")}};
  const QString texto = errores && *errores ? QString::fromLocal8Bit(errores)
                                            : QString::fromLatin1(curl_easy_strerror(rc));
  return {{texto}};
}

QString urlDe(const char* esquema, const char* seguro, const OpcionesSesion& o, bool implicito) {
  QString host = o.servidor.trimmed();
  if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['))) host = u'[' + host + u']';
  return QString::fromLatin1(implicito ? seguro : esquema) + QStringLiteral("://") + host + u':' +
         QString::number(o.puerto) + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(o.nombreEhlo));
}

}  // namespace

SesionSmtp::SesionSmtp() { iniciaCurl(); }

SesionSmtp::~SesionSmtp() { Cierra(); }

void SesionSmtp::Cierra() {
  if (!curl_) return;
  if (abierta_ && Status) Status(QStringLiteral("Closing Connection..."));
  Contexto c;  // QUIT goes out while the handle is released
  OpcionesSesion o;
  c.o = &o;
  curl_easy_setopt(static_cast<CURL*>(curl_), CURLOPT_DEBUGDATA, &c);
  curl_easy_setopt(static_cast<CURL*>(curl_), CURLOPT_XFERINFODATA, &c);
  curl_easy_setopt(static_cast<CURL*>(curl_), CURLOPT_OPENSOCKETDATA, &c);
  curl_easy_cleanup(static_cast<CURL*>(curl_));
  curl_ = nullptr;
  abierta_ = false;
}

Resultado SesionSmtp::Ejecuta(const OpcionesSesion& o, bool credenciales, const QString* remitente,
                              const QStringList* destinos, const QByteArray* datos,
                              const std::vector<std::pair<qint64, QString>>* avisos) {
  if (!curl_) curl_ = curl_easy_init();
  CURL* h = static_cast<CURL*>(curl_);
  Contexto c;
  c.o = &o;
  c.status = Status;
  c.enviados = Enviados;
  c.datos = datos;
  c.avisos = avisos;
  c.iniciado = abierta_;
  char errores[CURL_ERROR_SIZE] = {0};
  ponComunes(h, c, errores, o.segundosConexion, o.segundosRespuesta);

  const bool implicito = o.puerto == 465;
  curl_easy_setopt(h, CURLOPT_URL, urlDe("smtp", "smtps", o, implicito).toUtf8().constData());
  curl_easy_setopt(h, CURLOPT_USE_SSL, long((o.exigeTls || credenciales) ? CURLUSESSL_ALL : CURLUSESSL_TRY));
  if (credenciales) {
    curl_easy_setopt(h, CURLOPT_USERNAME, o.usuario.toLatin1().constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, o.clave.toLatin1().constData());
    curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
  } else {
    curl_easy_setopt(h, CURLOPT_USERNAME, nullptr);
    curl_easy_setopt(h, CURLOPT_PASSWORD, nullptr);
    curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, nullptr);
  }
  curl_slist* lista = nullptr;
  if (datos) {
    for (const QString& d : *destinos) lista = curl_slist_append(lista, ('<' + d.toUtf8() + '>').constData());
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, ('<' + remitente->toUtf8() + '>').constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, lista);
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, alLeer);
    curl_easy_setopt(h, CURLOPT_READDATA, &c);
  } else {
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, nullptr);
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "NOOP");
  }
  const CURLcode rc = curl_easy_perform(h);
  char* ip = nullptr;
  if (curl_easy_getinfo(h, CURLINFO_LOCAL_IP, &ip) == CURLE_OK && ip && *ip) ipLocal_ = QString::fromLatin1(ip);
  // Nothing of this transfer may point at the context once it is gone.
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, nullptr);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
  curl_slist_free_all(lista);

  Resultado r;
  r.entregado = c.entregado;
  if (rc == CURLE_OK) {
    r.ok = true;
    abierta_ = true;
    return r;
  }
  // The server took the message and the connection failed afterwards: the
  // message is sent, and must not go again.
  if (c.aceptado) {
    r.ok = true;
    abierta_ = false;
    const auto status = Status;
    Status = nullptr;
    Cierra();
    Status = status;
    return r;
  }
  // Credentials asked for but the server offers neither a way to encrypt nor
  // a login: the message goes without a login. A login offered without a
  // way to encrypt is refused: the password does not travel in clear.
  if (credenciales && !o.exigeTls && (rc == CURLE_USE_SSL_FAILED || rc == CURLE_LOGIN_DENIED) &&
      !c.authEnviado) {
    Cierra();
    if (!c.loginOfrecido) {
      r.informes.clear();
      return Ejecuta(o, false, remitente, destinos, datos, avisos);
    }
    r.informes = {{kTextoSinTls}};
    r.codigo = int(rc);
    if (Status) Status(QStringLiteral("Host Login Failed!"));
    return r;
  }
  r.informes = fallosDe(rc, c, errores);
  r.codigo = int(rc);
  // A failed transfer ends the session (QUIT when the connection still stands).
  if (Status && c.conectado) Status(QStringLiteral("Closing Connection..."));
  abierta_ = false;
  const auto status = Status;
  Status = nullptr;
  Cierra();
  Status = status;
  r.sinConexion = !c.conectado && rc == CURLE_OPERATION_TIMEDOUT;
  return r;
}

Resultado SesionSmtp::ConReintentos(const OpcionesSesion& o, const QString* remitente, const QStringList* destinos,
                                    const QByteArray* datos,
                                    const std::vector<std::pair<qint64, QString>>* avisos) {
  // No user, no login: a password alone is never sent, and TLS is then used
  // only when the server offers it.
  const bool credenciales = o.autentica && !o.usuario.isEmpty();
  Resultado r;
  for (int intento = 1; intento <= std::max(1, o.intentos); ++intento) {
    r = Ejecuta(o, credenciales, remitente, destinos, datos, avisos);
    if (!r.sinConexion || r.entregado) return r;
  }
  return r;
}

Resultado SesionSmtp::Abre(const OpcionesSesion& o) {
  if (abierta_) return Resultado{true, {}};
  return ConReintentos(o, nullptr, nullptr, nullptr, nullptr);
}

Resultado SesionSmtp::Envia(const OpcionesSesion& o, const QString& remitente, const QStringList& destinos,
                            const QByteArray& datos, const std::vector<std::pair<qint64, QString>>& avisos,
                            bool mantener) {
  Resultado r = ConReintentos(o, &remitente, &destinos, &datos, &avisos);
  if (r.ok && !mantener) Cierra();
  return r;
}

QString MotivoEnEspanol(const Resultado& r) {
  if (r.ok) return {};
  const QString primero = r.informes.empty() || r.informes.front().isEmpty() ? QString()
                                                                             : r.informes.front().front().trimmed();
  static const QRegularExpression respuesta(QStringLiteral("^[45]\\d\\d"));
  if (respuesta.match(primero).hasMatch())
    return QStringLiteral("El servidor de correo ha rechazado el mensaje: ") +
           QString(primero).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified();
  if (r.entregado)
    return QStringLiteral("Se ha cortado la conexión después de entregar el mensaje; puede haber llegado y no se "
                          "envía de nuevo.");
  if (primero == kTextoSinTls)
    return QStringLiteral("El servidor de correo no ofrece una conexión cifrada para la contraseña; no se ha enviado.");
  if (primero == kTextoTimeout) return QStringLiteral("El servidor de correo no ha respondido a tiempo.");
  if (primero.startsWith(QLatin1String("Connection refused: address not allowed")))
    return QStringLiteral("La dirección del servidor de correo no está permitida en este equipo.");
  switch (r.codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return QStringLiteral("No se encuentra el servidor de correo.");
    case CURLE_COULDNT_CONNECT:
      return QStringLiteral("No se ha podido conectar con el servidor de correo.");
    case CURLE_OPERATION_TIMEDOUT:
      return QStringLiteral("El servidor de correo no ha respondido a tiempo.");
    case CURLE_USE_SSL_FAILED:
      return QStringLiteral("El servidor de correo no ofrece una conexión cifrada (SSL) y la configuración la exige; "
                            "no se ha enviado.");
    case CURLE_SSL_CONNECT_ERROR:
      return QStringLiteral("No se ha podido establecer la conexión cifrada con el servidor de correo.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return QStringLiteral("El certificado del servidor de correo no es válido o no es de confianza.");
    case CURLE_LOGIN_DENIED:
      return QStringLiteral("El servidor de correo no ha aceptado el usuario o la contraseña.");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return QStringLiteral("Se ha cortado la conexión con el servidor de correo.");
    default:
      break;
  }
  return QStringLiteral("No se ha podido enviar el mensaje (error %1 de la conexión).").arg(r.codigo);
}

Resultado LoginPop3(const QString& servidor, int puerto, const QString& usuario, const QString& clave,
                    int segundos, const std::function<void(const QString&)>& status) {
  iniciaCurl();
  CURL* h = curl_easy_init();
  SesionSmtp::Contexto c;
  OpcionesSesion o;
  c.o = &o;
  char errores[CURL_ERROR_SIZE] = {0};
  ponComunes(h, c, errores, segundos, segundos);
  o.servidor = servidor;
  o.puerto = puerto;
  curl_easy_setopt(h, CURLOPT_URL, urlDe("pop3", "pop3s", o, puerto == 995).toUtf8().constData());
  // The password travels only over an encrypted connection.
  curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  curl_easy_setopt(h, CURLOPT_USERNAME, usuario.toLatin1().constData());
  curl_easy_setopt(h, CURLOPT_PASSWORD, clave.toLatin1().constData());
  curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "NOOP");
  curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  const CURLcode rc = curl_easy_perform(h);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_cleanup(h);
  Resultado r;
  r.ok = rc == CURLE_OK;
  r.codigo = int(rc);
  if (r.ok) return r;
  if (rc == CURLE_USE_SSL_FAILED) r.informes = {{kTextoSinTls}};
  else r.informes = fallosDe(rc, c, errores);
  (void)status;
  return r;
}

}  // namespace correo
