// A workstation of the two-workstation mandate test.
// Arguments: <connection to "empresas"> <connection to the company> <folder>
//            <program folder> <workstation> <model> <first case> <last case>
//            [commit|colocando]
// Once <folder>/sigue exists it produces the model's mandates of the range
// with its own maker folder (<folder>/<workstation>) and prints the path of
// its FDF file. With a step it prints "parado" and waits to be killed:
// "commit" just before the commit that records the form and its data file,
// "colocando" after the form took its name, just before the data file does.

#include "db/StatementObserver.h"
#include "ui/controls/ListasElegidas.h"
#include "files/FicheroSaliente.h"
#include "foundation/Estado.h"
#include "mandates/DocMandato.h"
#include "mandates/MandatoPdf.h"
#include "output/Fdf.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The wheel turns only a list the user chose.
  ui::ListasSoloPorEleccion();
  const QStringList a = app.arguments();
  if (a.size() < 9) return 2;
  seam::setPresenter([](const seam::Request& r) {
    std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
    return seam::unattendedAnswer(r);
  });
  ModRutPdf::AbreDocumento() = [](const QString&) {};
  const QString carpeta = a[3];
  try {
    paths::setRoot(carpeta + "/" + a[5]);
    QDir().mkpath(carpeta + "/" + a[5] + "/tornalw");
    MMain::CodEmpresa = 7;
    MMain::TipoExpediente = "G";
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::RutaPrograma = a[4];
    MMain::NomEquipoLimpio = a[5];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    const QString paso = a.value(9);
    const auto para = [] {
      std::printf("parado\n");
      std::fflush(stdout);
      // sleep-is-time: parked where it stopped until the test kills it
      for (;;) QThread::sleep(1);
    };
    auto veces = std::make_shared<int>(0);
    // The production's unit commits first; the second commit records the files.
    if (paso == "commit")
      db::setStatementObserver(
          [para, veces](const QString&, const QString& sql, const db::Params&) {
            if (sql == "COMMIT" && ++*veces == 2) para();
          },
          true);
    // Between the form's placement and its data file's (every file the
    // program writes is placed, the settings and each page's copy among them:
    // the run's own are its form and data file in the workstation's folder).
    if (paso == "colocando")
      ficheros::PonAntesDeColocar([para, veces](const QString& destino) {
        if (destino.contains(QStringLiteral("/tornalw/Mandato")) && ++*veces == 2) para();
      });
    while (!QFile::exists(carpeta + "/sigue")) QThread::msleep(20);
    mandatos::DocMandato d;
    if (!d.Carga()) return 1;
    d.CambiaModelo(d.p.modelos.indexOf(a[6]));
    d.p.txtExpeIni = a[7];
    d.p.txtExpeFin = a[8];
    d.p.txtFecIni = d.p.txtFecFin = QDate();  // any start date
    if (!d.ImprimeMandato(false)) return 1;
    std::printf("%s\n", MandatoPdf::Salida("Mandato", a[6], ".fdf").toUtf8().constData());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
