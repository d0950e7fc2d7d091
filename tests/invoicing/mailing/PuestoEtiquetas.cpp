// A workstation of the label test: fills its label table `veces` times with
// the labels of one client and checks, after each fill, that the table holds
// only that client's labels; prints the rows of each run.
// Arguments: <connection to "empresas"> <connection to the company>
//            <computer name> <client> <times>

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/listings/MarcoListado.h"
#include "invoicing/mailing/FrmetiLogica.h"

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
    // Nothing is printed: each run reads its table back instead.
    listados::Imprime() = [](const QString&, const QString&, bool, QWidget*, const QString&) { return true; };
    etiquetas::FrmetiLogica l(QDate(2021, 1, 5));
    for (int i = 0, n = a[5].toInt(); i < n; ++i) {
      l.P().cli0 = l.P().cli1 = a[4];
      l.P().chkEtiRep = true;
      l.P().nEti = 2;
      l.ImprimeEtiquetas(true);
      auto rs = MMain::ConexionBDEmpresa().query(
          "SELECT COUNT(*), SUM(CASE WHEN CodCli = ? THEN 0 ELSE 1 END) FROM " + l.Tabla(), {a[4].toInt()});
      if (rs->value(1).toInt() != 0) {
        std::fprintf(stderr, "labels of another client\n");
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
