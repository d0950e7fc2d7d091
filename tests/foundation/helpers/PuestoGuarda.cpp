// A workstation of the maintenance guard's tests, on catalog "empresas" of
// the test's server:
//   PuestoGuarda <connection string> <workstation> abre <company>
//     opens a company: prints 1 when it may, else 0 and the workstations in
//     the way on the next line.
//   PuestoGuarda <connection string> <workstation> toma <scope> <go file> <hold file>
//     waits for the go file, asks for the guard (a company number, or -1 for
//     all), prints 1 or 0 (and the workstations), keeps the guard until the
//     hold file exists, then closes as a program does.
//   PuestoGuarda <connection string> <workstation> retiene <scope> <seconds> <refresh> <lifetime> [nombrada]
//     with the guard's periods shortened to <refresh> and <lifetime> seconds,
//     takes the guard, prints 1 or 0 (and the workstations), then keeps its
//     main thread busy without events for <seconds> (0: until killed), lets
//     the guard go and closes. "nombrada": its instance is named, not claimed,
//     as a program of another computer looks from here.
//   PuestoGuarda <connection string> <workstation> abierta <company> <refresh> <lifetime>
//     with the guard's periods shortened, opens a company as a program does
//     (its row refreshed), prints as "abre" and keeps it open until killed.
//   PuestoGuarda <connection string> <workstation> antigua abre <company> <lifetime>
//   PuestoGuarda <connection string> <workstation> antigua toma <scope> <seconds> <refresh> <lifetime>
//     as an older program does it on the embedded engine: its rows in
//     "PuestosEmpresa" of catalog "empresas" itself, a row counting while its
//     time is within the lifetime of this computer's clock; prints as above;
//     "toma" then keeps its guard for <seconds>, refreshing its row.

#include "db/Database.h"
#include "db/WorkTable.h"
#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"
#include "process/Identidad.h"

#include <QCoreApplication>
#include <QUuid>
#include <QFile>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {
void espera(const QString& f) {
  while (!QFile::exists(f)) QThread::msleep(20);
}
void imprime(bool si, const QStringList& equipos) {
  std::printf("%d\n%s\n", si ? 1 : 0, equipos.join(',').toUtf8().constData());
  std::fflush(stdout);
}

// The older program's guard, on its table in catalog "empresas".
QDateTime reloj(db::Connection& c) {
  const QDateTime d = c.query("SELECT getdate() AS T")->value(0).toDateTime();
  return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()));
}
int antigua(db::Connection& c, const QStringList& a) {
  const QString tabla = GuardaMantenimiento::Tabla();
  if (!c.tableExists(tabla))
    c.execute("CREATE TABLE " + tabla +
              " (Pue_Proceso NVARCHAR(80) NOT NULL, Pue_Equipo NVARCHAR(60), Pue_Programa NVARCHAR(30), "
              "Pue_Usuario NVARCHAR(30), Pue_Empresa INT, Pue_Desde DATETIME, Pue_Visto DATETIME, "
              "Pue_Exclusiva INT, PRIMARY KEY (Pue_Proceso))");
  const bool toma = a[4] == QLatin1String("toma");
  const int ambito = a[5].toInt();
  const int caducidad = toma ? a[8].toInt() : a[6].toInt();
  const QString yo = a[2] + QStringLiteral("_ANTIGUO_1");
  QStringList equipos;
  {
    db::Transaction t(c);
    const QDateTime ahora = reloj(c);
    auto rs = c.query("SELECT Pue_Equipo, Pue_Empresa, Pue_Exclusiva, Pue_Visto FROM " + tabla +
                          " WHERE Pue_Proceso <> ?",
                      {yo});
    for (; !rs->eof(); rs->moveNext()) {
      if (rs->value(3).toDateTime().secsTo(ahora) > caducidad) continue;
      const int empresa = rs->value(1).toInt(), exclusiva = rs->value(2).toInt();
      const bool estorba = toma ? (ambito == -1 ? empresa != 0 : empresa == ambito) || exclusiva != 0
                                : exclusiva == -1 || exclusiva == ambito;
      if (estorba && !equipos.contains(rs->value(0).toString().trimmed()))
        equipos << rs->value(0).toString().trimmed();
    }
    if (equipos.isEmpty() && toma)
      c.execute("INSERT INTO " + tabla +
                    " (Pue_Proceso, Pue_Equipo, Pue_Programa, Pue_Usuario, Pue_Empresa, Pue_Desde, Pue_Visto, "
                    "Pue_Exclusiva) VALUES (?, ?, 'Morvan21', '001', 0, ?, ?, ?)",
                {yo, a[2], ahora, ahora, ambito});
    t.commit();
  }
  imprime(equipos.isEmpty(), equipos);
  if (!toma || !equipos.isEmpty()) return 0;
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(a[6].toInt());
  while (std::chrono::steady_clock::now() < fin) {
    // sleep-is-time: holds the guard the time the test gives
    std::this_thread::sleep_for(std::chrono::seconds(qMax(1, a[7].toInt())));
    c.execute("UPDATE " + tabla + " SET Pue_Visto = ? WHERE Pue_Proceso = ?", {reloj(c), yo});
  }
  c.execute("DELETE FROM " + tabla + " WHERE Pue_Proceso = ?", {yo});
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  MMain::NomEquipoLimpio = a[2];
  if (a.last() == QLatin1String("nombrada") || a.last().startsWith(QLatin1String("nombrada="))) {
    // As a program of another computer: an install of its own, shown by the
    // name given ("nombrada=puesto-a"), else by its cleaned name.
    db::setWorkTableInstance(QStringLiteral("OTRO"));
    const QString nombre = a.last().section(QLatin1Char('='), 1);
    identidad::PonEquipo(QUuid::createUuid().toString(QUuid::Id128),
                         nombre.isEmpty() ? MMain::NomEquipoLimpio : nombre);
  } else {
    db::claimWorkTableInstance(MMain::NomEquipoLimpio, QStringLiteral("PRUEBA"));
    // This computer, shown by the name the test gives it.
    identidad::PonEquipo(identidad::IdEquipo(), MMain::NomEquipoLimpio);
  }
  try {
    db::Connection c(a[1]);
    QStringList equipos;
    if (a[3] == QLatin1String("antigua") && a.size() >= 7) return antigua(c, a);
    if (a[3] == QLatin1String("abre")) {
      imprime(GuardaMantenimiento::RegistraApertura(c, a[4].toInt(), &equipos), equipos);
      GuardaMantenimiento::QuitaPuesto(c);
      return 0;
    }
    if (a[3] == QLatin1String("abierta") && a.size() >= 7) {
      GuardaMantenimiento::PlazosEnUso() = {a[5].toInt(), a[6].toInt()};
      const bool si = GuardaMantenimiento::RegistraApertura(c, a[4].toInt(), &equipos);
      imprime(si, equipos);
      if (si) GuardaMantenimiento::ArrancaRefresco(c);
      // sleep-is-time: parked until the test kills it
      for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (a[3] == QLatin1String("toma") && a.size() == 7) {
      espera(a[5]);
      const bool si = GuardaMantenimiento::Toma(c, a[4].toInt(), &equipos);
      imprime(si, equipos);
      espera(a[6]);
      if (si) GuardaMantenimiento::Suelta(c);
      GuardaMantenimiento::QuitaPuesto(c);
      return 0;
    }
    if (a[3] == QLatin1String("retiene") && a.size() >= 8) {
      GuardaMantenimiento::PlazosEnUso() = {a[6].toInt(), a[7].toInt()};
      const bool si = GuardaMantenimiento::Toma(c, a[4].toInt(), &equipos);
      imprime(si, equipos);
      // Busy the way a repair is: no event loop, no refresh of its own.
      const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(a[5].toInt());
      while (a[5].toInt() == 0 || std::chrono::steady_clock::now() < fin)
        // sleep-is-time: busy the time the test gives, with no refresh of its own
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (si) GuardaMantenimiento::Suelta(c);
      GuardaMantenimiento::QuitaPuesto(c);
      return 0;
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
    return 3;
  }
  return 2;
}
