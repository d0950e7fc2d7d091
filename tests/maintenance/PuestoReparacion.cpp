// A workstation running a repair that does not yield for a while:
//   PuestoReparacion <connection to company 7> <connection to "empresas"> <seconds> <refresh> <lifetime> [nombrada]
// as workstation PCREPARA, with the guard's periods set to <refresh> and
// <lifetime> seconds, runs option 4 of the repair utilities; before its first
// row (inside the repair's unit of work) it prints 1 and keeps its main
// thread busy, without events, for <seconds>. At the end it prints 0 when the
// repair was done. "nombrada": its instance is named, not claimed, as a
// program of another computer (or of another system user) looks from here,
// so only its row's refresh tells that it lives.

#include "db/Database.h"
#include "db/WorkTable.h"
#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"
#include "maintenance/Reparaciones.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  MMain::NomEquipoLimpio = QStringLiteral("PCREPARA");
  if (a.last() == QLatin1String("nombrada"))
    db::setWorkTableInstance(QStringLiteral("OTRO"));
  else
    db::claimWorkTableInstance(MMain::NomEquipoLimpio, QStringLiteral("PRUEBA"));
  MMain::CodEmpresa = 7;
  MMain::ConexionEmpresa = a[1];
  MMain::ConexionEmpresas = a[2];
  GuardaMantenimiento::PlazosEnUso() = {a[4].toInt(), a[5].toInt()};
  seam::setPresenter([](const seam::Request&) { return seam::Answer{}; });
  try {
    db::Connection empresa(a[1]), empresas(a[2]);
    frmUtilesLogica l(empresa, empresas);
    const int segundos = a[3].toInt();
    l.AntesDeFila = [segundos](int fila) {
      if (fila != 1) return;
      std::printf("1\n");
      std::fflush(stdout);
      std::this_thread::sleep_for(std::chrono::seconds(segundos));
    };
    const bool hecho = l.Ejecuta(4) == frmUtilesLogica::Resultado::Hecho;
    GuardaMantenimiento::QuitaPuesto(empresas);
    std::printf("%d\n", hecho ? 0 : 1);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
    return 3;
  }
  return 0;
}
