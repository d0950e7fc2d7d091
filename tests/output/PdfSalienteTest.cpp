// A PDF export is written under a private name and takes its final name only
// once whole: stopped before that, the final name keeps what it had (here a
// previous export) and the private file stays, unheld, for the next export,
// which removes it and places its own.
#include "output/InformePrueba.h"
#include "files/FicheroSaliente.h"
#include "reports/Report.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray lee(const QString& f) {
  QFile q(f);
  return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
}

TEST(PdfSaliente, AnExportStoppedBeforeItsNameLeavesThePreviousFile) {
  QTemporaryDir d;
  const QString pdf = d.filePath("listado.pdf");
  auto r = informe_prueba::informe(
      R"j({"detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "{T}"}]}})j",
      informe_prueba::filas({"T"}, {{"uno"}, {"dos"}}));
  r->toPdf(pdf);
  const QByteArray anterior = lee(pdf);
  ASSERT_TRUE(anterior.startsWith("%PDF"));
  EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"listado.pdf"});

  ficheros::PonAntesDeColocar([](const QString&) { throw ficheros::Error(ficheros::Error::Causa::Sistema, "parado"); });
  EXPECT_THROW(r->toPdf(pdf), reports::ReportError);
  ficheros::PonAntesDeColocar({});
  EXPECT_EQ(lee(pdf), anterior);
  EXPECT_EQ(ficheros::RestosDe(pdf).size(), 1u);

  QFile::remove(pdf);
  ficheros::PonAntesDeColocar([](const QString&) { throw ficheros::Error(ficheros::Error::Causa::Sistema, "parado"); });
  EXPECT_THROW(r->toPdf(pdf), reports::ReportError);
  ficheros::PonAntesDeColocar({});
  EXPECT_FALSE(QFile::exists(pdf));  // nothing truncated under the final name

  r->toPdf(pdf);
  EXPECT_TRUE(lee(pdf).startsWith("%PDF"));
  EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"listado.pdf"});
}

}  // namespace
