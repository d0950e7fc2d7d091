// What leaves the office by mail, read by its readers: the own client that
// sends a message again keeps the encryption asked for, names the files as a
// standard parser reads them and its Message-ID after this computer; the
// reasons of a failure are in Spanish. Against the scripted server and a
// standard one (aiosmtpd) on 127.0.0.1.
#include "foundation/Estado.h"
#include "mail/ClsCorreo.h"
#include "mail/ExportaDuderea.h"
#include "mail/GestionCorreo.h"
#include "mail/MimeCorreo.h"
#include "mail/Red.h"
#include "mail/SesionSmtp.h"
#include "support/ServidoresCorreo.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using pruebas_correo::ServidorGuionado;

namespace {

ClsCorreo correoA(int puerto) {
  ClsCorreo c;
  c.ServidorSMTP = QStringLiteral("127.0.0.1");
  c.Puerto = QString::number(puerto);
  c.De = QStringLiteral("ventas@empresa.es");
  c.Para = QStringLiteral("cliente@destino.es");
  c.Asunto = QStringLiteral("Factura 12");
  c.Mensaje = QStringLiteral("<p>Adjuntamos</p>");
  c.Usuario = QStringLiteral("u");
  c.Password = QStringLiteral("c");
  return c;
}

// What Python's standard mail parser reads in a message: its Message-ID and
// the name of each attachment, one a line.
QStringList leidoPorPython(const QString& eml) {
  QProcess p;
  p.start(pruebas_correo::python(),
          {QStringLiteral("-c"),
           QStringLiteral("import sys, email\nfrom email import policy\n"
                          "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=policy.default)\n"
                          "print(m['Message-ID'])\n"
                          "for a in m.iter_attachments(): print(a.get_filename())\n"),
           eml});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

// "Usar SSL" holds on the second try too: a server without STARTTLS gets
// nothing; one with it gets the message encrypted, its certificate checked.
TEST(SalidaCorreo, ElRespaldoRespetaSsl) {
  {
    ServidorGuionado s(QJsonObject{{"ehlo", QJsonArray{"250-scripted", "250 AUTH LOGIN"}}, {"usuario", "u"}, {"clave", "c"}});
    ClsCorreo c = correoA(s.puerto());
    c.UsarSSL = true;
    EXPECT_FALSE(GestionCorreo::EnvioSmtp(c));
    EXPECT_FALSE(s.registro().contains("MAIL FROM"));
    EXPECT_FALSE(s.registro().contains("AUTH"));
    EXPECT_TRUE(c.Motivo.startsWith("El servidor de correo no ofrece una conexión cifrada")) << c.Motivo.toStdString();
  }
  const QJsonObject conTls{{"tls", "starttls"},
                           {"ehlo", QJsonArray{"250-scripted", "250-STARTTLS", "250 AUTH LOGIN"}},
                           {"usuario", "u"},
                           {"clave", "c"}};
  {
    // A certificate nobody vouches for: nothing goes.
    correo::PonArchivosCA({});
    ServidorGuionado s(conTls);
    ClsCorreo c = correoA(s.puerto());
    c.UsarSSL = true;
    EXPECT_FALSE(GestionCorreo::EnvioSmtp(c));
    EXPECT_FALSE(s.registro().contains("MAIL FROM"));
    EXPECT_FALSE(c.Motivo.isEmpty());
    EXPECT_FALSE(c.Motivo.contains("SSL certificate")) << c.Motivo.toStdString();
  }
  {
    correo::PonArchivosCA({pruebas_correo::certificado().cert});
    ServidorGuionado s(conTls);
    ClsCorreo c = correoA(s.puerto());
    c.UsarSSL = true;
    EXPECT_TRUE(GestionCorreo::EnvioSmtp(c));
    const QByteArray r = s.registro();
    ASSERT_TRUE(r.contains("[TLS]"));
    EXPECT_GT(r.indexOf("[TLS]"), r.indexOf("STARTTLS"));
    EXPECT_FALSE(r.left(r.indexOf("[TLS]")).contains("MAIL FROM"));
    correo::PonArchivosCA({});
  }
}

// The certificate-authority files of the mail settings ("ArchivosCA", paths
// as the office writes them, ";" between them) are trusted by every mail
// connection: with nothing else to vouch for the server's certificate, the
// encrypted send goes through them.
TEST(SalidaCorreo, LasAutoridadesDeLosAjustesValenParaElEnvio) {
  correo::PonArchivosCA({});
  const QString ca = QStringLiteral("c:\\tornalw\\ca-oficina.pem");
  const QString otra = QStringLiteral("c:\\tornalw\\ca-otra.pem");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(paths::local(ca)).absolutePath()));
  for (const QString& f : {ca, otra}) {
    QFile::remove(paths::local(f));
    ASSERT_TRUE(QFile::copy(pruebas_correo::certificado().cert, paths::local(f)));
  }
  ASSERT_TRUE(Ficini::GrabarValorIni(ExportaDuderea::Seccion, QStringLiteral("ArchivosCA"),
                                     otra + QStringLiteral("; ") + ca, Configuracion::ZerorivuIni));
  EXPECT_EQ(ExportaDuderea::Lee(1, false).ArchivosCA, otra + QStringLiteral("; ") + ca);
  EXPECT_EQ(ExportaDuderea::ArchivosCA(),
            QStringList({paths::local(otra), paths::local(ca)}));
  ServidorGuionado s(QJsonObject{{"tls", "starttls"},
                                 {"ehlo", QJsonArray{"250-scripted", "250-STARTTLS", "250 AUTH LOGIN"}},
                                 {"usuario", "u"},
                                 {"clave", "c"}});
  ClsCorreo c = correoA(s.puerto());
  c.UsarSSL = true;
  EXPECT_TRUE(GestionCorreo::EnvioSmtp(c)) << c.Motivo.toStdString();
  EXPECT_TRUE(s.registro().contains("[TLS]"));
  ASSERT_TRUE(Ficini::GrabarValorIni(ExportaDuderea::Seccion, QStringLiteral("ArchivosCA"), QString(),
                                     Configuracion::ZerorivuIni));
}

// An accented file name reaches a standard parser whole from both senders;
// the own client's Message-ID names this computer, not the mail server.
TEST(SalidaCorreo, NombresDeAdjuntosYMessageId) {
  correo::PonArchivosCA({pruebas_correo::certificado().cert});
  pruebas_correo::ServidorEstandar s(QStringLiteral("u"), QStringLiteral("c"));
  ASSERT_GT(s.puerto(), 0);
  QTemporaryDir d;
  const QString nombre = QString::fromUtf8("MUÑOZ GARCIA JOSÉ (1) 100€.pdf");
  QFile f(d.filePath(nombre));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("%PDF-1.4 prueba");
  f.close();
  ClsCorreo c = correoA(s.puerto());
  c.UsarSSL = true;
  c.Adjuntos = f.fileName();
  ASSERT_TRUE(c.EnviarMail()) << c.Motivo.toStdString();
  ASSERT_TRUE(GestionCorreo::EnvioSmtp(c)) << c.Motivo.toStdString();
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    const QString eml = QDir(s.carpeta()).filePath(QStringLiteral("mensaje%1.eml").arg(n));
    QFile m(eml);
    ASSERT_TRUE(m.open(QIODevice::ReadOnly));
    const QByteArray bytes = m.readAll();
    // Subject, body and names are plain ASCII here: no byte of the message is 8-bit.
    EXPECT_TRUE(std::none_of(bytes.begin(), bytes.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }));
    const QStringList leido = leidoPorPython(eml);
    ASSERT_EQ(leido.size(), 2) << leido.join('|').toStdString();
    EXPECT_EQ(leido[1], nombre);
    if (n == 2) {
      EXPECT_TRUE(leido[0].endsWith("@" + QSysInfo::machineHostName() + ">")) << leido[0].toStdString();
    }
    EXPECT_FALSE(leido[0].endsWith("@127.0.0.1>"));
  }
  correo::PonArchivosCA({});
}

TEST(SalidaCorreo, ParametroNombre) {
  EXPECT_EQ(correo::ParametroNombre("filename", "factura.pdf"), "filename=\"factura.pdf\"");
  EXPECT_EQ(correo::ParametroNombre("name", QString::fromUtf8("Ñ a\"b.pdf")), "name*=UTF-8''%C3%91%20a%22b.pdf");
}

// Why a send failed, in Spanish, for each way it fails.
TEST(SalidaCorreo, MotivosEnEspanol) {
  correo::Resultado r;
  r.informes = {{QStringLiteral("550 5.7.1 Relaying denied\r\n")}};
  EXPECT_EQ(correo::MotivoEnEspanol(r), "El servidor de correo ha rechazado el mensaje: 550 5.7.1 Relaying denied");
  r.informes = {{correo::kTextoTimeout}};
  EXPECT_EQ(correo::MotivoEnEspanol(r), "El servidor de correo no ha respondido a tiempo.");
  r.informes = {{QStringLiteral("Failed to connect to 127.0.0.1 port 1: Connection refused")}};
  r.codigo = 7;
  EXPECT_EQ(correo::MotivoEnEspanol(r), "No se ha podido conectar con el servidor de correo.");
  r.entregado = true;
  r.codigo = 56;
  EXPECT_TRUE(correo::MotivoEnEspanol(r).contains("no se envía de nuevo"));
  r.ok = true;
  EXPECT_EQ(correo::MotivoEnEspanol(r), "");
}
