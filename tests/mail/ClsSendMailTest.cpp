// Properties of the SMTP client: checks, the failure list and the settings store.
#include "mail/ClsSendMail.h"
#include "support/ServidoresCorreo.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Failures pending in the list: Send reports them without connecting.
QString pendientes(clsSendMail& m) {
  m.mistake.clear();
  m.Send();
  return m.mistake;
}

}  // namespace

TEST(ClsSendMail, AddressChecks) {
  clsSendMail m;
  struct Caso {
    const char* direccion;
    bool valida;
  } casos[] = {
      {"a@empresa.es", true},     {"a@b@empresa.es", false},  {"a@localhost", false},
      {"a@10.1.2.3", true},       {"a@10.1.2.256", false},    {"a@240.1.2.3", false},
      {"a@empresa.cat", true},    {"a@empresa.om", true},     {"a@empresa.", false},
      {"a@empresa.xn--p1ai", true}, {"a@empresa.c", false},  {"a@empresa.c0m", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(m.IsValidEmailAddress(QString::fromLatin1(c.direccion)), c.valida) << c.direccion;
}

TEST(ClsSendMail, ListsAreSplitCleanedAndCheckedOnce) {
  clsSendMail m;
  m.Recipient(QStringLiteral("a@empresa.es; b@empresa.es"));
  EXPECT_EQ(m.Recipient(), QStringLiteral("a@empresa.es;b@empresa.es"));
  m.CcRecipient(QStringLiteral("mal"));
  m.CcRecipient(QStringLiteral("peor"));
  m.Recipient(QStringLiteral("x@y"));
  m.Recipient(QStringLiteral("c@empresa.es"));
  m.from(QStringLiteral("v@empresa.es"));
  EXPECT_EQ(pendientes(m), QStringLiteral("Invalid Cc: Recipient E-mail Address\r\n"));
  // A report empties the list; the text stays in mistake.
  EXPECT_EQ(pendientes(m), QStringLiteral("Invalid or Missing SMTP Host Name\r\n"));

  clsSendMail vacio;
  vacio.Recipient(QString());
  EXPECT_EQ(pendientes(vacio), QStringLiteral("Missing or Invalid Sender E-mail Address\r\n"
                                              "No Recipient E-mail Address Specified\r\n"));
  clsSendMail muchos;
  muchos.from(QStringLiteral("v@empresa.es"));
  muchos.MaxRecipients(1);
  muchos.Recipient(QStringLiteral("a@empresa.es;b@empresa.es"));
  muchos.AsHTML(true);
  muchos.EncodeType(1);
  EXPECT_EQ(pendientes(muchos), QStringLiteral("Sending HTML requires MIME encoding\r\nToo many recipients\r\n"));
}

TEST(ClsSendMail, NumbersRangesAndTexts) {
  clsSendMail m;
  m.SMTPPort(0);
  EXPECT_EQ(m.SMTPPort(), 25);
  m.SMTPPort(587);
  EXPECT_EQ(m.SMTPPort(), 587);
  m.MaxRecipients(-5);
  m.MessageTimeout(-30);
  m.ConnectRetry(50);
  m.ConnectTimeout(0);
  EXPECT_EQ(m.MaxRecipients(), 5);
  EXPECT_EQ(m.MessageTimeout(), 30);
  EXPECT_EQ(m.ConnectRetry(), 4);
  EXPECT_EQ(m.ConnectTimeout(), 40);
  m.Priority(2);
  EXPECT_EQ(m.Priority(), 2);
  m.Delimiter(QStringLiteral(",;"));
  EXPECT_EQ(m.Delimiter(), QStringLiteral(","));
  m.ContentBase(QStringLiteral("www.empresa.es\\img"));
  EXPECT_EQ(m.ContentBase(), QStringLiteral("http://www.empresa.es/img/"));
  m.ContentBase(QStringLiteral("HTTP://www.empresa.es/"));
  EXPECT_EQ(m.ContentBase(), QStringLiteral("HTTP://www.empresa.es/"));
  // The port failure went away with 587; nothing else is pending but the host.
  m.from(QStringLiteral("v@empresa.es"));
  m.Recipient(QStringLiteral("a@empresa.es"));
  EXPECT_EQ(pendientes(m), QStringLiteral("Invalid or Missing SMTP Host Name\r\n"));
}

TEST(ClsSendMail, HostsAndAttachments) {
  clsSendMail m;
  m.SMTPHostValidation(1);
  m.SMTPHost(QStringLiteral("smtp.empresa.es"));
  m.SMTPHost(QStringLiteral("servidor"));
  EXPECT_EQ(m.SMTPHost(), QStringLiteral("smtp.empresa.es"));
  m.SMTPHost(QStringLiteral("127.0.0.1"));
  m.SMTPHostValidation(0);
  m.SMTPHost(QStringLiteral("servidor"));
  EXPECT_EQ(m.SMTPHost(), QStringLiteral("servidor"));
  m.SMTPHostValidation(1);  // checks the stored host again
  m.POP3Host(QStringLiteral("pop"));

  QTemporaryDir dir;
  QFile a(dir.filePath(QStringLiteral("a.txt"))), c(dir.filePath(QStringLiteral("c.txt")));
  a.open(QIODevice::WriteOnly);
  a.write("12345");
  a.close();
  m.Attachment(a.fileName() + u';' + dir.filePath(QStringLiteral("b.txt")) + u';' + c.fileName());
  m.from(QStringLiteral("v@empresa.es"));
  m.Recipient(QStringLiteral("a@empresa.es"));
  EXPECT_EQ(pendientes(m), QStringLiteral("Invalid or Missing SMTP Host Name\r\n"
                                          "Invalid or Missing POP3 Host Name\r\n"
                                          "The file you tried to attach does not exist\r\n"));
}

TEST(ClsSendMail, FirstFailureStaysInMistakeAfterASuccess) {
  pruebas_correo::ServidorGuionado s(QJsonObject{});
  clsSendMail m;
  m.SMTPHostValidation(0);
  m.SMTPHost(QStringLiteral("127.0.0.1"));
  m.SMTPPort(s.puerto());
  m.Send();
  const QString primero = m.mistake;
  ASSERT_FALSE(primero.isEmpty());
  m.from(QStringLiteral("v@empresa.es"));
  m.Recipient(QStringLiteral("a@empresa.es"));
  bool enviado = false;
  std::vector<int> porcentajes;
  m.SendSuccesful = [&] { enviado = true; };
  m.Progress = [&](int p) { porcentajes.push_back(p); };
  m.Send();
  EXPECT_TRUE(enviado);
  EXPECT_EQ(m.mistake, primero);
  ASSERT_FALSE(porcentajes.empty());
  EXPECT_EQ(porcentajes.back(), 100);
  EXPECT_TRUE(std::is_sorted(porcentajes.begin(), porcentajes.end()));
}

TEST(ClsSendMail, SettingsStoreKeysAndForms) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("ajustes.ini"));
  const QString antes = clsSendMail::Almacen();
  clsSendMail::EstableceAlmacen(ini);
  {
    clsSendMail m;
    m.SMTPPort(2525);  // not persisted: the switch is off
    m.PersistentSettings(true);
    m.SMTPHostValidation(0);
    m.SMTPHost(QStringLiteral("smtp.empresa.es"));
    m.SMTPPort(587);
    m.from(QStringLiteral("v@empresa.es"));
    m.ConnectTimeout(30);
    m.MaxRecipients(7);
    m.UseAuthentication(true);
    m.Username(QStringLiteral("ventas"));
    m.Password(QStringLiteral("s3creta"));
  }
  {
    QSettings s(ini, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Settings"));
    const std::pair<const char*, const char*> claves[] = {
        {"PersistentSettings", "-1"}, {"RemotePort", " 587"},      {"SMTPHostValidation", " 0"},
        {"RemoteHost", "smtp.empresa.es"}, {"From", "v@empresa.es"}, {"ConnectTimeout", " 30"},
        {"MaxRecipients", "7"},       {"UseAuthentication", "-1"}, {"Username", "ventas"}};
    for (const auto& [k, v] : claves) EXPECT_EQ(s.value(QLatin1String(k)).toString(), QLatin1String(v)) << k;
    EXPECT_FALSE(s.contains(QStringLiteral("Password")));
    QFile f(ini);
    f.open(QIODevice::ReadOnly);
    EXPECT_FALSE(f.readAll().contains("s3creta"));
  }
  {
    clsSendMail m;  // reads them back
    EXPECT_TRUE(m.PersistentSettings());
    EXPECT_EQ(m.SMTPPort(), 587);
    EXPECT_EQ(m.SMTPHost(), QStringLiteral("smtp.empresa.es"));
    EXPECT_EQ(m.MaxRecipients(), 7);
    EXPECT_TRUE(m.UseAuthentication());
    m.PersistentSettings(false);
  }
  QSettings s(ini, QSettings::IniFormat);
  EXPECT_EQ(s.value(QStringLiteral("Settings/PersistentSettings")).toString(), QStringLiteral("0"));
  clsSendMail::EstableceAlmacen(antes);
}

TEST(ClsSendMail, PingAnswersFromTheSmtpPort) {
  pruebas_correo::ServidorGuionado s(QJsonObject{});
  clsSendMail m;
  m.SMTPPort(s.puerto());
  QString direccion = QStringLiteral("127.0.0.1"), tiempo, tamano;
  bool coincide = false;
  EXPECT_TRUE(m.Ping(direccion, tiempo, tamano, coincide));
  EXPECT_FALSE(tiempo.isEmpty());
  QString lejos = QStringLiteral("192.0.2.1");  // refused by the tests' guard without a packet
  EXPECT_FALSE(m.Ping(lejos, tiempo, tamano, coincide));
  m.SMTPPort(1);
  EXPECT_FALSE(m.Ping(direccion, tiempo, tamano, coincide));
}
