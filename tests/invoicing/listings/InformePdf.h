#pragma once
// Prints a listing to a PDF through the report engine, with the report
// definitions the program ships, and reads the PDF's text back (pdftotext).

#include "foundation/Estado.h"
#include "invoicing/listings/MarcoListado.h"
#include "output/MICrystal.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace listados_prueba {

class InformePdf {
 public:
  // Copies the definitions into <raiz>/TNFAC21/informes and points the
  // listings' printing at the PDF.
  InformePdf(const QString& raiz, const QStringList& informes) : pdf_(raiz + "/listado.pdf") {
    MMain::RutaPrograma = raiz + "/TNFAC21";
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    for (const QString& f : informes) {
      const QString destino = MMain::RutaPrograma + "/informes/" + f + ".json";
      QFile::remove(destino);
      EXPECT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/" + f + ".json", destino)) << f.toStdString();
    }
    listados::Imprime() = [this](const QString& tabla, const QString& informe, bool, QWidget*, const QString& orden) {
      informe_ = informe;
      QFile::remove(pdf_);
      return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, orden, true, false, {}, {}, {}, {},
                                       pdf_, false);
    };
  }
  ~InformePdf() { listados::Imprime() = nullptr; }
  QString Texto() const {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf_, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  const QString& Informe() const { return informe_; }
  const QString& Fichero() const { return pdf_; }
  // The first page kept beside the test binary as its screenshot.
  void Captura(const QString& nombre) const {
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf_,
                         QCoreApplication::applicationDirPath() + "/" + nombre});
    EXPECT_TRUE(p.waitForFinished(30000));
  }

 private:
  QString pdf_;
  QString informe_;
};

}  // namespace listados_prueba
