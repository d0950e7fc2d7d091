// A workstation assigning a kept address that stops part-way:
//   PuestoDireccionFija <connection string of the server> <connection to "empresas"> <tax number> <kept address> <commits>
// runs the assignment as workstation PCKILL and, once <commits> catalogs are
// committed, prints 1 and waits to be killed; a run that ends prints 0.

#include "db/Database.h"
#include "db/WorkTable.h"
#include "foundation/Estado.h"
#include "maintenance/DireccionFija.h"
#include "process/Identidad.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  MMain::NomEquipoLimpio = QStringLiteral("PCKILL");
  // A user of its own: the instance this program leaves when it is killed is
  // never claimed by another test's program run beside it, so the test sees
  // it gone.
  db::claimWorkTableInstance(MMain::NomEquipoLimpio,
                             QStringLiteral("PRUEBA") + QString::number(QCoreApplication::applicationPid()));
  identidad::PonEquipo(identidad::IdEquipo(), MMain::NomEquipoLimpio);
  try {
    PurgaNif::Entorno e;
    e.cadena = a[1];
    e.ejercicio = 2021;
    e.catalogos = PurgaNif::CargaCatalogos(e.cadena, e.ejercicio);
    db::Connection empresas(a[2]);
    const int parada = a[5].toInt();
    int hechas = 0;
    PurgaNif::TrasConfirmar() = [&](const QString&) {
      if (++hechas < parada) return;
      std::printf("1\n");
      std::fflush(stdout);
      for (;;) QThread::sleep(1);
    };
    PurgaNif::FijaDireccion(e, empresas, a[3], a[4].toInt());
    std::printf("0\n");
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
    return 3;
  }
  return 0;
}
