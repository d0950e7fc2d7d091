#include "files/FalloFichero.h"
#include "mail/ClsSendMail.h"

#include "foundation/TorRCom.h"
#include "mail/MimeCorreo.h"
#include "mail/ModMXQuery.h"
#include "mail/Red.h"
#include "paths/Paths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QSettings>
#include <QSysInfo>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kSinRemitente = QStringLiteral("Missing or Invalid Sender E-mail Address");
const QString kSinDestinatario = QStringLiteral("Missing or Invalid Recipient E-mail Address");
const QString kCcMal = QStringLiteral("Invalid Cc: Recipient E-mail Address");
const QString kBccMal = QStringLiteral("Invalid Bcc: Recipient E-mail Address");
const QString kSinAdjunto = QStringLiteral("The file you tried to attach does not exist");
const QString kSinSmtp = QStringLiteral("Invalid or Missing SMTP Host Name");
const QString kSinPop3 = QStringLiteral("Invalid or Missing POP3 Host Name");
const QString kPuertoMal = QStringLiteral("Invalid Remote Port");

QString& almacen() {
  static QString f;
  return f;
}

std::unique_ptr<QSettings> ajustes() {
  auto s = almacen().isEmpty()
               ? std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Morvan", "clsSendMail")
               : std::make_unique<QSettings>(almacen(), QSettings::IniFormat);
  s->beginGroup(QStringLiteral("Settings"));
  return s;
}

QString leeTexto(const QSettings& s, const QString& clave, const QString& defecto) {
  const QVariant v = s.value(clave);
  return v.isValid() ? v.toString() : defecto;
}

int leeNumero(const QSettings& s, const QString& clave, int defecto) {
  bool ok = false;
  const int n = leeTexto(s, clave, QString()).trimmed().toInt(&ok);
  return ok ? n : defecto;
}

bool leeLogico(const QSettings& s, const QString& clave, bool defecto) {
  const QString t = leeTexto(s, clave, QString()).trimmed();
  if (t == QLatin1String("-1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (t == QLatin1String("0") || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const int n = t.toInt(&ok);
  return ok ? n != 0 : defecto;
}

QString logico(bool v) { return v ? QStringLiteral("-1") : QStringLiteral("0"); }

QStringList parte(const QString& v, const QString& delimitador) {
  if (v.isEmpty()) return {};
  return delimitador.isEmpty() ? QStringList{v} : v.split(delimitador);
}

}  // namespace

void clsSendMail::EstableceAlmacen(const QString& ficheroIni) { almacen() = ficheroIni; }
QString clsSendMail::Almacen() { return almacen(); }

clsSendMail::clsSendMail() : sesion_(std::make_unique<correo::SesionSmtp>()) {
  persistente_ = leeNumero(*ajustes(), QStringLiteral("PersistentSettings"), 0) != 0;
  if (persistente_) ReadSettings();
  if (maxRecipients_ < 1) maxRecipients_ = 100;
  zona_ = correo::TimeZoneText(QDateTime::currentDateTime());
  sesion_->Status = [this](const QString& t) {
    if (Status) Status(t);
  };
  sesion_->Enviados = [this](qint64 b) { AlEnviar(b); };
}

clsSendMail::~clsSendMail() {
  sesion_->Status = nullptr;
  sesion_->Cierra();
}

void clsSendMail::ReadSettings() {
  // One store opened for the whole set.
  const auto s = ajustes();
  from_ = leeTexto(*s, QStringLiteral("From"), QString());
  fromNombre_ = leeTexto(*s, QStringLiteral("FromDisplayName"), QString());
  pop3Host_ = leeTexto(*s, QStringLiteral("Pop3Host"), QString());
  smtpHost_ = leeTexto(*s, QStringLiteral("RemoteHost"), QString());
  puerto_ = leeNumero(*s, QStringLiteral("RemotePort"), 25);
  hostValidation_ = leeNumero(*s, QStringLiteral("SMTPHostValidation"), 3);
  emailValidation_ = leeNumero(*s, QStringLiteral("EmailValidation"), 1);
  connectTimeout_ = leeNumero(*s, QStringLiteral("ConnectTimeout"), 40);
  messageTimeout_ = leeNumero(*s, QStringLiteral("MessageTimeout"), 60);
  connectRetry_ = leeNumero(*s, QStringLiteral("ConnectRetry"), 4);
  encodeType_ = leeNumero(*s, QStringLiteral("EncodeType"), 0);
  usuario_ = leeTexto(*s, QStringLiteral("Username"), QString());
  autentica_ = leeLogico(*s, QStringLiteral("UseAuthentication"), false);
  autenticaPop_ = leeLogico(*s, QStringLiteral("UsePopAuthentication"), false);
  maxRecipients_ = leeNumero(*s, QStringLiteral("MaxRecipients"), 100);
}

void clsSendMail::WriteSetting(const QString& clave, const QString& valor, bool siempre) {
  if (!persistente_ && !siempre) return;
  ajustes()->setValue(clave, valor);
}

QString clsSendMail::Numero(int v) const {
  return v >= 0 ? u' ' + QString::number(v) : QString::number(v);
}

// ---- failure list -----------------------------------------------------------

void clsSendMail::AddError(const QString& t) {
  if (!fallos_.contains(t)) fallos_ << t;
}

void clsSendMail::RemoveError(const QString& t) { fallos_.removeIf([&](const QString& f) { return f.compare(t, Qt::CaseInsensitive) == 0; }); }

void clsSendMail::ReportErrors() {
  QString texto;
  for (const QString& f : std::as_const(fallos_)) texto += f + QStringLiteral("\r\n");
  if (SendFailed) SendFailed(texto);
  if (sesion_->Abierta()) sesion_->Cierra();
  abort_ = true;
  mistake = texto;
  fallos_.clear();
}

void clsSendMail::ReportaInformes(const std::vector<correo::Informe>& informes) {
  for (const correo::Informe& inf : informes) {
    for (const QString& t : inf) AddError(t);
    ReportErrors();
  }
}

// ---- properties ---------------------------------------------------------------

QStringList clsSendMail::CleanList(const QString& v) const {
  QStringList lista = parte(v, delimitador_);
  for (QString& e : lista) {
    e = e.trimmed();
    e.remove(QStringLiteral("\r\n"));
    e.remove(QLatin1Char('\t'));
  }
  return lista;
}

void clsSendMail::ValidateAddresses(const QString& valor, const QString& fallo) {
  RemoveError(fallo);
  if (emailValidation_ != 1) return;
  for (const QString& e : parte(valor, delimitador_))
    if (!IsValidEmailAddress(e)) {
      AddError(fallo);
      return;
    }
}

void clsSendMail::Attachment(const QString& v) {
  adjuntos_ = parte(v, delimitador_);
  bytesAdjuntos_ = largoNombres_ = 0;
  RemoveError(kSinAdjunto);
  nombresAdjuntos_.clear();
  embebidos_.assign(size_t(adjuntos_.size()), false);
  for (const QString& ruta : std::as_const(adjuntos_)) nombresAdjuntos_ << correo::NombreDeRuta(ruta);
  for (const QString& ruta : std::as_const(adjuntos_)) {
    const QFileInfo fi(paths::local(ruta));
    if (ruta.isEmpty() || !fi.isFile()) {
      AddError(kSinAdjunto);
      return;
    }
    bytesAdjuntos_ += fi.size();
    largoNombres_ += correo::NombreDeRuta(ruta).size();
  }
}

void clsSendMail::BccRecipient(const QString& v) {
  bcc_ = CleanList(v);
  ValidateAddresses(v, kBccMal);
}

void clsSendMail::CcRecipient(const QString& v) {
  cc_ = CleanList(v);
  ValidateAddresses(v, kCcMal);
}

void clsSendMail::Recipient(const QString& v) {
  para_ = CleanList(v);
  ValidateAddresses(v, kSinDestinatario);
}

void clsSendMail::ConnectRetry(int v) {
  if (v < 1 || v > 20) return;
  connectRetry_ = v;
  WriteSetting(QStringLiteral("ConnectRetry"), Numero(v));
}

void clsSendMail::ConnectTimeout(int v) {
  if (v < 1 || v > 120) return;
  connectTimeout_ = v;
  WriteSetting(QStringLiteral("ConnectTimeout"), Numero(v));
}

void clsSendMail::ContentBase(const QString& v) {
  if (v.isEmpty()) {
    contentBase_.clear();
    return;
  }
  QString t = v;
  t.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!t.contains(QLatin1String("http://"), Qt::CaseInsensitive)) t.prepend(QStringLiteral("http://"));
  if (!t.endsWith(QLatin1Char('/'))) t += QLatin1Char('/');
  contentBase_ = t;
}

void clsSendMail::EmailAddressValidation(int v) {
  emailValidation_ = v;
  WriteSetting(QStringLiteral("EmailValidation"), Numero(v));
}

void clsSendMail::EncodeType(int v) {
  encodeType_ = v;
  WriteSetting(QStringLiteral("EncodeType"), Numero(v));
}

void clsSendMail::from(const QString& v) {
  from_ = v.trimmed();
  ValidateAddresses(v, kSinRemitente);
  WriteSetting(QStringLiteral("From"), v);
}

void clsSendMail::FromDisplayName(const QString& v) {
  fromNombre_ = v.trimmed();
  WriteSetting(QStringLiteral("FromDisplayName"), v);
}

void clsSendMail::MaxRecipients(int v) {
  maxRecipients_ = std::abs(v);
  WriteSetting(QStringLiteral("MaxRecipients"), QString::number(maxRecipients_));
}

void clsSendMail::Message(const QString& v) {
  mensaje_ = correo::PrepareMessageText(v);
  eightBit_ = false;
  for (QChar c : std::as_const(mensaje_))
    if (c.unicode() > 126 && c.unicode() <= 0xFF) eightBit_ = true;
}

void clsSendMail::MessageTimeout(int v) {
  messageTimeout_ = std::abs(v);
  WriteSetting(QStringLiteral("MessageTimeout"), Numero(messageTimeout_));
}

void clsSendMail::PersistentSettings(bool v) {
  persistente_ = v;
  WriteSetting(QStringLiteral("PersistentSettings"), logico(v), true);
}

void clsSendMail::Priority(int v) {
  prioridad_ = v;
  if (v == 1) prioridadTexto_ = QStringLiteral("High");
  else if (v == 3) prioridadTexto_ = QStringLiteral("Normal");
  else if (v == 5) prioridadTexto_ = QStringLiteral("Low");
}

bool clsSendMail::AceptaHost(const QString& host) {
  if (host.isEmpty()) return true;
  switch (hostValidation_) {
    case 1: return IsValidDomain(host);
    case 2: {
      QString a = host, t, s;
      bool m = false;
      return Ping(a, t, s, m);
    }
    case 3: {
      QString h = host;
      return !GetIPAddress(h).isEmpty();
    }
    default: return true;
  }
}

void clsSendMail::POP3Host(const QString& v) {
  QString h = v;
  h.remove(QChar(0));
  if (!AceptaHost(h)) {
    AddError(kSinPop3);
    return;
  }
  WriteSetting(QStringLiteral("Pop3Host"), h);
  RemoveError(kSinPop3);
  pop3Host_ = h;
}

void clsSendMail::SMTPHost(const QString& v) {
  QString h = v;
  h.remove(QChar(0));
  if (!AceptaHost(h)) {
    AddError(kSinSmtp);
    return;
  }
  WriteSetting(QStringLiteral("RemoteHost"), h);
  RemoveError(kSinSmtp);
  smtpHost_ = h;
}

void clsSendMail::SMTPHostValidation(int v) {
  hostValidation_ = v;
  WriteSetting(QStringLiteral("SMTPHostValidation"), Numero(v));
  if (!smtpHost_.isEmpty()) SMTPHost(smtpHost_);
}

void clsSendMail::SMTPPort(int v) {
  if (v < 1 || v > 65535) {
    AddError(kPuertoMal);
    return;
  }
  puerto_ = v;
  RemoveError(kPuertoMal);
  WriteSetting(QStringLiteral("RemotePort"), u' ' + QString::number(v));
}

void clsSendMail::UseAuthentication(bool v) {
  autentica_ = v;
  WriteSetting(QStringLiteral("UseAuthentication"), logico(v));
}

void clsSendMail::UsePopAuthentication(bool v) {
  autenticaPop_ = v;
  WriteSetting(QStringLiteral("UsePopAuthentication"), logico(v));
}

void clsSendMail::Username(const QString& v) {
  usuario_ = v;
  WriteSetting(QStringLiteral("Username"), v);
}

// ---- checks --------------------------------------------------------------------

bool clsSendMail::IsValidEmailAddress(const QString& AddressString) const {
  const QStringList partes = AddressString.split(QLatin1Char('@'));
  return partes.size() == 2 && IsValidDomain(partes.at(1));
}

bool clsSendMail::IsIPAddress(const QString& texto) {
  const QStringList p = texto.split(QLatin1Char('.'));
  if (p.size() != 4) return false;
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const double v = p.at(i).trimmed().toDouble(&ok);
    if (!ok || v < 0 || v > (i == 0 ? 239 : 255)) return false;
  }
  return true;
}

// The top-level name must be a whole last label of two or more letters, or an
// internationalised one ("XN--..."); a fragment of a name or an empty label
// does not pass.
bool clsSendMail::IsValidDomain(const QString& texto) {
  const QString t = texto.trimmed().toUpper();
  if (t.isEmpty()) return false;
  if (IsIPAddress(t)) return true;
  const QStringList p = t.split(QLatin1Char('.'));
  if (p.size() < 2) return false;
  const QString ultima = p.last();
  if (ultima.startsWith(QLatin1String("XN--")) && ultima.size() > 4) return true;
  if (ultima.size() < 2) return false;
  for (QChar c : ultima)
    if (c < QLatin1Char('A') || c > QLatin1Char('Z')) return false;
  return true;
}

// ---- network helpers -------------------------------------------------------------

QString clsSendMail::GetIPHost() {
  char nombre[256] = {0};
  if (gethostname(nombre, sizeof nombre - 1) != 0) return {};
  return QString::fromLocal8Bit(nombre);
}

QString clsSendMail::GetIPAddress(QString& sHostName) {
  if (sHostName.isEmpty()) sHostName = GetIPHost();
  const QByteArray nombre = sHostName.trimmed().toLocal8Bit();
  if (nombre.isEmpty()) return {};
  addrinfo pista{};
  pista.ai_family = AF_INET;
  addrinfo* res = nullptr;
  if (getaddrinfo(nombre.constData(), nullptr, &pista, &res) != 0 || !res) return {};
  char texto[INET_ADDRSTRLEN] = {0};
  inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr, texto, sizeof texto);
  freeaddrinfo(res);
  return QString::fromLatin1(texto);
}

QString clsSendMail::MXQuery(const QString& IPDomain) {
  const QString dominio = IPDomain.trimmed();
  if (Status)
    Status(dominio.isEmpty() ? QStringLiteral("Performing MX Query")
                             : QStringLiteral("Performing MX Query, Domain: ") + dominio);
  try {
    return modMXQuery::ConsultaMX(dominio);
  } catch (const TorRCom::Error& e) {
    if (Status) Status(e.description());
    return {};
  }
}

bool clsSendMail::Ping(QString& Address, QString& RoundTripTime, QString& DataSize, bool& DataMatch) {
  QString destino = Address;
  if (!IsIPAddress(destino)) destino = GetIPAddress(destino);
  if (destino.isEmpty()) return false;
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(quint16(puerto_));
  if (inet_pton(AF_INET, destino.toLatin1().constData(), &sa.sin_addr) != 1) return false;
  if (!correo::DireccionPermitida(reinterpret_cast<sockaddr*>(&sa))) return false;
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return false;
  fcntl(s, F_SETFL, fcntl(s, F_GETFL) | O_NONBLOCK);
  QElapsedTimer reloj;
  reloj.start();
  bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
  if (!ok && errno == EINPROGRESS) {
    pollfd p{s, POLLOUT, 0};
    int error = 0;
    socklen_t largo = sizeof error;
    ok = poll(&p, 1, 255) == 1 && getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &largo) == 0 && error == 0;
  }
  ::close(s);
  if (!ok) return false;
  RoundTripTime = QString::number(reloj.elapsed());
  Address = destino;
  DataSize = QStringLiteral("0 bytes");
  (void)DataMatch;
  return true;
}

QString clsSendMail::GetContentType(const QString& strFile, const QString& strDefault) const {
  return correo::GetContentType(strFile, strDefault);
}

QString clsSendMail::DecodeBase64String(const QString& str2Decode) const {
  return correo::DecodeBase64String(str2Decode);
}

// ---- the session ---------------------------------------------------------------------

correo::OpcionesSesion clsSendMail::Opciones() const {
  correo::OpcionesSesion o;
  o.servidor = smtpHost_;
  o.puerto = puerto_;
  const qsizetype arroba = from_.indexOf(QLatin1Char('@'));
  o.nombreEhlo = arroba >= 0 ? from_.mid(arroba + 1) : from_;
  o.exigeTls = UsarSsl;
  o.autentica = autentica_;
  o.usuario = usuario_;
  o.clave = clave_;
  o.segundosConexion = connectTimeout_;
  o.segundosRespuesta = messageTimeout_;
  o.intentos = connectRetry_;
  return o;
}

// Everything of opening a session that comes before the SMTP connection: the
// mail server of the own domain when none is set, the POP3 login.
bool clsSendMail::OpenSession() {
  abort_ = false;
  if (smtpHost_.isEmpty()) smtpHost_ = MXQuery(QString());
  if (smtpHost_.isEmpty()) {
    AddError(kSinSmtp);
    ReportErrors();
    return false;
  }
  if (autenticaPop_) {
    if (Status) Status(QStringLiteral("Connecting to POP3 Server (") + pop3Host_ + QStringLiteral(")..."));
    if (pop3Host_.isEmpty()) {
      AddError(kSinPop3);
      ReportErrors();
      return false;
    }
    const correo::Resultado r = correo::LoginPop3(pop3Host_, Pop3Port, usuario_, clave_, connectTimeout_, Status);
    if (!r.ok) {
      ReportaInformes(r.informes);
      return false;
    }
    if (Status) Status(QStringLiteral("POP3 Authentication Successful..."));
  }
  if (Status) Status(QStringLiteral("Connecting to SMTP Server (") + smtpHost_ + QStringLiteral(")..."));
  return true;
}

bool clsSendMail::Connect() {
  keepOpen_ = true;
  if (sesion_->Abierta()) return true;
  if (!OpenSession()) return false;
  const correo::Resultado r = sesion_->Abre(Opciones());
  if (!r.ok) ReportaInformes(r.informes);
  return r.ok;
}

void clsSendMail::Disconnect() {
  keepOpen_ = false;
  sesion_->Cierra();
}

void clsSendMail::AlEnviar(qint64 bytes) {
  if (sizeEstimate_ < 1) return;
  const int pct = int(std::min<qint64>(100, qRound64(double(bytes) * 100.0 / sizeEstimate_)));
  if (pct == lastPercent_) return;
  lastPercent_ = pct;
  if (Progress) Progress(pct);
}

int clsSendMail::EstimateSize() const {
  auto L = [](const QString& t) { return qint64(t.size()); };
  qint64 n = L(from_) + 93 + L(from_);
  if (autentica_) {
    n += L(from_) + 25;
    if (!usuario_.isEmpty()) n += 4 * L(usuario_) / 3;
    if (!clave_.isEmpty()) n += 4 * L(clave_) / 3;
  }
  auto lista = [&](const QStringList& l, int veces) {
    for (qsizetype i = 0; i < l.size(); ++i) n += veces * L(l.at(i)) + 15 + (i > 0 ? 6 : 0);
  };
  lista(para_, 2);
  lista(cc_, 2);
  lista(bcc_, 1);
  for (const QString& x : paraNombres_) n += L(x) + 11;
  for (const QString& x : ccNombres_) n += L(x) + 11;
  if (!fromNombre_.isEmpty()) n += L(fromNombre_) + 3;
  if (!responderA_.isEmpty()) n += L(responderA_) + 14;
  n += L(asunto_) + L(mensaje_);
  if (encodeType_ == 0) {
    n += (asHtml_ && !contentBase_.isEmpty()) ? 82 + L(contentBase_) : 64;
    if (acuse_) n += 36 + L(fromNombre_) + L(from_);
  }
  if (!adjuntos_.isEmpty()) {
    const qint64 s = bytesAdjuntos_, k = adjuntos_.size();
    n += 4 * s / 3;
    n += encodeType_ == 0 ? 2 * (s / 57) + 42 + 2 * largoNombres_ + 182 * k + 290 : 3 * (s / 45) + largoNombres_ + 20 * k;
  }
  return int(std::min<qint64>(n, INT32_MAX));
}

// ---- the message text ------------------------------------------------------------

QByteArray clsSendMail::ComposeMessage() { return Compone(false, nullptr); }

QByteArray clsSendMail::Compone(bool paraEnvio, std::vector<std::pair<qint64, QString>>* avisos) {
  const QDateTime ahora = Reloj ? Reloj() : QDateTime::currentDateTime();
  const bool multiparte = encodeType_ == 0 && !adjuntos_.isEmpty();
  bool relacionado = false;
  for (bool e : embebidos_) relacionado = relacionado || e;
  const QString frontera = correo::Boundary(ahora);
  // The Message-ID names this computer, never the mail server.
  QString host = HostMensaje;
  if (host.isEmpty()) host = QSysInfo::machineHostName();
  if (host.isEmpty()) host = modMXQuery::NombreDeDireccion(sesion_->IpLocal());
  if (host.isEmpty()) host = QStringLiteral("localhost");
  const quint32 semilla = Semilla ? *Semilla : quint32(QRandomGenerator::global()->generate());

  QByteArray m;
  auto linea = [&m](const QString& t) { m += t.toLatin1() + "\r\n"; };
  auto nombreDe = [](const QStringList& nombres, qsizetype i, const QString& direccion) {
    const QString n = i < nombres.size() ? nombres.at(i) : QString();
    return (n.isEmpty() ? u'"' + direccion.trimmed() + u'"' : correo::EncodeHeaderText(n, true)) +
           QStringLiteral(" <") + direccion + u'>';
  };
  auto cabecera = [&](const QStringList& dirs, const QStringList& nombres) {
    QStringList partes;
    for (qsizetype i = 0; i < dirs.size(); ++i) partes << nombreDe(nombres, i, dirs.at(i));
    return partes.join(QStringLiteral(", \r\n\t"));
  };

  linea(QStringLiteral("Message-ID: <") + correo::CreateMessageID(ahora, semilla, host) + u'>');
  const QString remitente =
      (fromNombre_.trimmed().isEmpty() ? u'"' + from_ + u'"' : correo::EncodeHeaderText(fromNombre_, true)) +
      QStringLiteral(" <") + from_ + u'>';
  linea(QStringLiteral("From: ") + remitente);
  linea(QStringLiteral("To: ") + cabecera(para_, paraNombres_));
  const QString copia = cabecera(cc_, ccNombres_);
  if (!copia.isEmpty()) linea(QStringLiteral("Cc: ") + copia);
  linea(QStringLiteral("Subject: ") + correo::EncodeHeaderText(asunto_, false));
  if (!responderA_.isEmpty()) linea(QStringLiteral("Reply-to: <") + responderA_ + u'>');
  linea(QStringLiteral("Date: ") + correo::FormatMailDate(ahora, zona_));
  if (encodeType_ == 0) {
    linea(QStringLiteral("MIME-Version: 1.0"));
    if (prioridad_ != 3) {
      linea(QStringLiteral("X-Priority: ") + QString::number(prioridad_));
      linea(QStringLiteral("X-MSMail-Priority: ") + prioridadTexto_);
    }
    if (acuse_) linea(QStringLiteral("Disposition-Notification-To: ") + remitente);
    if (multiparte) {
      linea(relacionado ? QStringLiteral("Content-Type: multipart/related;")
                        : QStringLiteral("Content-Type: multipart/mixed;"));
      linea(QStringLiteral("\tboundary=\"") + frontera + u'"');
      linea(QString());
      linea(QStringLiteral("This is a multi-part message in MIME format."));
      linea(QString());
      linea(QStringLiteral("--") + frontera);
    }
    linea(asHtml_ ? QStringLiteral("Content-Type: text/html;") : QStringLiteral("Content-Type: text/plain;"));
    linea(QStringLiteral("\tcharset=\"iso-8859-1\""));
    linea(QStringLiteral("Content-Transfer-Encoding: ") + (eightBit_ ? QStringLiteral("8bit") : QStringLiteral("7bit")));
    if (asHtml_ && !contentBase_.isEmpty()) linea(QStringLiteral("Content-Base: \"") + contentBase_ + u'"');
  }
  linea(QString());
  m += correo::ALatin1(paraEnvio ? correo::QuitaPuntosDobles(mensaje_) : mensaje_, asHtml_) + "\r\n";
  if (!adjuntos_.isEmpty()) {
    linea(QString());
    for (qsizetype i = 0; i < adjuntos_.size(); ++i) {
      const QString& nombre = nombresAdjuntos_.at(i);
      const bool embebido = size_t(i) < embebidos_.size() && embebidos_[size_t(i)];
      if (avisos)
        avisos->emplace_back(m.size(), (embebido ? QStringLiteral("Sending Embedded File, ")
                                                 : QStringLiteral("Sending Attachment, ")) + nombre + QStringLiteral("..."));
      QFile f(paths::local(adjuntos_.at(i)));
      if (!f.open(QIODevice::ReadOnly)) {
        AddError(fallofichero::Describe(f));
        ReportErrors();
        return {};
      }
      if (encodeType_ == 0) {
        linea(QStringLiteral("--") + frontera);
        linea(QStringLiteral("Content-Type: ") + correo::GetContentType(nombre, QStringLiteral("application/octet-stream")) + u';');
        linea(u'\t' + correo::ParametroNombre(QStringLiteral("name"), nombre));
        linea(QStringLiteral("Content-Transfer-Encoding: base64"));
        linea(QStringLiteral("Content-Disposition: attachment;"));
        linea(u'\t' + correo::ParametroNombre(QStringLiteral("filename"), nombre));
        if (embebido) linea(QStringLiteral("Content-ID: <") + nombre + u'>');
        linea(QString());
        // Blocks of 11,400 bytes are 200 whole lines, so the lines run on.
        while (!f.atEnd()) m += correo::EncodeBase64Bytes(f.read(11400));
        linea(QString());
      } else {
        linea(QStringLiteral("begin 600 ") + nombre);
        while (!f.atEnd()) m += correo::UUEncodeLine(f.read(45)) + "\r\n";
        linea(QStringLiteral("end"));
      }
    }
  }
  if (multiparte) linea(QStringLiteral("--") + frontera + QStringLiteral("--"));
  return m;
}

// ---- sending ------------------------------------------------------------------------

void clsSendMail::Send() {
  Motivo.clear();
  const QString antes = mistake;
  // Whatever failed, the reason in Spanish for the history and the screen.
  struct AlSalir {
    clsSendMail& m;
    const QString& antes;
    ~AlSalir() {
      if (m.Motivo.isEmpty() && m.mistake != antes && !m.mistake.trimmed().isEmpty())
        m.Motivo = QStringLiteral("No se ha podido enviar el mensaje: ") + m.mistake.simplified();
    }
  } alSalir{*this, antes};
  try {
    if (from_.isEmpty()) AddError(kSinRemitente);
    if (asHtml_ && encodeType_ == 1) AddError(QStringLiteral("Sending HTML requires MIME encoding"));
    const qsizetype total = para_.size() + cc_.size() + bcc_.size();
    if (total == 0) AddError(QStringLiteral("No Recipient E-mail Address Specified"));
    if (total > maxRecipients_) AddError(QStringLiteral("Too many recipients"));
    while (paraNombres_.size() < para_.size()) paraNombres_ << QString();
    while (ccNombres_.size() < cc_.size()) ccNombres_ << QString();
    if (!fallos_.isEmpty()) {
      ReportErrors();
      return;
    }
    if (!adjuntos_.isEmpty() && asHtml_) correo::LinkEmbeddedFiles(mensaje_, nombresAdjuntos_, embebidos_);
    sizeEstimate_ = EstimateSize();
    lastPercent_ = 0;
    abort_ = false;
    if (!sesion_->Abierta() && !OpenSession()) return;
    std::vector<std::pair<qint64, QString>> avisos;
    const QByteArray datos = Compone(true, &avisos);
    if (abort_) return;
    QStringList destinos;
    for (const QStringList* l : {&para_, &cc_, &bcc_})
      for (const QString& d : *l) destinos << d.trimmed();
    const correo::Resultado r = sesion_->Envia(Opciones(), from_, destinos, datos, avisos, true);
    if (!r.ok) {
      Motivo = correo::MotivoEnEspanol(r);
      ReportaInformes(r.informes);
      return;
    }
    lastPercent_ = 100;
    if (Progress) Progress(100);
    if (Status) Status(QStringLiteral("Transmission Complete..."));
    if (!keepOpen_) sesion_->Cierra();
    if (SendSuccesful) SendSuccesful();
  } catch (const std::exception& e) {
    AddError(QString::fromLocal8Bit(e.what()));
    ReportErrors();
  }
}
