// A workstation of the two-workstation marks test.
// Arguments: <connection to the company> <folder> <workstation> <first> <last> <last again>
// Once <folder>/sigue exists it runs twenty times: "Marcar todos" over
// first..last, "Desmarcar todos" over 1000..1399 (the whole listing of both
// workstations), "Marcar todos" over first..last again.

#include "casefiles/desk/EscritorioTrafico.h"
#include "db/Database.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 7) return 2;
  try {
    MMain::ConexionBDEmpresa().open(a[1]);
    casefiles::EscritorioTrafico e;
    e.Equipo = a[3];
    auto rango = [](long long desde, long long hasta) {
      QList<long long> r;
      for (long long n = desde; n <= hasta; ++n) r << n;
      return r;
    };
    const QList<long long> propios = rango(a[4].toLongLong(), a[5].toLongLong());
    const QList<long long> finales = rango(a[4].toLongLong(), a[6].toLongLong());
    const QList<long long> todos = rango(1000, 1399);
    while (!QFile::exists(a[2] + "/sigue")) QThread::msleep(5);
    for (int i = 0; i < 20; ++i) {
      e.MarcaTodos(MMain::ConexionBDEmpresa(), propios, true);
      e.MarcaTodos(MMain::ConexionBDEmpresa(), todos, false);
      e.MarcaTodos(MMain::ConexionBDEmpresa(), finales, true);
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
    return 1;
  }
  return 0;
}
