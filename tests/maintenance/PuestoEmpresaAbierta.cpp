// A workstation that keeps a company open while a maintenance test runs:
//   PuestoEmpresaAbierta <connection to "empresas"> <workstation> <company> <hold file>
// registers its opening of the company, prints 1 (0 when refused), and keeps
// it open until the hold file exists, then closes as a program does.
//   PuestoEmpresaAbierta <connection to a company> ejecuta <statement>
// another workstation writing the company's data: runs the statement in its
// own unit of work and prints 1.

#include "db/Database.h"
#include "db/WorkTable.h"
#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"
#include "process/Identidad.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() == 4 && a[2] == QLatin1String("ejecuta")) {
    try {
      db::Connection c(a[1]);
      db::Transaction t(c);
      c.execute(a[3]);
      t.commit();
      std::printf("1\n");
      return 0;
    } catch (const db::Error& e) {
      std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
      return 3;
    }
  }
  if (a.size() < 5) return 2;
  MMain::NomEquipoLimpio = a[2];
  db::claimWorkTableInstance(MMain::NomEquipoLimpio, QStringLiteral("PUESTO"));
  // This computer, shown by the name the test gives it.
  identidad::PonEquipo(identidad::IdEquipo(), MMain::NomEquipoLimpio);
  try {
    db::Connection c(a[1]);
    std::printf("%d\n", GuardaMantenimiento::RegistraApertura(c, a[3].toInt()) ? 1 : 0);
    std::fflush(stdout);
    while (!QFile::exists(a[4])) QThread::msleep(20);
    GuardaMantenimiento::QuitaPuesto(c);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
    return 3;
  }
  return 0;
}
