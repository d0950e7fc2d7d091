#pragma once
// The office of the e-invoice desk tests: the invoicing fixture's company
// (clients, series, register entries), the data folder of an office laid out
// by MorvanInstala, real G3 files written by the generation, and a signer:
// a certificate authority and a signer certificate made by openssl once per
// test program, the PKCS#12 file set for the company with its password in
// the secret store, and the policy in the office's settings.

#include "einvoice/FirmaDuderea.h"
#include "einvoice/FrmDudereaeLogica.h"
#include "einvoice/FrmGDudereaELogica.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/emission/EmisionFixture.h"
#include "invoicing/window/EDuderea.h"
#include "paths/Paths.h"
#include "secretos/Secretos.h"
#include "startup/Configuracion.h"
#include "support/ScriptedMessages.h"
#include "OficinaInstalada.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {

struct Certificados {
  QString ca, p12, clave = QStringLiteral("clave de prueba");
  QString otraCa;  // an authority that signed nothing
};

inline bool openssl(const QStringList& args, const QString& dir) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.start(QStringLiteral("openssl"), args);
  return p.waitForFinished(60000) && p.exitCode() == 0;
}

// A CA and a signer certificate (PKCS#12 with the CA), once per program.
inline const Certificados& certificadosFirma() {
  static QTemporaryDir dir;
  static const Certificados c = [] {
    Certificados r;
    const QString d = dir.path();
    QFile ext(dir.filePath("firma.ext"));
    ext.open(QIODevice::WriteOnly);
    ext.write("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,nonRepudiation\n");
    ext.close();
    const bool ok =
        openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
                 "-subj", "/CN=Autoridad de Prueba/O=Pruebas", "-addext", "basicConstraints=critical,CA:TRUE",
                 "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
                d) &&
        openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "otra.key", "-out", "otra.pem", "-days",
                 "2", "-subj", "/CN=Otra Autoridad"},
                d) &&
        openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "firma.key", "-out", "firma.csr", "-subj",
                 "/CN=ASESORIA DEMO SL/serialNumber=B11111111/C=ES"},
                d) &&
        openssl({"x509", "-req", "-in", "firma.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
                 "firma.pem", "-days", "2", "-extfile", "firma.ext"},
                d) &&
        openssl({"pkcs12", "-export", "-inkey", "firma.key", "-in", "firma.pem", "-certfile", "ca.pem", "-out",
                 "firma.p12", "-passout", "pass:" + r.clave},
                d);
    if (!ok) ADD_FAILURE() << "openssl no ha hecho los certificados";
    r.ca = dir.filePath("ca.pem");
    r.otraCa = dir.filePath("otra.pem");
    r.p12 = dir.filePath("firma.p12");
    return r;
  }();
  return c;
}

// xmlsec1's verdict on a signed file: true when the signature holds and the
// signer's certificate chains to `ca`.
inline bool verificaXmlsec(const QString& fichero, const QString& ca, QString* salida = nullptr) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("xmlsec1"), {"--verify", "--trusted-pem", ca, "--id-attr:Id",
                                      "http://uri.etsi.org/01903/v1.3.2#:SignedProperties", fichero});
  const bool fin = p.waitForFinished(60000);
  if (salida) *salida = QString::fromLocal8Bit(p.readAll());
  return fin && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

inline const FirmaDuderea::Politica& politicaPrueba() {
  static const FirmaDuderea::Politica p{QStringLiteral("urn:oid:1.2.3.4.5.6.7"),
                                        QStringLiteral("Política de firma de pruebas"),
                                        QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1"),
                                        QStringLiteral("Ohixl6upD6av8N7pEvDABhEL6hM=")};
  return p;
}

class EscritorioPrueba : public EmisionPrueba {
 protected:
  void SetUp() override {
    EmisionPrueba::SetUp();
    comun();
    MMain::RutaInf = DatosOficinaInstalada();
    MMain::RutaCon = MMain::RutaInf;
    MMain::NomEquipo = MMain::NomEquipoLimpio = QStringLiteral("PC01");
    vaciaCarpeta();
    almacen_ = std::make_shared<secretos::AlmacenMemoria>();
    secretos::PonAlmacen(almacen_);
    msg.allowUnscripted();
  }
  void TearDown() override {
    vaciaCarpeta();
    Ficini::GrabarValorIni("Emp1", "CertificadoFirma", QString(), Configuracion::ZerorivuIni);
    secretos::PonAlmacen(std::make_shared<secretos::AlmacenMemoria>());
    EmisionPrueba::TearDown();
  }

  // The e-invoice folder emptied, its style-sheet folder kept.
  static void vaciaCarpeta() {
    QDir().mkpath(Duderea::CarpetaEDuderea());
    QDir d(Duderea::CarpetaEDuderea());
    for (const QFileInfo& i : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
      if (i.fileName().compare("plantillaDudereaE", Qt::CaseInsensitive) == 0) continue;
      if (i.isDir())
        QDir(i.filePath()).removeRecursively();
      else
        QFile::remove(i.filePath());
    }
  }
  static QString carpeta() { return Duderea::CarpetaEDuderea(); }
  static QString ruta(const QString& nombre) { return QDir(carpeta()).filePath(nombre); }
  static QStringList ficheros() { return QDir(carpeta()).entryList(QDir::Files, QDir::Name); }
  // The style sheet as the installer lays it out (other suites of this
  // program empty the e-invoice folder): MorvanInstala run again.
  static void plantillaInstalada() {
    if (QFileInfo::exists(ruta("plantillaDudereaE/duderea.xsl"))) return;
    QDir raiz(MMain::RutaInf);
    raiz.cdUp();
    raiz.cdUp();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MORVAN_ROOT", raiz.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MORVAN_INSTALA), {"--data", sourceDir() + "/data"});
    if (!p.waitForFinished(240000) || p.exitCode() != 0)
      ADD_FAILURE() << "MorvanInstala: " << p.readAllStandardError().toStdString();
  }

  // Invoices of series A with the fixture's clients, and their G3 files.
  void facturas(int desde, int hasta, int cliente = 1) {
    for (int n = desde; n <= hasta; ++n)
      factura("A", n, cliente, QDate(2021, 2, 1), {Linea{}, Linea{2, 30.25, "TASA", 10}});
    genera(desde, hasta);
    msg.clear();  // the generation's closing message
  }
  static void genera(int desde, int hasta) {
    FrmGDudereaELogica l;
    l.ImprimeSql("F", 4, 0, QString::number(desde), QString::number(hasta), "A", "01/01/2021", "31/12/2021", "0", "",
                 "", true);
  }
  static QString nombre(int numero, const QString& estado = QStringLiteral("G3"), const QString& ext = "xml") {
    return QStringLiteral("eDuderea_1_%1_2021_A_%2.%3").arg(estado, QString::number(numero).rightJustified(5, '0'), ext);
  }

  // The signer of the company and the office's policy.
  void firmante() {
    const Certificados& c = certificadosFirma();
    QDir().mkpath(paths::tornalw());
    ASSERT_TRUE(Ficini::GrabarValorIni("Emp1", "CertificadoFirma", c.p12, Configuracion::ZerorivuIni));
    almacen_->valores.insert(FirmaDuderea::ClaveSecreto(1), c.clave);
    const QString f = FirmaDuderea::FicheroOficina();
    const auto& p = politicaPrueba();
    Ficini::GrabarValorIni("FirmaDuderea", "PoliticaIdentificador", p.Identificador, f);
    Ficini::GrabarValorIni("FirmaDuderea", "PoliticaDescripcion", p.Descripcion, f);
    Ficini::GrabarValorIni("FirmaDuderea", "PoliticaAlgoritmo", p.AlgoritmoHuella, f);
    Ficini::GrabarValorIni("FirmaDuderea", "PoliticaHuella", p.Huella, f);
  }

  // The desk opened with every state and no period.
  void abre(FrmDudereaeLogica& l) {
    l.Abre();
    l.EligePeriodo("Ninguno");
  }
  static int fila(const FrmDudereaeLogica& l, int numero) {
    for (size_t i = 0; i < l.Filas().size(); ++i)
      if (l.Filas()[i].Numero == numero) return int(i);
    return -1;
  }
  static void marca(FrmDudereaeLogica& l, std::initializer_list<int> numeros) {
    for (auto& f : l.Filas())
      for (int n : numeros)
        if (f.Numero == n) f.Marcar = true;
  }
  bool pregunto(const QString& texto) const {
    for (const auto& r : msg.asked())
      if (r.text == texto) return true;
    return false;
  }

  std::shared_ptr<secretos::AlmacenMemoria> almacen_;
  ScriptedMessages msg;
};

}  // namespace testing_support
