// One workstation saving a person of the register: arguments the connection
// string of "empresas", the tax number, the address number and the first
// surname. Waits until the file named by the fifth argument exists, so that
// every workstation of a test writes at the same moment. With a sixth argument
// "nueva" the address is a new one of a known person, its number proposed as
// "Nueva Dirección" does and printed before the wait.
#include "Puesto.h"
#include "foundation/Estado.h"
#include "parties/clsDirConBrelt.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  MMain::ConexionEmpresasCopia = MMain::ConexionEmpresas = a[1];
  MMain::ConexionComun = a[1];
  // The connection is opened first: what the test looks at is the saves
  // meeting each other, not workstations opening the catalogs.
  if (!puesto::abre(a[1], "SELECT Dir_Nif FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ''")) return 3;
  clsDirConBrelt r;
  r.Nif = a[2];
  r.Ndir = a[3].toInt();
  if (a.value(6) == QLatin1String("nueva")) {
    r.Anadir = r.NumeroNuevo = true;
    r.Ndir = r.DameNumDir(r.Nif).toInt();
    std::printf("%d\n", r.Ndir);  // the number shown to the user
    std::fflush(stdout);
  }
  puesto::esperaSenal(a[5]);
  try {
    r.Ape1 = a[4];
    r.Grabar();
    std::printf("%d\n", r.Ndir);
    return 0;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n%s\n", e.what(), e.statement().toUtf8().constData());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
