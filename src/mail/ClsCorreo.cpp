#include "mail/ClsCorreo.h"

#include "files/Escritura.h"

#include "ini/Ansi.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "mail/MimeCorreo.h"
#include "mail/SesionSmtp.h"
#include "paths/Paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

struct Parte {
  QString tipo;       // content type with its parameters
  QByteArray cuerpo;  // already encoded, ending with CR LF
  QStringList cabeceras;
};

QByteArray base64De(const QByteArray& datos) { return correo::EncodeBase64Bytes(datos); }

QByteArray archivo(const QString& ruta) {
  QFile f(paths::local(ruta));
  if (ruta.isEmpty() || !f.open(QIODevice::ReadOnly))
    throw TorRCom::Error(53, QStringLiteral("File not found: ") + ruta);
  return f.readAll();
}

QString fronteraNueva(int nivel) {
  return QStringLiteral("----=_Parte_%1_%2").arg(nivel).arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

QByteArray multiparte(const QString& subtipo, const std::vector<QByteArray>& partes, int nivel) {
  const QString frontera = fronteraNueva(nivel);
  QByteArray m = "Content-Type: multipart/" + subtipo.toLatin1() + ";\r\n\tboundary=\"" + frontera.toLatin1() + "\"\r\n\r\n";
  for (const QByteArray& p : partes) m += "--" + frontera.toLatin1() + "\r\n" + p;
  m += "--" + frontera.toLatin1() + "--\r\n";
  return m;
}

QByteArray parteArchivo(const QString& nombre, const QByteArray& datos, const QString& contentId) {
  const QByteArray tipo = correo::GetContentType(nombre, QStringLiteral("application/octet-stream")).toLatin1();
  const QByteArray n = correo::ParametroNombre(QStringLiteral("name"), nombre).toLatin1();
  const QByteArray fn = correo::ParametroNombre(QStringLiteral("filename"), nombre).toLatin1();
  QByteArray m = "Content-Type: " + tipo + ";\r\n\t" + n + "\r\nContent-Transfer-Encoding: base64\r\n";
  if (contentId.isEmpty()) m += "Content-Disposition: attachment;\r\n\t" + fn + "\r\n";
  else m += "Content-ID: <" + contentId.toLatin1() + ">\r\nContent-Disposition: inline;\r\n\t" + fn + "\r\n";
  return m + "\r\n" + base64De(datos);
}

void anotaFallo(const ClsCorreo& c, int numero, const QString& descripcion) {
  const QString log = paths::local(MMain::RutaPrograma + QStringLiteral("\\LogMail.txt"));
  QString t = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("\r\n");
  if (c.Apli == QLatin1String("F")) t += QString::number(c.CodEmpresa) + QStringLiteral(" - ") + c.NomEmpresa + QStringLiteral("\r\n");
  t += QStringLiteral("Error número: ") + QString::number(numero) + QStringLiteral("\r\n");
  t += QStringLiteral("Descripción error: ") + descripcion + QStringLiteral("\r\n");
  t += QStringLiteral("\r\n");
  try {
    ficheros::Anade(log, ansi::encode(t), ficheros::Anadido::CreaSiFalta);
  } catch (const ficheros::Error&) {
    // The log keeps a failure the user is told of anyway: one it cannot
    // keep is no failure of its own.
  }
}

}  // namespace

void ClsCorreo::ImgEmbebida(const QString& NomImg, const QString& RutaImg) { imagenes_.emplace_back(NomImg, RutaImg); }

bool ClsCorreo::EnviarMail() {
  Entregado = false;
  Motivo.clear();
  // Images belong to one message: whatever happens, the next one starts afresh.
  const auto imagenes = std::move(imagenes_);
  imagenes_.clear();

  bool ok = false;
  const int puerto = Puerto.trimmed().toInt(&ok);
  if (!ok) throw TorRCom::ErrorConversion();
  std::vector<std::pair<QString, QByteArray>> adjuntos;
  if (!Adjuntos.isEmpty())
    for (const QString& pieza : Adjuntos.split(QLatin1Char(';'))) {
      if (pieza.isEmpty()) throw TorRCom::Error(5, QStringLiteral("Invalid procedure call or argument"));
      adjuntos.emplace_back(correo::NombreDeRuta(pieza), archivo(pieza));
    }

  // The body, its images, then the attachments in order.
  QByteArray html = "Content-Type: text/html;\r\n\tcharset=\"iso-8859-1\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                    base64De(correo::ALatin1(Mensaje, true));
  if (!imagenes.empty()) {
    std::vector<QByteArray> partes{html};
    for (const auto& [nombre, ruta] : imagenes) partes.push_back(parteArchivo(nombre, archivo(ruta), nombre));
    html = multiparte(QStringLiteral("related"), partes, 1);
  }
  QByteArray cuerpo = html;
  if (!adjuntos.empty()) {
    std::vector<QByteArray> partes{html};
    for (const auto& [nombre, datos] : adjuntos) partes.push_back(parteArchivo(nombre, datos, QString()));
    cuerpo = multiparte(QStringLiteral("mixed"), partes, 0);
  }
  const QDateTime ahora = QDateTime::currentDateTime();
  const qsizetype arroba = De.indexOf(QLatin1Char('@'));
  const QString dominio = arroba >= 0 ? De.mid(arroba + 1) : De;
  QByteArray m;
  m += "Message-ID: <" + correo::CreateMessageID(ahora, QRandomGenerator::global()->generate(), dominio).toLatin1() + ">\r\n";
  m += "Date: " + correo::FormatMailDate(ahora, correo::TimeZoneText(ahora)).toLatin1() + "\r\n";
  m += "From: " + De.toLatin1() + "\r\n";
  m += "Subject: " + correo::EncodeHeaderText(Asunto, false).toLatin1() + "\r\n";
  m += "MIME-Version: 1.0\r\n";
  if (AcuseRecibo) m += "Disposition-Notification-To: " + De.toLatin1() + "\r\n";
  m += cuerpo;
  ultimo_ = m;

  QStringList destinos;
  static const QRegularExpression separador(QStringLiteral("[;,]"));
  for (const QString& d : Para.split(separador))
    if (!d.trimmed().isEmpty()) destinos << d.trimmed();

  correo::OpcionesSesion o;
  o.servidor = ServidorSMTP;
  o.puerto = puerto;
  o.nombreEhlo = dominio;
  o.exigeTls = UsarSSL;
  o.autentica = UsarAutentificacion;
  if (UsarAutentificacion) {
    o.usuario = Usuario;
    o.clave = Password;
  }
  o.segundosConexion = 60;
  o.segundosRespuesta = 60;
  correo::SesionSmtp sesion;
  const correo::Resultado r = sesion.Envia(o, De, destinos, m, {}, false);
  Entregado = r.entregado;
  if (r.ok) return true;
  Motivo = correo::MotivoEnEspanol(r);
  QStringList textos;
  for (const correo::Informe& inf : r.informes)
    for (const QString& t : inf) textos << t.trimmed();
  anotaFallo(*this, r.codigo, textos.join(QLatin1Char(' ')));
  return false;
}
