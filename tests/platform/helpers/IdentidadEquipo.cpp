// A program of another computer on the identity tests: prints its install
// id, its ids (comma-separated), its run's id, how it judges the run named
// by its arguments (install id and run id; -1 when none is given) and what
// it has to tell the user of its id, a line each.
#include "process/Identidad.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  const QString id = identidad::IdEquipo();
  const QString corrida = identidad::IdEjecucion();
  const int estado = a.size() >= 3 ? int(identidad::EstadoEjecucion(a[1], a[2])) : -1;
  const QString aviso = identidad::TomaAviso().replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
  std::printf("%s\n%s\n%s\n%d\n%s\n", qPrintable(id), qPrintable(identidad::IdsEquipo().join(QLatin1Char(','))),
              qPrintable(corrida), estado, aviso.toUtf8().constData());
  return 0;
}
