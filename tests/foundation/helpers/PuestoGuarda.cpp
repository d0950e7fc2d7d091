// A workstation of the maintenance guard's tests, on catalog "empresas" of
// the test's server:
//   PuestoGuarda <connection string> <workstation> abre <company>
//     opens a company: prints 1 when it may, else 0 and the workstations in
//     the way on the next line.
//   PuestoGuarda <connection string> <workstation> toma <scope> <go file> <hold file>
//     waits for the go file, asks for the guard (a company number, or -1 for
//     all), prints 1 or 0 (and the workstations), keeps the guard until the
//     hold file exists, then closes as a program does.
//   PuestoGuarda <connection string> <workstation> retiene <scope> <seconds> <refresh> <lifetime> [nombrada]
//     with the guard's periods shortened to <refresh> and <lifetime> seconds,
//     takes the guard, prints 1 or 0 (and the workstations), then keeps its
//     main thread busy without events for <seconds> (0: until killed), lets
//     the guard go and closes. "nombrada": its instance is named, not claimed,
//     as a program of another computer looks from here.

#include "db/Database.h"
#include "db/WorkTable.h"
#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {
void espera(const QString& f) {
  while (!QFile::exists(f)) QThread::msleep(20);
}
void imprime(bool si, const QStringList& equipos) {
  std::printf("%d\n%s\n", si ? 1 : 0, equipos.join(',').toUtf8().constData());
  std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  MMain::NomEquipoLimpio = a[2];
  if (a.last() == QLatin1String("nombrada"))
    db::setWorkTableInstance(QStringLiteral("OTRO"));
  else
    db::claimWorkTableInstance(MMain::NomEquipoLimpio, QStringLiteral("PRUEBA"));
  try {
    db::Connection c(a[1]);
    QStringList equipos;
    if (a[3] == QLatin1String("abre")) {
      imprime(GuardaMantenimiento::RegistraApertura(c, a[4].toInt(), &equipos), equipos);
      GuardaMantenimiento::QuitaPuesto(c);
      return 0;
    }
    if (a[3] == QLatin1String("toma") && a.size() == 7) {
      espera(a[5]);
      const bool si = GuardaMantenimiento::Toma(c, a[4].toInt(), &equipos);
      imprime(si, equipos);
      espera(a[6]);
      if (si) GuardaMantenimiento::Suelta(c);
      GuardaMantenimiento::QuitaPuesto(c);
      return 0;
    }
    if (a[3] == QLatin1String("retiene") && a.size() >= 8) {
      GuardaMantenimiento::PlazosEnUso() = {a[6].toInt(), a[7].toInt()};
      const bool si = GuardaMantenimiento::Toma(c, a[4].toInt(), &equipos);
      imprime(si, equipos);
      // Busy the way a repair is: no event loop, no refresh of its own.
      const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(a[5].toInt());
      while (a[5].toInt() == 0 || std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (si) GuardaMantenimiento::Suelta(c);
      GuardaMantenimiento::QuitaPuesto(c);
      return 0;
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
    return 3;
  }
  return 2;
}
