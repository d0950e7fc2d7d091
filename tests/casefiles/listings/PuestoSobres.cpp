// A workstation of the two-workstation envelope test.
// Arguments: <connection to "empresas"> <connection to the company> <folder>
//            <program folder> <workstation> <case file>
// Once <folder>/sigue exists it prints the envelope of that case file with
// "SQLImSobre1.rpt" to <folder>/<workstation>.pdf: when its ImpSobre is built
// it writes <folder>/<workstation>.hecho and waits for the .hecho of every
// workstation named in <folder>/puestos before the report reads the table.
// Prints the number of rows of its ImpSobre.

#include "casefiles/listings/frmlSobExpLogica.h"
#include "ui/controls/ListasElegidas.h"
#include "foundation/Estado.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"
#include "support/ProgramaPuesto.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The wheel turns only a list the user chose.
  ui::ListasSoloPorEleccion();
  const QStringList a = app.arguments();
  if (a.size() < 7) return 2;
  seam::setPresenter([](const seam::Request& r) {
    std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
    return seam::unattendedAnswer(r);
  });
  const QString carpeta = a[3], puesto = a[5];
  try {
    puesto_prueba::AbreEmpresa(a[1], a[2]);
    MMain::TipoExpediente = "G";
    MMain::RutaPrograma = a[4];
    MMain::NomEquipoLimpio = puesto;
    MICrystal::Ganchos().DialogoImpresion = [&](QPrinter& p, QWidget*) {
      QFile(carpeta + "/" + puesto + ".hecho").open(QIODevice::WriteOnly);
      QFile lista(carpeta + "/puestos");
      lista.open(QIODevice::ReadOnly);
      for (const QByteArray& otro : lista.readAll().split(' '))
        if (!otro.trimmed().isEmpty()) puesto_prueba::Espera(carpeta + "/" + QString::fromUtf8(otro.trimmed()) + ".hecho");
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(carpeta + "/" + puesto + ".pdf");
      return true;
    };
    puesto_prueba::Espera(carpeta + "/sigue");
    const std::int32_t n = a[6].toInt();
    if (!casefiles::sobres::ImprimeSobre(n, n, QStringLiteral("SQLImSobre1.rpt"), false, QString())) return 1;
    std::printf("%d\n", MMain::ConexionBDEmpresa()
                            .query("SELECT COUNT(*) FROM " + casefiles::sobres::TablaImpSobre())
                            ->value(0)
                            .toInt());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
