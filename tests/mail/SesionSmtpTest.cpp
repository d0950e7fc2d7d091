// The SMTP client's dialogue through libcurl against the scripted server.
#include "mail/ClsSendMail.h"
#include "mail/Red.h"
#include "support/ServidoresCorreo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QJsonArray>
#include <gtest/gtest.h>

using pruebas_correo::ServidorGuionado;

namespace {

QJsonArray lineas(std::initializer_list<const char*> l) {
  QJsonArray a;
  for (const char* x : l) a.append(QString::fromLatin1(x));
  return a;
}

struct Envio {
  clsSendMail m;
  QStringList estados;
  QStringList fallos;
  bool exito = false;

  explicit Envio(int puerto) {
    correo::PonArchivosCA({pruebas_correo::certificado().cert});
    m.Status = [this](const QString& s) { estados << s; };
    m.SendFailed = [this](const QString& s) { fallos << s; };
    m.SendSuccesful = [this] { exito = true; };
    m.SMTPHostValidation(0);
    m.SMTPHost(QStringLiteral("127.0.0.1"));
    m.SMTPPort(puerto);
    m.from(QStringLiteral("ventas@empresa.es"));
    m.Recipient(QStringLiteral("cliente@destino.es"));
    m.Subject(QStringLiteral("Factura"));
    m.Message(QStringLiteral("Adjuntamos la factura."));
    m.ConnectTimeout(5);
    m.MessageTimeout(5);
    m.ConnectRetry(1);
  }
};

QJsonObject guion(std::initializer_list<std::pair<const char*, QJsonValue>> claves) {
  QJsonObject o;
  for (const auto& [k, v] : claves) o.insert(QString::fromLatin1(k), v);
  return o;
}

}  // namespace

TEST(SesionSmtp, PlainSendWithoutLoginWhenNoneIsOffered) {
  ServidorGuionado s(guion({{"ehlo", lineas({"250-scripted", "250 SIZE 1000000"})}}));
  Envio e(s.puerto());
  e.m.UseAuthentication(true);
  e.m.Username(QStringLiteral("u"));
  e.m.Password(QStringLiteral("secreta"));
  e.m.Send();
  EXPECT_TRUE(e.exito) << e.m.mistake.toStdString();
  EXPECT_EQ(e.m.mistake, QString());
  EXPECT_TRUE(e.estados.contains(QStringLiteral("Login Not Supported by Host, Continuing...")));
  const QByteArray r = s.registro();
  EXPECT_TRUE(r.contains("EHLO empresa.es\r\n")) << r.toStdString();
  EXPECT_FALSE(r.contains("AUTH"));
  EXPECT_TRUE(r.contains("RCPT TO:<cliente@destino.es>\r\n"));
  EXPECT_TRUE(r.contains("QUIT\r\n"));
}

namespace {

// What the client sent between DATA and the final ".", as the wire carried it.
QByteArray datosDe(const QByteArray& registro, int cual = 0) {
  qsizetype p = -1;
  for (int i = 0; i <= cual; ++i) {
    p = registro.indexOf("DATA\r\n", p + 1);
    if (p < 0) return {};
  }
  p += 6;
  const qsizetype fin = registro.indexOf("\r\n.\r\n", p);
  return registro.mid(p, fin - p + 2);
}

}  // namespace

TEST(SesionSmtp, RefusedRecipientEndsTheMessageBeforeData) {
  ServidorGuionado s(guion({{"respuestas", QJsonObject{{"RCPT", "550 5.1.1 No such user"}}}}));
  Envio e(s.puerto());
  e.m.Send();
  EXPECT_FALSE(e.exito);
  EXPECT_EQ(e.m.mistake, QStringLiteral("550 5.1.1 No such user\r\n\r\n"));
  EXPECT_EQ(e.fallos, QStringList{e.m.mistake});
  const QByteArray r = s.registro();
  EXPECT_FALSE(r.contains("DATA")) << r.toStdString();
  EXPECT_TRUE(r.contains("QUIT\r\n")) << r.toStdString();
}

TEST(SesionSmtp, GreetingOtherThan220IsReportedThenTheTimeout) {
  ServidorGuionado s(guion({{"saludo", "554 5.3.2 Service busy"}}));
  Envio e(s.puerto());
  e.m.Send();
  ASSERT_EQ(e.fallos.size(), 2);
  EXPECT_EQ(e.fallos.at(0), QStringLiteral("554 5.3.2 Service busy\r\n\r\n"));
  EXPECT_EQ(e.m.mistake, QStringLiteral("Timeout occurred: The SMTP Host did not respond to the request\r\n"));
}

TEST(SesionSmtp, ConnectKeepsOneSessionForTwoSends) {
  ServidorGuionado s(guion({}));
  Envio e(s.puerto());
  ASSERT_TRUE(e.m.Connect()) << e.m.mistake.toStdString();
  e.m.Send();
  EXPECT_TRUE(e.exito);
  e.exito = false;
  e.m.Subject(QStringLiteral("Segunda"));
  e.m.Send();
  EXPECT_TRUE(e.exito) << e.m.mistake.toStdString();
  e.m.Disconnect();
  const QByteArray r = s.registro();
  EXPECT_EQ(r.count("[CONEXION]"), 1) << r.toStdString();
  EXPECT_EQ(r.count("EHLO"), 1);
  EXPECT_EQ(r.count("MAIL FROM:<ventas@empresa.es>"), 2);
  EXPECT_TRUE(datosDe(r, 1).contains("Subject: Segunda\r\n"));
  EXPECT_TRUE(r.endsWith("QUIT\r\n"));
  EXPECT_TRUE(e.estados.contains(QStringLiteral("Closing Connection...")));
}

TEST(SesionSmtp, SenderWithoutAtGreetsWithTheWholeAddress) {
  ServidorGuionado s(guion({}));
  Envio e(s.puerto());
  e.m.EmailAddressValidation(0);
  e.m.from(QStringLiteral("postmaster"));
  e.m.Send();
  EXPECT_TRUE(e.exito) << e.m.mistake.toStdString();
  EXPECT_TRUE(s.registro().contains("EHLO postmaster\r\n"));
}

TEST(SesionSmtp, StartTlsComesBeforeTheLoginOfAMultiLineReply) {
  ServidorGuionado s(guion({{"tls", "starttls"},
                            {"usuario", "ventas"},
                            {"clave", "s3creta"},
                            {"ehlo", lineas({"250-scripted", "250-STARTTLS", "250 SIZE 100000"})},
                            {"ehlo_tls", lineas({"250-scripted", "250-SIZE 100000", "250-8BITMIME",
                                                 "250 AUTH PLAIN LOGIN"})}}));
  Envio e(s.puerto());
  e.m.UseAuthentication(true);
  e.m.Username(QStringLiteral("ventas"));
  e.m.Password(QStringLiteral("s3creta"));
  e.m.Send();
  EXPECT_TRUE(e.exito) << e.m.mistake.toStdString();
  const QByteArray r = s.registro();
  const qsizetype tls = r.indexOf("[TLS]");
  ASSERT_GT(tls, r.indexOf("STARTTLS\r\n")) << r.toStdString();
  EXPECT_GT(r.indexOf("AUTH LOGIN\r\n"), tls);
  EXPECT_FALSE(r.left(tls).contains("AUTH"));
  for (const char* t : {"Initializing Communications...", "Sending Login Authentication...", "Host Login OK!",
                        "Sending Sender Information...", "Sending Recipient Information...", "Sending Message...",
                        "Transmission Complete..."})
    EXPECT_TRUE(e.estados.contains(QString::fromLatin1(t))) << t;
  for (const QString& t : e.estados) EXPECT_FALSE(t.contains(QStringLiteral("s3creta")));
}

TEST(SesionSmtp, NoPasswordTravelsWithoutTls) {
  ServidorGuionado s(guion({{"ehlo", lineas({"250-scripted", "250 AUTH LOGIN"})}}));
  Envio e(s.puerto());
  e.m.UseAuthentication(true);
  e.m.Username(QStringLiteral("ventas"));
  e.m.Password(QStringLiteral("s3creta"));
  e.m.Send();
  EXPECT_FALSE(e.exito);
  EXPECT_EQ(e.m.mistake, correo::kTextoSinTls + QStringLiteral("\r\n"));
  const QByteArray r = s.registro();
  EXPECT_FALSE(r.contains("AUTH")) << r.toStdString();
  EXPECT_FALSE(r.contains("MAIL FROM"));
  EXPECT_FALSE(r.contains(QByteArray("s3creta").toBase64()));
}

TEST(SesionSmtp, RefusedLoginAndUntrustedCertificateFail) {
  const QJsonObject g = guion({{"tls", "starttls"},
                               {"usuario", "ventas"},
                               {"clave", "otra"},
                               {"ehlo", lineas({"250-scripted", "250-STARTTLS", "250 AUTH LOGIN"})}});
  {
    ServidorGuionado s(g);
    Envio e(s.puerto());
    e.m.UseAuthentication(true);
    e.m.Username(QStringLiteral("ventas"));
    e.m.Password(QStringLiteral("s3creta"));
    e.m.Send();
    EXPECT_EQ(e.m.mistake, QStringLiteral("535 5.7.8 Authentication failed\r\n\r\n"));
    EXPECT_TRUE(e.estados.contains(QStringLiteral("Host Login Failed!")));
    EXPECT_FALSE(s.registro().contains("MAIL FROM"));
  }
  {
    ServidorGuionado s(g);
    Envio e(s.puerto());
    correo::PonArchivosCA({});  // the test certificate is not trusted
    e.m.Send();
    correo::PonArchivosCA({pruebas_correo::certificado().cert});
    EXPECT_FALSE(e.exito);
    EXPECT_FALSE(e.m.mistake.isEmpty());
    EXPECT_FALSE(s.registro().contains("MAIL FROM"));
  }
}

TEST(SesionSmtp, SslAskedForRequiresStartTls) {
  ServidorGuionado s(guion({{"ehlo", lineas({"250-scripted", "250 SIZE 1000"})}}));
  Envio e(s.puerto());
  e.m.UsarSsl = true;
  e.m.Send();
  EXPECT_FALSE(e.exito);
  EXPECT_FALSE(e.m.mistake.isEmpty());
  EXPECT_FALSE(s.registro().contains("MAIL FROM"));
}

TEST(SesionSmtp, AddressesOutsideThisMachineAreRefused) {
  Envio e(25);
  e.m.SMTPHost(QStringLiteral("192.0.2.1"));
  e.m.Send();
  EXPECT_FALSE(e.exito);
  EXPECT_EQ(e.m.mistake, QStringLiteral("Connection refused: address not allowed\r\n"));
}

TEST(SesionSmtp, MessageArrivesAsComposedWithItsDotLine) {
  ServidorGuionado s(guion({}));
  Envio e(s.puerto());
  const QDateTime fijo(QDate(2026, 12, 18), QTime(7, 9, 49));
  e.m.Reloj = [fijo] { return fijo; };
  e.m.Semilla = 7;
  e.m.HostMensaje = QStringLiteral("puesto1");
  e.m.Message(QStringLiteral("Primera\r\n.\r\n.final"));
  QTemporaryDir dir;
  QFile adjunto(dir.filePath(QStringLiteral("datos.bin")));
  adjunto.open(QIODevice::WriteOnly);
  adjunto.write(QByteArray(30000, '.'));
  adjunto.close();
  e.m.Attachment(adjunto.fileName());
  e.m.Send();
  ASSERT_TRUE(e.exito) << e.m.mistake.toStdString();
  const QByteArray llegado = datosDe(s.registro());
  EXPECT_TRUE(llegado.contains("\r\nPrimera\r\n..\r\n..final\r\n")) << llegado.toStdString();
  EXPECT_EQ(llegado, e.m.ComposeMessage());
  const qsizetype adjuntoEn = e.estados.indexOf(QStringLiteral("Sending Attachment, datos.bin..."));
  EXPECT_GT(adjuntoEn, e.estados.indexOf(QStringLiteral("Sending Message...")));
  EXPECT_LT(adjuntoEn, e.estados.indexOf(QStringLiteral("Transmission Complete...")));
}

TEST(SesionSmtp, PopLoginOverTlsBeforeTheSession) {
  QJsonObject g = guion({{"modo", "pop3"}, {"tls", "starttls"}, {"usuario", "ventas"}, {"clave", "s3creta"}});
  ServidorGuionado pop(g);
  ServidorGuionado smtp(guion({}));
  Envio e(smtp.puerto());
  e.m.UsePopAuthentication(true);
  e.m.POP3Host(QStringLiteral("127.0.0.1"));
  e.m.Pop3Port = pop.puerto();
  e.m.Username(QStringLiteral("ventas"));
  e.m.Password(QStringLiteral("s3creta"));
  e.m.Send();
  EXPECT_TRUE(e.exito) << e.m.mistake.toStdString();
  const QByteArray r = pop.registro();
  EXPECT_GT(r.indexOf("PASS s3creta\r\n"), r.indexOf("[TLS]")) << r.toStdString();
  EXPECT_GT(r.indexOf("[TLS]"), 0);
  EXPECT_TRUE(r.contains("QUIT\r\n"));
  EXPECT_TRUE(e.estados.contains(QStringLiteral("POP3 Authentication Successful...")));

  g.insert(QStringLiteral("tls"), QStringLiteral("none"));
  ServidorGuionado popPlano(g);
  Envio sinTls(smtp.puerto());
  sinTls.m.UsePopAuthentication(true);
  sinTls.m.POP3Host(QStringLiteral("127.0.0.1"));
  sinTls.m.Pop3Port = popPlano.puerto();
  sinTls.m.Username(QStringLiteral("ventas"));
  sinTls.m.Password(QStringLiteral("s3creta"));
  sinTls.m.Send();
  EXPECT_EQ(sinTls.m.mistake, correo::kTextoSinTls + QStringLiteral("\r\n"));
  EXPECT_FALSE(popPlano.registro().contains("PASS"));
}

TEST(SesionSmtp, StandardServerWithStartTlsAndLogin) {
  pruebas_correo::ServidorEstandar s(QStringLiteral("ventas"), QStringLiteral("s3creta"));
  ASSERT_GT(s.puerto(), 0);
  Envio e(s.puerto());
  e.m.UseAuthentication(true);
  e.m.Username(QStringLiteral("ventas"));
  e.m.Password(QStringLiteral("s3creta"));
  e.m.CcRecipient(QStringLiteral("copia@destino.es"));
  e.m.BccRecipient(QStringLiteral("oculta@destino.es"));
  e.m.Message(QStringLiteral("Línea con acento\r\n.\r\nfin"));
  e.m.Send();
  EXPECT_TRUE(e.exito) << e.m.mistake.toStdString();
  QFile sobre(QDir(s.carpeta()).filePath(QStringLiteral("sobre1.txt")));
  ASSERT_TRUE(sobre.open(QIODevice::ReadOnly));
  EXPECT_EQ(sobre.readAll(), QByteArray("ventas@empresa.es\ncliente@destino.es\ncopia@destino.es\noculta@destino.es\n"));
  QFile mensaje(QDir(s.carpeta()).filePath(QStringLiteral("mensaje1.eml")));
  ASSERT_TRUE(mensaje.open(QIODevice::ReadOnly));
  const QByteArray m = mensaje.readAll();
  EXPECT_TRUE(m.contains("\r\nL\xEDnea con acento\r\n.\r\nfin\r\n")) << m.toStdString();
  EXPECT_TRUE(m.contains("Cc: \"copia@destino.es\" <copia@destino.es>\r\n"));
  EXPECT_FALSE(m.contains("oculta"));
}

TEST(SesionSmtp, SilentServerGivesTheTimeoutFailure) {
  ServidorGuionado s(guion({{"respuestas", QJsonObject{{"FIN", QJsonValue::Null}}}}));
  Envio e(s.puerto());
  e.m.MessageTimeout(1);
  e.m.Send();
  EXPECT_FALSE(e.exito);
  EXPECT_EQ(e.m.mistake, correo::kTextoTimeout + QStringLiteral("\r\n"));
}
