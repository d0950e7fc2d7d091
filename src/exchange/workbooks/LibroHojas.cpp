#include "exchange/workbooks/LibroHojas.h"

#include "casefiles/listings/EntregaDocuLogica.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <archive.h>
#include <archive_entry.h>
#include <freexl.h>
#include <cmath>
#include <memory>
#include <set>

namespace exchange::workbooks {

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

// The column number of a cell reference ("AB12" gives 28) and its row.
bool referencia(const QString& r, int& fila, int& columna) {
  columna = 0;
  int i = 0;
  while (i < r.size() && r[i].isLetter()) {
    columna = columna * 26 + (r[i].toUpper().unicode() - 'A' + 1);
    if (columna > 16384) return false;
    ++i;
  }
  bool ok = false;
  fila = r.mid(i).toInt(&ok);
  return ok && columna > 0 && fila > 0;
}

// Whether a number format shows a date: the built-in date formats and a
// format of one's own with day, month or year outside quotes and brackets.
bool formatoFecha(int id, const QString& codigo) {
  if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return true;
  if (codigo.isEmpty()) return false;
  bool comillas = false, corchete = false;
  for (int i = 0; i < codigo.size(); ++i) {
    const QChar c = codigo[i];
    if (c == '"') comillas = !comillas;
    else if (comillas) continue;
    else if (c == '\\') ++i;
    else if (c == '[') corchete = true;
    else if (c == ']') corchete = false;
    else if (!corchete && (c == 'd' || c == 'D' || c == 'y' || c == 'Y')) return true;
  }
  return false;
}

QVariant fechaDeSerie(double serie) {
  if (serie < 0 || serie > 2958465) return serie;
  return QDate(1899, 12, 30).addDays(qint64(std::floor(serie)));
}

// A text of an .xls date cell ("2021-03-01", with or without the time).
QVariant valorXls(const QVariant& v) {
  if (v.typeId() != QMetaType::QString) return v;
  static const QRegularExpression fecha(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})( \\d{2}:\\d{2}:\\d{2})?$"));
  const auto m = fecha.match(v.toString());
  if (!m.hasMatch()) return v;
  const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  return d.isValid() ? QVariant(d) : v;
}

// The parts of a zip package, each unpacked within the cap.
bool lePaquete(const QByteArray& datos, const std::set<QString>& buscadas, std::map<QString, QByteArray>& partes,
               QString& error) {
  std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), archive_read_free);
  archive_read_support_format_zip(a.get());
  if (archive_read_open_memory(a.get(), datos.constData(), size_t(datos.size())) != ARCHIVE_OK) {
    error = u("El fichero no es un libro de Excel.");
    return false;
  }
  archive_entry* e = nullptr;
  int r;
  while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
    const QString nombre = QString::fromUtf8(archive_entry_pathname(e));
    const bool hoja = nombre.startsWith(QLatin1String("xl/worksheets/")) && nombre.endsWith(QLatin1String(".xml"));
    if (!buscadas.count(nombre) && !hoja) {
      archive_read_data_skip(a.get());
      continue;
    }
    QByteArray contenido;
    char buffer[65536];
    la_ssize_t n;
    while ((n = archive_read_data(a.get(), buffer, sizeof buffer)) > 0) {
      contenido.append(buffer, n);
      if (contenido.size() > LibroHojas::kParteMaxima) {
        error = u("El libro es demasiado grande: ") + nombre;
        return false;
      }
    }
    if (n < 0) {
      error = u("El libro está dañado: ") + QString::fromUtf8(archive_error_string(a.get()));
      return false;
    }
    partes[nombre] = contenido;
  }
  if (r != ARCHIVE_EOF) {
    error = u("El libro está dañado: ") + QString::fromUtf8(archive_error_string(a.get()));
    return false;
  }
  return true;
}

// A bounded walk over an XML part: the callback sees each start element
// (and may read its text), within the nesting cap.
class Xml {
 public:
  explicit Xml(const QByteArray& d) : r(d) {}
  QXmlStreamReader r;
  bool siguiente(QString& error, bool& inicio) {
    while (!r.atEnd()) {
      const auto t = r.readNext();
      if (t == QXmlStreamReader::StartElement) {
        if (++profundidad > LibroHojas::kProfundidadMaxima) {
          error = u("El libro tiene una estructura no válida (anidamiento excesivo).");
          return false;
        }
        inicio = true;
        return true;
      }
      if (t == QXmlStreamReader::EndElement) {
        --profundidad;
        inicio = false;
        return true;
      }
      if (t == QXmlStreamReader::DTD) {
        error = u("El libro tiene una estructura no válida.");
        return false;
      }
    }
    if (r.hasError()) {
      error = u("El libro está dañado: ") + r.errorString();
      return false;
    }
    return false;
  }
  // The text up to the end of the current element (its depth comes back).
  QString texto() {
    const QString t = r.readElementText(QXmlStreamReader::IncludeChildElements);
    --profundidad;
    return t;
  }
  int profundidad = 0;
};

}  // namespace

bool LibroHojas::Abre(const QString& fichero, QString& error) {
  fichero_ = fichero;
  hojas_.clear();
  const QFileInfo fi(fichero);
  if (!fi.isFile()) {
    error = u("No existe el fichero ") + fi.fileName();
    return false;
  }
  if (fi.size() > kTamanoMaximo) {
    error = u("El libro es demasiado grande: ") + fi.fileName();
    return false;
  }
  const bool xlsx = fi.suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0;
  const bool ok = xlsx ? abreXlsx(error) : abreXls(error);
  if (!ok) hojas_.clear();
  return ok;
}

bool LibroHojas::abreXls(QString& error) {
  const void* h = nullptr;
  QStringList nombres;
  if (freexl_open_info(QFile::encodeName(fichero_).constData(), &h) != FREEXL_OK) {
    if (h) freexl_close(h);
    error = u("El fichero no es un libro de Excel válido: ") + QFileInfo(fichero_).fileName();
    return false;
  }
  unsigned int n = 0;
  freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &n);
  for (unsigned int i = 0; i < n; ++i) {
    const char* nombre = nullptr;
    if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &nombre) == FREEXL_OK && nombre)
      nombres << QString::fromUtf8(nombre);
  }
  freexl_close(h);
  long total = 0;
  for (const QString& nombre : nombres) {
    std::vector<casefiles::entrega::CeldaXls> celdas;
    QString e;
    if (!casefiles::entrega::LeeHojaXls(fichero_, nombre, celdas, e)) {
      error = u("El fichero no es un libro de Excel válido: ") + e;
      return false;
    }
    total += long(celdas.size());
    if (total > kCeldasMaximas) {
      error = u("El libro es demasiado grande: ") + QFileInfo(fichero_).fileName();
      return false;
    }
    Hoja_ hoja{nombre, {}};
    for (const auto& c : celdas) hoja.celdas[{c.fila, c.columna}] = valorXls(c.valor);
    hojas_.push_back(std::move(hoja));
  }
  return true;
}

bool LibroHojas::abreXlsx(QString& error) {
  QFile f(fichero_);
  if (!f.open(QIODevice::ReadOnly)) {
    error = u("No se puede leer el fichero ") + QFileInfo(fichero_).fileName();
    return false;
  }
  const QByteArray datos = f.read(kTamanoMaximo + 1);
  std::map<QString, QByteArray> partes;
  const QString libro = QStringLiteral("xl/workbook.xml"), rels = QStringLiteral("xl/_rels/workbook.xml.rels"),
                cadenas = QStringLiteral("xl/sharedStrings.xml"), estilos = QStringLiteral("xl/styles.xml");
  if (!lePaquete(datos, {libro, rels, cadenas, estilos}, partes, error)) return false;
  if (!partes.count(libro)) {
    error = u("El fichero no es un libro de Excel válido: ") + QFileInfo(fichero_).fileName();
    return false;
  }
  bool inicio = false;
  // Relations: id to the part of each sheet.
  std::map<QString, QString> destino;
  {
    Xml x(partes[rels]);
    while (x.siguiente(error, inicio))
      if (inicio && x.r.name() == QLatin1String("Relationship")) {
        QString t = x.r.attributes().value("Target").toString();
        t = t.startsWith('/') ? t.mid(1) : QStringLiteral("xl/") + t;
        destino[x.r.attributes().value("Id").toString()] = t;
      }
    if (!error.isEmpty()) return false;
  }
  // Shared texts.
  std::vector<QString> textos;
  if (partes.count(cadenas)) {
    Xml x(partes[cadenas]);
    while (x.siguiente(error, inicio))
      if (inicio && x.r.name() == QLatin1String("si")) textos.push_back(x.texto());
    if (!error.isEmpty()) return false;
  }
  // Number formats of the cell styles: which styles show dates.
  std::vector<bool> estiloFecha;
  if (partes.count(estilos)) {
    Xml x(partes[estilos]);
    std::map<int, QString> formatos;
    bool enXfs = false;
    while (x.siguiente(error, inicio)) {
      if (x.r.name() == QLatin1String("cellXfs")) enXfs = inicio;
      if (!inicio) continue;
      const auto at = x.r.attributes();
      if (x.r.name() == QLatin1String("numFmt"))
        formatos[at.value("numFmtId").toInt()] = at.value("formatCode").toString();
      else if (enXfs && x.r.name() == QLatin1String("xf")) {
        const int id = at.value("numFmtId").toInt();
        estiloFecha.push_back(formatoFecha(id, formatos.count(id) ? formatos[id] : QString()));
      }
    }
    if (!error.isEmpty()) return false;
  }
  // The sheets in the workbook's order.
  std::vector<std::pair<QString, QString>> hojas;
  {
    Xml x(partes[libro]);
    while (x.siguiente(error, inicio))
      if (inicio && x.r.name() == QLatin1String("sheet")) {
        const auto at = x.r.attributes();
        QString id;
        for (const auto& a : at)
          if (a.name() == QLatin1String("id")) id = a.value().toString();
        hojas.push_back({at.value("name").toString(), destino.count(id) ? destino[id] : QString()});
      }
    if (!error.isEmpty()) return false;
  }
  long total = 0;
  for (const auto& [nombre, parte] : hojas) {
    if (!partes.count(parte)) {
      error = u("El libro está dañado: falta la hoja ") + nombre;
      return false;
    }
    Hoja_ hoja{nombre, {}};
    Xml x(partes[parte]);
    int fila = 0, columna = 0;
    QString tipo;
    int estilo = 0;
    QVariant valor;
    bool enCelda = false;
    while (x.siguiente(error, inicio)) {
      const auto nm = x.r.name();
      if (inicio && nm == QLatin1String("c")) {
        const auto at = x.r.attributes();
        if (!referencia(at.value("r").toString(), fila, columna)) {
          error = u("El libro está dañado: referencia de celda no válida en la hoja ") + nombre;
          return false;
        }
        tipo = at.value("t").toString();
        estilo = at.value("s").toInt();
        valor = QVariant();
        enCelda = true;
      } else if (inicio && enCelda && nm == QLatin1String("v")) {
        const QString v = x.texto();
        if (tipo == QLatin1String("s")) {
          const auto i = v.toULongLong();
          if (i >= textos.size()) {
            error = u("El libro está dañado: texto inexistente en la hoja ") + nombre;
            return false;
          }
          valor = textos[i];
        } else if (tipo == QLatin1String("str") || tipo == QLatin1String("e")) {
          valor = v;
        } else if (tipo == QLatin1String("b")) {
          valor = v.trimmed() == QLatin1String("1");
        } else if (tipo == QLatin1String("d")) {
          const QDate d = QDate::fromString(v.left(10), Qt::ISODate);
          valor = d.isValid() ? QVariant(d) : QVariant(v);
        } else {
          bool ok = false;
          const double d = v.toDouble(&ok);
          if (!ok) {
            error = u("El libro está dañado: número no válido en la hoja ") + nombre;
            return false;
          }
          valor = estilo >= 0 && size_t(estilo) < estiloFecha.size() && estiloFecha[size_t(estilo)] ? fechaDeSerie(d)
                                                                                                 : QVariant(d);
        }
      } else if (inicio && enCelda && nm == QLatin1String("is")) {
        valor = x.texto();
      } else if (!inicio && nm == QLatin1String("c")) {
        enCelda = false;
        if (!valor.isNull()) {
          hoja.celdas[{fila, columna}] = valor;
          if (++total > kCeldasMaximas) {
            error = u("El libro es demasiado grande: ") + QFileInfo(fichero_).fileName();
            return false;
          }
        }
      }
    }
    if (!error.isEmpty()) return false;
    hojas_.push_back(std::move(hoja));
  }
  return true;
}

QString LibroHojas::NombreHoja(int indice) const {
  return indice >= 1 && indice <= Hojas() ? hojas_[size_t(indice - 1)].nombre : QString();
}

int LibroHojas::Hoja(const QString& nombre) const {
  for (int i = 0; i < Hojas(); ++i)
    if (hojas_[size_t(i)].nombre.compare(nombre, Qt::CaseInsensitive) == 0) return i + 1;
  return -1;
}

QVariant LibroHojas::Valor(int hoja, int fila, int columna) const {
  if (hoja < 1 || hoja > Hojas()) return {};
  const auto& c = hojas_[size_t(hoja - 1)].celdas;
  const auto it = c.find({fila, columna});
  return it == c.end() ? QVariant() : it->second;
}

QString LibroHojas::TextoDe(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: {
      const double d = v.toDouble();
      QLocale es(QLocale::Spanish, QLocale::Spain);
      es.setNumberOptions(QLocale::OmitGroupSeparator);
      if (d == std::floor(d) && std::fabs(d) < 1e15) return es.toString(qint64(d));
      return es.toString(d, 'g', 15);
    }
    default: return v.toString().trimmed();
  }
}

QString LibroHojas::Texto(int hoja, int fila, int columna) const { return TextoDe(Valor(hoja, fila, columna)); }

}  // namespace exchange::workbooks
