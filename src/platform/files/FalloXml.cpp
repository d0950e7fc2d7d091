#include "files/FalloXml.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <functional>
#include <optional>

namespace falloxml {

namespace {

struct Lugar {
  qint64 linea = 1, columna = 1;
};

// Whether the reader stopped at a byte its decoder refused (its own text is
// the only sign of it).
bool deCodificacion(const QXmlStreamReader& r) {
  return r.error() == QXmlStreamReader::NotWellFormedError &&
         r.errorString() == QCoreApplication::translate("QXmlStream", "Encountered incorrectly encoded content.");
}

// The place of the first sequence that is not UTF-8 in the bytes `trozo`
// hands out piece by piece (an empty piece ends them). A UTF-8 sequence
// never holds a line feed, so each line is decoded apart (a sequence cut
// between two pieces is held by the decoder till the next).
std::optional<Lugar> primerFallo(const std::function<QByteArray()>& trozo) {
  Lugar l;
  QStringDecoder d(QStringDecoder::Utf8);
  for (QByteArray b = trozo(); !b.isEmpty(); b = trozo()) {
    qsizetype desde = 0;
    while (desde < b.size()) {
      const qsizetype salto = b.indexOf('\n', desde);
      // with its line feed: a sequence cut by it is wrong there
      const qsizetype hasta = salto < 0 ? b.size() : salto + 1;
      const QString t = d.decode(QByteArrayView(b).sliced(desde, hasta - desde));
      if (d.hasError()) {
        const qsizetype i = t.indexOf(QChar::ReplacementCharacter);
        l.columna += i < 0 ? t.size() : i;
        return l;
      }
      l.columna += t.size();
      if (salto < 0) break;
      d.resetState();
      ++l.linea;
      l.columna = 1;
      desde = salto + 1;
    }
  }
  return std::nullopt;
}

QString texto(const QXmlStreamReader& r, const std::optional<Lugar>& lugar) {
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
  const qint64 linea = lugar ? lugar->linea : r.lineNumber(), columna = lugar ? lugar->columna : r.columnNumber();
  return QString::fromUtf8("línea %1, columna %2: %3").arg(linea).arg(columna).arg(que);
}

}  // namespace

QString Describe(const QXmlStreamReader& r) { return texto(r, std::nullopt); }

QString Describe(const QXmlStreamReader& r, const QByteArray& leido) {
  if (!deCodificacion(r)) return texto(r, std::nullopt);
  bool dado = false;
  return texto(r, primerFallo([&] {
                 if (dado) return QByteArray();
                 dado = true;
                 return leido;
               }));
}

QString DescribePiezas(const QXmlStreamReader& r, const std::function<QByteArray()>& pieza) {
  if (!deCodificacion(r)) return texto(r, std::nullopt);
  return texto(r, primerFallo(pieza));
}

QString DescribeFichero(const QXmlStreamReader& r, const QString& fichero) {
  if (!deCodificacion(r)) return texto(r, std::nullopt);
  QFile f(fichero);
  if (!f.open(QIODevice::ReadOnly)) return texto(r, std::nullopt);
  return texto(r, primerFallo([&] { return f.read(1 << 16); }));
}

}  // namespace falloxml
