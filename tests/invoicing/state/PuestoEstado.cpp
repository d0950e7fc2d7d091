// A second workstation of the collection-state tests: marks one paid invoice
// of the open company as returned ("T") and prints the answer.
// Arguments: <connection to "empresas"> <connection to the company> <series> <year> <number>

#include "foundation/Estado.h"
#include "invoicing/state/FrmctrfacLogica.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    seam::setPresenter([](const seam::Request& r) {
      std::printf("MSG %s\n", qPrintable(r.text));
      return seam::Answer{};
    });
    const Ctrfac::ClaveFactura clave{a[5].toInt(), a[3], std::int16_t(a[4].toInt())};
    std::printf("RESULT %d\n", int(Ctrfac::CambiaEstado({clave, QStringLiteral("PAGADA"), 0}, QStringLiteral("T"))));
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
