#include "files/FalloXml.h"

namespace falloxml {

QString Describe(const QXmlStreamReader& r) {
  QString que;
  switch (r.error()) {
    case QXmlStreamReader::NoError:
      return {};
    case QXmlStreamReader::PrematureEndOfDocumentError:
      que = QString::fromUtf8("el fichero termina antes de cerrar sus elementos");
      break;
    case QXmlStreamReader::UnexpectedElementError:
      que = QString::fromUtf8("hay un elemento que no se esperaba");
      break;
    case QXmlStreamReader::NotWellFormedError:
      que = QString::fromUtf8(
          "el contenido no es XML bien formado o no está en la codificación que declara (UTF-8 si no declara "
          "ninguna)");
      break;
    case QXmlStreamReader::CustomError:
      que = QString::fromUtf8("el contenido no es válido");
      break;
  }
  return QString::fromUtf8("línea %1, columna %2: %3").arg(r.lineNumber()).arg(r.columnNumber()).arg(que);
}

}  // namespace falloxml
