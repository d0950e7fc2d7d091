// The XAdES-EPES signature of an electronic invoice: see FirmaDuderea.h.

#include "einvoice/FirmaDuderea.h"

#include "files/Escritura.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "secretos/Secretos.h"
#include "startup/Configuracion.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace FirmaDuderea {

namespace {

const QString SeccionPolitica = QStringLiteral("FirmaDuderea");

const xmlChar* x(const QByteArray& b) { return reinterpret_cast<const xmlChar*>(b.constData()); }

// The library and its OpenSSL engine, once for the program's run.
bool IniciaXmlsec(QString* error) {
  static std::once_flag una;
  static bool ok = false;
  std::call_once(una, [] {
    xmlInitParser();
    ok = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecOpenSSLAppInit(nullptr) >= 0 &&
         xmlSecOpenSSLInit() >= 0;
  });
  if (!ok && error) *error = QStringLiteral("no se puede iniciar la biblioteca de firma");
  return ok;
}

QString ErrorOpenSsl() {
  const unsigned long e = ERR_get_error();
  ERR_clear_error();
  if (!e) return {};
  char texto[256];
  ERR_error_string_n(e, texto, sizeof texto);
  return QString::fromLatin1(texto);
}

QString Base64(const QByteArray& b) { return QString::fromLatin1(b.toBase64()); }

}  // namespace

QString FicheroOficina() { return Configuracion::ZerorivuPadreDatos(MMain::RutaInf); }

Politica LeePolitica() {
  const QString f = FicheroOficina();
  Politica p;
  p.Identificador = Ficini::LeerValorIni(SeccionPolitica, QStringLiteral("PoliticaIdentificador"), f).trimmed();
  p.Descripcion = Ficini::LeerValorIni(SeccionPolitica, QStringLiteral("PoliticaDescripcion"), f).trimmed();
  p.AlgoritmoHuella = Ficini::LeerValorIni(SeccionPolitica, QStringLiteral("PoliticaAlgoritmo"), f).trimmed();
  p.Huella = Ficini::LeerValorIni(SeccionPolitica, QStringLiteral("PoliticaHuella"), f).trimmed();
  return p;
}

QString Certificado(std::int32_t empresa) {
  const QString v = Ficini::LeerValorIni(QStringLiteral("Emp") + QString::number(empresa),
                                         QStringLiteral("CertificadoFirma"), Configuracion::ZerorivuIni)
                        .trimmed();
  return v.isEmpty() ? QString() : paths::local(v);
}

QString ClaveSecreto(std::int32_t empresa) {
  return QStringLiteral("Emp") + QString::number(empresa) + QStringLiteral("/CertificadoFirma");
}

QString LeeClave(std::int32_t empresa, QString* error) {
  return secretos::Actual().Lee(ClaveSecreto(empresa), error).value_or(QString());
}

struct Firmante::Datos {
  xmlSecKeyPtr clave = nullptr;
  QByteArray certificadoDer;  // the signer's certificate
  QList<QByteArray> cadenaDer;  // the certificates that issued it, the nearest first
  QString emisor;             // its issuer, RFC 2253
  QString serie;              // its serial number, decimal
  ~Datos() {
    if (clave) xmlSecKeyDestroy(clave);
  }
};

Firmante::Firmante() = default;
Firmante::~Firmante() = default;

bool Firmante::Cargado() const { return d_ && d_->clave; }

bool Firmante::Carga(const QString& pkcs12, const QString& clave, QString* error) {
  d_.reset();
  auto falla = [&](const QString& t) {
    if (error) *error = t;
    d_.reset();
    return false;
  };
  if (!IniciaXmlsec(error)) return false;
  QFile f(pkcs12);
  if (!f.open(QIODevice::ReadOnly)) return falla(QStringLiteral("no se puede leer el certificado ") + pkcs12);
  const QByteArray bytes = f.readAll();
  const QByteArray pass = clave.toUtf8();

  // The certificate that signs: its digest, issuer and serial go into the
  // signed properties.
  BIO* bio = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
  PKCS12* p12 = d2i_PKCS12_bio(bio, nullptr);
  BIO_free(bio);
  if (!p12) return falla(QStringLiteral("el certificado no es un fichero PKCS#12: ") + pkcs12);
  EVP_PKEY* pkey = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* ca = nullptr;
  const int parsed = PKCS12_parse(p12, pass.constData(), &pkey, &cert, &ca);
  PKCS12_free(p12);
  if (!parsed || !pkey || !cert) {
    if (pkey) EVP_PKEY_free(pkey);
    if (cert) X509_free(cert);
    if (ca) sk_X509_pop_free(ca, X509_free);
    const QString motivo = ErrorOpenSsl();
    return falla(QStringLiteral("la contraseña del certificado no es correcta o el certificado no tiene clave") +
                 (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + QStringLiteral(")")));
  }
  d_ = std::make_unique<Datos>();
  const auto derDe = [](X509* c) {
    unsigned char* b = nullptr;
    const int l = i2d_X509(c, &b);
    QByteArray r = l > 0 ? QByteArray(reinterpret_cast<const char*>(b), l) : QByteArray();
    OPENSSL_free(b);
    return r;
  };
  d_->certificadoDer = derDe(cert);
  BIO* nombre = BIO_new(BIO_s_mem());
  X509_NAME_print_ex(nombre, X509_get_issuer_name(cert), 0, XN_FLAG_RFC2253);
  char* datos = nullptr;
  const long n = BIO_get_mem_data(nombre, &datos);
  d_->emisor = QString::fromUtf8(datos, int(n));
  BIO_free(nombre);
  BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get_serialNumber(cert), nullptr);
  char* dec = bn ? BN_bn2dec(bn) : nullptr;
  d_->serie = dec ? QString::fromLatin1(dec) : QString();
  OPENSSL_free(dec);
  BN_free(bn);
  // The chain in order: the issuer of the signer's certificate, then its
  // issuer, and so on; what the file holds besides goes last.
  std::vector<X509*> resto;
  for (int i = 0; ca && i < sk_X509_num(ca); ++i) resto.push_back(sk_X509_value(ca, i));
  for (X509* actual = cert; !resto.empty();) {
    const auto emisor = std::find_if(resto.begin(), resto.end(),
                                     [actual](X509* c) { return X509_check_issued(c, actual) == X509_V_OK; });
    if (emisor == resto.end() || *emisor == actual) break;
    actual = *emisor;
    d_->cadenaDer << derDe(actual);
    resto.erase(emisor);
  }
  for (X509* c : resto) d_->cadenaDer << derDe(c);
  EVP_PKEY_free(pkey);
  X509_free(cert);
  if (ca) sk_X509_pop_free(ca, X509_free);
  if (d_->certificadoDer.isEmpty()) return falla(QStringLiteral("no se puede leer el certificado ") + pkcs12);

  // The key and its certificates for the signature.
  d_->clave = xmlSecOpenSSLAppPkcs12LoadMemory(reinterpret_cast<const xmlSecByte*>(bytes.constData()),
                                               static_cast<xmlSecSize>(bytes.size()), pass.constData(), nullptr, nullptr);
  if (!d_->clave) return falla(QStringLiteral("no se puede cargar la clave del certificado ") + pkcs12);
  return true;
}

bool Firmante::Firma(const QString& origen, const QString& destino, const Politica& politica,
                     QString* error) const {
  auto falla = [&](const QString& t) {
    if (error) *error = t;
    return false;
  };
  if (!Cargado()) return falla(QStringLiteral("no hay certificado de firma"));
  if (!politica.Completa()) return falla(QStringLiteral("falta la política de firma"));
  const QByteArray entrada = QFile::encodeName(origen);
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlReadFile(entrada.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                                                     xmlFreeDoc);
  if (!doc) return falla(QStringLiteral("el fichero no es XML bien formado: ") + origen);
  xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
  if (!raiz) return falla(QStringLiteral("el fichero no tiene elemento raíz: ") + origen);
  for (xmlNodePtr h = raiz->children; h; h = h->next)
    if (h->type == XML_ELEMENT_NODE && xmlStrEqual(h->name, BAD_CAST "Signature"))
      return falla(QStringLiteral("el fichero ya está firmado: ") + origen);

  const QString base = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QByteArray idFirma = ("Signature-" + base).toUtf8();
  const QByteArray idPropiedades = idFirma + "-SignedProperties";
  const QByteArray idReferencia = idFirma + "-Reference-Doc";

  xmlNodePtr firma = xmlSecTmplSignatureCreateNsPref(doc.get(), xmlSecTransformInclC14NId,
                                                     xmlSecTransformRsaSha256Id, x(idFirma), BAD_CAST "ds");
  if (!firma) return falla(QStringLiteral("no se puede preparar la firma"));
  xmlAddChild(raiz, firma);  // the root's last child
  xmlNodePtr refDoc = xmlSecTmplSignatureAddReference(firma, xmlSecTransformSha256Id, x(idReferencia), BAD_CAST "",
                                                      nullptr);
  if (!refDoc || !xmlSecTmplReferenceAddTransform(refDoc, xmlSecTransformEnvelopedId))
    return falla(QStringLiteral("no se puede preparar la referencia al documento"));
  const QByteArray uriPropiedades = "#" + idPropiedades;
  const QByteArray tipo = TipoSignedProperties.toUtf8();
  if (!xmlSecTmplSignatureAddReference(firma, xmlSecTransformSha256Id, nullptr, x(uriPropiedades), x(tipo)))
    return falla(QStringLiteral("no se puede preparar la referencia a las propiedades firmadas"));
  xmlNodePtr objeto = xmlSecTmplSignatureAddObject(firma, nullptr, nullptr, nullptr);
  if (!objeto) return falla(QStringLiteral("no se puede preparar el objeto de la firma"));

  // XAdES 1.3.2 qualifying properties.
  xmlNsPtr ds = xmlSearchNsByHref(doc.get(), firma, xmlSecDSigNs);
  const QByteArray nsXades = NsXades.toUtf8();
  xmlNodePtr qp = xmlNewChild(objeto, nullptr, BAD_CAST "QualifyingProperties", nullptr);
  xmlNsPtr xa = xmlNewNs(qp, x(nsXades), BAD_CAST "xades");
  xmlSetNs(qp, xa);
  xmlNewProp(qp, BAD_CAST "Target", x("#" + idFirma));
  xmlNodePtr sp = xmlNewChild(qp, xa, BAD_CAST "SignedProperties", nullptr);
  xmlAttrPtr id = xmlNewProp(sp, BAD_CAST "Id", x(idPropiedades));
  xmlAddID(nullptr, doc.get(), x(idPropiedades), id);
  xmlNodePtr ssp = xmlNewChild(sp, xa, BAD_CAST "SignedSignatureProperties", nullptr);
  const QDateTime ahora = QDateTime::currentDateTime();
  const QByteArray hora = ahora.toOffsetFromUtc(ahora.offsetFromUtc()).toString(Qt::ISODate).toUtf8();
  xmlNewTextChild(ssp, xa, BAD_CAST "SigningTime", x(hora));
  xmlNodePtr cert = xmlNewChild(xmlNewChild(ssp, xa, BAD_CAST "SigningCertificate", nullptr), xa, BAD_CAST "Cert",
                                nullptr);
  xmlNodePtr huella = xmlNewChild(cert, xa, BAD_CAST "CertDigest", nullptr);
  xmlNewProp(xmlNewChild(huella, ds, BAD_CAST "DigestMethod", nullptr), BAD_CAST "Algorithm",
             BAD_CAST "http://www.w3.org/2001/04/xmlenc#sha256");
  const QByteArray resumen =
      Base64(QCryptographicHash::hash(d_->certificadoDer, QCryptographicHash::Sha256)).toUtf8();
  xmlNewTextChild(huella, ds, BAD_CAST "DigestValue", x(resumen));
  xmlNodePtr serie = xmlNewChild(cert, xa, BAD_CAST "IssuerSerial", nullptr);
  xmlNewTextChild(serie, ds, BAD_CAST "X509IssuerName", x(d_->emisor.toUtf8()));
  xmlNewTextChild(serie, ds, BAD_CAST "X509SerialNumber", x(d_->serie.toUtf8()));
  xmlNodePtr pol = xmlNewChild(xmlNewChild(ssp, xa, BAD_CAST "SignaturePolicyIdentifier", nullptr), xa,
                               BAD_CAST "SignaturePolicyId", nullptr);
  xmlNodePtr polId = xmlNewChild(pol, xa, BAD_CAST "SigPolicyId", nullptr);
  xmlNewTextChild(polId, xa, BAD_CAST "Identifier", x(politica.Identificador.toUtf8()));
  if (!politica.Descripcion.isEmpty())
    xmlNewTextChild(polId, xa, BAD_CAST "Description", x(politica.Descripcion.toUtf8()));
  xmlNodePtr polHash = xmlNewChild(pol, xa, BAD_CAST "SigPolicyHash", nullptr);
  xmlNewProp(xmlNewChild(polHash, ds, BAD_CAST "DigestMethod", nullptr), BAD_CAST "Algorithm",
             x(politica.AlgoritmoHuella.toUtf8()));
  xmlNewTextChild(polHash, ds, BAD_CAST "DigestValue", x(politica.Huella.toUtf8()));
  xmlNodePtr rol = xmlNewChild(xmlNewChild(ssp, xa, BAD_CAST "SignerRole", nullptr), xa, BAD_CAST "ClaimedRoles",
                               nullptr);
  xmlNewTextChild(rol, xa, BAD_CAST "ClaimedRole", BAD_CAST "emisor");

  std::unique_ptr<xmlSecDSigCtx, decltype(&xmlSecDSigCtxDestroy)> ctx(xmlSecDSigCtxCreate(nullptr),
                                                                     xmlSecDSigCtxDestroy);
  if (!ctx) return falla(QStringLiteral("no se puede preparar la firma"));
  ctx->signKey = xmlSecKeyDuplicate(d_->clave);
  if (!ctx->signKey || xmlSecDSigCtxSign(ctx.get(), firma) < 0)
    return falla(QStringLiteral("no se ha podido firmar ") + origen);

  // The certificates after the signature's value: the signer's first, then
  // the chain that issued it (no reference covers them, so they go in once
  // the value is computed, in the order the readers expect).
  xmlNodePtr valor = nullptr;
  for (xmlNodePtr h = firma->children; h && !valor; h = h->next)
    if (h->type == XML_ELEMENT_NODE && xmlStrEqual(h->name, BAD_CAST "SignatureValue")) valor = h;
  if (!valor) return falla(QStringLiteral("no se puede preparar el certificado de la firma"));
  xmlNodePtr keyInfo = xmlNewNode(ds, BAD_CAST "KeyInfo");
  xmlAddNextSibling(valor, keyInfo);
  xmlNodePtr x509 = xmlNewChild(keyInfo, ds, BAD_CAST "X509Data", nullptr);
  for (const QByteArray& c : QList<QByteArray>{d_->certificadoDer} + d_->cadenaDer)
    xmlNewTextChild(x509, ds, BAD_CAST "X509Certificate", x(c.toBase64()));

  xmlChar* texto = nullptr;
  int largo = 0;
  const char* codificacion = doc->encoding ? reinterpret_cast<const char*>(doc->encoding) : "UTF-8";
  xmlDocDumpMemoryEnc(doc.get(), &texto, &largo, codificacion);
  if (!texto) return falla(QStringLiteral("no se puede escribir la duderea firmada"));
  const QByteArray salida(reinterpret_cast<const char*>(texto), largo);
  xmlFree(texto);
  // Whole or not at all, and nothing but a private file the next signing of
  // that name removes when stopped.
  try {
    ficheros::EscribeEntero(destino, salida, ficheros::lector::Xml());
  } catch (const ficheros::Error& e) {
    return falla(e.texto());
  }
  return true;
}

}  // namespace FirmaDuderea
