// A workstation of the listing test: fills its issued-invoice table `veces`
// times with the invoices of one client and checks, after each fill, that
// the table holds only that client's invoices; prints the rows of each run.
// Arguments: <connection to "empresas"> <connection to the company>
//            <computer name> <client> <times> [user: a program of that user
//            started on that computer]

#include "db/Database.h"
#include "db/WorkTable.h"
#include "foundation/Estado.h"
#include "invoicing/listings/FrmlemiLogica.h"
#include "startup/MMain.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::CodEmpresa = 7;
    if (a.size() > 6)
      MMain::IdentificaPuesto(a[3], a[6]);
    else
      MMain::NomEquipoLimpio = a[3];
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    listados::FrmlemiLogica l(QDate(2021, 1, 5));
    for (int i = 0, n = a[5].toInt(); i < n; ++i) {
      l.P().r.cli = {a[4], a[4]};
      if (l.ImprimeListado(true, true) != listados::FrmlemiLogica::Resultado::Tabla) return 3;
      auto rs = MMain::ConexionBDEmpresa().query("SELECT COUNT(*), SUM(CASE WHEN Cli_Nif = ? THEN 0 ELSE 1 END) FROM " +
                                                     l.Tabla(),
                                                 {QString("%1X").arg(a[4].toInt(), 8, 10, QChar('0'))});
      if (rs->value(1).toInt() != 0) {
        std::fprintf(stderr, "rows of another client\n");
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
