// A second workstation importing payroll companies into the same company:
//   ImportaNomina <company connection> <payroll connection> <regime> <workstation>
// prints the number of clients written.

#include "db/Database.h"
#include "db/WorkTable.h"
#include "foundation/Estado.h"
#include "maintenance/ImpNom.h"
#include "process/Identidad.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  MMain::NomEquipoLimpio = a[4];
  db::claimWorkTableInstance(MMain::NomEquipoLimpio, QStringLiteral("PUESTO"));
  // This computer, shown by the name the test gives it.
  identidad::PonEquipo(identidad::IdEquipo(), MMain::NomEquipoLimpio);
  try {
    db::Connection empresa(a[1]), nomina(a[2]);
    const ImpNom::Resultado r = ImpNom::ImportaEmpresas(empresa, nomina, a[3], "000", "999");
    std::printf("%d\n", r.importadas);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
    return 3;
  }
  return 0;
}
