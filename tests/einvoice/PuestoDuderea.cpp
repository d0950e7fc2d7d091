// A workstation of the concurrency test: generates the electronic invoices
// of a number range of one company `veces` times, as the generation window
// does, and prints after each run how many files it wrote; its messages go
// to the standard error.
// Arguments: <connection to "empresas"> <connection to the company>
//            <connection to "Rakoval"> <connection to "comun"> <computer name>
//            <data folder> <first invoice> <last invoice> <times>

#include "db/Database.h"
#include "einvoice/FrmGDudereaELogica.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 10) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::CodEmpresa = 1;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionRakoval = a[3];
    MMain::ConexionCOMUN = a[4];
    MMain::NomEquipo = MMain::NomEquipoLimpio = a[5];
    MMain::RutaInf = a[6];
    MMain::ControlTasas = QStringLiteral("N");
    MMain::DudereaDebito = QStringLiteral("S");
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    // The messages go to the standard error, where the tests read them.
    seam::setPresenter([](const seam::Request& r) {
      std::fprintf(stderr, "MSG %s\n", qPrintable(r.text));
      return seam::Answer{};
    });
    for (int i = 0, n = a[9].toInt(); i < n; ++i) {
      FrmGDudereaELogica l;
      l.ImprimeSql("F", 4, 0, a[7], a[8], "A", "01/01/2021", "31/12/2021", "0", "", "", true);
      const auto rs = MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM TblCtbl WHERE Usuario = ?", {a[5]});
      std::printf("%d\n", rs->value(0).toInt());
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
