#include "parties/LeeXmlAeat.h"

#include "files/FalloXml.h"
#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <array>
#include <optional>
#include <stdexcept>

namespace LeeXmlAeat {

namespace {

std::array<Catalogo, 4> tablas;
// Whether each list was read at the last loading.
std::array<bool, 4> leidas{};

Catalogo& tabla(Tipo t) { return tablas[static_cast<int>(t)]; }

const QString kFinMensaje = QStringLiteral("\r\n\r\nConsulte con su proveedor");

QString ruta(const QString& carpeta, const QString& fichero) { return paths::local(carpeta + "\\" + fichero); }

// A catalog is a few kilobytes; anything far beyond is not one, and is
// refused before it is read.
constexpr qint64 kTamanoMaximo = 1024 * 1024;
// Entities that a catalog's document type declares: each may expand to this
// many characters at most, and all references together to kExpansionMaxima.
constexpr int kExpansionEntidad = 256;
constexpr qint64 kExpansionMaxima = 64 * 1024;

QByteArray leeFichero(const QString& fichero) {
  QFile f(fichero);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("no se puede leer");
  if (f.size() > kTamanoMaximo) throw std::runtime_error("ocupa más de 1 MB; no es un catálogo");
  const QByteArray datos = f.read(kTamanoMaximo + 1);
  if (datos.size() > kTamanoMaximo) throw std::runtime_error("ocupa más de 1 MB; no es un catálogo");
  return datos;
}

// A document that declares entities may reference them only so often that
// their expansion stays within kExpansionMaxima (the reader bounds each one to
// kExpansionEntidad). References of the predefined entities and of characters
// expand to one character and do not count.
// The check runs on the document's characters whatever its encoding: a
// UTF-16 or UTF-32 file (with or without its byte-order mark) is decoded
// first; any other is read byte by byte, where markup is ASCII.
void compruebaEntidades(const QByteArray& bytes) {
  const auto codificacion = QStringConverter::encodingForData(bytes, u'<');
  const QString datos = codificacion && *codificacion != QStringConverter::Utf8
                            ? QStringDecoder(*codificacion).decode(bytes)
                            : QString::fromLatin1(bytes);
  if (!datos.contains(QLatin1String("<!ENTITY"))) return;
  qint64 referencias = 0;
  for (qsizetype i = datos.indexOf('&'); i >= 0; i = datos.indexOf('&', i + 1)) {
    const qsizetype fin = datos.indexOf(';', i);
    if (fin < 0) break;
    const QString nombre = datos.mid(i + 1, fin - i - 1);
    if (nombre.startsWith('#') || nombre == "lt" || nombre == "gt" || nombre == "amp" || nombre == "apos" ||
        nombre == "quot")
      continue;
    if (++referencias * kExpansionEntidad > kExpansionMaxima)
      throw std::runtime_error("sus entidades se expanden más de lo que admite un catálogo");
  }
}

// The text content of the element the reader stands on (its own text and
// that of every element inside it), read without recursion, however deep the
// elements nest; the reader ends on the element's end. All the texts of a
// catalog together never exceed `resto` characters (the file's own size and
// what its entities may add): whatever got past the check above stops here.
QString textoElemento(QXmlStreamReader& xml, qint64& resto) {
  QString texto;
  qint64 profundidad = 1;
  while (profundidad > 0 && !xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartElement:
        ++profundidad;
        break;
      case QXmlStreamReader::EndElement:
        --profundidad;
        break;
      case QXmlStreamReader::Characters:
      case QXmlStreamReader::EntityReference:
        resto -= xml.text().size();
        if (resto < 0) throw std::runtime_error("sus entidades se expanden más de lo que admite un catálogo");
        texto += xml.text();
        break;
      default:
        break;
    }
  }
  return texto;
}

// The children of the first element named `lista`, in document order. The
// whole document is read: a file that is not well-formed, also after its
// list, is refused.
Catalogo leeLista(const QString& fichero, const QString& lista) {
  const QByteArray datos = leeFichero(fichero);
  compruebaEntidades(datos);
  QXmlStreamReader xml(datos);
  xml.setEntityExpansionLimit(kExpansionEntidad);
  qint64 resto = datos.size() + kExpansionMaxima;
  std::optional<Catalogo> leida;
  while (!xml.atEnd()) {
    xml.readNext();
    if (leida || !xml.isStartElement() || xml.name() != lista) continue;
    Catalogo c;
    while (xml.readNextStartElement()) {
      if (!xml.attributes().hasAttribute(QStringLiteral("Clave")))
        throw std::runtime_error(("un elemento de " + lista + " no tiene el atributo Clave").toStdString());
      ElementoCatalogo e;
      e.Clave = xml.attributes().value(QStringLiteral("Clave")).toString();
      e.Nombre = textoElemento(xml, resto);
      c.push_back(std::move(e));
    }
    leida = std::move(c);
  }
  if (xml.hasError()) throw std::runtime_error(("no es un XML válido (" + falloxml::Describe(xml, datos) + ")").toStdString());
  if (!leida) throw std::runtime_error(("no contiene la lista " + lista).toStdString());
  return std::move(*leida);
}

void noExiste(const QString& nombreMensaje) {
  ModMsgBox::MuestraMensaje("No existe el Fichero " + nombreMensaje + kFinMensaje, 64);
}

// Reads one file's lists; a broken file is reported by name and the loading
// stops, but the program goes on.
bool llena(const QString& carpeta, const QString& fichero, std::initializer_list<std::pair<Tipo, QString>> listas) {
  try {
    std::vector<Catalogo> leidos;
    for (const auto& [t, lista] : listas) leidos.push_back(leeLista(ruta(carpeta, fichero), lista));
    int i = 0;
    for (const auto& [t, lista] : listas) {
      tabla(t) = std::move(leidos[i++]);
      leidas[static_cast<int>(t)] = true;
    }
    return true;
  } catch (const std::exception& e) {
    ModMsgBox::MuestraMensaje("El fichero " + fichero + " no se puede leer: " + QString::fromStdString(e.what()) +
                                  kFinMensaje,
                              64);
    return false;
  }
}

bool busca(Tipo t, const QString& codigo, QString& nombre, bool avisar, const QString& mensaje) {
  nombre.clear();
  const QString clave = codigo.toUpper();
  for (const auto& e : tabla(t)) {
    if (e.Clave == clave) {
      nombre = e.Nombre;
      return true;
    }
  }
  if (avisar) {
    if (!leidas[static_cast<int>(t)] && tabla(t).empty())
      ModMsgBox::MuestraMensaje(mensaje + codigo +
                                    " no se puede comprobar: el catálogo no se ha leído al iniciar el programa.",
                                64);
    else
      ModMsgBox::MuestraMensaje(mensaje + codigo + " No existe", 64);
  }
  return false;
}

}  // namespace

const Catalogo& Tabla(Tipo tipo) { return tabla(tipo); }

const Catalogo* TablaDeTipo(const QString& tipo) {
  if (tipo == QLatin1String("PAISES")) return &tabla(Tipo::Paises);
  if (tipo == QLatin1String("SIGLAS")) return &tabla(Tipo::Siglas);
  if (tipo == QLatin1String("PAISES INTRACOMUNITARIOS")) return &tabla(Tipo::PaisesIntra);
  if (tipo == QLatin1String("REGISTROS MERCANTILES")) return &tabla(Tipo::Registros);
  return nullptr;
}

void Vacia() {
  for (auto& t : tablas) t.clear();
  leidas = {};
}

void CargaXmlAeat(const QString& carpeta) {
  if (!QFileInfo::exists(ruta(carpeta, "paises347.xml"))) return noExiste(QStringLiteral("Paises347.Xml"));
  if (!QFileInfo::exists(ruta(carpeta, "paisesintra.xml"))) return noExiste(QStringLiteral("Paisesintra.Xml"));
  if (!llena(carpeta, QStringLiteral("paises347.xml"),
             {{Tipo::Paises, QStringLiteral("Paises")}, {Tipo::Siglas, QStringLiteral("Siglas")}}))
    return;
  if (!llena(carpeta, QStringLiteral("paisesintra.xml"), {{Tipo::PaisesIntra, QStringLiteral("codigopais")}})) return;
  if (!QFileInfo::exists(ruta(carpeta, "registro.xml"))) return noExiste(QStringLiteral("Registro.Xml"));
  llena(carpeta, QStringLiteral("registro.xml"), {{Tipo::Registros, QStringLiteral("Registro")}});
}

QString CarpetaCatalogos(const QString& rutaInf, const QString& ejercicio) {
  if (!rutaInf.isEmpty() && QFileInfo::exists(ruta(rutaInf, "paises347.xml"))) return rutaInf;
  QString base = qEnvironmentVariable("MORVAN_CATALOGOS");
#ifdef MORVAN_CATALOGOS_DIR
  if (base.isEmpty()) base = QStringLiteral(MORVAN_CATALOGOS_DIR);
#endif
  const QString edicion = QDir(base).filePath(ejercicio);
  if (!base.isEmpty() && QFileInfo::exists(QDir(edicion).filePath("paises347.xml"))) return edicion;
  return rutaInf;
}

void CargaCatalogosInicio(const QString& rutaInf) { CargaXmlAeat(CarpetaCatalogos(rutaInf, MMain::Ejercicio)); }

bool ExistePais(const QString& codigo, QString& nombre, bool avisar) {
  return busca(Tipo::Paises, codigo, nombre, avisar, QStringLiteral("El Pais: "));
}
bool ExistePaisIntracomunitario(const QString& codigo, QString& nombre, bool avisar) {
  return busca(Tipo::PaisesIntra, codigo, nombre, avisar, QStringLiteral("El Pais intracomunitario: "));
}
bool ExisteSigla(const QString& codigo, QString& nombre) {
  return busca(Tipo::Siglas, codigo, nombre, true, QStringLiteral("La Sigla: "));
}
bool ExisteRegistroMercantil(const QString& codigo, QString& nombre, bool avisar) {
  return busca(Tipo::Registros, codigo, nombre, avisar, QStringLiteral("El Registro Mercantil: "));
}

}  // namespace LeeXmlAeat
