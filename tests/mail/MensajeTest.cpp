// The message text of the SMTP client, byte for byte, with a fixed clock,
// random seed and host.
#include "mail/ClsSendMail.h"
#include "mail/MimeCorreo.h"
#include "support/ServidoresCorreo.h"

#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace correo;

namespace {

const QString kFrontera = QStringLiteral("----_=_NextPart_000_0000B526.01C7733C");

struct Mensaje {
  clsSendMail m;
  QTemporaryDir dir;

  Mensaje() {
    const QDateTime fijo(QDate(2026, 12, 18), QTime(7, 9, 49));
    m.Reloj = [fijo] { return fijo; };
    m.Semilla = 11;
    m.HostMensaje = QStringLiteral("puesto1");
    m.SMTPHostValidation(0);
    m.from(QStringLiteral("ventas@empresa.es"));
    m.Recipient(QStringLiteral("cliente@destino.es"));
    m.Subject(QStringLiteral("Factura"));
  }
  QString archivo(const QString& nombre, const QByteArray& datos) {
    QFile f(dir.filePath(nombre));
    f.open(QIODevice::WriteOnly);
    f.write(datos);
    return f.fileName();
  }
  // The text after the Message-ID line, which is checked by its form.
  QByteArray texto() {
    const QByteArray t = m.ComposeMessage();
    const qsizetype fin = t.indexOf("\r\n");
    static const QRegularExpression id(QStringLiteral("^Message-ID: <\\d{17}\\.[A-Za-z0-8]{20}@puesto1>$"));
    EXPECT_TRUE(id.match(QString::fromLatin1(t.left(fin))).hasMatch()) << t.left(fin).toStdString();
    return t.mid(fin + 2);
  }
};

QByteArray cabeceras(const char* resto) {
  return QByteArray("From: \"ventas@empresa.es\" <ventas@empresa.es>\r\n"
                    "To: \"cliente@destino.es\" <cliente@destino.es>\r\n") +
         resto;
}

QByteArray fecha() {
  return "Date: Fri, 18 Dec 2026 07:09:49 " + TimeZoneText(QDateTime::currentDateTime()).toLatin1() + "\r\n";
}

}  // namespace

TEST(MensajeSmtp, HtmlSinglePart) {
  Mensaje x;
  x.m.AsHTML(true);
  x.m.Message(QStringLiteral("<p>Hola</p>"));
  EXPECT_EQ(x.texto(), cabeceras("Subject: Factura\r\n") + fecha() +
                           "MIME-Version: 1.0\r\n"
                           "Content-Type: text/html;\r\n"
                           "\tcharset=\"iso-8859-1\"\r\n"
                           "Content-Transfer-Encoding: 7bit\r\n"
                           "\r\n"
                           "<p>Hola</p>\r\n");
}

TEST(MensajeSmtp, ImageOfTheBodyMakesItRelated) {
  Mensaje x;
  const QString logo = x.archivo(QStringLiteral("logo.gif"), "GIF89a");
  const QString pdf = x.archivo(QStringLiteral("factura.pdf"), "abc");
  x.m.AsHTML(true);
  x.m.Priority(1);
  x.m.Receipt(true);
  x.m.Message(QStringLiteral("<p><img src=\"") + logo + QStringLiteral("\"></p>"));
  x.m.Attachment(logo + u';' + pdf);
  std::vector<bool> embebidos;
  QString cuerpo = x.m.Message();
  ASSERT_TRUE(LinkEmbeddedFiles(cuerpo, {QStringLiteral("logo.gif"), QStringLiteral("factura.pdf")}, embebidos));
  EXPECT_EQ(cuerpo, QStringLiteral("<p><img src=\"cid:logo.gif\"></p>"));
  EXPECT_EQ(embebidos, (std::vector<bool>{true, false}));
  // Send links the images; here the server is missing, so the message is composed after it.
  x.m.SMTPHost(QStringLiteral("127.0.0.1"));
  x.m.SMTPPort(1);
  x.m.ConnectRetry(1);
  x.m.Send();
  const QByteArray b = kFrontera.toLatin1();
  EXPECT_EQ(x.texto(), cabeceras("Subject: Factura\r\n") + fecha() +
                           "MIME-Version: 1.0\r\n"
                           "X-Priority: 1\r\n"
                           "X-MSMail-Priority: High\r\n"
                           "Disposition-Notification-To: \"ventas@empresa.es\" <ventas@empresa.es>\r\n"
                           "Content-Type: multipart/related;\r\n"
                           "\tboundary=\"" + b + "\"\r\n"
                           "\r\n"
                           "This is a multi-part message in MIME format.\r\n"
                           "\r\n"
                           "--" + b + "\r\n"
                           "Content-Type: text/html;\r\n"
                           "\tcharset=\"iso-8859-1\"\r\n"
                           "Content-Transfer-Encoding: 7bit\r\n"
                           "\r\n"
                           "<p><img src=\"cid:logo.gif\"></p>\r\n"
                           "\r\n"
                           "--" + b + "\r\n"
                           "Content-Type: image/gif;\r\n"
                           "\tname=\"logo.gif\"\r\n"
                           "Content-Transfer-Encoding: base64\r\n"
                           "Content-Disposition: attachment;\r\n"
                           "\tfilename=\"logo.gif\"\r\n"
                           "Content-ID: <logo.gif>\r\n"
                           "\r\n"
                           "R0lGODlh\r\n"
                           "\r\n"
                           "--" + b + "\r\n"
                           "Content-Type: application/pdf;\r\n"
                           "\tname=\"factura.pdf\"\r\n"
                           "Content-Transfer-Encoding: base64\r\n"
                           "Content-Disposition: attachment;\r\n"
                           "\tfilename=\"factura.pdf\"\r\n"
                           "\r\n"
                           "YWJj\r\n"
                           "\r\n"
                           "--" + b + "--\r\n");
}

TEST(MensajeSmtp, AttachmentsWithoutReferenceAreMixedAndUnknownTypesAreOctetStream) {
  Mensaje x;
  x.m.Message(QStringLiteral("Texto"));
  x.m.Attachment(x.archivo(QStringLiteral("datos.zzq9"), "abc"));
  const QByteArray t = x.texto();
  EXPECT_TRUE(t.contains("Content-Type: multipart/mixed;\r\n\tboundary=\"" + kFrontera.toLatin1() + "\"\r\n"));
  EXPECT_TRUE(t.contains("Content-Type: text/plain;\r\n"));
  EXPECT_TRUE(t.contains("Content-Type: application/octet-stream;\r\n\tname=\"datos.zzq9\"\r\n"));
  EXPECT_FALSE(t.contains("Content-ID"));
}

TEST(MensajeSmtp, UuencodedAttachmentsWithoutMime) {
  Mensaje x;
  x.m.EncodeType(1);
  x.m.Message(QStringLiteral("Texto"));
  x.m.Attachment(x.archivo(QStringLiteral("datos.txt"), "abc"));
  EXPECT_EQ(x.texto(), cabeceras("Subject: Factura\r\n") + fecha() +
                           "\r\n"
                           "Texto\r\n"
                           "\r\n"
                           "begin 600 datos.txt\r\n"
                           "#86)C\r\n"
                           "end\r\n");
}

TEST(MensajeSmtp, HeadersOfNamesSubjectsAndCopies) {
  Mensaje x;
  x.m.Recipient(QString());
  x.m.BccRecipient(QStringLiteral("oculta@destino.es"));
  x.m.Subject(QStringLiteral("Factura nº 12 de la empresa Ñandú y compañía del año 2026"));
  x.m.Message(QStringLiteral("x"));
  const QByteArray t = x.texto();
  EXPECT_TRUE(t.startsWith("From: \"ventas@empresa.es\" <ventas@empresa.es>\r\nTo: \r\nSubject: "
                           "=?ISO-8859-1?B?RmFjdHVyYSBuuiAxMiBkZSBsYSBlbXByZXNhINFhbmT6IHkgY29tcGHx?=\r\n"
                           "\t=?ISO-8859-1?B?7WEgZGVsIGHxbyAyMDI2?=\r\nDate: "))
      << t.toStdString();
  EXPECT_FALSE(t.contains("Cc:"));
  EXPECT_FALSE(t.contains("oculta"));
  // Outside ISO-8859-1: UTF-8 words in headers, character references in HTML.
  EXPECT_EQ(EncodeHeaderText(QStringLiteral("Envío €"), false), QStringLiteral("=?UTF-8?B?RW52w61vIOKCrA==?="));
  EXPECT_EQ(EncodeHeaderText(QStringLiteral("Ana"), true), QStringLiteral("\"Ana\""));
  EXPECT_EQ(ALatin1(QStringLiteral("<b>10 €</b>"), true), QByteArray("<b>10 &#8364;</b>"));
}

TEST(MensajeSmtp, BodyLinesAsSent) {
  const QString largo(2000, QLatin1Char('x'));
  struct Caso {
    QString entrada, salida;
  } casos[] = {
      {QStringLiteral("a\r\n.\r\n.b"), QStringLiteral("a\r\n..\r\n..b")},
      {QStringLiteral(".a\rb"), QStringLiteral("..a\rb")},
      {largo, largo.left(998) + QStringLiteral("\r\n") + largo.left(998) + QStringLiteral("\r\nxxxx")},
      {QString(990, QLatin1Char('x')) + QStringLiteral(" yyyyyyyyyyyyyyy"),
       QString(990, QLatin1Char('x')) + QStringLiteral(" \r\nyyyyyyyyyyyyyyy")},
      {QString(), QString()},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(PrepareMessageText(c.entrada), c.salida);
    EXPECT_EQ(QuitaPuntosDobles(PrepareMessageText(c.entrada)).remove(QStringLiteral("\r\n")),
              QString(c.entrada).remove(QStringLiteral("\r\n")));
  }
}

TEST(MensajeSmtp, ZonesDatesAndEncodings) {
  const QDate d(2026, 12, 18);
  const QTime t(7, 9, 49);
  for (const auto& [segundos, texto] : {std::pair{3600, "+0100"}, {19800, "+0530"}, {-18000, "-0500"}, {0, "+0000"}})
    EXPECT_EQ(TimeZoneText(QDateTime(d, t, QTimeZone(segundos))), QLatin1String(texto));
  EXPECT_EQ(FormatMailDate(QDateTime(QDate(2027, 1, 3), QTime(9, 5, 1)), QStringLiteral("+0100")),
            QStringLiteral("Sun, 3 Jan 2027 09:05:01 +0100"));
  EXPECT_EQ(Boundary(QDateTime(d, t)), kFrontera);
  EXPECT_EQ(UUEncodeLine(QByteArray(45, '\0')).left(1), QByteArray("M"));
  EXPECT_EQ(UUEncodeLine("a"), QByteArray("!80=="));
  EXPECT_EQ(UUEncodeLine(QByteArray(64, 'a')), QByteArray());
  // 11,400-byte blocks are whole lines: encoding block by block equals encoding at once.
  QByteArray datos(30000, '\0');
  for (int i = 0; i < datos.size(); ++i) datos[i] = char(i * 7);
  EXPECT_EQ(EncodeBase64Bytes(datos.left(11400)) + EncodeBase64Bytes(datos.mid(11400, 11400)) +
                EncodeBase64Bytes(datos.mid(22800)),
            EncodeBase64Bytes(datos));
  EXPECT_EQ(GetContentType(QStringLiteral("a.pdf"), QStringLiteral("x")), QStringLiteral("application/pdf"));
  EXPECT_EQ(GetContentType(QStringLiteral("sin_punto"), QStringLiteral("x")), QStringLiteral("x"));
}
