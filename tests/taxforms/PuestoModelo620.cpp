// A workstation of the form 620 two-workstation test on one office.
// Arguments: <xml|imp|casillas> <connection to "empresas"> <connection to the company>
//            <folder> <connection to "comun"> [espera|commit|colocando]
// Once <folder>/sigue exists it writes the platform file (xml), the text
// file (imp) or the box file (casillas) of the marked transfers of case files 1 to 999999999 presented
// on 05/03/2021 into <folder>/salida (the clock fixed at 05/03/2021 14:30:12,
// the developer's tax number from <folder>/IniTor.ini); prints the file's
// name, or "fallido". With "espera" it prints "seleccionado" once it has read
// its selection and goes on only once <folder>/sigue2 exists; with
// "colocando" it prints "parado" after its commit, just before the file takes
// its name, and waits there to be killed; with "commit" it does so just
// before its commit. Messages go to stderr.

#include "db/StatementObserver.h"
#include "ui/controls/ListasElegidas.h"
#include "files/FicheroSaliente.h"
#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "seam/MessageSeam.h"
#include "taxforms/Mod620Ficheros.h"
#include "traffic/platform/MExpGest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The wheel turns only a list the user chose.
  ui::ListasSoloPorEleccion();
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  seam::setPresenter([](const seam::Request& r) {
    std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
    return seam::unattendedAnswer(r);
  });
  const QString carpeta = a[4];
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[2];
    MMain::ConexionEmpresa = a[3];
    MMain::ConexionCOMUN = a[5];
    MMain::ConexionPrincipal().open(a[2]);
    MMain::ConexionBDEmpresa().open(a[3]);
    const QDate dia(2021, 3, 5);
    MExpGest::PonReloj([dia] { return QDateTime(dia, QTime(14, 30, 12)); });
    MExpGest::PonFicheroAjustes(carpeta + "/IniTor.ini");
    const auto para = [] {
      std::printf("parado\n");
      std::fflush(stdout);
      // sleep-is-time: parked where it stopped until the test kills it
      for (;;) QThread::sleep(1);
    };
    // Only the run's own file in its folder: every file the program writes is
    // placed (its settings among them).
    if (a.value(6) == "colocando")
      ficheros::PonAntesDeColocar([para, salida = carpeta + "/salida/"](const QString& destino) {
        if (destino.startsWith(salida)) para();
      });
    if (a.value(6) == "commit")
      db::setStatementObserver(
          [para](const QString&, const QString& sql, const db::Params&) {
            if (sql == "COMMIT") para();
          },
          true);
    std::printf("listo\n");
    std::fflush(stdout);
    while (!QFile::exists(carpeta + "/sigue")) QThread::msleep(5);
    const Mod620::Consulta c = Mod620::SeleccionaTransferencias(1, 999999999, dia, dia, false);
    auto sel = MMain::ConexionBDEmpresa().query(c.sql + " ORDER BY expedien.Exp_num", c.parametros);
    if (a.value(6) == "espera") {
      std::printf("seleccionado\n");
      std::fflush(stdout);
      while (!QFile::exists(carpeta + "/sigue2")) QThread::msleep(5);
    }
    const QString salida = carpeta + "/salida";
    const QString ruta = a[1] == "xml"
                             ? Mod620::GeneraXmlPlataforma(*sel, {}, "33333333P", "GESTOR", "123", "36", "VIGO", salida)
                         : a[1] == "casillas" ? Mod620::GeneraFicheroCasillas(*sel, salida)
                                              : Mod620::GeneraFicheroImp(*sel, "33333333P", salida);
    std::printf("%s\n", (ruta.isEmpty() ? QStringLiteral("fallido") : QFileInfo(ruta).fileName()).toUtf8().constData());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
