// A workstation of the charges test: adds `veces` charges to client 25 of the
// open company, each under the next line number, and prints every number.
// Arguments: <connection to "empresas"> <connection to the company> <times>

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/charges/frmCarCliLogica.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 4) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    for (int i = 0, n = a[3].toInt(); i < n; ++i) {
      CarCli::Cargo c;
      c.cli = 25;
      c.con = 1;
      c.des = "HONORARIOS";
      c.importe = 10;
      c.fecha = QDate(2021, 3, 1);
      const auto lin = CarCli::GrabaCargo(c, true, "");
      if (!lin) return 3;
      std::printf("%d\n", *lin);
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
