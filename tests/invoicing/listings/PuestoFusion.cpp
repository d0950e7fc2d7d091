// A workstation of the mail-merge test: prepares the returned invoices of one
// month `veces` times and checks, after each run, that its table holds only
// the client of that month; prints the rows of each run.
// Arguments: <connection to "empresas"> <connection to the company>
//            <computer name> <month, also the client> <times>

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/listings/ProgramasLogica.h"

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
    listados::Frmcombinar() = [](const QString&, const QString&) {};
    const int mes = a[4].toInt();
    listados::frmCombFactLogica l;
    for (int i = 0, n = a[5].toInt(); i < n; ++i) {
      l.txtFInicio = QDate(2021, mes, 1);
      l.txtFFin = QDate(2021, mes, 28);
      if (!l.Combinar()) return 3;
      auto rs = MMain::ConexionBDEmpresa().query(
          "SELECT COUNT(*), SUM(CASE WHEN Cod = ? THEN 0 ELSE 1 END) FROM " + listados::TablaFusion(), {mes});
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
