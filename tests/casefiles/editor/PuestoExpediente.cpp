// A workstation of the two-workstation store test: stores `veces` new case
// files, each typed with the same number, through the case-file editor and
// prints the number each was stored under.
// Arguments: <connection to the company> <folder> <number typed> <times> [<connection to "empresas">]
// It starts once <folder>/sigue exists.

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
  QString errores;
  // The taken number's notice is expected; anything else is a failure.
  seam::setPresenter([&errores](const seam::Request& r) {
    if ((r.style & 0x70) != 64) errores += r.text + r.errorDescription + "\n";
    return seam::Answer{};
  });
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresa = a[1];
    MMain::ConexionBDEmpresa().open(a[1]);
    // The shared catalog, which the lines' totals read (the series' kind).
    if (a.size() > 5) {
      MMain::ConexionEmpresas = a[5];
      MMain::ConexionPrincipal().open(a[5]);
    }
    while (!QFile::exists(a[2] + "/sigue")) QThread::msleep(5);
    vista_prueba::VistaPrueba v;
    casefiles::EditorExpediente e(v, casefiles::VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
    for (int i = 0; i < a[4].toInt(); ++i) {
      e.LimpiaPantalla();
      v.pantalla = e.P();
      auto& p = v.pantalla;
      p.txtExpediente = a[3];
      p.txtCodCli = p.txtCliCobro = "20";
      p.Txtagente = "30";
      p.txtTipo = "5";
      p.txtMatricula = "1234ABC";
      p.txtFacAgr = "N";
      p.txtCAviso = "0";
      p.txtFInicio = QDate(2021, 3, 1);
      e.ExpedienteNuevo = true;
      if (!e.GrabaCabecera(false) || !errores.isEmpty()) {
        std::fprintf(stderr, "no grabado: %s\n", qPrintable(errores));
        return 1;
      }
      std::printf("%s\n", qPrintable(v.pantalla.txtExpediente));
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
