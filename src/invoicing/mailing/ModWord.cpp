#include "invoicing/mailing/ModWord.h"

#include "files/FalloArchivo.h"
#include "files/FalloXml.h"
#include "files/Escritura.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <cstring>
#include <archive.h>
#include <archive_entry.h>
#include <zip.h>
#include <memory>

namespace ModWord {

namespace {

constexpr int kInformacion = 64;

QString u(const char* s) { return QString::fromUtf8(s); }

[[noreturn]] void falla(const QString& texto) { throw TorRCom::Error(0, texto); }

// ---- the zip container --------------------------------------------------------

struct Entrada {
  QByteArray nombre;  // as stored (UTF-8)
  QByteArray datos;
};

[[noreturn]] void fallaArchivo(const QString& ruta, archive* a) {
  falla(falloarchivo::Describe(ruta, archive_errno(a), archive_error_string(a)));
}

[[noreturn]] void demasiadoGrande(const QString& ruta, qint64 presupuesto) {
  falla(u("El modelo ") + QDir::toNativeSeparators(ruta) + u(" es demasiado grande para leerlo (") +
        QString::number(presupuesto / (1024 * 1024)) + u(" MB)"));
}

// What the reading and the merge of one model hold at once: each buffer is
// counted by its size before it is made and let go of when it goes, and a
// model whose next buffer would take the count past the budget is refused
// then, naming it.
class Gasto {
 public:
  Gasto(const QString& ruta, qint64 presupuesto) : ruta_(ruta), tope_(presupuesto) {}
  void suma(qint64 bytes) {
    vivo_ += bytes;
    if (vivo_ > tope_) demasiadoGrande(ruta_, tope_);
  }
  void resta(qint64 bytes) { vivo_ -= bytes; }
  qint64 queda() const { return tope_ - vivo_; }

 private:
  QString ruta_;
  qint64 tope_;
  qint64 vivo_ = 0;
};

// A buffer held while its object lives.
struct Tenido {
  Gasto& gasto;
  qint64 bytes;
  Tenido(Gasto& g, qint64 b) : gasto(g), bytes(b) { gasto.suma(bytes); }
  ~Tenido() { gasto.resta(bytes); }
  Tenido(const Tenido&) = delete;
  Tenido& operator=(const Tenido&) = delete;
};

// The bytes of a text as UTF-8, without making them.
qint64 bytesUtf8(QStringView t) {
  qint64 n = 0;
  for (const QChar c : t) n += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
  return n;
}
// A text of `caracteres` characters.
constexpr qint64 bytesTexto(qint64 caracteres) { return 2 * caracteres; }
// What an XML reader over a text holds: its UTF-8 copy, that copy decoded,
// and the text of the token it reads (a body's text may be one token), in a
// buffer that grows by doubling: up to twice its length.
qint64 bytesLector(QStringView t) { return bytesUtf8(t) + bytesTexto(t.size()) + 2 * bytesTexto(t.size()); }

// Every entry inflated in pieces, each piece counted before it is kept: a
// model that unpacks to more than the budget allows is refused at that
// piece, whatever its directory declares.
std::vector<Entrada> leeZip(const QString& ruta, Gasto& gasto) {
  std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), &archive_read_free);
  archive_read_support_format_zip(a.get());
  if (archive_read_open_filename(a.get(), QFile::encodeName(ruta).constData(), 65536) != ARCHIVE_OK)
    fallaArchivo(ruta, a.get());
  std::vector<Entrada> r;
  archive_entry* e = nullptr;
  int rc;
  std::vector<char> buf(65536);
  while ((rc = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
    Entrada x;
    const char* n = archive_entry_pathname_utf8(e);
    x.nombre = n ? QByteArray(n) : QByteArray(archive_entry_pathname(e));
    gasto.suma(qint64(x.nombre.size()) + 64);
    // What its directory declares is made room for at once; past it (a
    // directory that lies) the buffer doubles, holding its old block and the
    // new one while it moves.
    qint64 sitio = 0;
    const auto haceSitio = [&](qint64 hace) {
      gasto.suma(hace);
      x.datos.reserve(qsizetype(hace));
      gasto.resta(sitio);
      sitio = hace;
    };
    if (archive_entry_size_is_set(e) && archive_entry_size(e) > 0) haceSitio(archive_entry_size(e));
    la_ssize_t leido;
    while ((leido = archive_read_data(a.get(), buf.data(), buf.size())) > 0) {
      if (x.datos.size() + leido > sitio) haceSitio(std::max<qint64>(x.datos.size() + leido, 2 * sitio));
      x.datos.append(buf.data(), qsizetype(leido));
    }
    if (leido < 0) fallaArchivo(ruta, a.get());
    r.push_back(std::move(x));
  }
  if (rc != ARCHIVE_EOF) fallaArchivo(ruta, a.get());
  return r;
}

// A package written: every entry reads back whole (its checksum right).
QString compruebaZip(const QString& ruta) {
  std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), &archive_read_free);
  archive_read_support_format_zip(a.get());
  if (archive_read_open_filename(a.get(), QFile::encodeName(ruta).constData(), 65536) != ARCHIVE_OK)
    return u("no se puede abrir");
  archive_entry* e = nullptr;
  int rc;
  int entradas = 0;
  std::vector<char> buf(65536);
  while ((rc = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
    ++entradas;
    la_ssize_t leido;
    while ((leido = archive_read_data(a.get(), buf.data(), buf.size())) > 0) {
    }
    if (leido < 0) return u("sus datos comprimidos están dañados");
  }
  if (rc != ARCHIVE_EOF || entradas == 0) return u("el paquete está cortado o dañado");
  return {};
}

// Writes the entries in their order; "mimetype" (an ODF package's first entry)
// is stored without compression, the others deflated. libzip writes each
// local header with its sizes (no data descriptor) and without extra fields
// of its own, as the ODF package rules ask of "mimetype".
// Built in memory: the package is then written to its file in one go.
QByteArray escribeZip(const QString& ruta, const std::vector<Entrada>& entradas) {
  zip_error_t ez;
  zip_error_init(&ez);
  zip_source_t* memoria = zip_source_buffer_create(nullptr, 0, 0, &ez);
  zip_t* z = memoria ? zip_open_from_source(memoria, ZIP_TRUNCATE, &ez) : nullptr;
  if (!z) {
    const QString texto = falloarchivo::DescribeZip(ruta, zip_error_code_zip(&ez), true);
    zip_error_fini(&ez);
    if (memoria) zip_source_free(memoria);
    falla(texto);
  }
  zip_error_fini(&ez);
  // Kept past the archive's close, to read the package back.
  zip_source_keep(memoria);
  const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> suelta(memoria, zip_source_free);
  auto error = [&] {
    const QString texto = falloarchivo::DescribeZip(ruta, zip_error_code_zip(zip_get_error(z)), true);
    zip_discard(z);
    falla(texto);
  };
  for (const Entrada& x : entradas) {
    zip_source_t* fuente = zip_source_buffer(z, x.datos.constData(), zip_uint64_t(x.datos.size()), 0);
    if (!fuente) error();
    const zip_int64_t i = zip_file_add(z, x.nombre.constData(), fuente, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (i < 0) {
      zip_source_free(fuente);
      error();
    }
    const bool guardada = x.nombre == "mimetype";
    if (zip_set_file_compression(z, zip_uint64_t(i), guardada ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) != 0) error();
  }
  if (zip_close(z) != 0) error();
  QByteArray datos;
  zip_stat_t st;
  zip_stat_init(&st);
  bool leido = zip_source_stat(memoria, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(memoria) == 0;
  if (leido) {
    datos.resize(qsizetype(st.size));
    zip_uint64_t hecho = 0;
    while (leido && hecho < st.size) {
      const zip_int64_t n = zip_source_read(memoria, datos.data() + hecho, st.size - hecho);
      leido = n > 0;
      if (leido) hecho += zip_uint64_t(n);
    }
    zip_source_close(memoria);
  }
  if (!leido) falla(u("No se puede escribir ") + ruta);
  return datos;
}

// ---- the document's XML ---------------------------------------------------------

QString escapa(const QString& t) {
  QString r;
  r.reserve(t.size());
  for (QChar c : t) {
    switch (c.unicode()) {
      case '&': r += u("&amp;"); break;
      case '<': r += u("&lt;"); break;
      case '>': r += u("&gt;"); break;
      case '"': r += u("&quot;"); break;
      // A control character XML 1.0 refuses (a vertical tab, a form feed)
      // would leave the letter unreadable: it goes as a blank.
      default: r += (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') ? QChar(u' ') : c;
    }
  }
  return r;
}

// A field's value as document text, kept exactly as stored: tabs and line
// breaks become the format's own elements, and (ODT, where white space
// collapses) a run of blanks keeps its length.
QString valorXml(const QString& valor, bool odt) {
  QString r;
  const QString tab = odt ? u("<text:tab/>") : u("</w:t><w:tab/><w:t xml:space=\"preserve\">");
  const QString salto = odt ? u("<text:line-break/>") : u("</w:t><w:br/><w:t xml:space=\"preserve\">");
  for (qsizetype i = 0; i < valor.size(); ++i) {
    const QChar c = valor[i];
    if (c == '\t') {
      r += tab;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < valor.size() && valor[i + 1] == '\n') ++i;
      r += salto;
    } else if (odt && c == ' ') {
      qsizetype n = 1;
      while (i + n < valor.size() && valor[i + n] == ' ') ++n;
      r += ' ';
      if (n > 1) r += u("<text:s text:c=\"") + QString::number(n - 1) + u("\"/>");
      i += n - 1;
    } else {
      r += escapa(QString(c));
    }
  }
  return r;
}

// A piece of the repeated body: literal XML, or a field whose value goes in
// between `antes` and `despues` (escaped).
struct Trozo {
  QString texto;     // literal XML, or the field's column name
  bool campo = false;
  QString antes = {}, despues = {};
  bool odt = false;
};

// The body to repeat, cut into literal pieces and fields.
struct Cuerpo {
  QString cabeza;                 // the document up to the repeated part
  QString declaraciones;          // kept once, before the first copy
  std::vector<Trozo> trozos;      // the repeated part
  QString pie;                    // after it (DOCX: the section properties and the end)
  QString salto;                  // between two copies
};

// Character offsets of an element: from its start tag to past its end tag.
struct Tramo {
  qint64 inicio = 0, fin = 0;
};

// The name of a merge field from a MERGEFIELD instruction, empty when the
// instruction is another field.
QString campoDeInstruccion(const QString& instruccion) {
  const QString t = instruccion.trimmed();
  if (!t.startsWith(u("MERGEFIELD"), Qt::CaseInsensitive)) return {};
  QString resto = t.mid(10).trimmed();
  if (resto.startsWith('"')) {
    const int fin = resto.indexOf('"', 1);
    return fin > 0 ? resto.mid(1, fin - 1) : resto.mid(1);
  }
  const int blanco = resto.indexOf(QRegularExpression(u("\\s")));
  return blanco < 0 ? resto : resto.left(blanco);
}

// Cuts `xml` (the part to repeat) at its fields. `odt` chooses the kind.
std::vector<Trozo> cortaCampos(QStringView xml, bool odt, const QString& donde, Gasto& gasto) {
  // Parsed inside a root of its own, handed to the reader in three pieces;
  // offsets are shifted back by its length.
  const QString raiz = u("<r>");
  const Tenido lector(gasto, bytesLector(xml) + 16);
  // The reader's own UTF-8 copy, made once with the root around it (the
  // reader takes it as it is, without copying it again).
  QStringEncoder utf8(QStringEncoder::Utf8);
  QByteArray envuelto(qsizetype(7 + utf8.requiredSpace(xml.size())), Qt::Uninitialized);
  std::memcpy(envuelto.data(), "<r>", 3);
  char* fin = utf8.appendToBuffer(envuelto.data() + 3, xml);
  std::memcpy(fin, "</r>", 4);
  envuelto.truncate(fin + 4 - envuelto.constData());
  QXmlStreamReader x(envuelto);
  x.setNamespaceProcessing(false);
  const qint64 d = raiz.size();
  struct Campo {
    Tramo tramo;
    QString nombre;
    QString antes, despues;
  };
  std::vector<Campo> campos;
  // DOCX complex fields: the run that begins one, its instruction, its end.
  qint64 inicioRun = -1, inicioCampo = -1;
  int profundidadCampo = 0;
  QString instruccion, propiedades, propiedadesRun;
  bool enInstruccion = false;
  qint64 antes = 0;
  // ODT fields and DOCX simple fields: the element being replaced.
  qint64 inicioSimple = -1;
  QString nombreSimple, propiedadesSimple;
  int dentroSimple = 0;
  while (!x.atEnd()) {
    const auto tok = x.readNext();
    // Where the current tag starts: the reader's offset may lie past the
    // text before it, never past its '<'.
    const qint64 k = x.characterOffset() - 1 - d >= 0 ? xml.lastIndexOf(u'<', x.characterOffset() - 1 - d) : -1;
    antes = k >= 0 ? k + d : 0;
    if (tok == QXmlStreamReader::StartElement) {
      const QStringView n = x.qualifiedName();
      if (dentroSimple) {
        ++dentroSimple;
        if (!odt && n == u"w:rPr" && propiedadesSimple.isEmpty()) {
          const qint64 i = antes;
          x.skipCurrentElement();
          propiedadesSimple = xml.mid(i - d, x.characterOffset() - i).toString();
          --dentroSimple;
        }
        continue;
      }
      if (odt && n == u"text:database-display") {
        inicioSimple = antes;
        nombreSimple = x.attributes().value(QStringLiteral("text:column-name")).toString();
        dentroSimple = 1;
      } else if (!odt && n == u"w:fldSimple" && profundidadCampo == 0) {
        const QString nombre = campoDeInstruccion(x.attributes().value(QStringLiteral("w:instr")).toString());
        if (!nombre.isEmpty()) {
          inicioSimple = antes;
          nombreSimple = nombre;
          propiedadesSimple.clear();
          dentroSimple = 1;
        }
      } else if (!odt && n == u"w:r") {
        inicioRun = antes;
        propiedadesRun.clear();
      } else if (!odt && n == u"w:rPr" && inicioRun >= 0) {
        const qint64 i = antes;
        x.skipCurrentElement();
        propiedadesRun = xml.mid(i - d, x.characterOffset() - i).toString();
      } else if (!odt && n == u"w:fldChar") {
        const QStringView tipo = x.attributes().value(QStringLiteral("w:fldCharType"));
        if (tipo == u"begin") {
          if (++profundidadCampo == 1) {
            inicioCampo = inicioRun;
            instruccion.clear();
            propiedades = propiedadesRun;
            enInstruccion = true;
          }
        } else if (tipo == u"separate") {
          if (profundidadCampo == 1) enInstruccion = false;
        } else if (tipo == u"end") {
          if (profundidadCampo == 1) {
            // The field ends with the end of this run.
            x.skipCurrentElement();
            while (!x.atEnd() && !(x.readNext() == QXmlStreamReader::EndElement && x.qualifiedName() == u"w:r")) {
            }
            const QString nombre = campoDeInstruccion(instruccion);
            if (!nombre.isEmpty() && inicioCampo >= 0)
              campos.push_back({{inicioCampo, x.characterOffset()}, nombre, propiedades, {}});
            inicioRun = -1;
            enInstruccion = false;
          }
          if (profundidadCampo > 0) --profundidadCampo;
        }
      } else if (!odt && n == u"w:instrText" && enInstruccion && profundidadCampo == 1) {
        instruccion += x.readElementText();
      }
    } else if (tok == QXmlStreamReader::EndElement) {
      if (dentroSimple && --dentroSimple == 0) {
        campos.push_back({{inicioSimple, x.characterOffset()}, nombreSimple, propiedadesSimple, {}});
        inicioSimple = -1;
      } else if (!odt && x.qualifiedName() == u"w:r") {
        inicioRun = -1;
      }
    }
  }
  if (x.hasError()) falla(donde + falloxml::Describe(x) + u(")"));

  std::vector<Trozo> r;
  qint64 pos = 0;
  for (const Campo& c : campos) {
    const qint64 i = c.tramo.inicio - d, f = c.tramo.fin - d;
    if (i > pos) {
      gasto.suma(bytesTexto(i - pos));  // the pieces stay: counted, never let go of here
      r.push_back({xml.mid(pos, i - pos).toString()});
    }
    Trozo t{c.nombre, true};
    t.odt = odt;
    if (odt) {
      t.antes.clear();
    } else {
      // A run of its own, with the field's character properties.
      t.antes = u("<w:r>") + c.antes + u("<w:t xml:space=\"preserve\">");
      t.despues = u("</w:t></w:r>");
    }
    r.push_back(std::move(t));
    pos = f;
  }
  if (pos < xml.size()) {
    gasto.suma(bytesTexto(xml.size() - pos));
    r.push_back({xml.mid(pos).toString()});
  }
  return r;
}

// Element spans of the children of the first element named `padre`, with the
// offsets of its start tag's end and its end tag's start.
struct Hijos {
  qint64 dentro = -1, cierre = -1;
  std::vector<std::pair<QString, Tramo>> hijos;
};

Hijos hijosDe(const QString& xml, QStringView padre, const QString& donde, Gasto& gasto) {
  const Tenido lector(gasto, bytesLector(xml));
  QXmlStreamReader x(xml);
  x.setNamespaceProcessing(false);
  Hijos h;
  int nivel = 0;
  while (!x.atEnd()) {
    const auto tok = x.readNext();
    const qint64 antes = xml.lastIndexOf('<', x.characterOffset() - 1);
    if (tok == QXmlStreamReader::StartElement) {
      if (nivel == 0 && h.dentro < 0 && x.qualifiedName() == padre) {
        h.dentro = x.characterOffset();
        nivel = 1;
      } else if (nivel == 1) {
        const QString n = x.qualifiedName().toString();
        x.skipCurrentElement();
        h.hijos.push_back({n, {antes, x.characterOffset()}});
      }
    } else if (tok == QXmlStreamReader::EndElement && nivel == 1 && x.qualifiedName() == padre) {
      h.cierre = antes;
      break;
    }
  }
  if (x.hasError() && h.cierre < 0) falla(donde + falloxml::Describe(x) + u(")"));
  return h;
}

// A self-closed parent ("<office:text/>") has no content to repeat.
const char* kSinCuerpo = "El modelo no tiene texto que combinar.";

Cuerpo cuerpoOdt(const QString& xml, const QString& donde, Gasto& gasto) {
  const Hijos h = hijosDe(xml, u"office:text", donde, gasto);
  if (h.dentro < 0 || h.cierre < h.dentro) falla(u(kSinCuerpo));
  static const QStringList declaraciones = {
      u("text:variable-decls"), u("text:sequence-decls"), u("text:user-field-decls"), u("text:dde-connection-decls"),
      u("text:alphabetical-index-auto-mark-file"), u("office:forms"), u("table:calculation-settings"),
      u("table:content-validations"), u("table:label-ranges"), u("text:tracked-changes")};
  qint64 inicio = h.dentro;
  for (const auto& [n, t] : h.hijos) {
    if (!declaraciones.contains(n)) break;
    inicio = t.fin;
  }
  Cuerpo c;
  gasto.suma(bytesTexto(h.dentro + (inicio - h.dentro) + (xml.size() - h.cierre)) + 4096);  // head and foot
  // The page break between copies: an automatic paragraph style of its own.
  const QString estilo = u("<style:style style:name=\"MorvanSaltoPagina\" style:family=\"paragraph\">"
                           "<style:paragraph-properties fo:break-before=\"page\"/></style:style>");
  QString cabeza = xml.left(h.dentro);
  if (int i = cabeza.indexOf(u("</office:automatic-styles>")); i >= 0) cabeza.insert(i, estilo);
  else if (int j = cabeza.indexOf(u("<office:automatic-styles/>")); j >= 0)
    cabeza.replace(j, 26, u("<office:automatic-styles>") + estilo + u("</office:automatic-styles>"));
  else if (int k = cabeza.indexOf(u("<office:body")); k >= 0)
    cabeza.insert(k, u("<office:automatic-styles>") + estilo + u("</office:automatic-styles>"));
  // The style uses the style, fo and text prefixes: a template that does not
  // declare one of them gets its declaration on the root.
  static const std::pair<const char*, const char*> espacios[] = {
      {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
      {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
      {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}};
  const QString raiz = u("<office:document-content");
  if (const qsizetype r = cabeza.indexOf(raiz); r >= 0) {
    const qsizetype finRaiz = cabeza.indexOf(u'>', r);
    const QString etiqueta = cabeza.mid(r, finRaiz - r);
    QString faltan;
    for (const auto& [prefijo, espacio] : espacios)
      if (!etiqueta.contains(u("xmlns:") + u(prefijo) + u'='))
        faltan += u(" xmlns:") + u(prefijo) + u("=\"") + u(espacio) + QLatin1Char('"');
    cabeza.insert(r + raiz.size(), faltan);
  }
  c.cabeza = cabeza;
  c.declaraciones = xml.mid(h.dentro, inicio - h.dentro);
  c.trozos = cortaCampos(QStringView(xml).mid(inicio, h.cierre - inicio), true, donde, gasto);
  c.pie = xml.mid(h.cierre);
  c.salto = u("<text:p text:style-name=\"MorvanSaltoPagina\"/>");
  return c;
}

Cuerpo cuerpoDocx(const QString& xml, const QString& donde, Gasto& gasto) {
  const Hijos h = hijosDe(xml, u"w:body", donde, gasto);
  if (h.dentro < 0 || h.cierre < h.dentro) falla(u(kSinCuerpo));
  // The last section's properties close the body once.
  qint64 fin = h.cierre;
  if (!h.hijos.empty() && h.hijos.back().first == u"w:sectPr") fin = h.hijos.back().second.inicio;
  Cuerpo c;
  gasto.suma(bytesTexto(h.dentro + (xml.size() - fin)));  // head and foot
  c.cabeza = xml.left(h.dentro);
  c.trozos = cortaCampos(QStringView(xml).mid(h.dentro, fin - h.dentro), false, donde, gasto);
  c.pie = xml.mid(fin);
  c.salto = u("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>");
  return c;
}

struct Modelo {
  std::vector<Entrada> entradas;
  int principal = -1;  // the entry with the body
  bool odt = false;
  QString ruta;
};

Modelo abreModelo(const QString& modelo, Gasto& gasto) {
  const QString tipo = TipoModelo(modelo);
  if (tipo.isEmpty()) falla(u("El modelo debe ser un documento .odt o .docx: ") + modelo);
  if (!QFileInfo::exists(modelo)) falla(u("No existe el documento de word: ") + "\r\n" + modelo);
  Modelo m;
  m.odt = tipo == u"odt";
  m.ruta = modelo;
  const QByteArray buscado = m.odt ? "content.xml" : "word/document.xml";
  m.entradas = leeZip(modelo, gasto);
  for (size_t i = 0; i < m.entradas.size(); ++i)
    if (m.entradas[i].nombre == buscado) m.principal = int(i);
  if (m.principal < 0)
    falla(u("El modelo ") + QDir::toNativeSeparators(modelo) + u(" no es un documento válido: le falta ") +
          QString::fromUtf8(buscado));
  if (m.odt) {
    // "mimetype" goes first, as the format asks.
    auto it = std::find_if(m.entradas.begin(), m.entradas.end(), [](const Entrada& e) { return e.nombre == "mimetype"; });
    if (it != m.entradas.end() && it != m.entradas.begin()) {
      Entrada x = std::move(*it);
      const int movida = int(it - m.entradas.begin());
      m.entradas.erase(it);
      m.entradas.insert(m.entradas.begin(), std::move(x));
      if (movida > m.principal) ++m.principal;
      else if (movida == m.principal) m.principal = 0;
    }
  }
  return m;
}

// The body cut; its bytes go once they are text (the merge writes new ones).
Cuerpo cuerpoDe(Modelo& m, Gasto& gasto) {
  Entrada& e = m.entradas[size_t(m.principal)];
  const Tenido texto(gasto, bytesTexto(e.datos.size()));  // no more characters than bytes
  const QString xml = QString::fromUtf8(e.datos);
  gasto.resta(e.datos.size());
  e.datos = QByteArray();
  const QString donde = u("El modelo ") + QDir::toNativeSeparators(m.ruta) + u(" no es un documento válido (") +
                        QString::fromUtf8(e.nombre) + u(", ");
  return m.odt ? cuerpoOdt(xml, donde, gasto) : cuerpoDocx(xml, donde, gasto);
}

}  // namespace

QString TipoModelo(const QString& modelo) {
  const QString ext = QFileInfo(modelo).suffix().toLower();
  return ext == u"odt" || ext == u"docx" ? ext : QString();
}

QStringList CamposModelo(const QString& modelo, qint64 presupuesto) {
  Gasto gasto(modelo, presupuesto);
  Modelo m = abreModelo(modelo, gasto);
  QStringList r;
  for (const Trozo& t : cuerpoDe(m, gasto).trozos)
    if (t.campo && !r.contains(t.texto, Qt::CaseInsensitive)) r << t.texto;
  return r;
}

void CombinaDocumento(const QString& modelo, const DatosCombinacion& datos, const QString& salida,
                      qint64 presupuesto) {
  Gasto gasto(modelo, presupuesto);
  Modelo m = abreModelo(modelo, gasto);
  const Cuerpo c = cuerpoDe(m, gasto);
  QHash<QString, int> indice;
  for (int j = 0; j < datos.columnas.size(); ++j) indice.insert(datos.columnas[j].toLower(), j);
  for (const Trozo& t : c.trozos)
    if (t.campo && !indice.contains(t.texto.toLower()))
      falla(u("El campo de combinación ") + t.texto + u(" del modelo no existe en los datos."));
  // The merged body is written as UTF-8 straight away: its pieces once in
  // UTF-8, then its size reckoned before it is made, and the package built
  // from it (in memory, and read back) counted the same.
  std::vector<QByteArray> literales(c.trozos.size());
  for (size_t k = 0; k < c.trozos.size(); ++k)
    if (!c.trozos[k].campo) {
      gasto.suma(bytesUtf8(c.trozos[k].texto));
      literales[k] = c.trozos[k].texto.toUtf8();
    }
  gasto.suma(bytesUtf8(c.cabeza) + bytesUtf8(c.declaraciones) + bytesUtf8(c.pie));
  const QByteArray cabeza = (c.cabeza + c.declaraciones).toUtf8(), salto = c.salto.toUtf8(), pie = c.pie.toUtf8();
  std::vector<std::vector<QByteArray>> valores(datos.filas.size());
  qint64 total = cabeza.size() + pie.size();
  for (size_t i = 0; i < datos.filas.size(); ++i) {
    if (i > 0) total += salto.size();
    for (size_t k = 0; k < c.trozos.size(); ++k) {
      const Trozo& t = c.trozos[k];
      if (!t.campo) {
        total += literales[k].size();
        continue;
      }
      valores[i].push_back(
          (t.antes + valorXml(datos.filas[i].value(indice.value(t.texto.toLower())), t.odt) + t.despues).toUtf8());
      gasto.suma(valores[i].back().size());
      total += valores[i].back().size();
    }
  }
  gasto.suma(total);
  QByteArray cuerpo;
  cuerpo.reserve(qsizetype(total));
  cuerpo += cabeza;
  for (size_t i = 0; i < datos.filas.size(); ++i) {
    if (i > 0) cuerpo += salto;
    size_t v = 0;
    for (size_t k = 0; k < c.trozos.size(); ++k) cuerpo += c.trozos[k].campo ? valores[i][v++] : literales[k];
  }
  cuerpo += pie;
  m.entradas[size_t(m.principal)].datos = std::move(cuerpo);
  valores.clear();

  QDir().mkpath(QFileInfo(salida).absolutePath());
  qint64 empaquetado = 0;
  for (const Entrada& x : m.entradas) empaquetado += x.datos.size() + x.nombre.size() + 128;
  gasto.suma(2 * empaquetado);  // the package, deflated or stored, and its copy read back
  const QByteArray paquete = escribeZip(salida, m.entradas);
  // Whole or not at all: a stopped write leaves only a private file the next
  // one of that name removes.
  try {
    ficheros::EscribeEntero(salida, paquete, compruebaZip);
  } catch (const ficheros::Error& e) {
    falla(e.texto());
  }
}

QString RutaSalida(const QString& modelo) {
  return paths::local(u("c:\\tornalw\\fusion.") + (TipoModelo(modelo).isEmpty() ? u("odt") : TipoModelo(modelo)));
}

bool ModeloAdmitido(const QString& modelo) {
  if (QFileInfo(modelo).suffix().compare(u("doc"), Qt::CaseInsensitive) == 0) {
    seam::message(u("El modelo ") + modelo + u(" es un documento .doc: guárdelo como .docx o .odt y cárguelo de nuevo."),
                  kInformacion, MMain::TituloAplicacion);
    return false;
  }
  if (TipoModelo(modelo).isEmpty()) {
    seam::message(u("El modelo debe ser un documento .odt o .docx: ") + modelo, kInformacion, MMain::TituloAplicacion);
    return false;
  }
  return true;
}

bool CombinaCorrespondencia(const QString& modelo, const DatosCombinacion& datos) {
  if (!ModeloAdmitido(modelo)) return false;
  const QString salida = RutaSalida(modelo);
  try {
    CombinaDocumento(modelo, datos, salida);
  } catch (const TorRCom::Error& e) {
    seam::message(u("No se ha podido realizar la combinación.") + "\r\n" + e.description(), kInformacion,
                  MMain::TituloAplicacion);
    return false;
  }
  if (!Mutilidades::AbreDocumento(salida))
    seam::message(u("Las cartas están en ") + salida + u(", pero no se han podido abrir."), kInformacion,
                  MMain::TituloAplicacion);
  return true;
}

bool AbrePlantillaWord(const QString& modelo, const QStringList& columnas) {
  if (!ModeloAdmitido(modelo)) return false;
  if (!Mutilidades::AbreDocumento(modelo)) {
    seam::message(u("No se ha podido abrir el documento ") + modelo, kInformacion, MMain::TituloAplicacion);
    return false;
  }
  seam::message(u("Campos de combinación disponibles:") + "\r\n" + columnas.join(u(", ")), kInformacion,
                MMain::TituloAplicacion);
  return true;
}

QUrl DireccionCorreo(const QStringList& correos) {
  QStringList l;
  for (const QString& c : correos) l << c.trimmed();
  QUrl url;
  url.setScheme(u("mailto"));
  url.setQuery(u("bcc=") + QString::fromUtf8(QUrl::toPercentEncoding(l.join(';'), "@;")));
  return url;
}

bool ListaEmails(const QStringList& correos) {
  return Mutilidades::AbreDocumento(DireccionCorreo(correos).toString(QUrl::FullyEncoded));
}

}  // namespace ModWord
