// A workstation of the two-workstation renumbering test.
// Arguments: <connection to the company> <folder> <start> <end> <first target>
// Once <folder>/sigue exists it moves the case files start..end to the first
// target and prints the result: "hecho", "origen" (a case file of the range
// is gone) or "destino" (the target range is taken).

#include "casefiles/routines/CambioNumeroExpediente.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  try {
    MMain::ConexionEmpresa = a[1];
    MMain::ConexionBDEmpresa().open(a[1]);
    while (!QFile::exists(a[2] + "/sigue")) QThread::msleep(5);
    const auto r = casefiles::CambiaRango(MMain::ConexionBDEmpresa(), a[3].toLongLong(), a[4].toLongLong(),
                                          a[5].toLongLong());
    std::printf("%s\n", r == casefiles::ResultadoCambio::Hecho         ? "hecho"
                        : r == casefiles::ResultadoCambio::OrigenFalta ? "origen"
                                                                       : "destino");
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
    return 1;
  }
  return 0;
}
