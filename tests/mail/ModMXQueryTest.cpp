// The mail-server lookup against a fake DNS server on 127.0.0.1.
#include "foundation/TorRCom.h"
#include "mail/ClsSendMail.h"
#include "mail/ModMXQuery.h"
#include "support/ServidoresCorreo.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using pruebas_correo::DnsFalso;

namespace {

QJsonArray mx(int preferencia, const char* host) { return QJsonArray{QStringLiteral("MX"), preferencia, QString::fromLatin1(host)}; }

QString descripcionDe(const QString& dominio) {
  try {
    modMXQuery::ConsultaMX(dominio);
  } catch (const TorRCom::Error& e) {
    EXPECT_EQ(e.number(), 20000);
    return e.description();
  }
  return QStringLiteral("(none)");
}

void apunta(const DnsFalso& dns, const QString& dominio) {
  modMXQuery::EstableceConfiguracion({QStringLiteral("127.0.0.1:%1").arg(dns.puerto())}, dominio);
}

}  // namespace

TEST(ModMXQuery, LowestPreferenceWinsAndTheEarlierOnATie) {
  DnsFalso dns(QJsonObject{
      {QStringLiteral("empresa.es"), QJsonArray{mx(20, "mx3.empresa.es"), mx(10, "mx1.empresa.es"), mx(10, "mx2.empresa.es")}},
      {QStringLiteral("alias.es"), QJsonArray{QJsonArray{QStringLiteral("CNAME"), QStringLiteral("otro.es")},
                                              mx(10, "mx.otro.es")}}});
  apunta(dns, QStringLiteral("oficina.empresa.es"));
  EXPECT_EQ(modMXQuery::ConsultaMX(QStringLiteral("empresa.es")), QStringLiteral("mx1.empresa.es"));
  EXPECT_EQ(modMXQuery::ConsultaMX(QStringLiteral("alias.es")), QString());
  clsSendMail m;
  QStringList estados;
  m.Status = [&](const QString& s) { estados << s; };
  EXPECT_EQ(m.MXQuery(QStringLiteral(" empresa.es ")), QStringLiteral("mx1.empresa.es"));
  EXPECT_EQ(estados, QStringList{QStringLiteral("Performing MX Query, Domain: empresa.es")});
}

TEST(ModMXQuery, EmptyDomainAsksTheOwnDomainThenItsBase) {
  DnsFalso dns(QJsonObject{});
  apunta(dns, QStringLiteral("oficina.central.empresa.es"));
  EXPECT_EQ(modMXQuery::ConsultaMX(QString()), QString());
  EXPECT_EQ(dns.preguntas(), (QStringList{QStringLiteral("oficina.central.empresa.es"),
                                          QStringLiteral("central.empresa.es"), QStringLiteral("empresa.es")}));
}

TEST(ModMXQuery, FailuresRaiseTheirTexts) {
  modMXQuery::EstableceConfiguracion({}, QString());
  modMXQuery::EstableceResolvConf(QStringLiteral("/no/such/resolv.conf"));
  EXPECT_EQ(descripcionDe(QStringLiteral("empresa.es")), QStringLiteral("No DNS entries found, MX Query cannot contine."));

  DnsFalso dns(QJsonObject{{QStringLiteral("*silencio*"), true}});
  apunta(dns, QStringLiteral("empresa.es"));
  EXPECT_EQ(descripcionDe(QStringLiteral("a.es")), QStringLiteral("No Valid Domain Specified"));
  EXPECT_TRUE(dns.preguntas().isEmpty());
  QElapsedTimer reloj;
  reloj.start();
  EXPECT_EQ(descripcionDe(QStringLiteral("ab.es")), QStringLiteral("Problem receiving MX query"));
  EXPECT_GE(reloj.elapsed(), 4500);
  EXPECT_LT(reloj.elapsed(), 8000);
  // The client turns a failure into an empty result and a status.
  clsSendMail m;
  QStringList estados;
  m.Status = [&](const QString& s) { estados << s; };
  EXPECT_EQ(m.MXQuery(QStringLiteral("a.es")), QString());
  EXPECT_EQ(estados.last(), QStringLiteral("No Valid Domain Specified"));
}

TEST(ModMXQuery, ServersAndDomainFromResolvConf) {
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("resolv.conf")));
  f.open(QIODevice::WriteOnly);
  f.write("# local\nsearch uno.empresa.es dos.es\nnameserver 127.0.0.53\nnameserver 127.0.0.54\n");
  f.close();
  modMXQuery::EstableceResolvConf(f.fileName());
  modMXQuery::LeeConfiguracionDns();
  EXPECT_EQ(modMXQuery::ServidoresDns(), (QStringList{QStringLiteral("127.0.0.53"), QStringLiteral("127.0.0.54")}));
  EXPECT_EQ(modMXQuery::DominioLocal(), QStringLiteral("uno.empresa.es"));
  EXPECT_EQ(modMXQuery::DominioBase(), QStringLiteral("empresa.es"));
  EXPECT_EQ(modMXQuery::NombreDeDireccion(QStringLiteral("localhost")), QString());
}
