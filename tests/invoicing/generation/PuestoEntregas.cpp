// A workstation of the periodic-run test: writes `veces` payments on account
// of one client on the open company, each in its own transaction with the
// next free line number, as the cash desk does, and prints every number it
// got.
// Arguments: <connection to "empresas"> <connection to the company> <client> <times>

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    db::Connection& c = MMain::ConexionBDEmpresa();
    c.open(a[2]);
    const int veces = a[4].toInt();
    for (int i = 0; i < veces; ++i) {
      db::Transaction t(c);
      const int lin = ModSQL::SiguienteCodigo(c, QStringLiteral("Entregas"), QStringLiteral("Ent_Lin"), QString()).toInt();
      // A little time between taking the number and writing under it.
      // sleep-is-time: the work a window does between taking the number and writing
      QThread::msleep(2);
      c.execute(QStringLiteral("INSERT INTO Entregas (Ent_Lin, Ent_Cli, Ent_Exp, Ent_Fac, Ent_Importe, Ent_Fecha, "
                               "Ent_ET) VALUES (?, ?, 0, 0, 1, ?, 'E')"),
                {lin, a[3].toInt(), QDate(2021, 3, 1)});
      t.commit();
      std::printf("%d\n", lin);
      std::fflush(stdout);
      // sleep-is-time: the work between one payment and the next
      QThread::msleep(3);  // and between one payment and the next
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
