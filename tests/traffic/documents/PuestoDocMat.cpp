// A workstation of the registration document's two-workstation test.
// Arguments: <connection to "empresas"> <connection to the company> <folder>
//   <case file> <plate> <client>: loads the registration document of that
//   case file as new, prints "listo", waits for <folder>/sigue and saves it;
//   prints 1 when saved, 0 when refused. Questions get their default answer
//   (the print question No); messages go to stderr.

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "traffic/documents/DocMatLogica.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 7) return 2;
  seam::setPresenter([](const seam::Request& r) {
    std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
    if (r.style & 4) return seam::Answer{seam::No};
    return seam::unattendedAnswer(r);
  });
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    frmDocMatLogica l(MMain::ConexionBDEmpresa(), MMain::ConexionPrincipal());
    l.Expediente = a[4].toInt();
    l.Matricula = a[5];
    l.CodCli = a[6].toInt();
    if (!l.Carga(QDate(2021, 3, 10))) return 3;
    l.pon("Mat_Jef", QStringLiteral("OURENSE"));
    l.pon("Mat_Tasa", QStringLiteral("T") + QString::number(QCoreApplication::applicationPid()));
    l.CompruebaTasa = [](const QString& t) { return t; };
    std::printf("listo\n");
    std::fflush(stdout);
    while (!QFile::exists(a[3] + "/sigue")) QThread::msleep(20);
    std::printf("%s\n", l.Grabar() ? "1" : "0");
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
