#pragma once
// Validation of the remittance tests' SEPA documents against the public
// schemas kept beside them (tests/collections/xsd).

#include <QByteArray>
#include <libxml/xmlschemas.h>
#include <string>

namespace sepa_prueba {

// Empty when the document is valid against that schema, else libxml2's
// complaints.
inline std::string errorEsquema(const QByteArray& xml, const char* esquema = "pain.008.001.02.xsd") {
  const QByteArray ruta = QByteArray(MORVAN_XSD_DIR "/") + esquema;
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(ruta.constData());
  xmlSchemaPtr s = xmlSchemaParse(pc);
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(s);
  std::string errores;
  xmlSchemaSetValidStructuredErrors(
      vc, [](void* d, xmlErrorPtr e) { *static_cast<std::string*>(d) += std::string(e->message); }, &errores);
  xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "sepa.xml", nullptr, XML_PARSE_NONET);
  if (!doc)
    errores = "not well-formed";
  else if (xmlSchemaValidateDoc(vc, doc) != 0 && errores.empty())
    errores = "invalid";
  if (doc) xmlFreeDoc(doc);
  xmlSchemaFreeValidCtxt(vc);
  xmlSchemaFree(s);
  xmlSchemaFreeParserCtxt(pc);
  return errores;
}

}  // namespace sepa_prueba
