// A second workstation for the numbering test: invoices `veces` times in one
// series of the open company, each time taking the next number and writing
// the header under it, and prints every number it got.
// Arguments: <connection to "empresas"> <connection to the company> <company>
//            <series> <times>

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/routines/RutComu.h"
#include "support/ProgramaPuesto.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  try {
    puesto_prueba::AbreEmpresa(a[1], a[2], a[3].toInt());
    const int veces = a[5].toInt();
    for (int i = 0; i < veces; ++i) {
      const std::int32_t n = RutComu::NumeraYGraba(a[4], [&](std::int32_t numero) {
        RutComu::InsertaCabeceraDuderea(numero, a[4], 1, QDate(2021, 3, 1), QVariant(), 0, 1, {}, QString(),
                                        QString(), QVariant(), QVariant());
        // A little time between taking the number and ending the unit, as a
        // window's work would take.
        // sleep-is-time: the work a window does inside the unit
        QThread::msleep(2);
      });
      std::printf("%d\n", n);
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
