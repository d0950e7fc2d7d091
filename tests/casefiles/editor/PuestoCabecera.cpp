// A workstation of the stale-header test: opens case file 100 in the classic
// window, starts a header modification and writes <folder>/cargado; once
// <folder>/sigue exists it types the description given and saves the header.
// It prints "grabado", or "rechazado" and the message shown.
// Arguments: <connection to the company> <folder> <description> [<connection to "empresas">]

#include "VistaPrueba.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 4) return 2;
  QString mensajes;
  seam::setPresenter([&mensajes](const seam::Request& r) {
    mensajes += r.text;
    return seam::Answer{};
  });
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresa = a[1];
    MMain::ConexionBDEmpresa().open(a[1]);
    if (a.size() > 4) {
      MMain::ConexionEmpresas = a[4];
      MMain::ConexionPrincipal().open(a[4]);
    }
    vista_prueba::VistaPrueba v;
    casefiles::EditorExpediente e(v, casefiles::VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
    e.Colocate(100);
    e.ModificaCabecera();
    QFile(a[2] + "/cargado").open(QIODevice::WriteOnly);
    while (!QFile::exists(a[2] + "/sigue")) QThread::msleep(5);
    v.pantalla.txtExpDes = a[3];
    if (e.GuardaCabecera())
      std::printf("grabado\n");
    else
      std::printf("rechazado\n%s\n", qPrintable(mensajes));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
