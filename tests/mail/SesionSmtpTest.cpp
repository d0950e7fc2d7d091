// The SMTP client's dialogue through libcurl against the scripted server.
#include "mail/ClsSendMail.h"
#include "mail/Red.h"
#include "support/ServidoresCorreo.h"

#include <QDir>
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
