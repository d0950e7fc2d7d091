// "Firmar Fac." of the e-invoice desk: XAdES-EPES signatures made in the
// program, checked by xmlsec1 against the test authority, by the office's
// schema, and with two workstations signing in one folder at once.

#include "EscritorioPrueba.h"
#include "einvoice/EsquemaDuderea.h"

#include <QFile>
#include <QLockFile>
#include <QRegularExpression>

namespace testing_support {
namespace {

class Firma : public EscritorioPrueba {};

TEST_F(Firma, FirmaLasGeneradasMarcadasYXmlsecLasAcepta) {
  facturas(1, 4);
  firmante();
  FrmDudereaeLogica l;
  abre(l);
  ASSERT_EQ(l.Filas().size(), 4u);
  marca(l, {1, 2, 3});  // the fourth is not marked: not touched
  l.FirmaZerorivu();
  EXPECT_EQ(ficheros(), QStringList({nombre(1, "F0", "xsig"), nombre(2, "F0", "xsig"), nombre(3, "F0", "xsig"),
                                     nombre(4)}));
  // The list shows the signed files of today.
  EXPECT_TRUE(l.P().TnChFir);
  EXPECT_FALSE(l.P().TnChTodos || l.P().TnChGen || l.P().TnChEnv);
  EXPECT_EQ(l.P().CmbPer, "Hoy");
  EXPECT_EQ(l.Filas().size(), 3u);
  EXPECT_TRUE(QDir(l.CarpetaTrabajo()).entryList(QDir::Files).isEmpty());

  ValidadorDuderea esquema;  // the schema of the office laid out by MorvanInstala
  for (int n = 1; n <= 3; ++n) {
    const QString f = ruta(nombre(n, "F0", "xsig"));
    QString salida;
    EXPECT_TRUE(verificaXmlsec(f, certificadosFirma().ca, &salida)) << salida.toStdString();
    EXPECT_EQ(esquema.Valida(f), QString());
    QFile in(f);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QString x = QString::fromLatin1(in.readAll());
    // The signature is the root's last child; the policy is the office's.
    EXPECT_TRUE(x.trimmed().endsWith("</ds:Signature></fe:Dudereae>")) << x.right(200).toStdString();
    for (const QString& v : {politicaPrueba().Identificador, politicaPrueba().Huella, politicaPrueba().AlgoritmoHuella,
                             QStringLiteral("<xades:ClaimedRole>emisor</xades:ClaimedRole>"),
                             QStringLiteral("Type=\"http://uri.etsi.org/01903#SignedProperties\""),
                             QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"),
                             QStringLiteral("http://www.w3.org/2000/09/xmldsig#enveloped-signature"),
                             QStringLiteral("<xades:SigningTime>"), QStringLiteral("<ds:X509Certificate>")})
      EXPECT_TRUE(x.contains(v)) << v.toStdString();
    EXPECT_TRUE(x.contains(QString::fromUtf8("Política de firma de pruebas")));
  }
  // Not by another authority; not with a changed amount.
  EXPECT_FALSE(verificaXmlsec(ruta(nombre(1, "F0", "xsig")), certificadosFirma().otraCa));
  QFile f(ruta(nombre(2, "F0", "xsig")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray x = f.readAll();
  f.close();
  const QRegularExpression total("<InvoiceTotal>([0-9.]+)</InvoiceTotal>");
  const auto m = total.match(QString::fromLatin1(x));
  ASSERT_TRUE(m.hasMatch());
  x.replace(("<InvoiceTotal>" + m.captured(1) + "</InvoiceTotal>").toLatin1(), "<InvoiceTotal>999.99</InvoiceTotal>");
  QFile cambiado(ruta("cambiada.xml"));
  ASSERT_TRUE(cambiado.open(QIODevice::WriteOnly));
  cambiado.write(x);
  cambiado.close();
  EXPECT_FALSE(verificaXmlsec(cambiado.fileName(), certificadosFirma().ca));
}

// The certificates of the signature: the signer's first, then the authority
// that issued it.
TEST_F(Firma, KeyInfoConElFirmantePrimeroYLuegoSuCadena) {
  facturas(1, 1);
  firmante();
  FrmDudereaeLogica l;
  abre(l);
  marca(l, {1});
  l.FirmaZerorivu();
  QFile in(ruta(nombre(1, "F0", "xsig")));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QString x = QString::fromLatin1(in.readAll());
  QStringList enFirma;
  const QRegularExpression cert("<ds:X509Certificate>([^<]*)</ds:X509Certificate>");
  for (auto it = cert.globalMatch(x); it.hasNext();) enFirma << it.next().captured(1).remove(QRegularExpression("\\s"));
  const auto pem = [](const QString& fichero) {
    QFile f(fichero);
    f.open(QIODevice::ReadOnly);
    QString t = QString::fromLatin1(f.readAll());
    t.remove(QRegularExpression("-----[A-Z ]+-----"));
    return t.remove(QRegularExpression("\\s"));
  };
  const QString firmaPem = QFileInfo(certificadosFirma().p12).dir().filePath("firma.pem");
  EXPECT_EQ(enFirma, QStringList({pem(firmaPem), pem(certificadosFirma().ca)}));
  const int keyInfo = x.indexOf("<ds:KeyInfo>");
  EXPECT_GT(keyInfo, x.indexOf("</ds:SignatureValue>"));
  EXPECT_LT(keyInfo, x.indexOf("<ds:Object"));
  QString salida;
  EXPECT_TRUE(verificaXmlsec(in.fileName(), certificadosFirma().ca, &salida)) << salida.toStdString();
}

TEST_F(Firma, UnaQueNoSePuedeFirmarQuedaEnErrorDeFirma) {
  facturas(1, 3);
  firmante();
  FrmDudereaeLogica l;
  abre(l);
  marca(l, {1, 2, 3});
  // The second file is broken before the run.
  QFile f(ruta(nombre(2)));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("<fe:Dudereae");
  f.close();
  l.FirmaZerorivu();
  EXPECT_EQ(ficheros(), QStringList({nombre(1, "F0", "xsig"), nombre(3, "F0", "xsig"), nombre(2, "F1", "xsig")}));
  EXPECT_TRUE(msg.asked().empty()) << msg.last().text.toStdString();  // no message for it
  l.FilaActual(fila(l, 2));
  EXPECT_TRUE(l.P().TnAyu.startsWith("Estado: Error en la firma"));
  // Signed and failed files are not signed again.
  l.MarcaTodas(true);
  l.FirmaZerorivu();
  EXPECT_TRUE(pregunto("Debe seleccionar alguna duderea en estado generado para poder firmar"));
  EXPECT_EQ(ficheros().size(), 3);
}

TEST_F(Firma, SoloFirmadasOErroneasMarcadasAvisan) {
  facturas(1, 3);
  firmante();
  FrmDudereaeLogica l;
  abre(l);
  marca(l, {1});
  l.FirmaZerorivu();
  QFile::rename(ruta(nombre(2)), ruta(nombre(2, "F1")));
  l.EligePeriodo("Ninguno");
  l.ClickEstado(0, true);
  l.MarcaTodas(false);
  marca(l, {1, 2});
  msg.clear();
  for (bool envia : {false, true}) {
    envia ? l.FirmaYEnvia() : l.FirmaZerorivu();
    ASSERT_EQ(msg.asked().size(), 1u);
    EXPECT_EQ(msg.last().text, envia ? "Debe seleccionar alguna duderea en estado generado para poder firmar y enviar"
                                     : "Debe seleccionar alguna duderea en estado generado para poder firmar");
    msg.clear();
  }
  EXPECT_EQ(ficheros(), QStringList({nombre(1, "F0", "xsig"), nombre(2, "F1"), nombre(3)}));
}

TEST_F(Firma, SinCertificadoOClaveNadaSeMueve) {
  facturas(1, 2);
  FrmDudereaeLogica l;
  abre(l);
  l.MarcaTodas(true);
  const QStringList antes = ficheros();
  auto prueba = [&](const char* que) {
    msg.clear();
    l.FirmaZerorivu();
    ASSERT_EQ(msg.asked().size(), 1u) << que;
    EXPECT_TRUE(msg.last().text.startsWith("No se puede firmar: ")) << msg.last().text.toStdString();
    EXPECT_EQ(ficheros(), antes) << que;
    EXPECT_FALSE(QDir(l.CarpetaTrabajo()).exists() && !QDir(l.CarpetaTrabajo()).entryList(QDir::Files).isEmpty());
  };
  prueba("sin certificado");
  firmante();
  almacen_->valores.clear();
  prueba("sin clave");
  almacen_->valores.insert(FirmaDuderea::ClaveSecreto(1), "otra clave");
  prueba("clave equivocada");
  almacen_->valores.insert(FirmaDuderea::ClaveSecreto(1), certificadosFirma().clave);
  Ficini::GrabarValorIni("FirmaDuderea", "PoliticaHuella", QString(), FirmaDuderea::FicheroOficina());
  prueba("sin politica");
  firmante();
  l.FirmaZerorivu();
  EXPECT_EQ(ficheros(), QStringList({nombre(1, "F0", "xsig"), nombre(2, "F0", "xsig")}));
}

TEST_F(Firma, LoQueQuedoEnLaCarpetaDeTrabajoVuelveComoGenerada) {
  facturas(1, 2);
  firmante();
  FrmDudereaeLogica l;
  abre(l);
  // A run cut off left a staged file behind.
  QDir().mkpath(l.CarpetaTrabajo());
  ASSERT_TRUE(QFile::rename(ruta(nombre(2)), QDir(l.CarpetaTrabajo()).filePath(nombre(2, "F1", "xsig"))));
  marca(l, {1});
  l.FirmaZerorivu();
  EXPECT_EQ(ficheros(), QStringList({nombre(1, "F0", "xsig"), nombre(2)}));
  EXPECT_TRUE(QDir(l.CarpetaTrabajo()).entryList(QDir::Files).isEmpty());
}

TEST_F(Firma, UnaSolaFirmaALaVezEnElPuesto) {
  facturas(1, 2);
  firmante();
  FrmDudereaeLogica l;
  abre(l);
  l.MarcaTodas(true);
  // Another program of this workstation is signing: its lock is held.
  QDir().mkpath(QFileInfo(l.CarpetaTrabajo()).path());
  QLockFile otro(l.CarpetaTrabajo() + ".lock");
  ASSERT_TRUE(otro.tryLock(0));
  l.FirmaZerorivu();
  EXPECT_TRUE(pregunto(QString::fromUtf8("Ya se están firmando o enviando dudereas en este puesto.")));
  EXPECT_EQ(ficheros(), QStringList({nombre(1), nombre(2)}));
  otro.unlock();
  // The same window while its own run goes on: the second run does nothing.
  l.G().PideDatosCorreo = [&](FrmDudereaeLogica::DatosCorreo&) {
    EXPECT_TRUE(l.Ejecutando());
    msg.clear();
    l.FirmaZerorivu();
    l.FirmaYEnvia();
    EXPECT_TRUE(msg.asked().empty());
    return false;
  };
  l.FirmaYEnvia();
  EXPECT_FALSE(l.Ejecutando());
  EXPECT_EQ(ficheros(), QStringList({nombre(1, "F0"), nombre(2, "F0")}));
}

// Two workstations of one company sign the whole folder at the same time:
// every file is signed once, none is lost.
TEST_F(Firma, DosPuestosFirmanALaVez) {
  facturas(1, 24);
  firmante();
  const QStringList comunes = {MMain::ConexionEmpresas, MMain::ConexionEmpresa, MMain::ConexionRakoval,
                               MMain::ConexionCOMUN, MMain::RutaInf, certificadosFirma().clave};
  QProcess p1, p2;
  p1.start(EINVOICE_FIRMA, comunes + QStringList{"PUESTO1"});
  p2.start(EINVOICE_FIRMA, comunes + QStringList{"PUESTO2"});
  ASSERT_TRUE(p1.waitForFinished(240000));
  ASSERT_TRUE(p2.waitForFinished(240000));
  int firmadas = 0;
  for (QProcess* p : {&p1, &p2}) {
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    firmadas += p->readAllStandardOutput().trimmed().toInt();
  }
  EXPECT_EQ(firmadas, 24);
  const QStringList f = ficheros();
  ASSERT_EQ(f.size(), 24);
  for (int n = 1; n <= 24; ++n) {
    ASSERT_TRUE(f.contains(nombre(n, "F0", "xsig"))) << n;
    if (n % 6 == 0) {
      EXPECT_TRUE(verificaXmlsec(ruta(nombre(n, "F0", "xsig")), certificadosFirma().ca)) << n;
    }
  }
  for (const char* puesto : {"PUESTO1", "PUESTO2"})
    EXPECT_TRUE(QDir(ruta(QString("parafirmar/") + puesto)).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace testing_support
