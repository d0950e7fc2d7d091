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
#include <ixion/address.hpp>
#include <ixion/cell_access.hpp>
#include <ixion/model_context.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <orcus/spreadsheet/styles.hpp>
#include <cmath>
#include <memory>
#include <set>

namespace exchange::workbooks {

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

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

// Whether an XML part stays within the nesting cap and has no DTD (the
// reader is handed only packages whose parts pass).
bool xmlAcotado(const QByteArray& d, QString& error) {
  QXmlStreamReader r(d);
  int profundidad = 0;
  while (!r.atEnd()) {
    const auto t = r.readNext();
    if (t == QXmlStreamReader::StartElement && ++profundidad > LibroHojas::kProfundidadMaxima) {
      error = u("El libro tiene una estructura no válida (anidamiento excesivo).");
      return false;
    }
    if (t == QXmlStreamReader::EndElement) --profundidad;
    if (t == QXmlStreamReader::DTD) {
      error = u("El libro tiene una estructura no válida.");
      return false;
    }
  }
  if (r.hasError()) {
    error = u("El libro está dañado: ") + r.errorString();
    return false;
  }
  return true;
}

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
  // The package is walked first within the caps (a part that unpacks
  // beyond its cap, or a damaged package, is refused before it is read).
  std::map<QString, QByteArray> partes;
  const QString libro = QStringLiteral("xl/workbook.xml");
  if (!lePaquete(datos, {libro}, partes, error)) return false;
  if (!partes.count(libro)) {
    error = u("El fichero no es un libro de Excel válido: ") + QFileInfo(fichero_).fileName();
    return false;
  }
  for (const auto& [nombre, parte] : partes)
    if (!xmlAcotado(parte, error)) return false;
  partes.clear();
  namespace ss = orcus::spreadsheet;
  try {
    ss::document doc{ss::range_size_t{1048576, 16384}};
    ss::import_factory fabrica{doc};
    orcus::orcus_xlsx lector{&fabrica};
    lector.read_stream(std::string_view(datos.constData(), size_t(datos.size())));
    const ixion::model_context& cxt = doc.get_model_context();
    const ss::styles& estilos = doc.get_styles();
    // A cell format names its number format by the workbook's id: a
    // built-in one, or one of the workbook's own formats (kept with its code).
    std::map<size_t, QString> propios;
    for (size_t i = 0; i < estilos.get_number_format_count(); ++i)
      if (const ss::number_format_t* nf = estilos.get_number_format(i))
        propios[nf->identifier] = QString::fromUtf8(nf->format_string.data(), qsizetype(nf->format_string.size()));
    auto esFecha = [&](const ss::sheet& h, ss::row_t fila, ss::col_t col) {
      const ss::cell_format_t* xf = estilos.get_cell_format(h.get_cell_format(fila, col));
      if (!xf) return false;
      const auto p = propios.find(xf->number_format);
      return formatoFecha(int(xf->number_format), p == propios.end() ? QString() : p->second);
    };
    long total = 0;
    for (size_t i = 0; i < doc.get_sheet_count(); ++i) {
      const ss::sheet* h = doc.get_sheet(ss::sheet_t(i));
      const std::string_view n = doc.get_sheet_name(ss::sheet_t(i));
      Hoja_ hoja{QString::fromUtf8(n.data(), qsizetype(n.size())), {}};
      const ixion::abs_range_t rango = h->get_data_range();
      if (rango.valid()) {
        const long celdas = long(rango.last.row - rango.first.row + 1) * long(rango.last.column - rango.first.column + 1);
        if (celdas > kCeldasMaximas - total) {
          error = u("El libro es demasiado grande: ") + QFileInfo(fichero_).fileName();
          return false;
        }
        total += celdas;
        for (ss::row_t r = rango.first.row; r <= rango.last.row; ++r)
          for (ss::col_t c = rango.first.column; c <= rango.last.column; ++c) {
            const ixion::cell_access ca = cxt.get_cell_access(ixion::abs_address_t(ss::sheet_t(i), r, c));
            QVariant valor;
            switch (ca.get_value_type()) {
              case ixion::cell_value_t::numeric: {
                const double d = ca.get_numeric_value();
                valor = esFecha(*h, r, c) ? fechaDeSerie(d) : QVariant(d);
                break;
              }
              case ixion::cell_value_t::string: {
                const std::string_view t = ca.get_string_value();
                valor = QString::fromUtf8(t.data(), qsizetype(t.size()));
                break;
              }
              case ixion::cell_value_t::boolean:
                valor = ca.get_boolean_value();
                break;
              default:
                break;
            }
            if (!valor.isNull()) hoja.celdas[{int(r) + 1, int(c) + 1}] = valor;
          }
      }
      hojas_.push_back(std::move(hoja));
    }
  } catch (const std::exception& e) {
    error = u("El libro está dañado: ") + QString::fromUtf8(e.what());
    return false;
  }
  if (hojas_.empty()) {
    error = u("El fichero no es un libro de Excel válido: ") + QFileInfo(fichero_).fileName();
    return false;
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
