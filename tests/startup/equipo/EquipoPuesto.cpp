// A workstation program that says what computer it finds itself on, for the
// test of the other computer of the tests: one line each, its process id,
// its cleaned computer name, its root, its "c:\tornalw", the data folder of
// its c:\tornalw\Zerorivu.ini, the clock (seconds since the epoch), then for
// each folder of its arguments the names in it, or "-" when it is not there.
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "startup/MMain.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  MMain::IdentificaPuesto();
  const auto linea = [](const QString& x) { std::printf("%s\n", x.toUtf8().constData()); };
  linea(QString::number(QCoreApplication::applicationPid()));
  linea(MMain::NomEquipoLimpio);
  linea(paths::root());
  linea(paths::tornalw());
  linea(Ficini::LeerValorIni(Configuracion::Seccion::Confi, Configuracion::Clave::RutaInf,
                             Configuracion::ZerorivuIni));
  linea(QString::number(QDateTime::currentSecsSinceEpoch()));
  for (const QString& carpeta : app.arguments().mid(1))
    linea(QFileInfo(carpeta).isDir() ? QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(',')
                                     : QStringLiteral("-"));
  return 0;
}
