// The HTML mail sender on the same transport, against the scripted server.
#include "mail/ClsCorreo.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "mail/Red.h"
#include "paths/Paths.h"
#include "support/ServidoresCorreo.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using pruebas_correo::ServidorGuionado;

namespace {

struct Carpeta {
  QTemporaryDir dir;
  QString archivo(const QString& nombre, const QByteArray& datos) {
    QFile f(dir.filePath(nombre));
    f.open(QIODevice::WriteOnly);
    f.write(datos);
    return f.fileName();
  }
};

ClsCorreo correoA(int puerto) {
  ClsCorreo c;
  c.ServidorSMTP = QStringLiteral("127.0.0.1");
  c.Puerto = QString::number(puerto);
  c.De = QStringLiteral("ventas@empresa.es");
  c.Para = QStringLiteral("uno@cliente.es;dos@cliente.es");
  c.Asunto = QStringLiteral("Factura 12");
  c.Mensaje = QStringLiteral("<p>Adjuntamos <img src=\"cid:logo.gif\"></p>");
  return c;
}

QStringList lineasDelLog() {
  QFile f(paths::local(MMain::RutaPrograma + QStringLiteral("\\LogMail.txt")));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList l = ansi::decode(f.readAll()).split(QStringLiteral("\r\n"));
  l.removeLast();  // after the last CR LF
  return l;
}

}  // namespace

TEST(ClsCorreo, NewInstanceDefaults) {
  const ClsCorreo c;
  EXPECT_EQ(c.Puerto, QStringLiteral("25"));
  EXPECT_TRUE(c.UsarAutentificacion);
  EXPECT_FALSE(c.UsarSSL);
  EXPECT_FALSE(c.AcuseRecibo);
}

TEST(ClsCorreo, RecipientsOnlyInTheEnvelopeAttachmentsInOrderAndImages) {
  ServidorGuionado s(QJsonObject{{QStringLiteral("ehlo"), QJsonArray{QStringLiteral("250 scripted")}}});
  Carpeta d;
  ClsCorreo c = correoA(s.puerto());
  c.Adjuntos = d.archivo(QStringLiteral("zeta.pdf"), "%PDF-1") + u';' + d.archivo(QStringLiteral("alfa.txt"), "abc");
  c.AcuseRecibo = true;
  QString nombre = QStringLiteral("logo.gif");
  c.ImgEmbebida(nombre, d.archivo(nombre, "GIF89a"));
  ASSERT_TRUE(c.EnviarMail());
  const QByteArray r = s.registro();
  EXPECT_TRUE(r.contains("RCPT TO:<uno@cliente.es>\r\nRCPT TO:<dos@cliente.es>\r\n")) << r.toStdString();
  const QByteArray m = c.UltimoMensaje();
  EXPECT_TRUE(r.contains(m.left(m.size() - 2)));
  EXPECT_FALSE(m.contains("\r\nTo:"));
  EXPECT_FALSE(m.contains("\r\nCc:"));
  EXPECT_TRUE(m.contains("\r\nDisposition-Notification-To: ventas@empresa.es\r\n"));
  EXPECT_TRUE(m.contains("Content-ID: <logo.gif>\r\n"));
  EXPECT_TRUE(m.contains("multipart/related"));
  EXPECT_LT(m.indexOf("filename=\"zeta.pdf\""), m.indexOf("filename=\"alfa.txt\""));
  EXPECT_GT(m.indexOf("filename=\"zeta.pdf\""), 0);
  EXPECT_EQ(c.Para, QStringLiteral("uno@cliente.es;dos@cliente.es"));  // fields survive the send

  // A second send builds a new message: the image is not in it.
  c.Adjuntos.clear();
  ASSERT_TRUE(c.EnviarMail());
  EXPECT_FALSE(c.UltimoMensaje().contains("Content-ID"));
}

TEST(ClsCorreo, FailedSendsAreLoggedWithOrWithoutTheCompanyLine) {
  QTemporaryDir programa;
  const QString antes = MMain::RutaPrograma;
  MMain::RutaPrograma = programa.path();
  // SSL asked without a login is honoured: a server without STARTTLS fails.
  ServidorGuionado s(QJsonObject{{QStringLiteral("ehlo"), QJsonArray{QStringLiteral("250 scripted")}}});
  ClsCorreo c = correoA(s.puerto());
  c.UsarAutentificacion = false;
  c.UsarSSL = true;
  c.Apli = QStringLiteral("F");
  c.CodEmpresa = 7;
  c.NomEmpresa = QStringLiteral("Construcciones Peñas");
  EXPECT_FALSE(c.EnviarMail());
  EXPECT_FALSE(s.registro().contains("MAIL FROM"));
  QStringList l = lineasDelLog();
  ASSERT_EQ(l.size(), 5);
  EXPECT_EQ(l.at(1), QStringLiteral("7 - Construcciones Peñas"));
  EXPECT_TRUE(l.at(2).startsWith(QStringLiteral("Error número: ")));
  EXPECT_TRUE(l.at(3).startsWith(QStringLiteral("Descripción error: ")));
  EXPECT_EQ(l.at(4), QString());

  c.Apli = QStringLiteral("G");
  EXPECT_FALSE(c.EnviarMail());
  l = lineasDelLog();
  ASSERT_EQ(l.size(), 9);
  EXPECT_TRUE(l.at(6).startsWith(QStringLiteral("Error número: ")));
  MMain::RutaPrograma = antes;
}

TEST(ClsCorreo, BadFieldsRaiseBeforeSending) {
  QTemporaryDir programa;
  const QString antes = MMain::RutaPrograma;
  MMain::RutaPrograma = programa.path();
  ServidorGuionado s(QJsonObject{});
  Carpeta d;
  const QString existe = d.archivo(QStringLiteral("a.txt"), "a");
  struct Caso {
    QString puerto, adjuntos;
  } casos[] = {
      {QStringLiteral("2x5"), QString()},
      {QString::number(s.puerto()), existe + QStringLiteral(";")},
      {QString::number(s.puerto()), d.dir.filePath(QStringLiteral("falta.pdf"))},
  };
  for (const Caso& caso : casos) {
    ClsCorreo c = correoA(s.puerto());
    c.Puerto = caso.puerto;
    c.Adjuntos = caso.adjuntos;
    EXPECT_THROW(c.EnviarMail(), TorRCom::Error) << caso.puerto.toStdString() << caso.adjuntos.toStdString();
  }
  EXPECT_TRUE(s.registro().isEmpty());
  EXPECT_TRUE(lineasDelLog().isEmpty());
  MMain::RutaPrograma = antes;
}

TEST(ClsCorreo, ManyAttachmentsHaveNoLimit) {
  ServidorGuionado s(QJsonObject{});
  Carpeta d;
  QStringList rutas;
  for (int i = 0; i < 300; ++i) rutas << d.archivo(QStringLiteral("f%1.txt").arg(i), "x");
  ClsCorreo c = correoA(s.puerto());
  c.Adjuntos = rutas.join(u';');
  ASSERT_TRUE(c.EnviarMail());
  EXPECT_EQ(c.UltimoMensaje().count("Content-Disposition: attachment;"), 300);
}
