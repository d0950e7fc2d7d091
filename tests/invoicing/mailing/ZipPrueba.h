#pragma once
// Zip archives for the mailing tests, through libarchive: the entries of a
// file in their order (name, bytes, stored or compressed), a model document
// written from its entries, and the cells of a workbook's sheet.

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QXmlStreamReader>
#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <vector>

namespace zip_prueba {

struct Entrada {
  QString nombre;
  QByteArray datos;
};

inline std::vector<Entrada> Lee(const QString& ruta) {
  std::vector<Entrada> r;
  std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), &archive_read_free);
  archive_read_support_format_zip(a.get());
  if (archive_read_open_filename(a.get(), QFile::encodeName(ruta).constData(), 65536) != ARCHIVE_OK) return r;
  archive_entry* e = nullptr;
  while (archive_read_next_header(a.get(), &e) == ARCHIVE_OK) {
    Entrada x{QString::fromUtf8(archive_entry_pathname(e)), {}};
    char buf[8192];
    la_ssize_t n;
    while ((n = archive_read_data(a.get(), buf, sizeof buf)) > 0) x.datos.append(buf, int(n));
    r.push_back(x);
  }
  return r;
}

inline QByteArray Entrada_(const QString& ruta, const QString& nombre) {
  for (const Entrada& e : Lee(ruta))
    if (e.nombre == nombre) return e.datos;
  return {};
}

// The compression method of the archive's first entry (0 stored, 8 deflated)
// and its name, read from the local header.
inline std::pair<int, QString> Primera(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return {-1, {}};
  const QByteArray h = f.read(30 + 64);
  if (h.size() < 30 || !h.startsWith("PK\x03\x04")) return {-1, {}};
  auto le16 = [&](int i) { return int(uchar(h[i])) | int(uchar(h[i + 1])) << 8; };
  return {le16(8), QString::fromUtf8(h.mid(30, le16(26)))};
}

inline void Escribe(const QString& ruta, const std::vector<Entrada>& entradas) {
  std::unique_ptr<archive, decltype(&archive_write_free)> a(archive_write_new(), &archive_write_free);
  archive_write_set_format_zip(a.get());
  archive_write_open_filename(a.get(), QFile::encodeName(ruta).constData());
  for (const Entrada& x : entradas) {
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> e(archive_entry_new(), &archive_entry_free);
    archive_entry_set_pathname(e.get(), x.nombre.toUtf8().constData());
    archive_entry_set_size(e.get(), x.datos.size());
    archive_entry_set_filetype(e.get(), AE_IFREG);
    archive_entry_set_perm(e.get(), 0644);
    archive_write_header(a.get(), e.get());
    archive_write_data(a.get(), x.datos.constData(), size_t(x.datos.size()));
  }
  archive_write_close(a.get());
}

// The cells of a sheet ("xl/worksheets/sheet1.xml") by reference, shared
// strings resolved.
inline QMap<QString, QString> Celdas(const QString& libro, int hoja = 1) {
  QStringList compartidas;
  {
    QXmlStreamReader x(Entrada_(libro, "xl/sharedStrings.xml"));
    QString actual;
    bool dentro = false;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"si") dentro = true, actual.clear();
      else if (x.isStartElement() && x.name() == u"t" && dentro) actual += x.readElementText();
      else if (x.isEndElement() && x.name() == u"si") dentro = false, compartidas << actual;
    }
  }
  QMap<QString, QString> r;
  QXmlStreamReader x(Entrada_(libro, QString("xl/worksheets/sheet%1.xml").arg(hoja)));
  QString ref, tipo;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == u"c") {
      ref = x.attributes().value("r").toString();
      tipo = x.attributes().value("t").toString();
      r[ref] = QString();
    } else if (x.isStartElement() && x.name() == u"v") {
      QString v = x.readElementText();
      r[ref] = tipo == "s" ? compartidas.value(v.toInt()) : v;
    }
  }
  return r;
}

}  // namespace zip_prueba
