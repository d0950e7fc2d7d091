#include "einvoice/EsquemaDuderea.h"

#include "foundation/Estado.h"
#include "paths/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

namespace {

// First error only, with its line.
void anotaError(void* datos, xmlErrorPtr e) {
  auto* texto = static_cast<QString*>(datos);
  if (!texto->isEmpty() || !e) return;
  *texto = QString::fromUtf8(e->message ? e->message : "error").trimmed();
  if (e->line > 0) *texto = QStringLiteral("línea %1: %2").arg(e->line).arg(*texto);
}

// Imports and entities come from local files only.
void sinRed() {
  static const bool hecho = [] {
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    return true;
  }();
  (void)hecho;
}

}  // namespace

struct ValidadorDuderea::Esquema {
  xmlSchemaPtr esquema = nullptr;
  QString error;
  ~Esquema() {
    if (esquema) xmlSchemaFree(esquema);
  }
};

QString ValidadorDuderea::RutaEsquema() {
  QString r = MMain::RutaInf;
  while (r.endsWith('\\') || r.endsWith('/')) r.chop(1);
  return paths::local(r + QStringLiteral("\\xsd\\Dudereaev3_2.xsd"));
}

ValidadorDuderea::ValidadorDuderea(QString esquema) : ruta_(std::move(esquema)) {}
ValidadorDuderea::~ValidadorDuderea() = default;

QString ValidadorDuderea::Valida(const QString& fichero) {
  sinRed();
  if (!esquema_) {
    esquema_ = std::make_unique<Esquema>();
    if (!QFileInfo(ruta_).isFile()) {
      esquema_->error = QStringLiteral("No existe el esquema ") + ruta_;
    } else {
      const QByteArray ruta = QFile::encodeName(ruta_);
      xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(ruta.constData());
      QString error;
      xmlSchemaSetParserStructuredErrors(pc, anotaError, &error);
      esquema_->esquema = xmlSchemaParse(pc);
      xmlSchemaFreeParserCtxt(pc);
      if (!esquema_->esquema)
        esquema_->error = QStringLiteral("No se puede leer el esquema ") + ruta_ + (error.isEmpty() ? "" : ": " + error);
    }
  }
  if (!esquema_->esquema) return esquema_->error;

  QString error;
  const QByteArray ruta = QFile::encodeName(fichero);
  xmlDocPtr doc = xmlReadFile(ruta.constData(), nullptr, XML_PARSE_NONET);
  if (!doc) {
    const xmlError* e = xmlGetLastError();
    error = QStringLiteral("el fichero no es XML bien formado");
    if (e && e->message) error += ": " + QString::fromUtf8(e->message).trimmed();
    xmlResetLastError();
    return error;
  }
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(esquema_->esquema);
  xmlSchemaSetValidStructuredErrors(vc, anotaError, &error);
  const int r = xmlSchemaValidateDoc(vc, doc);
  xmlSchemaFreeValidCtxt(vc);
  xmlFreeDoc(doc);
  if (r != 0 && error.isEmpty()) error = QStringLiteral("el fichero no cumple el esquema");
  return error;
}
