#include "parties/LeeXmlAeat.h"

#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <array>
#include <stdexcept>

namespace LeeXmlAeat {

namespace {

std::array<Catalogo, 4> tablas;
// Whether each list was read at the last loading.
std::array<bool, 4> leidas{};

Catalogo& tabla(Tipo t) { return tablas[static_cast<int>(t)]; }

const QString kFinMensaje = QStringLiteral("\r\n\r\nConsulte con su proveedor");

QString ruta(const QString& carpeta, const QString& fichero) { return paths::local(carpeta + "\\" + fichero); }

// The children of the first element named `lista`, in document order.
Catalogo leeLista(const QString& fichero, const QString& lista) {
  QFile f(fichero);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("no se puede leer");
  QXmlStreamReader xml(&f);
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == lista) {
      Catalogo c;
      while (xml.readNextStartElement()) {
        if (!xml.attributes().hasAttribute(QStringLiteral("Clave")))
          throw std::runtime_error(("un elemento de " + lista + " no tiene el atributo Clave").toStdString());
        ElementoCatalogo e;
        e.Clave = xml.attributes().value(QStringLiteral("Clave")).toString();
        e.Nombre = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        c.push_back(std::move(e));
      }
      if (xml.hasError()) throw std::runtime_error(xml.errorString().toStdString());
      return c;
    }
  }
  if (xml.hasError()) throw std::runtime_error(xml.errorString().toStdString());
  throw std::runtime_error(("no contiene la lista " + lista).toStdString());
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
