// A workstation of the outlays test: fills its outlay table `veces` times
// with the outlays of one invoice and checks, after each fill, that the table
// holds only that invoice's lines; prints the rows of each run.
// Arguments: <connection to "empresas"> <connection to the company>
//            <computer name> <invoice> <times>

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/listings/ListadosFacturasLogica.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::CodEmpresa = 7;
    MMain::NomEquipoLimpio = a[3];
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    listados::FrmlsupFacLogica l;
    for (int i = 0, n = a[5].toInt(); i < n; ++i) {
      l.Txtfac = {a[4], a[4]};
      if (!l.LlenaSuplidos()) return 3;
      auto rs = MMain::ConexionBDEmpresa().query(
          "SELECT COUNT(*), SUM(CASE WHEN Fac_cod = ? THEN 0 ELSE 1 END) FROM " + l.Tabla(), {a[4].toInt()});
      if (rs->value(1).toInt() != 0) {
        std::fprintf(stderr, "rows of another invoice\n");
        return 4;
      }
      std::printf("%d\n", rs->value(0).toInt());
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
