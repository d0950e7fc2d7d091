#pragma once
// The words a PDF shows, with their boxes in points and their page, as
// pdftotext -bbox reads them: what the printed page shows, not the values
// behind it.

#include <QProcess>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <vector>

namespace pdf_prueba {

struct Palabra {
  QString texto;
  QRectF caja;  // points
  int pagina;   // from 1
};

// `pagina`, when given, gets the size of the last page.
inline std::vector<Palabra> palabras(const QString& pdf, QSizeF* pagina = nullptr) {
  QProcess p;
  p.start("pdftotext", {"-bbox", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(60000));
  std::vector<Palabra> r;
  QXmlStreamReader x(p.readAllStandardOutput());
  int n = 0;
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement) continue;
    const auto a = x.attributes();
    if (x.name() == QLatin1String("page")) {
      ++n;
      if (pagina) *pagina = QSizeF(a.value("width").toDouble(), a.value("height").toDouble());
    } else if (x.name() == QLatin1String("word")) {
      const QRectF c(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()),
                     QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()));
      r.push_back({x.readElementText(), c, n});
    }
  }
  return r;
}

}  // namespace pdf_prueba
