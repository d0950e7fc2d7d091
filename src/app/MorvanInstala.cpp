// MorvanInstala: lays out a new office under the root folder (MORVAN_ROOT).
//   MorvanInstala [--server pg:<conninfo>] [--data <data folder>] [--programs <build folder of the programs>]
//                 [--claves] [--grupo <role>] [--puesto <login>] [--nif-desarrollador <NIF>]
// Running it again leaves an existing office as it is. With --claves it asks,
// on standard input, for the office's access and deletion keys (an empty
// answer keeps the key in force); both are set or neither. On a server it
// makes the office's group role (--grupo, default the setting MORVAN_PG_GROUP
// or "morvan") when the role running it may, and --puesto adds a login to it.
// --nif-desarrollador sets the developer's tax number of the platform files
// (9 characters).

#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Instalacion.h"

#include <QCoreApplication>
#include <QTextStream>
#include <termios.h>
#include <unistd.h>

namespace {

// One line of standard input, not echoed when it comes from a terminal.
QString leeClave(QTextStream& err, const QString& pregunta) {
  err << pregunta;
  err.flush();
  termios antes{};
  const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &antes) == 0;
  if (terminal) {
    termios sinEco = antes;
    sinEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &sinEco);
  }
  static QTextStream in(stdin);  // one stream: it reads ahead
  const QString linea = in.readLine();
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &antes);
    err << "\n";
  }
  return linea;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout), err(stderr);
  Instalacion::Opciones o;
#ifdef MORVAN_DATA_DIR
  o.datos = QStringLiteral(MORVAN_DATA_DIR);
#endif
  const QStringList args = app.arguments();
  bool pideClaves = false;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hayValor = i + 1 < args.size();
    if (a == "--server" && hayValor) o.servidor = args[++i];
    else if (a == "--data" && hayValor) o.datos = args[++i];
    else if (a == "--programs" && hayValor) o.programas = args[++i];
    else if (a == "--claves") pideClaves = true;
    else if (a == "--grupo" && hayValor) o.grupo = args[++i];
    else if (a == "--puesto" && hayValor) o.puesto = args[++i];
    else if (a == "--nif-desarrollador" && hayValor) o.nifDesarrollador = args[++i];
    else {
      err << "Uso: MorvanInstala [--server pg:<conninfo>] [--data <carpeta data>] [--programs <carpeta>] [--claves] "
             "[--grupo <rol>] [--puesto <usuario>] [--nif-desarrollador <NIF>]\n";
      return 2;
    }
  }
  if (pideClaves) {
    o.claveAcceso = leeClave(err, QStringLiteral("Clave de acceso (vacía: la que hay): "));
    o.claveBorrado = leeClave(err, QStringLiteral("Clave de borrado (vacía: la que hay): "));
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
