// The writers of the output area on a disk of 3 MB with 64 KB left: a text file (lists,
// receipt formats, invoice text forms), a PDF form's data file and a
// listing's PDF export each fail with a Spanish message naming the file and
// saying the disk is full; the program goes on, the file that was under the
// name before stays as it was and opens in its reader, and nothing else is
// left on the disk.
#include "output/Fdf.h"
#include "output/InformePrueba.h"
#include "output/TextoPlano.h"
#include "reports/Report.h"
#include "support/DiscoPequeno.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>

#include <functional>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool abrePdf(const QString& ruta) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.setAttemptRecovery(false);
    pdf.processFile(QFile::encodeName(ruta).constData());
    return !pdf.getAllPages().empty() && !pdf.anyWarnings();
  } catch (const std::exception&) {
    return false;
  }
}

std::unique_ptr<reports::Report> listado(int lineas) {
  std::vector<std::vector<QVariant>> filas;
  for (int i = 0; i < lineas; ++i) filas.push_back({u("línea %1 del listado de vehículos y sus trámites").arg(i)});
  return informe_prueba::informe(
      R"j({"detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 160, "height": 5, "text": "{T}"}]}})j",
      informe_prueba::filas({"T"}, filas));
}

TEST(DiscoLleno, EachWriterSaysTheDiskIsFullAndLeavesThePreviousFile) {
  struct Caso {
    const char* nombre;
    const char* fichero;
    std::function<void(const QString&)> escribe;  // throws what the writer throws
    std::function<bool(const QString&)> seLee;    // the previous file, read by its reader
  };
  const auto texto = [](const QString& r) { return lee(r).startsWith("anterior"); };
  const Caso casos[] = {
      {"a text file", "lista.txt",
       [](const QString& r) { TextoPlano::EscribeBytes(r, QByteArray(5 * 1024 * 1024, 'x')); }, texto},
      {"a PDF form's data", "datos.fdf",
       [](const QString& r) {
         ActBD::AbrirFdf(r);
         for (int i = 0; i < 20000; ++i) ActBD::EscribirCampoFdf(u("campo%1").arg(i), u("valor del campo %1").arg(i));
         ModRutPdf::CierreFdf(u("solicitud.pdf"));
       },
       texto},
      {"a listing's PDF export", "listado.pdf", [](const QString& r) { listado(6000)->toPdf(r); }, abrePdf},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    disco_pequeno::Disco disco;
    DISCO_PEQUENO_O_SALTA(disco);
    const QString ruta = disco.ruta(u(c.fichero));
    if (QString(c.fichero).endsWith(u(".pdf")))
      listado(3)->toPdf(ruta);
    else
      TextoPlano::EscribeBytes(ruta, "anterior\r\n");
    const QByteArray antes = lee(ruta);
    ASSERT_TRUE(c.seLee(ruta));
    disco.llena(64 * 1024);
    QString mensaje;
    try {
      c.escribe(ruta);
    } catch (const reports::ReportError& e) {
      mensaje = e.text();
    } catch (const std::runtime_error& e) {
      mensaje = QString::fromUtf8(e.what());
    }
    std::printf("[ message  ] %s\n", qPrintable(mensaje));
    EXPECT_TRUE(mensaje.contains(u("«") + ruta + u("»"))) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(u("el disco «") + disco.punto + u("» está lleno"))) << mensaje.toStdString();
    EXPECT_EQ(lee(ruta), antes);
    EXPECT_TRUE(c.seLee(ruta));
    QStringList quedan = QDir(disco.punto).entryList(QDir::Files | QDir::Hidden);
    quedan.removeAll(u("relleno"));
    EXPECT_EQ(quedan, QStringList{u(c.fichero)});
  }
}

}  // namespace
