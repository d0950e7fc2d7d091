// A workstation of the stale-header and notes tests, on case file 100 of the
// classic window.
// Arguments: <connection to the company> <folder> <mode> <text> [<connection to "empresas">]
// "cabecera": starts a header modification and writes <folder>/cargado; once
// <folder>/sigue exists it types the description <text> and saves the
// header, then prints "grabado", or "rechazado" and the message shown.
// "notas": once <folder>/sigue exists, twenty times loads the case file and
// saves the notes <text> and the round's number, answering Yes; prints the
// number of saves refused as changed meanwhile.

#include "VistaPrueba.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  QString mensajes;
  seam::setPresenter([&mensajes](const seam::Request& r) {
    if ((r.style & 7) == 4) return seam::Answer{seam::Yes};
    mensajes += r.text;
    return seam::Answer{};
  });
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresa = a[1];
    MMain::ConexionBDEmpresa().open(a[1]);
    if (a.size() > 5) {
      MMain::ConexionEmpresas = a[5];
      MMain::ConexionPrincipal().open(a[5]);
    }
    vista_prueba::VistaPrueba v;
    casefiles::EditorExpediente e(v, casefiles::VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
    if (a[3] == "notas") {
      while (!QFile::exists(a[2] + "/sigue")) QThread::msleep(5);
      int rechazadas = 0;
      for (int i = 0; i < 20; ++i) {
        e.Colocate(100);
        v.pantalla.Txtnotas = a[4] + " " + QString::number(i);
        mensajes.clear();
        e.GrabaNotas();
        if (mensajes == casefiles::EditorExpediente::TextoNotasModificadas("100")) ++rechazadas;
        else if (!mensajes.isEmpty()) throw std::runtime_error(mensajes.toStdString());
      }
      std::printf("%d\n", rechazadas);
      return 0;
    }
    e.Colocate(100);
    e.ModificaCabecera();
    QFile(a[2] + "/cargado").open(QIODevice::WriteOnly);
    while (!QFile::exists(a[2] + "/sigue")) QThread::msleep(5);
    v.pantalla.txtExpDes = a[4];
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
