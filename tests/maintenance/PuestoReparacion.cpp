// A workstation running a repair that does not yield for a while:
//   PuestoReparacion <connection to company 7> <connection to "empresas"> <seconds> <refresh> <lifetime> [options]
// with the guard's periods set to <refresh> and <lifetime> seconds, runs
// option 4 of the repair utilities; before its first row (inside the
// repair's unit of work) it prints 1 and keeps its main thread busy, without
// events, for <seconds>. At the end it prints 0 when the repair was done, 1
// when it was not; each message it was shown goes to its error output as
// "mensaje: <text>". Options:
//   nombrada        its instance is named, not claimed, as a program of
//                   another computer (or of another system user) looks from
//                   here, so only its row's refresh tells that it lives;
//   equipo=<name>   its workstation (PCREPARA when not given);
//   espera=<file>   before its first row it prints 1 and waits for the file
//                   (in place of <seconds>);
//   agente=<c>:<a>  first opens company 7 (prints 2 and ends when refused)
//                   and gives client <c> the agent <a> in a unit of its own.

#include "db/Database.h"
#include "db/WorkTable.h"
#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"
#include "process/Identidad.h"
#include "maintenance/Reparaciones.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QUuid>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  QString equipo = QStringLiteral("PCREPARA"), espera, agente;
  bool nombrada = false;
  for (const QString& o : a.mid(6)) {
    if (o == QLatin1String("nombrada")) nombrada = true;
    else if (o.startsWith(QLatin1String("equipo="))) equipo = o.section('=', 1);
    else if (o.startsWith(QLatin1String("espera="))) espera = o.section('=', 1);
    else if (o.startsWith(QLatin1String("agente="))) agente = o.section('=', 1);
  }
  MMain::NomEquipoLimpio = equipo;
  if (nombrada) {
    // As a program of another computer: an install of its own.
    db::setWorkTableInstance(QStringLiteral("OTRO"));
    identidad::PonEquipo(QUuid::createUuid().toString(QUuid::Id128), MMain::NomEquipoLimpio);
  } else {
    db::claimWorkTableInstance(MMain::NomEquipoLimpio, QStringLiteral("PRUEBA"));
    // This computer, shown by the name the test gives it.
    identidad::PonEquipo(identidad::IdEquipo(), MMain::NomEquipoLimpio);
  }
  MMain::CodEmpresa = 7;
  MMain::ConexionEmpresa = a[1];
  MMain::ConexionEmpresas = a[2];
  GuardaMantenimiento::PlazosEnUso() = {a[4].toInt(), a[5].toInt()};
  seam::setPresenter([](const seam::Request& r) {
    std::fprintf(stderr, "mensaje: %s\n", (r.text.isEmpty() ? r.errorDescription : r.text).toUtf8().constData());
    if (!r.statement.isEmpty()) std::fprintf(stderr, "sentencia: %s\n", r.statement.toUtf8().constData());
    return seam::Answer{};
  });
  try {
    db::Connection empresa(a[1]), empresas(a[2]);
    if (!agente.isEmpty()) {
      if (!GuardaMantenimiento::RegistraApertura(empresas, 7)) {
        std::printf("2\n");
        return 0;
      }
      db::Transaction t(empresa);
      empresa.execute("UPDATE Clientes SET Age_cod = ? WHERE Cli_cod = ?",
                      {agente.section(':', 1).toInt(), agente.section(':', 0, 0).toInt()});
      t.commit();
    }
    frmUtilesLogica l(empresa, empresas);
    const int segundos = a[3].toInt();
    l.AntesDeFila = [segundos, espera](int fila) {
      if (fila != 1 || (segundos == 0 && espera.isEmpty())) return;
      std::printf("1\n");
      std::fflush(stdout);
      if (!espera.isEmpty())
        while (!QFile::exists(espera)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      else
        // sleep-is-time: holds the repair the time the test gives
        std::this_thread::sleep_for(std::chrono::seconds(segundos));
    };
    const bool hecho = l.Ejecuta(4) == frmUtilesLogica::Resultado::Hecho;
    GuardaMantenimiento::QuitaPuesto(empresas);
    std::printf("%d\n", hecho ? 0 : 1);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
    return 3;
  }
  return 0;
}
