// MorvanInstala: lays out a new office under the root folder (MORVAN_ROOT).
//   MorvanInstala [--server pg:<conninfo>] [--data <data folder>] [--programs <build folder of the programs>]
// Running it again leaves an existing office as it is.

#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Instalacion.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout), err(stderr);
  Instalacion::Opciones o;
#ifdef MORVAN_DATA_DIR
  o.datos = QStringLiteral(MORVAN_DATA_DIR);
#endif
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hayValor = i + 1 < args.size();
    if (a == "--server" && hayValor) o.servidor = args[++i];
    else if (a == "--data" && hayValor) o.datos = args[++i];
    else if (a == "--programs" && hayValor) o.programas = args[++i];
    else {
      err << "Uso: MorvanInstala [--server pg:<conninfo>] [--data <carpeta data>] [--programs <carpeta>]\n";
      return 2;
    }
  }
  // Nobody answers here: messages are written out and take their default.
  seam::setPresenter([&err](const seam::Request& r) {
    err << (r.kind == seam::Request::Kind::Error ? r.errorDescription + "\n  " + r.statement : r.text) << "\n";
    err.flush();
    return seam::unattendedAnswer(r);
  });
  out << "Oficina en " << paths::root() << "\n";
  QStringList informe;
  const bool ok = Instalacion::Instala(o, informe);
  for (const QString& l : informe) out << "  " << l << "\n";
  out << (ok ? "Oficina lista." : "La instalación no se ha completado.") << "\n";
  return ok ? 0 : 1;
}
