// A PDF export is written under a private name and takes its final name only
// once whole and read back by qpdf: a placement that fails keeps what the
// final name had (here a previous export) and leaves no private file; one
// killed while it writes leaves its private file, unheld, for the next
// export, which removes it and places its own.
#include "output/InformePrueba.h"
#include "files/FicheroSaliente.h"
#include "reports/Report.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
  EXPECT_EQ(ficheros::RestosDe(pdf).size(), 0u);

  QFile::remove(pdf);
  ficheros::PonAntesDeColocar([](const QString&) { throw ficheros::Error(ficheros::Error::Causa::Sistema, "parado"); });
  EXPECT_THROW(r->toPdf(pdf), reports::ReportError);
  ficheros::PonAntesDeColocar({});
  EXPECT_FALSE(QFile::exists(pdf));  // nothing truncated under the final name

  r->toPdf(pdf);
  EXPECT_TRUE(lee(pdf).startsWith("%PDF"));
  EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"listado.pdf"});
}

// An export killed while it writes (a second process the system kills at
// half the file's size): the final name keeps the previous file, or stays
// absent; the next export removes what the killed one left.
TEST(PdfSaliente, AnExportKilledWhileWritingLeavesNothingUnderItsName) {
  QTemporaryDir d;
  const QString pdf = d.filePath("listado.pdf");
  std::vector<std::vector<QVariant>> filas;
  for (int i = 0; i < 400; ++i) filas.push_back({QStringLiteral("linea %1 del listado").arg(i)});
  auto r = informe_prueba::informe(
      R"j({"detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "{T}"}]}})j",
      informe_prueba::filas({"T"}, filas));
  r->toPdf(pdf);
  const QByteArray anterior = lee(pdf);
  ASSERT_GT(anterior.size(), 8 * 1024);
  const auto muereEscribiendo = [&] {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::signal(SIGXFSZ, SIG_DFL);
      const rlimit limite{rlim_t(anterior.size() / 2), rlim_t(anterior.size() / 2)};
      ::setrlimit(RLIMIT_FSIZE, &limite);
      try {
        r->toPdf(pdf);
      } catch (...) {
      }
      ::_exit(0);
    }
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGXFSZ) << estado;
  };
  muereEscribiendo();
  EXPECT_EQ(lee(pdf), anterior);
  ASSERT_EQ(ficheros::RestosDe(pdf).size(), 1u);
  EXPECT_GT(ficheros::RestosDe(pdf)[0].tamano, 0);

  QFile::remove(pdf);
  muereEscribiendo();
  EXPECT_FALSE(QFile::exists(pdf));

  r->toPdf(pdf);
  EXPECT_TRUE(lee(pdf).startsWith("%PDF") && lee(pdf).contains("%%EOF"));
  EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"listado.pdf"});
}

// An export not laid out beforehand paints each page as its layout finishes
// it: the page count of every page is the whole report's, the layout kept is
// the one a layout on its own gives, and an expression that fails half-way
// stops the export with its error, leaving the previous file and no private
// one.
TEST(PdfSaliente, AnExportLaidOutWhilePaintedCountsItsPagesAndStopsOnAnError) {
  QTemporaryDir d;
  const QString pdf = d.filePath("listado.pdf");
  std::vector<std::vector<QVariant>> filas;
  for (int i = 0; i < 400; ++i) filas.push_back({i, QStringLiteral("linea %1").arg(i)});
  const QByteArray definicion = R"j({"page": {"size": "100x100", "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5}},
      "pageFooter": {"height": 6, "elements": [{"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "Hoja {#page} de {#pages}"}]},
      "detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "{T} {=N > 390 ? 'tope' : 'bien'}"}]}})j";
  auto r = informe_prueba::informe(definicion, informe_prueba::filas({"N", "T"}, filas));
  r->toPdf(pdf);
  auto aparte = informe_prueba::informe(definicion, informe_prueba::filas({"N", "T"}, filas));
  const int hojas = aparte->pageCount();
  ASSERT_GT(hojas, 20);
  ASSERT_EQ(r->pageCount(), hojas);
  for (int i = 0; i < hojas; ++i) EXPECT_EQ(r->layout().pages[size_t(i)].items.size(), aparte->layout().pages[size_t(i)].items.size());
  QProcess texto;
  texto.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
  ASSERT_TRUE(texto.waitForFinished(30000));
  const QString t = QString::fromUtf8(texto.readAllStandardOutput());
  for (int i = 1; i <= hojas; ++i) EXPECT_TRUE(t.contains(QStringLiteral("Hoja %1 de %2").arg(i).arg(hojas))) << i;
  EXPECT_TRUE(t.contains("linea 399 tope"));
  const QByteArray anterior = lee(pdf);

  auto falla = informe_prueba::informe(
      QByteArray(definicion).replace("'tope'", "noHay(N)"), informe_prueba::filas({"N", "T"}, filas));
  try {
    falla->toPdf(pdf);
    ADD_FAILURE() << "no error";
  } catch (const reports::ReportError& e) {
    EXPECT_TRUE(e.text().contains("noHay")) << e.text().toStdString();
  }
  EXPECT_EQ(lee(pdf), anterior);
  EXPECT_TRUE(ficheros::RestosDe(pdf).empty());
}

}  // namespace
