#pragma once
// The signature of an electronic invoice, made inside the program with
// libxmlsec1 (OpenSSL): XAdES-EPES, an enveloped ds:Signature added as the
// last child of the document's root, SignedInfo canonicalised with C14N and
// signed with RSA-SHA256, one reference to the whole document (enveloped
// transform) and one to the XAdES SignedProperties, the signer's certificate
// in KeyInfo, and XAdES 1.3.2 QualifyingProperties with the signing time, the
// signing certificate, the signature policy and the claimed role "emisor".
//
//   FirmaDuderea::Firmante f;
//   if (!f.Carga(FirmaDuderea::Certificado(empresa), clave, &error)) ...
//   f.Firma(entrada, salida, FirmaDuderea::LeePolitica(), &error);
//
// Where the settings live: the PKCS#12 file of the company's signer is
// "CertificadoFirma" of section "Emp<company>" of the workstation's
// Zerorivu.ini, its password is in the secret store (secretos::Actual())
// under ClaveSecreto(company); the policy (identifier, description, digest
// algorithm and digest) is section "FirmaDuderea" of the office's shared
// Zerorivu.ini (the data folder's parent). None has a built-in value.

#include <QString>
#include <cstdint>
#include <memory>

namespace FirmaDuderea {

inline const QString NsXades = QStringLiteral("http://uri.etsi.org/01903/v1.3.2#");
inline const QString TipoSignedProperties = QStringLiteral("http://uri.etsi.org/01903#SignedProperties");

struct Politica {
  QString Identificador;    // "PoliticaIdentificador"
  QString Descripcion;      // "PoliticaDescripcion"
  QString AlgoritmoHuella;  // "PoliticaAlgoritmo": the digest method's URI
  QString Huella;           // "PoliticaHuella": the policy document's digest, base64
  bool Completa() const {
    return !Identificador.trimmed().isEmpty() && !AlgoritmoHuella.trimmed().isEmpty() && !Huella.trimmed().isEmpty();
  }
};

// The office's shared settings file of the signature policy and the links.
QString FicheroOficina();
Politica LeePolitica();
// The PKCS#12 file of the company's signer as a local path; empty when unset.
QString Certificado(std::int32_t empresa);
// The secret-store key of its password.
QString ClaveSecreto(std::int32_t empresa);
// The password from the store; empty when there is none (`error` gets the
// store's reason when it could not be read).
QString LeeClave(std::int32_t empresa, QString* error = nullptr);

class Firmante {
 public:
  Firmante();
  ~Firmante();
  Firmante(const Firmante&) = delete;
  Firmante& operator=(const Firmante&) = delete;

  // Reads the signer's key and certificate; false with the reason.
  bool Carga(const QString& pkcs12, const QString& clave, QString* error);
  bool Cargado() const;
  // Signs the file `origen` into `destino` (written whole or not at all);
  // false with the reason, `destino` then untouched.
  bool Firma(const QString& origen, const QString& destino, const Politica& politica, QString* error) const;

 private:
  struct Datos;
  std::unique_ptr<Datos> d_;
};

}  // namespace FirmaDuderea
