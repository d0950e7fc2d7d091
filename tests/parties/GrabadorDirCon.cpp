// One workstation saving a person of the register: arguments the connection
// string of "empresas", the tax number, the address number and the first
// surname. Waits until the file named by the fifth argument exists, so that
// every workstation of a test writes at the same moment.
#include "foundation/Estado.h"
#include "db/Database.h"
#include "parties/clsDirConBrelt.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  MMain::ConexionEmpresasCopia = MMain::ConexionEmpresas = a[1];
  MMain::ConexionComun = a[1];
  // The connection is opened first: what the test looks at is the saves
  // meeting each other, not workstations opening the catalogs (an embedded
  // catalog opened at the same moment by another process may answer "database
  // is locked" while it is being opened; the open is tried again).
  for (int intento = 0;; ++intento) {
    try {
      db::clearPool();
      db::pooled(a[1]).query("SELECT Dir_Nif FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ''");
      break;
    } catch (const std::exception& e) {
      if (intento >= 50) {
        std::fprintf(stderr, "apertura: %s\n", e.what());
        return 3;
      }
      QThread::msleep(20);
    }
  }
  for (int i = 0; i < 500 && !QFileInfo::exists(a[5]); ++i) QThread::msleep(10);
  try {
    clsDirConBrelt r;
    r.Nif = a[2];
    r.Ndir = a[3].toInt();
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
