// A workstation assigning a kept address that stops part-way:
//   PuestoDireccionFija <connection string of the server> <connection to "empresas"> <tax number> <kept address> <commits>
// runs the assignment as workstation PCKILL and, once <commits> catalogs are
// committed, prints 1 and waits to be killed; a run that ends prints 0.
//   PuestoDireccionFija <server> <"empresas"> purga <file> <refresh> <lifetime>
// runs the batch that deletes the addresses used nowhere as a workstation of
// another computer (its guard's periods given), prints 1 at its first pause
// and goes on once <file> exists; it ends printing the rows it deleted, or
// the error that stopped it on its error output (exit code 3).

#include "db/Database.h"
#include "db/WorkTable.h"
#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"
#include "maintenance/DireccionFija.h"
#include "maintenance/PurgaNifLista.h"
#include "maintenance/PurgaRegistro.h"
#include "maintenance/UsosNif.h"
#include "process/Identidad.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QUuid>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  MMain::NomEquipoLimpio = QStringLiteral("PCKILL");
  // A user of its own: the instance this program leaves when it is killed is
  // never claimed by another test's program run beside it, so the test sees
  // it gone.
  db::claimWorkTableInstance(MMain::NomEquipoLimpio,
                             QStringLiteral("PRUEBA") + QString::number(QCoreApplication::applicationPid()));
  identidad::PonEquipo(identidad::IdEquipo(), MMain::NomEquipoLimpio);
  try {
    PurgaNif::Entorno e;
    e.cadena = a[1];
    e.ejercicio = 2021;
    e.catalogos = PurgaNif::CargaCatalogos(e.cadena, e.ejercicio);
    db::Connection empresas(a[2]);
    if (a[3] == QLatin1String("purga")) {
      identidad::PonEquipo(QUuid::createUuid().toString(QUuid::Id128), QStringLiteral("PCPARADO"));
      GuardaMantenimiento::PlazosEnUso() = {a[5].toInt(), a[6].toInt()};
      std::vector<PurgaNif::FilaLote> filas;
      db::Connection registro(PurgaNif::CadenaCatalogo(e.cadena, "Rakoval"));
      for (auto rs = registro.query(
               PurgaNif::SentenciaLista(PurgaNif::Filtros{false, false, false, true, true, false, false}));
           !rs->eof(); rs->moveNext())
        filas.push_back({rs->value("dir_nif").toString(), std::int32_t(rs->value("dir_ndir").toLongLong()),
                         PurgaNif::Marcada(rs->value("BAJA"))});
      PurgaNif::Control control;
      bool primera = true;
      control.pausa = [&] {
        if (!primera) return;
        primera = false;
        std::printf("1\n");
        std::fflush(stdout);
        while (!QFile::exists(a[4])) QThread::msleep(50);
      };
      const PurgaNif::ResultadoPurga r = PurgaNif::EjecutaLote(e, empresas, PurgaNif::Lote::BorrarSinAsignar, filas, 0,
                                                               control);
      std::printf("%lld\n", static_cast<long long>(r.filas));
      GuardaMantenimiento::QuitaPuesto(empresas);
      return 0;
    }
    const int parada = a[5].toInt();
    int hechas = 0;
    PurgaNif::TrasConfirmar() = [&](const QString&) {
      if (++hechas < parada) return;
      std::printf("1\n");
      std::fflush(stdout);
      // sleep-is-time: parked where it stopped until the test kills it
      for (;;) QThread::sleep(1);
    };
    PurgaNif::FijaDireccion(e, empresas, a[3], a[4].toInt());
    std::printf("0\n");
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
    return 3;
  }
  return 0;
}
