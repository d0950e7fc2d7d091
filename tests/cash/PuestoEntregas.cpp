// A workstation of the numbering test: adds `veces` payments on account of
// one client on the open company and prints every number it got.
// Arguments: <connection to "empresas"> <connection to the company> <client> <times>

#include "cash/Entregas.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    const int veces = a[4].toInt();
    for (int i = 0; i < veces; ++i) {
      Entregas::Entrega e;
      e.Cli = a[3].toInt();
      e.Importe = 1;
      e.Fecha = QDate(2021, 3, 1);
      e.ET = "E";
      std::printf("%d\n", Entregas::Inserta(MMain::ConexionBDEmpresa(), e));
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
