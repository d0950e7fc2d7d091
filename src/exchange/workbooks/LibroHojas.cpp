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
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>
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

// Whether a package part is one the reader may unpack: its XML parts and
// their relationships. Pictures and other binary parts are never unpacked.
bool parteXml(const QString& nombre) {
  return nombre.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ||
         nombre.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive);
}

// The XML checks of one part, fed as it is unpacked: the nesting cap, no
// DTD, well-formed to its end.
class XmlAcotado {
 public:
  // False (and the message) once the part breaks a rule.
  bool anade(const char* datos, qsizetype n, QString& error) {
    r_.addData(QByteArray::fromRawData(datos, n));
    return lee(error);
  }
  bool termina(QString& error) {
    if (!lee(error)) return false;
    if (r_.hasError() || !r_.atEnd()) {
      error = u("El libro está dañado: ") + (r_.hasError() ? r_.errorString() : u("parte incompleta"));
      return false;
    }
    return true;
  }

 private:
  bool lee(QString& error) {
    while (!r_.atEnd()) {
      const auto t = r_.readNext();
      if (t == QXmlStreamReader::StartElement && ++profundidad_ > LibroHojas::kProfundidadMaxima) {
        error = u("El libro tiene una estructura no válida (anidamiento excesivo).");
        return false;
      }
      if (t == QXmlStreamReader::EndElement) --profundidad_;
      if (t == QXmlStreamReader::DTD) {
        error = u("El libro tiene una estructura no válida.");
        return false;
      }
      if (r_.hasError()) {
        if (r_.error() == QXmlStreamReader::PrematureEndOfDocumentError) return true;  // more to come
        error = u("El libro está dañado: ") + r_.errorString();
        return false;
      }
    }
    return true;
  }
  QXmlStreamReader r_;
  int profundidad_ = 0;
};

// The package walked before the reader unpacks it: every XML part within the
// part cap and all of them within the package cap, by the sizes the zip's
// directory declares before a byte is unpacked and by the bytes unpacked
// while each part is inflated (a directory may lie); each part's XML within
// its nesting cap, no DTD. Nothing is kept but the name of the parts.
bool compruebaPaquete(const QByteArray& datos, const QString& fichero, std::set<QString>& partes, QString& error) {
  std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), archive_read_free);
  archive_read_support_format_zip(a.get());
  if (archive_read_open_memory(a.get(), datos.constData(), size_t(datos.size())) != ARCHIVE_OK) {
    error = u("El fichero no es un libro de Excel.");
    return false;
  }
  const QString grande = u("El libro es demasiado grande: ") + fichero;
  qint64 total = 0;
  archive_entry* e = nullptr;
  int r;
  std::vector<char> buffer(65536);
  while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
    const QString nombre = QString::fromUtf8(archive_entry_pathname(e));
    if (!parteXml(nombre)) {
      archive_read_data_skip(a.get());
      continue;
    }
    if (archive_entry_size_is_set(e)) {
      const qint64 declarado = archive_entry_size(e);
      if (declarado > LibroHojas::kParteMaxima || declarado > LibroHojas::kPaqueteMaximo - total) {
        error = grande + u(" (") + nombre + u(")");
        return false;
      }
    }
    XmlAcotado xml;
    qint64 parte = 0;
    la_ssize_t n;
    while ((n = archive_read_data(a.get(), buffer.data(), buffer.size())) > 0) {
      parte += n;
      total += n;
      if (parte > LibroHojas::kParteMaxima || total > LibroHojas::kPaqueteMaximo) {
        error = grande + u(" (") + nombre + u(")");
        return false;
      }
      if (!xml.anade(buffer.data(), n, error)) return false;
    }
    if (n < 0) {
      error = u("El libro está dañado: ") + QString::fromUtf8(archive_error_string(a.get()));
      return false;
    }
    if (!xml.termina(error)) return false;
    partes.insert(nombre);
  }
  if (r != ARCHIVE_EOF) {
    error = u("El libro está dañado: ") + QString::fromUtf8(archive_error_string(a.get()));
    return false;
  }
  return true;
}

// The cells the sheets of an .xls declare (their DIMENSIONS records: last row
// and column past the end), read from the workbook stream of its compound
// file through libgsf before freexl, which allocates every sheet's declared
// grid at once when it opens the file. -1 when the file is no compound file
// with a workbook stream.
qint64 celdasDeclaradasXls(const QString& fichero) {
  GError* err = nullptr;
  GsfInput* entrada = gsf_input_stdio_new(QFile::encodeName(fichero).constData(), &err);
  if (err) g_error_free(err);
  if (!entrada) return -1;
  err = nullptr;
  GsfInfile* ole = gsf_infile_msole_new(entrada, &err);
  g_object_unref(entrada);
  if (err) g_error_free(err);
  if (!ole) return -1;
  GsfInput* libro = gsf_infile_child_by_name(ole, "Workbook");
  if (!libro) libro = gsf_infile_child_by_name(ole, "Book");
  g_object_unref(ole);
  if (!libro) return -1;
  const gsf_off_t tam = gsf_input_size(libro);
  QByteArray d;
  if (tam > 0 && tam <= LibroHojas::kTamanoMaximo) {
    d.resize(qsizetype(tam));
    if (!gsf_input_read(libro, size_t(tam), reinterpret_cast<guint8*>(d.data()))) d.clear();
  }
  g_object_unref(libro);
  if (d.isEmpty()) return -1;
  auto u16 = [&](qsizetype i) { return quint32(quint8(d[i])) | (quint32(quint8(d[i + 1])) << 8); };
  auto u32 = [&](qsizetype i) { return u16(i) | (u16(i + 2) << 16); };
  qint64 celdas = 0;
  for (qsizetype i = 0; i + 4 <= d.size();) {
    const quint32 tipo = u16(i), largo = u16(i + 2);
    const qsizetype datos = i + 4;
    if (datos + qsizetype(largo) > d.size()) break;
    if (tipo == 0x0200) {  // DIMENSIONS
      if (largo >= 14) celdas += qint64(u32(datos + 4)) * qint64(u16(datos + 10));
      else if (largo >= 10) celdas += qint64(u16(datos + 2)) * qint64(u16(datos + 6));
    }
    i = datos + largo;
  }
  return celdas;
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
  const QString nombreFichero = QFileInfo(fichero_).fileName();
  if (celdasDeclaradasXls(fichero_) > kCeldasMaximas) {
    error = u("El libro es demasiado grande: ") + nombreFichero;
    return false;
  }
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
  // A damaged file may open with no sheet at all: no workbook either.
  if (nombres.isEmpty()) {
    error = u("El fichero no es un libro de Excel válido: ") + nombreFichero;
    return false;
  }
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
  // beyond its cap, parts beyond the package's cap, or a damaged package
  // are refused before the reader unpacks anything).
  std::set<QString> partes;
  if (!compruebaPaquete(datos, QFileInfo(fichero_).fileName(), partes, error)) return false;
  if (!partes.count(QStringLiteral("xl/workbook.xml"))) {
    error = u("El fichero no es un libro de Excel válido: ") + QFileInfo(fichero_).fileName();
    return false;
  }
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
